// A client killed with SIGKILL during a first synchronisation of 5,000 tasks: whatever the moment,
// the next start opens the mirror, SQLite finds it intact, the work that was not sent yet is
// still waiting or already on the service (once), and one more cycle converges.
//
// The client is sync_crash_client, the real core in a process of its own. It stops itself in
// front of a chosen file write of the local database (or in front of the first write after a
// chosen request), says so, and the test kills it there, so each point is the same on every run.
#include "protocol/DataPacket.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "util/Errors.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Password = QStringLiteral("pass-word-1");
constexpr int SeededTasks = 5000;
// The unsent work that the client's prepare mode leaves in every user's mirror.
const QString NewTaskTitle = QStringLiteral("Task written before the crash");
const QString ChangedTaskTitle = QStringLiteral("Task changed before the crash");
const QString NoteText = QStringLiteral("Note written before the crash");
constexpr int ChangedHours = 3;

// Points spread evenly over the file writes of one measured cycle and the end of the program,
// from the first (the download's answer has arrived, nothing is written yet).
constexpr int WritePoints = 17;
// Points where the service has answered a request that creates or changes a row, and the client
// has not stored the answer yet: the reply is lost with the process.
const QStringList ReplyPoints = {QStringLiteral("savenewnote"), QStringLiteral("updatetask"),
                                 QStringLiteral("savenewtask")};

QString userEmail(int user)
{
    return QStringLiteral("u%1@crash.plomo").arg(user);
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// The user's tasks changed after the seeding and his notes on the service, and its count of his
// active tasks.
struct ServiceView
{
    DataPacket tasks;
    DataPacket notes;
    int activeTasks = 0;

    QList<int> rowsWith(const DataPacket& packet, QStringView column, const QString& text) const
    {
        QList<int> found;
        for (int r = 0; r < packet.rowCount(); ++r) {
            if (packet.text(r, column) == text)
                found.append(r);
        }
        return found;
    }
};

} // namespace

class TestCrashDuringSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedCycleLosesNothing_data();
    void killedCycleLosesNothing();

private:
    // A copy of the prepared mirror and settings for one client run.
    QString freshClientFolder(const QString& name);
    // Starts the client's cycle for the user; with pause options it must stop and is killed there.
    std::unique_ptr<QProcess> startSync(const QString& folder, int user, const QStringList& options);
    ServiceView serviceView(int user);
    // The mirror opens as at program start and SQLite finds nothing wrong in it.
    void verifyIntact(LocalDatabase& db);
    // Each piece of the user's unsent work is still unsent in the mirror or is on the service once.
    void verifyWorkKept(TADOQueryPool& queries, int user);
    // After a complete cycle: nothing unsent, each piece of work on the service exactly once, and
    // the service counts as many active tasks as the mirror holds.
    void verifyConverged(const QString& folder, int user);

    ServiceProcess m_service;
    QTemporaryDir m_root;
    QList<qint64> m_userIds;
    QList<QString> m_tokens;
    // Each user's change stamp right after the seeding: the service views ask only what changed
    // after it, instead of 5,000 rows each time.
    QList<QString> m_seedStamps;
    long m_measuredWrites = 0;
};

