// The synchronisation of two clients through a relay that fails one request of their exchange at
// a time: the service unreachable before the request, the reply lost after the service wrote, or
// no answer at all. After each, the next cycles must converge: both mirrors equal the service's
// rows, nothing lost, nothing twice.
#include "net/EServerCommError.h"
#include "net/ReplyWait.h"
#include "net/ServiceRequests.h"
#include "net/TProxySupport.h"
#include "protocol/DataPacket.h"
#include "session/Clock.h"
#include "store/TADOQueryPool.h"
#include "support/FaultRelay.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientPair.h"
#include "tasks/TaskCreation.h"
#include "tasks/TaskRules.h"
#include "util/DayCount.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Fault = FaultRelay::Fault;

} // namespace

class TestFaultInjection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyRequestOfTheRoadFailsOnceAndTheClientsConverge_data();
    void everyRequestOfTheRoadFailsOnceAndTheClientsConverge();

private:
    using Pair = ClientPair;
    Pair newPair();
    // One delegation: a task with a note, a request for more time with a note, the grant, the
    // result. Errors of a cycle are those the relay caused; the road goes on as a user would.
    void road(Pair& pair, const QString& title);
    void converge(Pair& pair);
    void verifyAgainstService(ClientCore& client, const QString& title);

    ServiceProcess m_service;
    std::unique_ptr<FaultRelay> m_relay;
    QTemporaryDir m_files;
    QString m_attachment; // 1 MiB that Ana attaches to every road's task
    QByteArray m_attachmentBytes;
    int m_pairs = 0;
    int m_roadRequests = 0;
    int m_injected = 0;
};

void TestFaultInjection::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    m_relay = std::make_unique<FaultRelay>(m_service.baseUrl());
    QVERIFY(m_relay->isListening());
    m_attachment = m_files.filePath(QStringLiteral("plan.bin"));
    m_attachmentBytes.resize(1024 * 1024);
    for (qsizetype i = 0; i < m_attachmentBytes.size(); ++i)
        m_attachmentBytes[i] = char((i * 7919) >> 5);
    QFile file(m_attachment);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(m_attachmentBytes) == m_attachmentBytes.size());
    file.close();

    // The road without faults: how many requests it makes.
    Pair pair = newPair();
    m_relay->failRequest(-1, Fault::None);
    road(pair, QStringLiteral("baseline"));
    m_roadRequests = m_relay->requestsSeen();
    converge(pair);
    verifyAgainstService(*pair.ana, QStringLiteral("baseline"));
    verifyAgainstService(*pair.bob, QStringLiteral("baseline"));
    QVERIFY(m_roadRequests > 20);
}

void TestFaultInjection::cleanupTestCase()
{
    qInfo().noquote() << QStringLiteral(
                             "fault injection: %1 injection points tried (%2 requests a road, three "
                             "faults each), all converged")
                             .arg(m_injected)
                             .arg(m_roadRequests);
}

ClientPair TestFaultInjection::newPair()
{
    // Every road signs in two new users, whose settings would pile up in one file that each
    // settings write rewrites whole, slowing every later road. No client of an earlier road is
    // alive here.
    if (const QString root = qEnvironmentVariable("PLOMO_SETTINGS_ROOT"); !root.isEmpty())
        QDir(root + QStringLiteral("/user")).removeRecursively();
    ClientPair pair = ClientPair::create(m_service, QStringLiteral("f%1").arg(m_pairs++), m_relay->baseUrl());
    // A stalled request is given up after a second, as the settings allow.
    for (ClientCore* client : {pair.ana.get(), pair.bob.get()})
        client->data().proxy().setTimeouts(RequestTimeouts{2, 1});
    return pair;
}

namespace {

void trySync(ClientCore& client)
{
    try {
        client.cycle().Synchronize(false);
    } catch (const EServerCommError&) {
    } catch (const EPlomoError&) {
    }
}

int localIdOf(ClientCore& client, const QString& title)
{
    return client
        .value(
            QStringLiteral("SELECT LOCALTASKID FROM TASKS WHERE OWNERID = %ME AND TITLE = '%1'").arg(title))
        .toInt();
}

void addNote(ClientCore& client, int localTaskId, const QString& text)
{
    const int taskId =
        client.count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(localTaskId));
    if (taskId != 0)
        client.addNote(taskId, text);
}

// A move the state machine allows now; one it does not (the task is elsewhere) is not made.
template <typename Move> void tryMove(ClientCore& client, const QString& title, Move move)
{
    const int local = localIdOf(client, title);
    if (local == 0)
        return;
    TaskRules rules(client.data().queries(), client.data().session());
    try {
        move(rules, local);
    } catch (const EBusinessRuleException&) {
    }
}

} // namespace

