// What the service refuses or answers twice: a refused row stays with its reason while every other
// change flows, long texts travel whole, a creation repeated after a lost answer is not written
// again, and a move made while a download waits is not overwritten by it.
#include "lang/SyncProgress.h"
#include "session/RefusedRows.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientPair.h"
#include "tasks/TaskCreation.h"
#include "tasks/TaskRules.h"
#include "util/DayCount.h"

#include <QTest>

class TestRefusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedRowsStayAsideWhileEverythingElseFlows();
    void longTextsTravelWhole();
    void repeatedCreationsAreAnsweredNotWritten();
    void moveMadeWhileDownloadingIsSentNextCycle();
    void refusedMoveDoesNotRebuildTheMirrorAtEveryCycle();
    void hugeTaskOfACoworkerArrivesWithoutEmptyingTheMirror();

private:
    ClientPair newPair() { return ClientPair::create(m_service, QString::number(m_pairs++)); }
    static int createTask(ClientCore& client, int performer, const QString& title, const QString& body = {});
    static void sync(ClientCore& client);
    static int taskIdOf(ClientCore& client, int localTaskId);

    ServiceProcess m_service;
    int m_pairs = 0;
};

void TestRefusals::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
}

int TestRefusals::createTask(ClientCore& client, int performer, const QString& title, const QString& body)
{
    NewTaskValues values;
    values.performerId = performer;
    values.title = title;
    values.body = body.isNull() ? title : body;
    values.dueLocal = DayCount::fromDateTime(QDateTime(QDate(2031, 5, 6), QTime(17, 30), Qt::UTC));
    values.hours = 1;
    return CreateLocalTask(client.data().queries(), client.data().session(), client.data().clock(), 1,
                           values);
}

void TestRefusals::sync(ClientCore& client)
{
    client.operations.clear();
    client.cycle().Synchronize(false);
}

int TestRefusals::taskIdOf(ClientCore& client, int localTaskId)
{
    return client.count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(localTaskId));
}

void TestRefusals::refusedRowsStayAsideWhileEverythingElseFlows()
{
    auto [ana, bob] = newPair();
    const int shared = createTask(*ana, bob->me(), QStringLiteral("before the block"));
    sync(*ana);
    const int sharedId = taskIdOf(*ana, shared);
    QVERIFY(sharedId > 0);

    // Bob blocks Ana: her next task to him is refused with 403.
    ServiceClient service(m_service.baseUrl());
    qint64 bobId = 0;
    const QString token = service.login(bob->data().session().Profile.email, ClientPair::Password, &bobId);
    QCOMPARE(service
                 .post(QStringLiteral("searchuser"),
                       {{QStringLiteral("userid"), QString::number(bobId)},
                        {QStringLiteral("email"), ana->data().session().Profile.email},
                        {QStringLiteral("MODIFY"), QStringLiteral("1")},
                        {QStringLiteral("STATUSID"), QStringLiteral("2")}},
                       token)
                 .status,
             200);

    const int blocked = createTask(*ana, bob->me(), QStringLiteral("quick task to a blocker"));
    const int blank = ana->addNote(sharedId, QStringLiteral("   "));
    const int good = ana->addNote(sharedId, QStringLiteral("a note that goes"));
    const int own = createTask(*ana, ana->me(), QStringLiteral("to myself"));
    sync(*ana);

    // The other rows went, and the cycle ran to its end.
    QVERIFY(taskIdOf(*ana, own) > 0);
    QVERIFY(ana->count(QStringLiteral("SELECT NOTEID FROM TASKNOTES WHERE LOCALNOTEID = %1").arg(good)) > 0);
    QVERIFY(ana->operations.contains(QStringLiteral("getactivetasks")));
    // The refused rows stay, unsent, with the service's reasons.
    RefusedRows refused = ana->cycle().context().refusedRows();
    const QList<RefusedRows::Refusal> list = refused.list();
    QCOMPARE(list.size(), 2);
    const auto find = [&](RowKind kind) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.kind == kind; });
        return it == list.end() ? RefusedRows::Refusal{} : *it;
    };
    const RefusedRows::Refusal task = find(RowKind::NewTask);
    QCOMPARE(task.localId, qint64(blocked));
    QCOMPARE(task.httpStatus, 403);
    QVERIFY2(task.reason.contains(QLatin1String("co-worker")), qPrintable(task.reason));
    QCOMPARE(task.editableText, std::optional<QString>(QStringLiteral("quick task to a blocker")));
    const RefusedRows::Refusal note = find(RowKind::Note);
    QCOMPARE(note.localId, qint64(blank));
    QCOMPARE(note.httpStatus, 400);
    QCOMPARE(note.taskTitle, QStringLiteral("before the block"));
    QCOMPARE(taskIdOf(*ana, blocked), 0);

    // Not sent again until the user acts.
    sync(*ana);
    QVERIFY(!ana->operations.contains(QStringLiteral("savenewtask")));
    QVERIFY(!ana->operations.contains(QStringLiteral("savenewnote")));

    // Discarding drops the task; the note, edited, goes with the next cycle.
    refused.discard(RowKind::NewTask, blocked);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE LOCALTASKID = %1").arg(blocked)), 0);
    refused.sendAgain(RowKind::Note, blank, QStringLiteral("now with words"));
    QCOMPARE(refused.count(), 0);
    sync(*ana);
    QVERIFY(ana->count(QStringLiteral("SELECT NOTEID FROM TASKNOTES WHERE LOCALNOTEID = %1").arg(blank)) > 0);
    sync(*bob);
    QCOMPARE(bob->count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME AND TASKNOTE = "
                                       "'now with words'")),
             1);
}

