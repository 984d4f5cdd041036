// The synchronisation cycle between two clients' cores and the real service: the order of the
// steps, when downloads run, the mandatory update hand-over, the rebuild on a count mismatch,
// failures in the middle of a cycle, the kill road and the road of one task.
#include "diagnostics/StoredErrors.h"
#include "net/EServerCommError.h"
#include "net/ServiceRequests.h"
#include "protocol/DataPacket.h"
#include "session/Clock.h"
#include "settings/uRegistryInfo.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientCore.h"
#include "tasks/TaskCreation.h"
#include "tasks/TaskRules.h"
#include "util/DayCount.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace {

const QString Password = QStringLiteral("pass-word-1");

} // namespace

class TestSyncCycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cycleRunsItsStepsInOrder();
    void unchangedStampDownloadsNothingButStillSends();
    void buildMismatchHandsOverInsteadOfDownloading();
    void countMismatchRebuildsOnceAndConverges();
    void rebuildKeepsWorkTheServiceHasNotAccepted();
    void killRoad();
    void changeMadeDuringItsUploadIsSentNextCycle();
    void serviceStoppedAtEachRequestConverges();
    void roadOfOneTaskBetweenTwoClients();

private:
    // A new pair of users who are co-workers, each with a signed-in client core.
    std::pair<std::unique_ptr<ClientCore>, std::unique_ptr<ClientCore>> newPair();
    int createTask(ClientCore& client, int performer, const QString& title, const QStringList& files = {});
    void sync(ClientCore& client);
    // The mirror holds nothing unsent and agrees with the service's live tasks, notes and proposals.
    void verifyConsistent(ClientCore& client);

    ServiceProcess m_service;
    QTemporaryDir m_files;
    int m_pairs = 0;
};

void TestSyncCycle::initTestCase()
{
    for (int i = 0; i < 9; ++i) {
        QVERIFY(m_service.addUser(QStringLiteral("a%1@cycle.plomo").arg(i), Password, QStringLiteral("Ana"),
                                  QStringLiteral("A%1").arg(i)) > 0);
        QVERIFY(m_service.addUser(QStringLiteral("b%1@cycle.plomo").arg(i), Password, QStringLiteral("Bob"),
                                  QStringLiteral("B%1").arg(i)) > 0);
    }
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    ServiceClient client(m_service.baseUrl());
    for (int i = 0; i < 9; ++i) {
        qint64 anaId = 0;
        const QString token = client.login(QStringLiteral("a%1@cycle.plomo").arg(i), Password, &anaId);
        QVERIFY(!token.isEmpty());
        const auto added = client.post(QStringLiteral("searchuser"),
                                       {{QStringLiteral("userid"), QString::number(anaId)},
                                        {QStringLiteral("email"), QStringLiteral("b%1@cycle.plomo").arg(i)},
                                        {QStringLiteral("MODIFY"), QStringLiteral("0")},
                                        {QStringLiteral("STATUSID"), QStringLiteral("1")}},
                                       token);
        QCOMPARE(added.status, 200);
    }
}

std::pair<std::unique_ptr<ClientCore>, std::unique_ptr<ClientCore>> TestSyncCycle::newPair()
{
    const int i = m_pairs++;
    const QString base = m_service.baseUrl().toString();
    auto a = std::make_unique<ClientCore>(base, QStringLiteral("a%1@cycle.plomo").arg(i), Password);
    auto b = std::make_unique<ClientCore>(base, QStringLiteral("b%1@cycle.plomo").arg(i), Password);
    return {std::move(a), std::move(b)};
}

int TestSyncCycle::createTask(ClientCore& client, int performer, const QString& title,
                              const QStringList& files)
{
    NewTaskValues values;
    values.performerId = performer;
    values.title = title;
    values.body = title + QStringLiteral(" & more = 100%");
    values.dueLocal = DayCount::fromDateTime(QDateTime(QDate(2031, 5, 6), QTime(17, 30), Qt::UTC));
    values.hours = 1;
    values.minutes = 15;
    values.attachments = files;
    return CreateLocalTask(client.data().queries(), client.data().session(), client.data().clock(), 1,
                           values);
}

