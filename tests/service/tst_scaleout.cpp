// Three service processes on one PostgreSQL database, as behind a load balancer. Nine writers
// create tasks, notes and time proposals and close tasks through all three at once, while a
// reader per user downloads incrementally the whole time, as the client does: it polls
// getlastchange and downloads what came after the stamp of its previous poll. Once the writers
// are done, every reader's copy must equal the database: no row missed, none handed out twice.
// Beside them one writer is slow to commit (as behind a slow disk or a long request): it takes its
// stamp as the service does and holds its transaction open while the others commit later stamps.
#include "support/PgCluster.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QHash>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <atomic>
#include <mutex>

// Runs three service processes on one PostgreSQL database and checks incremental downloads under
// concurrent writes. initTestCase starts the first service with --demo and points the other two at
// its database. The test slot reads the users' ids and starts one Reader thread per user, each on
// its own service. It also starts nine Writer threads spread over the services and a psql process
// that commits slowly. Once the writers and psql are done, it clears the shared writing flag,
// waits for the readers, and compares each reader's Copy with rows queried straight from the
// database. All threads report into one shared Failures list.
class TestScaleOut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readersMissNothingWhileWritersRunSideBySide();

private:
    PgCluster* m_cluster = nullptr;
    // m_services[0] owns the database; the other two are pointed at it before they start.
    ServiceProcess m_services[3];
};

namespace {

struct DemoUser
{
    const char* email;
    const char* password;
};

// Writers and readers hold an index into this array, and the ids list in the test slot follows the
// same order.
constexpr DemoUser Users[] = {{"ana@demo.plomo", "ana-demo-1"},
                              {"bruno@demo.plomo", "bruno-demo-2"},
                              {"carla@demo.plomo", "carla-demo-3"}};

using Fields = ServiceClient::Fields;

// Rows by id with the stamp of the version held.
using Rows = QHash<qint64, QString>;

// One reader's downloaded state: for each download operation, the stamp last taken for each row
// id.
struct Copy
{
    Rows tasks;
    Rows notes;
    Rows proposals;
};

// One list for every thread. add locks its mutex and keeps only the first 20 failures, so the
// final message stays short.
class Failures
{
public:
    void add(const QString& failure)
    {
        std::lock_guard lock(m_mutex);
        // Failures past the twentieth are dropped and not counted; isEmpty already turns false
        // with the first one.
        if (m_list.size() < 20)
            m_list << failure;
    }
    QString text() const { return m_list.join(QLatin1Char('\n')); }
    bool isEmpty() const { return m_list.isEmpty(); }

private:
    std::mutex m_mutex;
    QStringList m_list;
};

struct Writer
{
    QUrl url;
    int user = 0;  // index in Users
    int other = 0; // the co-worker it sends tasks to
    // The USERID of each entry of Users, in the same order.
    QList<qint64> ids;
    Failures* failures = nullptr;