void TestRefusals::longTextsTravelWhole()
{
    auto [ana, bob] = newPair();
    createTask(*ana, bob->me(), QStringLiteral("write a long report"));
    sync(*ana);
    sync(*bob);
    const int bobLocal = bob->count(QStringLiteral("SELECT MAX(LOCALTASKID) FROM TASKS WHERE OWNERID = %ME"));
    const int taskId = taskIdOf(*bob, bobLocal);
    QString result;
    for (int i = 0; result.size() < 100000; ++i)
        result += QStringLiteral("line %1 & more = 100%; ").arg(i);
    result.truncate(100000);
    const QString note = QString(result).replace(QLatin1Char('&'), QLatin1Char('+'));
    TaskRules rules(bob->data().queries(), bob->data().session());
    rules.MarkRead(bobLocal);
    rules.Complete(bobLocal, result);
    bob->addNote(taskId, note);
    sync(*bob);
    QCOMPARE(bob->count(QStringLiteral("SELECT CHANGED FROM TASKS WHERE LOCALTASKID = %1").arg(bobLocal)), 0);

    sync(*ana);
    const int anaLocal = ana->localTaskId(taskId);
    QCOMPARE(ana->value(QStringLiteral("SELECT RESULTVALUE FROM TASKS WHERE LOCALTASKID = %1").arg(anaLocal))
                 .toString(),
             result);
    QCOMPARE(ana->value(QStringLiteral("SELECT TASKNOTE FROM TASKNOTES WHERE OWNERID = %ME AND TASKID = %1")
                            .arg(taskId))
                 .toString(),
             note);
}

void TestRefusals::repeatedCreationsAreAnsweredNotWritten()
{
    auto [ana, bob] = newPair();
    const int local = createTask(*ana, bob->me(), QStringLiteral("sent twice"));
    sync(*ana);
    const int taskId = taskIdOf(*ana, local);
    const int noteLocal = ana->addNote(taskId, QStringLiteral("noted twice"));
    sync(*ana);
    const int noteId =
        ana->count(QStringLiteral("SELECT NOTEID FROM TASKNOTES WHERE LOCALNOTEID = %1").arg(noteLocal));
    QVERIFY(taskId > 0 && noteId > 0);

    // As if both answers had been lost after the service wrote the rows: the rows go again.
    ana->exec(QStringLiteral("UPDATE TASKS SET TASKID = 0 WHERE LOCALTASKID = %1").arg(local));
    ana->exec(QStringLiteral("UPDATE TASKNOTES SET NOTEID = 0 WHERE LOCALNOTEID = %1").arg(noteLocal));
    sync(*ana);
    QVERIFY(ana->operations.contains(QStringLiteral("savenewtask")));
    QVERIFY(ana->operations.contains(QStringLiteral("savenewnote")));
    QCOMPARE(taskIdOf(*ana, local), taskId);
    QCOMPARE(ana->count(QStringLiteral("SELECT NOTEID FROM TASKNOTES WHERE LOCALNOTEID = %1").arg(noteLocal)),
             noteId);

    sync(*bob);
    QCOMPARE(
        bob->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME AND TITLE = 'sent twice'")),
        1);
    QCOMPARE(bob->count(QStringLiteral(
                 "SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME AND TASKNOTE = 'noted twice'")),
             1);
}