void TestSyncCycle::sync(ClientCore& client)
{
    client.operations.clear();
    client.cycle().Synchronize(false);
}

void TestSyncCycle::verifyConsistent(ClientCore& client)
{
    QCOMPARE(client.unsentRows(), 0);

    ServiceRequests& requests = client.data().requests();
    DataPacket tasks;
    requests.BeginUserRequest();
    requests.PostRows(QStringLiteral("/operations/getnewtasks.dbsp"), tasks);
    for (int r = 0; r < tasks.rowCount(); ++r) {
        const int taskId = int(tasks.integer(r, u"TASKID"));
        const int local = client.localTaskId(taskId);
        QVERIFY2(local != 0, qPrintable(QStringLiteral("task %1 missing").arg(taskId)));
        const int status = int(tasks.integer(r, u"TASKSTATUS"));
        const int localStatus =
            client.count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(local));
        QVERIFY2(localStatus == status || (status == 80 && localStatus == 90),
                 qPrintable(
                     QStringLiteral("task %1: %2 here, %3 there").arg(taskId).arg(localStatus).arg(status)));
    }
    DataPacket notes;
    requests.BeginUserRequest();
    requests.PostRows(QStringLiteral("/operations/getnewtaskcomments.dbsp"), notes);
    for (int r = 0; r < notes.rowCount(); ++r)
        QCOMPARE(
            client.count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME AND NOTEID = %1")
                             .arg(notes.integer(r, u"NOTEID"))),
            1);
}

void TestSyncCycle::cycleRunsItsStepsInOrder()
{
    auto [ana, bob] = newPair();
    sync(*ana);
    const int killed = createTask(*ana, bob->me(), QStringLiteral("to be killed"));
    const int noted = createTask(*ana, bob->me(), QStringLiteral("to get a note"));
    const int own = createTask(*ana, ana->me(), QStringLiteral("my own"));
    sync(*ana);
    const int notedId =
        ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(noted));
    QVERIFY(notedId > 0);

    TaskRules rules(ana->data().queries(), ana->data().session());
    rules.Kill(killed);
    rules.GrantTime(own, 47000.5, 3, 0);
    ana->addNote(notedId, QStringLiteral("a note"));
    QFile file(m_files.filePath(QStringLiteral("plan.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plan");
    file.close();
    createTask(*ana, bob->me(), QStringLiteral("new one"), {file.fileName()});
    StoredErrors::RecordError(ana->data().queries(), ana->me(), QStringLiteral("EPlomoError"),
                              QStringLiteral("boom"));

    sync(*ana);
    const QStringList expected = {"killtask",
                                  "getlastchange",
                                  "getnewtasks",
                                  "getnewtaskcomments",
                                  "getnewtaskproposals",
                                  "getnewtaskattachments",
                                  "getnewtaskrecurrences",
                                  "getcoworkerlistchanges",
                                  "savenewnote",
                                  "updatetask",
                                  "savenewtask",
                                  "savenewattachment",
                                  "saveexception",
                                  "getactivetasks"};
    // No relation changed since the first cycle, so no "resetusershowns" follows the relation download.
    QCOMPARE(ana->operations.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    // The file's bytes reached the service: it lists the attachment as available, with their checksum.
    DataPacket listed;
    ana->data().requests().BeginUserRequest();
    ana->data().requests().PostRows(QStringLiteral("/operations/getnewtaskattachments.dbsp"), listed);
    QCOMPARE(listed.rowCount(), 1);
    QCOMPARE(listed.integer(0, u"AVAILABLE"), 1);
    QCOMPARE(listed.text(0, u"SHA256"),
             QString::fromLatin1(QCryptographicHash::hash("plan", QCryptographicHash::Sha256).toHex()));
    QCOMPARE(ana->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(killed)),
             80);
    QCOMPARE(
        ana->count(QStringLiteral("SELECT COUNT(*) FROM APPEXCEPTIONS WHERE OWNERID = %ME AND SENT <> 1")),
        0);
    QCOMPARE(ana->count(QStringLiteral(
                 "SELECT COUNT(*) FROM TASKATTACHMENTS WHERE OWNERID = %ME AND ATTACHMENTID = 0")),
             0);
    QVERIFY(!ana->data().session().isSyncRunning());
    QVERIFY(!ana->data().session().isPendingSend());
    verifyConsistent(*ana);
}

void TestSyncCycle::unchangedStampDownloadsNothingButStillSends()
{
    auto [ana, bob] = newPair();
    sync(*ana);
    const int local = createTask(*ana, bob->me(), QStringLiteral("quiet"));
    sync(*ana); // deposits: the service's stamp moves past the one just stored
    sync(*ana); // downloads that change; nothing else is new afterwards
    const QString stamp = ana->lastSynchro();
    QVERIFY(!stamp.isEmpty());

    const int taskId =
        ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(local));
    ana->addNote(taskId, QStringLiteral("sent without a download"));
    sync(*ana);
    QCOMPARE(ana->operations, (QStringList{"getlastchange", "savenewnote", "getactivetasks"}));
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME AND NOTEID = 0")),
             0);
    QCOMPARE(ana->lastSynchro(), stamp);
}