void TestCrashDuringSync::initTestCase()
{
    // One user for the measured cycle and one per crash point, so that every run starts from the
    // same state of the service; each has a co-worker to give and take tasks.
    const int users = 1 + WritePoints + int(ReplyPoints.size());
    QElapsedTimer setup;
    setup.start();
    QStringList emails;
    QVERIFY(m_service.addUser(QStringLiteral("mate@crash.plomo"), Password, QStringLiteral("Mate"),
                              QStringLiteral("M")) > 0);
    for (int u = 0; u < users; ++u) {
        emails << userEmail(u);
        QVERIFY(m_service.addUser(userEmail(u), Password, QStringLiteral("User"), QString::number(u)) > 0);
    }
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    ServiceClient client(m_service.baseUrl());
    for (int u = 0; u < users; ++u) {
        qint64 id = 0;
        const QString token = client.login(userEmail(u), Password, &id);
        QVERIFY(!token.isEmpty());
        const auto added = client.post(QStringLiteral("searchuser"),
                                       {{QStringLiteral("userid"), QString::number(id)},
                                        {QStringLiteral("email"), QStringLiteral("mate@crash.plomo")},
                                        {QStringLiteral("MODIFY"), QStringLiteral("0")},
                                        {QStringLiteral("STATUSID"), QStringLiteral("1")}},
                                       token);
        QCOMPARE(added.status, 200);
        m_userIds << id;
        m_tokens << token;
    }
    qInfo("%d users with a co-worker: %lld ms", users, setup.restart());

    // Every user's mirror with its unsent work, in one data folder as on a shared computer.
    const QString templateFolder = m_root.filePath(QStringLiteral("template"));
    QProcess prepare;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), templateFolder + QStringLiteral("/settings"));
    prepare.setProcessEnvironment(env);
    prepare.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prepare.start(QStringLiteral(PLOMO_CRASH_CLIENT),
                  QStringList{QStringLiteral("prepare"), templateFolder + QStringLiteral("/data"),
                              m_service.baseUrl().toString(), Password} +
                      emails);
    QVERIFY(prepare.waitForFinished(120000));
    QCOMPARE(prepare.exitCode(), 0);
    qInfo("their mirrors with unsent work: %lld ms", setup.restart());

    // Sessions are kept in the service's database, so the tokens outlive the restart.
    m_service.stop();
    QVERIFY(m_service.seedTasks(emails, SeededTasks));
    QVERIFY2(m_service.restart(), qPrintable(m_service.output()));
    qInfo("%d tasks for each user on the service: %lld ms", SeededTasks, setup.restart());
    for (int u = 0; u < users; ++u) {
        const auto stamp =
            client.post(QStringLiteral("getlastchange"),
                        {{QStringLiteral("userid"), QString::number(m_userIds.at(u))}}, m_tokens.at(u));
        QCOMPARE(stamp.status, 200);
        m_seedStamps << stamp.rows().text(0, u"LASTCHANGETS");
    }

    // The measured cycle, uninterrupted: how many file writes a first synchronisation makes.
    const QString folder = freshClientFolder(QStringLiteral("measured"));
    QElapsedTimer cycle;
    cycle.start();
    auto process = startSync(folder, 0, {});
    QVERIFY(process->waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(process->readAllStandardOutput());
    QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0, qPrintable(output));
    m_measuredWrites =
        QRegularExpression(QStringLiteral("writes ([0-9]+)")).match(output).captured(1).toLong();
    qInfo("a first synchronisation of %d tasks (client process, sign-in included) took %lld ms and "
          "%ld file writes",
          SeededTasks, cycle.elapsed(), m_measuredWrites);
    QVERIFY(m_measuredWrites > WritePoints);
    verifyConverged(folder, 0);
}

void TestCrashDuringSync::killedCycleLosesNothing_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<QStringList>("pause");
    int user = 1;
    for (int p = 0; p < WritePoints; ++p) {
        const long write = 1 + (m_measuredWrites - 1) * p / WritePoints;
        QTest::addRow("before write %ld of %ld", write, m_measuredWrites)
            << user++ << QStringList{QStringLiteral("--pause-at-write"), QString::number(write)};
    }
    // The service has written the row; the resumed cycle sends it again with the same request id
    // and may download the service's copy first.
    for (const QString& operation : ReplyPoints) {
        QTest::addRow("answer of %s not stored", qPrintable(operation))
            << user++ << QStringList{QStringLiteral("--pause-after"), operation};
    }
}