void TestFaultInjection::road(Pair& pair, const QString& title)
{
    ClientCore& ana = *pair.ana;
    ClientCore& bob = *pair.bob;
    const double due = DayCount::fromDateTime(QDateTime(QDate(2031, 5, 6), QTime(17, 30), Qt::UTC));

    NewTaskValues values;
    values.performerId = bob.me();
    values.title = title;
    values.body = QStringLiteral("Please see to it.");
    values.dueLocal = due;
    values.hours = 1;
    values.attachments = {m_attachment};
    CreateLocalTask(ana.data().queries(), ana.data().session(), ana.data().clock(), 1, values);
    trySync(ana);

    trySync(bob);
    tryMove(bob, title, [&](TaskRules& rules, int local) {
        addNote(bob, local, title + QStringLiteral(": note from Bob"));
        rules.RequestMoreTime(local, due + 2, 3, 0);
    });
    trySync(bob);

    trySync(ana);
    tryMove(ana, title, [&](TaskRules& rules, int local) {
        addNote(ana, local, title + QStringLiteral(": note from Ana"));
        rules.AcceptProposal(local);
    });
    trySync(ana);

    trySync(bob);
    tryMove(bob, title, [&](TaskRules& rules, int local) { rules.Complete(local, QStringLiteral("done")); });
    trySync(bob);
}

void TestFaultInjection::converge(Pair& pair)
{
    for (int round = 0; round < 3; ++round) {
        for (ClientCore* client : {pair.ana.get(), pair.bob.get()}) {
            if (!client->data().session().isOnline()) {
                // Off line, a cycle only probes; the session comes back when the service answers.
                client->cycle().Synchronize(false);
                QTRY_VERIFY_WITH_TIMEOUT(client->data().session().isOnline(), 20000);
            }
            client->cycle().Synchronize(false);
        }
    }
}

void TestFaultInjection::verifyAgainstService(ClientCore& client, const QString& title)
{
    QCOMPARE(client.unsentRows(), 0);

    ServiceRequests& requests = client.data().requests();
    DataPacket tasks;
    requests.BeginUserRequest();
    requests.PostRows(QStringLiteral("/operations/getnewtasks.dbsp"), tasks);
    int titled = 0;
    for (int r = 0; r < tasks.rowCount(); ++r) {
        titled += tasks.text(r, u"TITLE") == title ? 1 : 0;
        const int local = client.localTaskId(int(tasks.integer(r, u"TASKID")));
        QVERIFY2(local != 0, "a task of the service is missing here");
        const int status = int(tasks.integer(r, u"TASKSTATUS"));
        QCOMPARE(
            client.count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(local)),
            status);
    }
    QCOMPARE(titled, 1);
    QCOMPARE(client.count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME")),
             tasks.rowCount());

    DataPacket notes;
    requests.BeginUserRequest();
    requests.PostRows(QStringLiteral("/operations/getnewtaskcomments.dbsp"), notes);
    QSet<QString> texts;
    for (int r = 0; r < notes.rowCount(); ++r) {
        const QString text = notes.text(r, u"TASKNOTE");
        QVERIFY2(!texts.contains(text), qPrintable(QStringLiteral("note twice: ") + text));
        texts.insert(text);
        QCOMPARE(
            client.count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME AND NOTEID = %1")
                             .arg(notes.integer(r, u"NOTEID"))),
            1);
    }
    QCOMPARE(client.count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME")),
             notes.rowCount());

    // The one attachment of the road: once on the service, once here, and its bytes whole.
    DataPacket files;
    requests.BeginUserRequest();
    requests.PostRows(QStringLiteral("/operations/getnewtaskattachments.dbsp"), files);
    QCOMPARE(files.rowCount(), 1);
    QCOMPARE(files.integer(0, u"AVAILABLE"), qint64(1));
    QCOMPARE(client.count(QStringLiteral("SELECT COUNT(*) FROM TASKATTACHMENTS WHERE OWNERID = %ME")), 1);
    const int attachmentId = int(files.integer(0, u"ATTACHMENTID"));
    QCOMPARE(client.count(QStringLiteral("SELECT COUNT(*) FROM TASKATTACHMENTS WHERE OWNERID = %ME AND "
                                         "ATTACHMENTID = %1")
                              .arg(attachmentId)),
             1);
    const QString target = m_files.filePath(QStringLiteral("received-%1.bin").arg(client.me()));
    QVERIFY(client.cycle().attachments().DownloadAttachment(attachmentId, target).done());
    QFile received(target);
    QVERIFY(received.open(QIODevice::ReadOnly));
    QVERIFY(received.readAll() == m_attachmentBytes);
    received.close();
    received.remove();
}

void TestFaultInjection::everyRequestOfTheRoadFailsOnceAndTheClientsConverge_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("service unreachable before the request") << int(Fault::Unreachable);
    QTest::newRow("reply lost after the service wrote") << int(Fault::DropReply);
    QTest::newRow("no answer at all") << int(Fault::Stall);
}

void TestFaultInjection::everyRequestOfTheRoadFailsOnceAndTheClientsConverge()
{
    QFETCH(int, fault);
    int injected = 0;
    for (int k = 0; k < m_roadRequests; ++k) {
        const QString title = QStringLiteral("road %1-%2").arg(fault).arg(k);
        Pair pair = newPair();
        m_relay->failRequest(k, Fault(fault));
        road(pair, title);
        if (!m_relay->faultApplied())
            continue; // this road took fewer requests
        ++injected;
        const QString where = QStringLiteral("request %1 (%2)").arg(k).arg(m_relay->paths().value(k));
        m_relay->failRequest(-1, Fault::None);
        converge(pair);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(where + QStringLiteral(": did not come back on line")));
        verifyAgainstService(*pair.ana, title);
        verifyAgainstService(*pair.bob, title);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(where));
    }
    m_injected += injected;
    QVERIFY(injected >= m_roadRequests * 3 / 4);
}

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "tst_faultinjection.moc"