    void run()
    {
        ServiceClient client(url);
        qint64 self = 0;
        // login fills self with the signed-in user's id; an empty token means the login failed.
        const QString token = client.login(QString::fromLatin1(Users[user].email),
                                           QString::fromLatin1(Users[user].password), &self);
        if (token.isEmpty()) {
            failures->add(QStringLiteral("%1 cannot sign in").arg(QLatin1String(Users[user].email)));
            return;
        }
        const QString me = QString::number(self);
        const auto expect = [&](const char* what, const ServiceClient::Answer& answer) {
            // Any status other than 200, or an empty body, is recorded as a failure with at most
            // 200 bytes of the body.
            if (answer.status != 200 || answer.body.isEmpty())
                failures->add(QStringLiteral("%1 answered %2: %3")
                                  .arg(QLatin1String(what))
                                  .arg(answer.status)
                                  .arg(QString::fromUtf8(answer.body.left(200))));
            return answer.status == 200 && !answer.body.isEmpty();
        };

        // Tasks it performs for someone else take its time proposals.
        QList<qint64> performed;
        // Finds the tasks this user performs for someone else; the proposals below are made on
        // these.
        const DataPacket tasks =
            client.post(QStringLiteral("getnewtasks"), {{QStringLiteral("userid"), me}}, token).rows();
        for (int row = 0; row < tasks.rowCount(); ++row) {
            if (tasks.integer(row, u"PERFORMERID") == self && tasks.integer(row, u"INITIATORID") != self)
                performed << tasks.integer(row, u"TASKID");
        }
        // Not fatal here: with an empty list, the proposals below ask for performed.value(0),
        // which gives 0.
        if (performed.isEmpty())
            failures->add(QStringLiteral("%1 performs no task").arg(me));

        constexpr int Rounds = 10;
        for (int i = 0; i < Rounds; ++i) {
            // Performer and ACTIONBELONGSTO are the co-worker, so the task belongs to both users
            // and both readers must get it.
            const auto created = client.postMultipart(
                QStringLiteral("savenewtask"),
                {{QStringLiteral("userid"), me},
                 {QStringLiteral("INITIATORID"), me},
                 {QStringLiteral("PERFORMERID"), QString::number(ids[other])},
                 {QStringLiteral("ACTIONBELONGSTO"), QString::number(ids[other])},
                 {QStringLiteral("TASKSTATUS"), QStringLiteral("10")},
                 {QStringLiteral("TITLE"), QStringLiteral("from %1, #%2").arg(me).arg(i)},
                 {QStringLiteral("DUEDATE"), QStringLiteral("2030/03/07 18:00:00")},
                 {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
                 {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                 {QStringLiteral("BODY"), QStringLiteral("made side by side")},
                 {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
                 {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
                 {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
                 {QStringLiteral("NOTIFYEMAIL"), QString()},
                 {QStringLiteral("MODIFIEDBY"), me},
                 {QStringLiteral("SENDCOPYBYMAIL"), QString()},
                 {QStringLiteral("LANGID"), QStringLiteral("1")}},
                token);
            // A failed create skips this round's note, proposal and close, since they all need the
            // new id.
            if (!expect("savenewtask", created))
                continue;
            // NEWID in the first answer row is the new task's id.
            const QString task = QString::number(created.rows().integer(0, u"NEWID"));
            expect("savenewnote",
                   client.postMultipart(QStringLiteral("savenewnote"),
                                        {{QStringLiteral("TASKID"), task},
                                         {QStringLiteral("USERID"), me},
                                         {QStringLiteral("TASKNOTE"), QStringLiteral("note %1").arg(i)}},
                                        token));
            // Cycles over the performed tasks: with 3 of them, i = 0..9 picks indexes 0, 1, 2, 0,
            // 1, 2, and so on.
            expect("savenewproposal",
                   client.post(
                       QStringLiteral("savenewproposal"),
                       {{QStringLiteral("TASKID"),
                         QString::number(performed.value(i % qMax(1, performed.size())))},
                        {QStringLiteral("USERID"), me},
                        {QStringLiteral("DUEDATE"), QStringLiteral("2030/04/0%1 12:00:00").arg(1 + i % 9)},
                        {QStringLiteral("HOURSTOSPEND"), QString::number(i)},
                        {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("30")}},
                       token));
            // Every third round, at i = 2, 5 and 8, closes the task just made: 3 tasks out of 10.
            if (i % 3 == 2)
                expect("killtask", client.post(QStringLiteral("killtask"),
                                               {{QStringLiteral("TASKID"), task},
                                                {QStringLiteral("TASKSTATUS"), QStringLiteral("75")},
                                                {QStringLiteral("MODIFIEDBY"), me}},
                                               token));
        }
    }
};

struct Reader
{
    QUrl url;
    int user = 0;
    // Shared with the test thread; it stays true until every writer and the slow writer have
    // finished.
    std::atomic<bool>* writing = nullptr;
    Failures* failures = nullptr;
    Copy copy;
    // Counts rows whose id came again with the same stamp as the one already held.
    int handedOutTwice = 0;
    // Counts the rounds that found a newer stamp and downloaded it.
    int rounds = 0;

    // One poll and, when it answers a newer stamp, the downloads after the previous one. Rows
    // above the poll's stamp wait for the next round, which starts after that stamp; a row of
    // this round's range that comes again is one handed out twice. False when nothing was new.
    bool round(ServiceClient& client, const QString& token, const QString& me, QString& since)
    {
        const auto poll =
            client.post(QStringLiteral("getlastchange"), {{QStringLiteral("userid"), me}}, token);
        if (poll.status != 200) {
            failures->add(QStringLiteral("getlastchange answered %1").arg(poll.status));
            return false;
        }
        // Stamps are compared as text; because they are zero-padded to one width, their text order
        // is their number order.
        const QString last = poll.rows().text(0, u"LASTCHANGETS");
        // Equal or older means nothing new, and since stays as it is.
        if (last <= since)
            return false;
        const struct
        {
            const char* operation;
            char16_t const* key;
            Rows* rows;
        } downloads[] = {{"getnewtasks", u"TASKID", &copy.tasks},
                         {"getnewtaskcomments", u"NOTEID", &copy.notes},
                         {"getnewtaskproposals", u"PROPOSALID", &copy.proposals}};
        for (const auto& download : downloads) {
            // Each download asks for rows after since, which is the stamp of the previous
            // successful round.
            const auto answer = client.post(
                QLatin1String(download.operation),
                {{QStringLiteral("userid"), me}, {QStringLiteral("LASTSYNCHROTS"), since}}, token);
            if (answer.status != 200) {
                failures->add(QStringLiteral("%1 answered %2")
                                  .arg(QLatin1String(download.operation))
                                  .arg(answer.status));
                return false;
            }
            const DataPacket rows = answer.rows();
            for (int row = 0; row < rows.rowCount(); ++row) {
                const QString stamp = rows.text(row, u"DTSTAMP");
                // A row stamped after the poll is taken in the next round, whose since is last,
                // rather than now and then again.
                if (stamp > last)
                    continue;
                const qint64 id = rows.integer(row, QStringView(download.key));
                // The same id with the same stamp means a duplicate; a newer stamp is an update
                // and replaces the one held.
                if (download.rows->value(id) == stamp)
                    ++handedOutTwice;
                download.rows->insert(id, stamp);
            }
        }
        // since moves only after all three downloads have answered. A failure returns earlier, so
        // the next round asks for the same range again.
        since = last;
        ++rounds;
        return true;
    }

    void run()
    {
        ServiceClient client(url);
        qint64 self = 0;
        const QString token = client.login(QString::fromLatin1(Users[user].email),
                                           QString::fromLatin1(Users[user].password), &self);
        if (token.isEmpty()) {
            failures->add(QStringLiteral("reader %1 cannot sign in").arg(user));
            return;
        }
        const QString me = QString::number(self);
        // Fourteen zeros, below any stamp, so the first round downloads everything up to its
        // poll's stamp.
        QString since = QStringLiteral("00000000000000");
        // While the writers write, and then until a poll finds nothing newer.
        while (writing->load() || round(client, token, me, since)) {
            if (writing->load())
                round(client, token, me, since);
        }
    }
};

// What the database holds for the user: the rows of his tasks by id, with their stamps.
Rows databaseRows(ServiceProcess& service, const QString& sql)
{
    Rows rows;
    // Not null here, because initTestCase skipped the test when there was no cluster.
    PgCluster* cluster = PgCluster::instance();
    // One line per row, with the id and the stamp split at '|'; a missing part becomes 0 or an
    // empty stamp.
    const QString text = cluster->query(service.databaseUrl(), sql);
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char('|'));
        rows.insert(parts.value(0).toLongLong(), parts.value(1));
    }
    return rows;
}

// Rows of the database missing from the copy or held there in another version, and rows of the
// copy the database does not hold.
int missed(const Rows& database, const Rows& copy)
{
    int count = 0;
    for (auto row = database.cbegin(); row != database.cend(); ++row)
        count += copy.value(row.key()) != row.value() ? 1 : 0;
    for (auto row = copy.cbegin(); row != copy.cend(); ++row)
        count += database.contains(row.key()) ? 0 : 1;
    return count;
}

} // namespace

void TestScaleOut::initTestCase()
{
    qputenv("PLOMO_TEST_DB", "postgresql");
    m_cluster = PgCluster::instance();
    // A skip in initTestCase skips the whole test.
    if (!m_cluster)
        QSKIP(qPrintable(QStringLiteral("No PostgreSQL for this test: %1").arg(PgCluster::why())));
    // Only the first service gets --demo; its output is shown if it fails to start.
    QVERIFY2(m_services[0].start({QStringLiteral("--demo")}), qPrintable(m_services[0].output()));
    for (int i = 1; i < 3; ++i) {
        // Each other service is pointed at the first one's database before it starts.
        m_services[i].shareDatabase(m_services[0].databaseUrl());
        QVERIFY2(m_services[i].start(), qPrintable(m_services[i].output()));
    }
}

void TestScaleOut::readersMissNothingWhileWritersRunSideBySide()
{
    QList<qint64> ids;
    for (const DemoUser& user : Users) {
        // Read through the first service; all three share its database, so these ids hold for all
        // of them.
        ids << m_services[0]
                   .sqlValue(QStringLiteral("SELECT USERID FROM USERS WHERE EMAIL = '%1'")
                                 .arg(QLatin1String(user.email)))
                   .toLongLong();
        // A user that is not found gives 0 and fails here.
        QVERIFY(ids.last() > 0);
    }

    Failures failures;
    std::atomic<bool> writing = true;
    // Held by unique_ptr so each Reader keeps its address while its thread holds a reference, even
    // as the vector grows.
    std::vector<std::unique_ptr<Reader>> readers;
    std::vector<std::unique_ptr<QThread>> readerThreads;
    for (int user = 0; user < 3; ++user) {
        readers.push_back(std::make_unique<Reader>());
        Reader& reader = *readers.back();
        // Reader n signs in as user n on service n.
        reader.url = m_services[user].baseUrl();
        reader.user = user;
        reader.writing = &writing;
        reader.failures = &failures;
        readerThreads.emplace_back(QThread::create([&reader] { reader.run(); }));
        readerThreads.back()->start();
    }
    constexpr int WriterCount = 9;
    // Sized once and never resized, so the element each thread's lambda reaches by index stays in
    // place.
    std::vector<Writer> writers(WriterCount);
    std::vector<std::unique_ptr<QThread>> writerThreads;
    for (int i = 0; i < WriterCount; ++i) {
        // i % 3 picks the service and the user. other is (user + 1 + (i / 3) % 2) % 3, which is
        // never the user itself: i = 1 gives user 1 and other 2, while i = 4 gives user 1 and
        // other 0.
        writers[size_t(i)] =
            Writer{m_services[i % 3].baseUrl(), i % 3, (i % 3 + 1 + (i / 3) % 2) % 3, ids, &failures};
        writerThreads.emplace_back(QThread::create([&writers, i] { writers[size_t(i)].run(); }));
        writerThreads.back()->start();
    }
    // The slow writer: a note on the first task, stamped with its transaction's id past the base,
    // and a row of USERSTAMPS for both parties, committed a second later.
    const QString stamp = QStringLiteral(
        "((SELECT LASTSTAMP FROM STAMPSEQUENCE) + CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT))");
    // Evaluated inside the slow transaction, like the stamp.
    const QString firstTask = QStringLiteral("(SELECT MIN(TASKID) FROM TASKS)");
    QProcess slowWriter;
    // psql -X skips startup files, and ON_ERROR_STOP=1 makes any failed statement end it with a
    // nonzero exit code, which is checked below. pg_sleep(1) keeps the transaction open, with its
    // stamp already taken, while the writers commit.
    slowWriter.start(
        qEnvironmentVariable("PLOMO_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin")) +
            QStringLiteral("/psql"),
        {QStringLiteral("-X"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
         m_services[0].databaseUrl(), QStringLiteral("-c"),
         QStringLiteral(
             "BEGIN; INSERT INTO TASKNOTES (TASKID, USERID, DTSTAMP, NOTEDATE, TASKNOTE) SELECT TASKID, "
             "INITIATORID, LPAD(CAST(%1 AS TEXT), 14, '0'), '2030-01-01 00:00:00', 'slow to commit' "
             "FROM TASKS WHERE TASKID = %2; INSERT INTO USERSTAMPS (USERID, STAMP) SELECT INITIATORID, "
             "%1 FROM TASKS WHERE TASKID = %2 UNION SELECT PERFORMERID, %1 FROM TASKS WHERE TASKID = "
             "%2; SELECT pg_sleep(1); COMMIT")
             .arg(stamp, firstTask)});
    // Allows up to 50 s per writer thread.
    for (auto& thread : writerThreads)
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 50000);
    QTRY_VERIFY_WITH_TIMEOUT(slowWriter.state() == QProcess::NotRunning, 30000);
    // If psql failed, its stderr becomes the failure message.
    QVERIFY2(slowWriter.exitCode() == 0, slowWriter.readAllStandardError().constData());
    // Cleared only after every writer and psql have finished, so each reader's last rounds start
    // after the last commit.
    writing = false;
    for (auto& thread : readerThreads)
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
    if (!failures.isEmpty()) {
        // Only on failure: each service is stopped and the last 3000 characters of its output are
        // printed.
        for (ServiceProcess& service : m_services) {
            service.stop(); // reads the rest of its output
            qWarning().noquote() << service.output().right(3000);
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.text()));

    int changes = 0;
    for (const auto& reader : readers) {
        // The reader's user index picks its id.
        const qint64 id = ids[reader->user];
        // Rows the reader's copy is compared with: tasks where the user is initiator or performer,
        // and the notes and proposals on them.
        const QString party = QStringLiteral("(T.INITIATORID = %1 OR T.PERFORMERID = %1)").arg(id);
        const Rows tasks = databaseRows(
            m_services[0], QStringLiteral("SELECT T.TASKID, T.DTSTAMP FROM TASKS T WHERE %1").arg(party));
        const Rows notes = databaseRows(
            m_services[0],
            QStringLiteral(
                "SELECT R.NOTEID, R.DTSTAMP FROM TASKNOTES R JOIN TASKS T ON T.TASKID = R.TASKID WHERE %1")
                .arg(party));
        const Rows proposals =
            databaseRows(m_services[0], QStringLiteral("SELECT R.PROPOSALID, R.DTSTAMP FROM TASKPROPOSALS R "
                                                       "JOIN TASKS T ON T.TASKID = R.TASKID WHERE %1")
                                            .arg(party));
        // Floors that show the writers' rows are there for this user before the copy is judged.
        QVERIFY(tasks.size() > 10 && notes.size() > 10 && proposals.size() > 5);
        // missed gives a per-row count for the message; the whole-hash compares below then show
        // the difference itself.
        const int missedRows = missed(tasks, reader->copy.tasks) + missed(notes, reader->copy.notes) +
                               missed(proposals, reader->copy.proposals);
        qInfo().noquote() << QStringLiteral(
                                 "user %1: %2 rounds, %3 tasks, %4 notes, %5 proposals; %6 missed, %7 twice")
                                 .arg(id)
                                 .arg(reader->rounds)
                                 .arg(tasks.size())
                                 .arg(notes.size())
                                 .arg(proposals.size())
                                 .arg(missedRows)
                                 .arg(reader->handedOutTwice);
        QCOMPARE(missedRows, 0);
        QCOMPARE(reader->handedOutTwice, 0);
        QCOMPARE(reader->copy.tasks, tasks);
        QCOMPARE(reader->copy.notes, notes);
        QCOMPARE(reader->copy.proposals, proposals);
        // Summed over three readers, so more than 3 means at least one reader found new rows in
        // more than one round.
        changes += reader->rounds;
    }
    // The readers saw the writing as it went, not only at the end.
    QVERIFY(changes > 3);
}

QTEST_GUILESS_MAIN(TestScaleOut)
#include "tst_scaleout.moc"