void TestCrashDuringSync::killedCycleLosesNothing()
{
    QFETCH(int, user);
    QFETCH(QStringList, pause);
    const QString folder = freshClientFolder(QStringLiteral("point-%1").arg(user));

    auto process = startSync(folder, user, pause);
    QString output;
    QDeadlineTimer deadline(120000);
    while (!output.contains(QLatin1String("paused")) && process->state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        process->waitForReadyRead(100);
        output += QString::fromLocal8Bit(process->readAllStandardOutput());
    }
    QVERIFY2(output.contains(QLatin1String("paused")), qPrintable(QStringLiteral("never paused: ") + output));
    qInfo("%s", qPrintable(output.trimmed()));
    process->kill(); // SIGKILL
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitStatus(), QProcess::CrashExit);

    try {
        LocalDatabase db(folder + QStringLiteral("/data"));
        verifyIntact(db);
        TADOQueryPool queries(&db);
        verifyWorkKept(queries, user);
    } catch (const EPlomoError& e) {
        QFAIL(qPrintable(QStringLiteral("the mirror killed at this point is broken: ") + e.message()));
    }
    if (QTest::currentTestFailed())
        return;

    process = startSync(folder, user, {});
    QVERIFY(process->waitForFinished(120000));
    const QString resumed = QString::fromLocal8Bit(process->readAllStandardOutput());
    QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0, qPrintable(resumed));
    try {
        verifyConverged(folder, user);
    } catch (const EPlomoError& e) {
        QFAIL(qPrintable(QStringLiteral("the mirror after the resumed cycle is broken: ") + e.message()));
    }
}

QString TestCrashDuringSync::freshClientFolder(const QString& name)
{
    const QString folder = m_root.filePath(name);
    if (!copyFolder(m_root.filePath(QStringLiteral("template")), folder))
        qFatal("cannot copy the prepared mirror to %s", qPrintable(folder));
    return folder;
}

std::unique_ptr<QProcess> TestCrashDuringSync::startSync(const QString& folder, int user,
                                                         const QStringList& options)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), folder + QStringLiteral("/settings"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(PLOMO_CRASH_CLIENT),
                   QStringList{QStringLiteral("sync"), folder + QStringLiteral("/data"),
                               m_service.baseUrl().toString(), Password, userEmail(user)} +
                       options);
    if (!process->waitForStarted(10000))
        qFatal("sync_crash_client did not start");
    return process;
}

ServiceView TestCrashDuringSync::serviceView(int user)
{
    ServiceClient client(m_service.baseUrl());
    const ServiceClient::Fields me = {{QStringLiteral("userid"), QString::number(m_userIds.at(user))}};
    ServiceView view;
    auto tasks =
        client.post(QStringLiteral("getnewtasks"),
                    me + ServiceClient::Fields{{QStringLiteral("LASTSYNCHROTS"), m_seedStamps.at(user)}},
                    m_tokens.at(user));
    auto notes = client.post(QStringLiteral("getnewtaskcomments"), me, m_tokens.at(user));
    auto active = client.post(QStringLiteral("getactivetasks"), me, m_tokens.at(user));
    if (tasks.status != 200 || notes.status != 200 || active.status != 200)
        qFatal("the service did not answer the downloads of user %d", user);
    view.tasks = tasks.rows();
    view.notes = notes.rows();
    view.activeTasks = int(active.rows().integer(0, u"ACTIVETASKS"));
    return view;
}

void TestCrashDuringSync::verifyIntact(LocalDatabase& db)
{
    TADOQueryPool queries(&db);
    PooledQuery check = queries.AcquireQuery(QStringLiteral("PRAGMA integrity_check"));
    QVERIFY(check->next());
    QCOMPARE(check->text(0), QStringLiteral("ok"));
}