void TestSyncCycle::buildMismatchHandsOverInsteadOfDownloading()
{
    auto [ana, bob] = newPair();
    sync(*ana);
    createTask(*ana, bob->me(), QStringLiteral("makes the service's stamp newer"));
    sync(*ana);
    const QString stamp = ana->lastSynchro();
    const int local = createTask(*ana, bob->me(), QStringLiteral("sent anyway"));

    ana->data().session().AppCrc = QStringLiteral("an older build");
    sync(*ana);
    QCOMPARE(ana->mandatoryUpdates, 1);
    QVERIFY(!ana->operations.contains(QStringLiteral("getnewtasks")));
    QVERIFY(ana->operations.contains(QStringLiteral("savenewtask")));
    QVERIFY(ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(local)) > 0);
    // Regression: the stamp moved although nothing was downloaded, so those changes were skipped.
    QCOMPARE(ana->lastSynchro(), stamp);

    ana->data().session().UpdateDeclined = true;
    sync(*ana);
    QCOMPARE(ana->mandatoryUpdates, 1);
    QVERIFY(ana->operations.contains(QStringLiteral("getnewtasks")));
    QVERIFY(ana->lastSynchro() > stamp);
}

void TestSyncCycle::countMismatchRebuildsOnceAndConverges()
{
    auto [ana, bob] = newPair();
    createTask(*ana, bob->me(), QStringLiteral("real"));
    sync(*ana);
    sync(*ana);
    // A row the service does not have makes the counts differ.
    ana->data().database().exec(
        QStringLiteral("INSERT INTO TASKS (OWNERID, TASKID, INITIATORID, PERFORMERID, "
                       "TASKSTATUS, CHANGED, DTSTAMP) VALUES (%1, 987654, %1, %1, 30, 0, "
                       "'20000101000000')")
            .arg(ana->me()));
    const int taskId =
        ana->count(QStringLiteral("SELECT MAX(TASKID) FROM TASKS WHERE OWNERID = %ME AND TASKID < 987654"));
    sync(*ana);
    // One comparison, then the rebuild downloads everything without comparing again.
    QCOMPARE(ana->operations.count(QStringLiteral("getactivetasks")), 1);
    const QStringList rebuild =
        ana->operations.mid(ana->operations.indexOf(QStringLiteral("getactivetasks")));
    QVERIFY(rebuild.contains(QStringLiteral("getnewtasks")));
    QCOMPARE(ana->localTaskId(987654), 0);
    QVERIFY(ana->localTaskId(taskId) != 0);
    QVERIFY(ana->cycle().TaskCountsAgree());
    verifyConsistent(*ana);
}