namespace {

// The wait popup of a window: while it shows a text, window events run, and one of them moves a task.
class MovingPopup : public SyncProgress
{
public:
    std::function<void()> onText;
    void SetWaitPopupText(const QString&) override
    {
        if (onText)
            std::exchange(onText, {})();
    }
};

} // namespace

void TestRefusals::moveMadeWhileDownloadingIsSentNextCycle()
{
    auto [ana, bob] = newPair();
    const int anaLocal = createTask(*ana, bob->me(), QStringLiteral("killed while it changes"));
    sync(*ana);
    sync(*bob);
    // Bob asks for more time, so Ana's next download changes the task.
    const int bobLocal = bob->count(QStringLiteral("SELECT MAX(LOCALTASKID) FROM TASKS WHERE OWNERID = %ME"));
    TaskRules bobRules(bob->data().queries(), bob->data().session());
    bobRules.MarkRead(bobLocal);
    bobRules.RequestMoreTime(bobLocal, DayCount::fromDate(QDate(2031, 6, 1)), 3, 0);
    sync(*bob);

    MovingPopup popup;
    TaskRules anaRules(ana->data().queries(), ana->data().session());
    bool killed = false;
    ana->cycle().setProgress(&popup);
    ana->cycle().setRequestObserver([&](const QString& path) {
        if (path.contains(QLatin1String("getnewtasks")))
            popup.onText = [&] {
                anaRules.Kill(anaLocal);
                killed = true;
            };
    });
    sync(*ana);
    ana->cycle().setProgress(nullptr);
    ana->cycle().setRequestObserver({});
    QVERIFY(killed);
    const QString row = QStringLiteral("SELECT %2 FROM TASKS WHERE LOCALTASKID = %1").arg(anaLocal);
    QCOMPARE(ana->count(row.arg(QStringLiteral("TASKSTATUS"))), 75);
    QCOMPARE(ana->count(row.arg(QStringLiteral("CHANGED"))), 1);

    // The kill reached the service: Bob's copy closes.
    sync(*ana);
    sync(*bob);
    QVERIFY(bob->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(bobLocal)) >=
            80);
}

void TestRefusals::refusedMoveDoesNotRebuildTheMirrorAtEveryCycle()
{
    auto [ana, bob] = newPair();
    const int local = createTask(*ana, bob->me(), QStringLiteral("closed too early"));
    sync(*ana);
    // Ana closes the task while Bob has not even read it: the service refuses the move with 409,
    // and the task stays active there while her copy says closed.
    ana->exec(QStringLiteral(
                  "UPDATE TASKS SET TASKSTATUS = 80, CHANGED = 1, MODIFIEDBY = %ME WHERE LOCALTASKID = %1")
                  .arg(local));
    sync(*ana);
    const QList<RefusedRows::Refusal> refused = ana->cycle().context().refusedRows().list();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().kind, RowKind::TaskChange);
    QCOMPARE(refused.first().httpStatus, 409);

    // The counts differ for that reason alone: no cycle rebuilds the mirror (a rebuild starts the
    // cycle again, asking for the change stamp twice).
    for (int cycle = 0; cycle < 2; ++cycle) {
        sync(*ana);
        QCOMPARE(ana->operations.count(QStringLiteral("getlastchange")), 1);
    }
    QCOMPARE(ana->count(QStringLiteral("SELECT CHANGED FROM TASKS WHERE LOCALTASKID = %1").arg(local)), 1);

    // Discarding the move brings the service's version back, and the counts agree again.
    ana->cycle().context().refusedRows().discard(RowKind::TaskChange, local);
    sync(*ana);
    QCOMPARE(ana->count(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(local)),
             10);
    QVERIFY(ana->cycle().TaskCountsAgree());
}

void TestRefusals::hugeTaskOfACoworkerArrivesWithoutEmptyingTheMirror()
{
    auto [ana, bob] = newPair();
    for (int i = 0; i < 3; ++i)
        createTask(*ana, bob->me(), QStringLiteral("ordinary %1").arg(i));
    sync(*ana);
    const QString body(12 * 1024 * 1024, QLatin1Char('<'));
    createTask(*bob, ana->me(), QStringLiteral("twelve mebibytes"), body);
    sync(*bob);

    sync(*ana);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME AND TASKID <> 0")), 4);
    QCOMPARE(ana->value(QStringLiteral("SELECT LENGTH(BODY) FROM TASKS WHERE OWNERID = %ME AND TITLE = "
                                       "'twelve mebibytes'"))
                 .toInt(),
             body.size());
}

QTEST_GUILESS_MAIN(TestRefusals)
#include "tst_refusals.moc"