void TestCrashDuringSync::verifyWorkKept(TADOQueryPool& queries, int user)
{
    const qint64 me = m_userIds.at(user);
    const ServiceView service = serviceView(user);

    PooledQuery newTask = queries.AcquireQuery(
        QStringLiteral("SELECT TASKID FROM TASKS WHERE OWNERID = :O AND TITLE = :T AND TASKSTATUS < 75"));
    newTask->bind(u"O", me).bind(u"T", NewTaskTitle);
    QVERIFY2(newTask->next(), "the new task is gone from the mirror");
    const qint64 newTaskId = newTask->integer(0);
    QVERIFY2(!newTask->next(), "the new task is twice in the mirror");
    if (newTaskId != 0) {
        const QList<int> rows = service.rowsWith(service.tasks, u"TITLE", NewTaskTitle);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(service.tasks.integer(rows.first(), u"TASKID"), newTaskId);
    }

    PooledQuery note = queries.AcquireQuery(
        QStringLiteral("SELECT NOTEID FROM TASKNOTES WHERE OWNERID = :O AND TASKNOTE = :N"));
    note->bind(u"O", me).bind(u"N", NoteText);
    QVERIFY2(note->next(), "the note is gone from the mirror");
    const qint64 noteId = note->integer(0);
    if (noteId != 0) {
        const QList<int> rows = service.rowsWith(service.notes, u"TASKNOTE", NoteText);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(service.notes.integer(rows.first(), u"NOTEID"), noteId);
    }

    PooledQuery changed = queries.AcquireQuery(
        QStringLiteral("SELECT CHANGED, TASKID, HOURSTOSPEND FROM TASKS WHERE OWNERID = :O AND TITLE = :T"));
    changed->bind(u"O", me).bind(u"T", ChangedTaskTitle);
    QVERIFY2(changed->next(), "the changed task is gone from the mirror");
    // A download never overwrites a change that is still to be sent.
    QCOMPARE(changed->integer(2), ChangedHours);
    if (changed->integer(0) == 0) {
        const QList<int> rows = service.rowsWith(service.tasks, u"TITLE", ChangedTaskTitle);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(service.tasks.integer(rows.first(), u"TASKID"), changed->integer(1));
        QCOMPARE(service.tasks.integer(rows.first(), u"HOURSTOSPEND"), ChangedHours);
    }
}

void TestCrashDuringSync::verifyConverged(const QString& folder, int user)
{
    LocalDatabase db(folder + QStringLiteral("/data"));
    verifyIntact(db);
    TADOQueryPool queries(&db);
    const qint64 me = m_userIds.at(user);
    auto count = [&](const QString& sql, const QString& text = {}) {
        PooledQuery query = queries.AcquireQuery(sql);
        query->bind(u"O", me);
        if (!text.isEmpty())
            query->bind(u"X", text);
        return query->next() ? int(query->integer(0)) : -1;
    };
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = :O AND (CHANGED = 1 OR "
                                  "(TASKID = 0 AND TASKSTATUS < 75))")),
             0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = :O AND NOTEID = 0")), 0);

    // Sent once, even when the reply to the first sending was lost with the process.
    const ServiceView service = serviceView(user);
    const QString copies = QStringLiteral("new task %1 here, %2 there; note %3 here, %4 there");
    QCOMPARE(
        copies
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = :O AND TITLE = :X"),
                       NewTaskTitle))
            .arg(service.rowsWith(service.tasks, u"TITLE", NewTaskTitle).size())
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = :O AND TASKNOTE = :X"),
                       NoteText))
            .arg(service.rowsWith(service.notes, u"TASKNOTE", NoteText).size()),
        copies.arg(1).arg(1).arg(1).arg(1));
    verifyWorkKept(queries, user);
    QCOMPARE(service.activeTasks, SeededTasks + 2);
    QCOMPARE(count(QStringLiteral(
                 "SELECT COUNT(*) FROM TASKS WHERE OWNERID = :O AND TASKSTATUS < 75 AND TASKID <> 0")),
             service.activeTasks);
}

QTEST_GUILESS_MAIN(TestCrashDuringSync)
#include "tst_crashduringsync.moc"