void TestSyncCycle::rebuildKeepsWorkTheServiceHasNotAccepted()
{
    auto [ana, bob] = newPair();
    const int deposited = createTask(*ana, bob->me(), QStringLiteral("deposited"));
    sync(*ana);
    const int taskId =
        ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(deposited));
    ana->addNote(taskId, QStringLiteral("sent"));
    sync(*ana);

    // Regression: the local count took in undeposited tasks, so a refused deposit rebuilt every cycle.
    const int fresh = createTask(*ana, bob->me(), QStringLiteral("not deposited yet"));
    QVERIFY(ana->cycle().TaskCountsAgree());

    // Unsent work of every kind, and bob's mirror on the same computer is not ana's to touch.
    ana->addNote(taskId, QStringLiteral("not sent yet"));
    TaskRules(ana->data().queries(), ana->data().session()).Kill(deposited);
    ana->data().database().exec(
        QStringLiteral(
            "INSERT INTO TASKPROPOSALS (OWNERID, TASKID, PROPOSALID) VALUES (%1, %2, 0);"
            "INSERT INTO TASKRECURRENCES (OWNERID, RECID, MODIFIED) VALUES (%1, 0, 0), (%1, 55, 1), "
            "(%1, 56, 0);"
            "INSERT INTO TASKS (OWNERID, TASKID, TASKSTATUS) VALUES (%3, %2, 10)")
            .arg(ana->me())
            .arg(taskId)
            .arg(bob->me()));

    ana->cycle().DeleteLocalData();
    QVERIFY(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE LOCALTASKID = %1").arg(fresh)) == 1);
    QCOMPARE(ana->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(deposited)),
             75);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME")), 1);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME AND NOTEID = 0")),
             1);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKPROPOSALS WHERE OWNERID = %ME")), 1);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKRECURRENCES WHERE OWNERID = %ME")), 2);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM USERLIST WHERE OWNERUSERID = %ME")), 0);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %1").arg(bob->me())), 1);
}

void TestSyncCycle::killRoad()
{
    auto [ana, bob] = newPair();
    const int local = createTask(*ana, bob->me(), QStringLiteral("doomed"));
    sync(*ana);
    const int taskId =
        ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(local));
    sync(*bob);
    QVERIFY(bob->localTaskId(taskId) != 0);

    TaskRules(ana->data().queries(), ana->data().session()).Kill(local);
    QCOMPARE(ana->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(local)),
             75);
    sync(*ana);
    QCOMPARE(ana->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(local)),
             80);
    QCOMPARE(ana->count(QStringLiteral("SELECT CHANGED FROM TASKS WHERE LOCALTASKID = %1").arg(local)), 0);

    sync(*bob); // 80 arrives, becomes 90 and the confirmation goes back in the same cycle
    const int bobLocal = bob->localTaskId(taskId);
    QCOMPARE(bob->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(bobLocal)),
             90);
    QCOMPARE(bob->count(QStringLiteral("SELECT CHANGED FROM TASKS WHERE LOCALTASKID = %1").arg(bobLocal)), 0);
    TaskRules(bob->data().queries(), bob->data().session()).Purge();
    QCOMPARE(bob->localTaskId(taskId), 0);
    verifyConsistent(*ana);
    verifyConsistent(*bob);
}

// Regression: the upload's write-back cleared CHANGED even when a window had moved the task while
// the request waited, so that newer move was never sent.
void TestSyncCycle::changeMadeDuringItsUploadIsSentNextCycle()
{
    auto [ana, bob] = newPair();
    createTask(*ana, bob->me(), QStringLiteral("moving target"));
    sync(*ana);
    sync(*bob);
    const int bobLocal = bob->count(QStringLiteral("SELECT MAX(LOCALTASKID) FROM TASKS WHERE OWNERID = %ME"));
    const int taskId =
        bob->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(bobLocal));
    TaskRules bobRules(bob->data().queries(), bob->data().session());
    QVERIFY(bobRules.MarkRead(bobLocal));

    bool completed = false;
    bob->cycle().setRequestObserver([&](const QString& path) {
        if (!completed && path.endsWith(QLatin1String("/updatetask.dbsp"))) {
            completed = true;
            bobRules.Complete(bobLocal, QStringLiteral("finished meanwhile"));
        }
    });
    bob->cycle().Synchronize(false);
    QVERIFY(completed);
    const QString bobRow = QStringLiteral("SELECT %1 FROM TASKS WHERE LOCALTASKID = %2")
                               .arg(QStringLiteral("%1"), QString::number(bobLocal));
    QCOMPARE(bob->count(bobRow.arg("TASKSTATUS")), 50);
    QCOMPARE(bob->count(bobRow.arg("CHANGED")), 1);

    sync(*bob);
    QCOMPARE(bob->count(bobRow.arg("CHANGED")), 0);
    sync(*ana);
    const int anaLocal = ana->localTaskId(taskId);
    QCOMPARE(ana->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(anaLocal)),
             50);
    QCOMPARE(ana->value(QStringLiteral("SELECT RESULTVALUE FROM TASKS WHERE LOCALTASKID = %1").arg(anaLocal))
                 .toString(),
             QStringLiteral("finished meanwhile"));
}

void TestSyncCycle::serviceStoppedAtEachRequestConverges()
{
    auto [ana, bob] = newPair();
    sync(*ana);
    sync(*bob);
    for (int stopAt = 0;; ++stopAt) {
        // New work on both sides for every round.
        const int fresh = createTask(*ana, bob->me(), QStringLiteral("round %1").arg(stopAt));
        const int anyTask = ana->count(QStringLiteral("SELECT MAX(TASKID) FROM TASKS WHERE OWNERID = %ME"));
        if (anyTask > 0)
            ana->addNote(anyTask, QStringLiteral("note %1").arg(stopAt));
        const QString stamp = ana->lastSynchro();

        int seen = 0;
        bool stopped = false;
        QString stoppedAt;
        ana->cycle().setRequestObserver([&](const QString& path) {
            if (seen++ == stopAt) {
                m_service.stop();
                stopped = true;
                stoppedAt = path;
            }
        });
        bool failed = false;
        try {
            ana->cycle().Synchronize(false);
        } catch (const EServerCommError&) {
            failed = true;
        }
        ana->cycle().setRequestObserver({});
        if (!stopped) {
            QVERIFY(!failed);
            break; // the cycle has fewer requests than stopAt
        }
        QVERIFY2(failed || seen - 1 == stopAt, "a stopped service must end the cycle with an error");
        QVERIFY(!ana->data().session().isSyncRunning());
        // The count comparison runs after the stamp was stored; every earlier failure leaves it.
        if (failed && !stoppedAt.contains(QLatin1String("getactivetasks"))) {
            QCOMPARE(ana->lastSynchro(), stamp);
            QCOMPARE(
                ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE LOCALTASKID = %1").arg(fresh)),
                1);
        }

        // Back on the same address; each client finds it through its liveness probe.
        QVERIFY2(m_service.restart(), qPrintable(m_service.output()));
        for (ClientCore* client : {ana.get(), bob.get()}) {
            client->cycle().Synchronize(false);
            QTRY_VERIFY_WITH_TIMEOUT(client->data().session().isOnline(), 20000);
        }
        sync(*ana);
        sync(*bob);
        verifyConsistent(*ana);
        verifyConsistent(*bob);
        QVERIFY(ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(fresh)) > 0);
    }
}

void TestSyncCycle::roadOfOneTaskBetweenTwoClients()
{
    auto [ana, bob] = newPair();
    QFile file(m_files.filePath(QStringLiteral("brief.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("brief");
    file.close();

    const int anaLocal = createTask(*ana, bob->me(), QStringLiteral("the road"), {file.fileName()});
    sync(*ana);
    const int taskId =
        ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(anaLocal));
    QVERIFY(taskId > 0);
    QCOMPARE(ana->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(anaLocal)),
             10);

    sync(*bob);
    const int bobLocal = bob->localTaskId(taskId);
    QVERIFY(bobLocal != 0);
    const QString bobRow = QStringLiteral("SELECT %1 FROM TASKS WHERE LOCALTASKID = %2")
                               .arg(QStringLiteral("%1"), QString::number(bobLocal));
    const QString anaRow = QStringLiteral("SELECT %1 FROM TASKS WHERE LOCALTASKID = %2")
                               .arg(QStringLiteral("%1"), QString::number(anaLocal));
    QCOMPARE(bob->count(bobRow.arg("READED")), 0);
    QCOMPARE(bob->count(bobRow.arg("TASKSTATUS")), 10);
    QCOMPARE(bob->value(bobRow.arg("BODY")).toString(), QStringLiteral("the road & more = 100%"));
    QCOMPARE(bob->count(QStringLiteral(
                            "SELECT COUNT(*) FROM TASKATTACHMENTS WHERE OWNERID = %ME AND TASKID = %1 "
                            "AND LOCALFILENAME = '' AND ORIGINALFILENAME = 'brief.txt' AND LOCALTASKID = %2")
                            .arg(taskId)
                            .arg(bobLocal)),
             1);

    TaskRules bobRules(bob->data().queries(), bob->data().session());
    TaskRules anaRules(ana->data().queries(), ana->data().session());
    QVERIFY(bobRules.MarkRead(bobLocal));
    QCOMPARE(bob->count(bobRow.arg("TASKSTATUS")), 30);
    bobRules.RequestMoreTime(bobLocal, 47100.75, 4, 30);
    sync(*bob);

    sync(*ana);
    QCOMPARE(ana->count(anaRow.arg("TASKSTATUS")), 40);
    QCOMPARE(
        ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKPROPOSALS WHERE OWNERID = %ME AND TASKID = %1")
                       .arg(taskId)),
        1);
    anaRules.AcceptProposal(anaLocal);
    sync(*ana);

    sync(*bob);
    QCOMPARE(bob->count(bobRow.arg("TASKSTATUS")), 30);
    QCOMPARE(bob->count(bobRow.arg("HOURSTOSPEND")), 4);
    bobRules.Complete(bobLocal, QStringLiteral("done & dusted"));
    bob->addNote(taskId, QStringLiteral("finished, see result"));
    sync(*bob);

    sync(*ana);
    QCOMPARE(ana->count(anaRow.arg("TASKSTATUS")), 50);
    QCOMPARE(ana->value(anaRow.arg("RESULTVALUE")).toString(), QStringLiteral("done & dusted"));
    QCOMPARE(
        ana->count(
            QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME AND TASKID = %1").arg(taskId)),
        1);
    anaRules.MarkRead(anaLocal);
    anaRules.Close(anaLocal);
    sync(*ana);
    QCOMPARE(ana->count(anaRow.arg("TASKSTATUS")), 80);

    sync(*bob);
    QCOMPARE(bob->count(bobRow.arg("TASKSTATUS")), 90);
    sync(*ana);
    sync(*bob);
    verifyConsistent(*ana);
    verifyConsistent(*bob);
    QVERIFY(ana->cycle().TaskCountsAgree());
    QVERIFY(bob->cycle().TaskCountsAgree());
}

QTEST_GUILESS_MAIN(TestSyncCycle)
#include "tst_synccycle.moc"
