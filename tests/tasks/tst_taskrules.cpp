#include "TaskTable.h"
#include "lang/LanguageTable.h"
#include "session/Session.h"
#include "tasks/TaskRules.h"
#include "tasks/TaskStatus.h"
#include "util/Errors.h"

#include <QTest>

namespace {
constexpr int Initiator = 1;
constexpr int Performer = 2;
} // namespace

class TestTaskRules : public QObject
{
    Q_OBJECT

private slots:
    void moves_data();
    void moves();
    void readMarking_data();
    void readMarking();
    void acceptingTakesTheLatestProposal();
    void completingWithoutAResultKeepsTheEarlierOne();
    void killingAnUndepositedTaskRemovesItWithoutAChange();
    void purgeRemovesOnlyFinishedAcceptedRowsOfTheOwner();
    void statusTexts_data();
    void statusTexts();
};

void TestTaskRules::moves_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("initiator");
    QTest::addColumn<int>("performer");
    QTest::addColumn<int>("me");
    QTest::addColumn<int>("newStatus"); // -1: refused
    QTest::addColumn<int>("newTurn");
    QTest::addColumn<bool>("stampEmptied");

    const int I = Initiator, P = Performer;
    QTest::newRow("more time: P at 10 -> 40, I's turn")
        << "moretime" << 10 << I << P << P << 40 << I << false;
    QTest::newRow("more time: P at 30 -> 40") << "moretime" << 30 << I << P << P << 40 << I << false;
    QTest::newRow("more time: P at 60 -> 40") << "moretime" << 60 << I << P << P << 40 << I << false;
    QTest::newRow("more time: P at 50 -> refused") << "moretime" << 50 << I << P << P << -1 << 0 << false;
    QTest::newRow("more time: I -> refused") << "moretime" << 30 << I << P << I << -1 << 0 << false;
    QTest::newRow("more time: to oneself -> refused") << "moretime" << 30 << I << I << I << -1 << 0 << false;
    QTest::newRow("complete: P at 30 -> 50, I's turn") << "complete" << 30 << I << P << P << 50 << I << false;
    QTest::newRow("complete: P at 60 -> 50") << "complete" << 60 << I << P << P << 50 << I << false;
    QTest::newRow("complete: to oneself -> 80 at once")
        << "complete" << 30 << I << I << I << 80 << I << false;
    QTest::newRow("complete: P at 10 -> refused") << "complete" << 10 << I << P << P << -1 << 0 << false;
    QTest::newRow("complete: I -> refused") << "complete" << 30 << I << P << I << -1 << 0 << false;
    QTest::newRow("redefine: I at 40 -> 60, P's turn, no stamp")
        << "redefine" << 40 << I << P << I << 60 << P << true;
    QTest::newRow("redefine: P -> refused") << "redefine" << 40 << I << P << P << -1 << 0 << false;
    QTest::newRow("grant time: to oneself at 30 -> 30, no stamp")
        << "grant" << 30 << I << I << I << 30 << I << true;
    QTest::newRow("grant time: I != P -> refused") << "grant" << 30 << I << P << I << -1 << 0 << false;
    QTest::newRow("close: I at 50 -> 80, I's turn") << "close" << 50 << I << P << I << 80 << I << false;
    QTest::newRow("close: P -> refused") << "close" << 50 << I << P << P << -1 << 0 << false;
    QTest::newRow("close: I at 30 -> refused") << "close" << 30 << I << P << I << -1 << 0 << false;
    QTest::newRow("reject: I at 50 -> 60, P's turn") << "reject" << 50 << I << P << I << 60 << P << false;
    QTest::newRow("reject: to oneself -> refused") << "reject" << 50 << I << I << I << -1 << 0 << false;
    QTest::newRow("kill: I at 30 -> 75, turn kept") << "kill" << 30 << I << P << I << 75 << P << false;
    QTest::newRow("kill: I at 80 -> 75") << "kill" << 80 << I << P << I << 75 << P << false;
    QTest::newRow("kill: to oneself -> 81") << "kill" << 30 << I << I << I << 81 << I << false;
    QTest::newRow("kill: P -> refused") << "kill" << 30 << I << P << P << -1 << 0 << false;
}

void TestTaskRules::moves()
{
    QFETCH(QString, move);
    QFETCH(int, status);
    QFETCH(int, initiator);
    QFETCH(int, performer);
    QFETCH(int, me);
    QFETCH(int, newStatus);
    QFETCH(int, newTurn);
    QFETCH(bool, stampEmptied);

    TaskTable table;
    Session session;
    session.Profile.userId = me;
    TaskRules rules(table.queries, session);
    const int id = table.insertTask(me, 500, initiator, performer, status, 1);
    {
        PooledQuery proposal = table.queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKPROPOSALS (OWNERID, TASKID, USERID, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND) "
            "VALUES (:O, 500, 2, 46000, 7, 8)"));
        proposal->bind(u"O", me).execute();
    }

    const auto run = [&] {
        if (move == QLatin1String("moretime"))
            rules.RequestMoreTime(id, 46100.5, 3, 4);
        else if (move == QLatin1String("complete"))
            rules.Complete(id, QStringLiteral("42"));
        else if (move == QLatin1String("redefine"))
            rules.Redefine(id, 46200.25, 5, 6);
        else if (move == QLatin1String("grant"))
            rules.GrantTime(id, 46200.25, 5, 6);
        else if (move == QLatin1String("close"))
            rules.Close(id);
        else if (move == QLatin1String("reject"))
            rules.RejectCompletion(id);
        else if (move == QLatin1String("kill"))
            rules.Kill(id);
    };

    if (newStatus < 0) {
        QVERIFY_THROWS_EXCEPTION(EBusinessRuleException, run());
        QCOMPARE(table.column(id, "TASKSTATUS").toInt(), status);
        QCOMPARE(table.column(id, "CHANGED").toInt(), 0);
        QVERIFY(!session.isPendingSend());
        return;
    }
    run();
    QCOMPARE(table.column(id, "TASKSTATUS").toInt(), newStatus);
    QCOMPARE(table.column(id, "ACTIONBELONGSTO").toInt(), newTurn);
    QCOMPARE(table.column(id, "CHANGED").toInt(), 1);
    QCOMPARE(table.column(id, "MODIFIEDBY").toInt(), me);
    QCOMPARE(table.column(id, "DTSTAMP").toString().isEmpty(), stampEmptied);
    QVERIFY(session.isPendingSend());
    if (move == QLatin1String("complete"))
        QCOMPARE(table.column(id, "RESULTVALUE").toString(), QStringLiteral("42"));
    if (move == QLatin1String("redefine") || move == QLatin1String("grant")) {
        QCOMPARE(table.column(id, "DUEDATE").toDouble(), 46200.25);
        QCOMPARE(table.column(id, "HOURSTOSPEND").toInt(), 5);
        QCOMPARE(table.column(id, "MINUTESTOSPEND").toInt(), 6);
    }
    if (move == QLatin1String("moretime")) {
        // The task keeps its due date; the request travels as a new, unsent proposal row.
        QCOMPARE(table.column(id, "DUEDATE").toDouble(), 45000.0);
        QCOMPARE(table.count(QStringLiteral(
                     "SELECT COUNT(*) FROM TASKPROPOSALS WHERE PROPOSALID = 0 AND TASKID = 500 "
                     "AND USERID = 2 AND DUEDATE = 46100.5 AND HOURSTOSPEND = 3")),
                 1);
    }
}

void TestTaskRules::readMarking_data()
{
    QTest::addColumn<int>("me");
    QTest::addColumn<int>("initiator");
    QTest::addColumn<int>("performer");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("read");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("newStatus");
    QTest::addColumn<int>("modifiedBy");

    const int I = Initiator, P = Performer;
    QTest::newRow("P opens unread 10 -> 30") << P << I << P << 10 << 0 << true << 30 << P;
    QTest::newRow("P opens unread 75 -> 80") << P << I << P << 75 << 0 << true << 80 << P;
    QTest::newRow("P opens unread 50 -> read only") << P << I << P << 50 << 0 << true << 50 << 0;
    QTest::newRow("I opens unread 50 -> read only") << I << I << P << 50 << 0 << true << 50 << 0;
    QTest::newRow("I opens unread 10 -> read only") << I << I << P << 10 << 0 << true << 10 << 0;
    QTest::newRow("to oneself unread 10 -> performer rule, 30") << I << I << I << 10 << 0 << true << 30 << I;
    QTest::newRow("already read -> nothing") << P << I << P << 10 << 1 << false << 10 << 0;
}

void TestTaskRules::readMarking()
{
    QFETCH(int, me);
    QFETCH(int, initiator);
    QFETCH(int, performer);
    QFETCH(int, status);
    QFETCH(int, read);
    QFETCH(bool, written);
    QFETCH(int, newStatus);
    QFETCH(int, modifiedBy);

    TaskTable table;
    Session session;
    session.Profile.userId = me;
    TaskRules rules(table.queries, session);
    const int id = table.insertTask(me, 600, initiator, performer, status, read);

    QCOMPARE(rules.MarkRead(id), written);
    QCOMPARE(table.column(id, "TASKSTATUS").toInt(), newStatus);
    QCOMPARE(table.column(id, "READED").toInt(), 1);
    QCOMPARE(table.column(id, "CHANGED").toInt(), written ? 1 : 0);
    QCOMPARE(table.column(id, "MODIFIEDBY").toInt(), modifiedBy);
    // A read marking travels with the next cycle's changes; it does not ask for one.
    QVERIFY(!session.isPendingSend());
}

// Regression: completing again without the result step (files attached as the result) wrote an
// empty RESULTVALUE over the result given at the first completion.
void TestTaskRules::completingWithoutAResultKeepsTheEarlierOne()
{
    TaskTable table;
    Session session;
    session.Profile.userId = Performer;
    TaskRules rules(table.queries, session);
    const int id = table.insertTask(Performer, 501, Initiator, Performer, 30, 1);
    rules.Complete(id, QStringLiteral("first.pdf"));
    QCOMPARE(table.column(id, "RESULTVALUE").toString(), QStringLiteral("first.pdf"));
    // Rejected by the initiator, the task is the performer's again at 60.
    table.db->exec(
        QStringLiteral("UPDATE TASKS SET TASKSTATUS = 60, ACTIONBELONGSTO = %1 WHERE LOCALTASKID = %2")
            .arg(Performer)
            .arg(id));
    rules.Complete(id, std::nullopt);
    QCOMPARE(table.column(id, "TASKSTATUS").toInt(), 50);
    QCOMPARE(table.column(id, "RESULTVALUE").toString(), QStringLiteral("first.pdf"));
    // A result given again replaces it, even an empty one typed on purpose.
    table.db->exec(
        QStringLiteral("UPDATE TASKS SET TASKSTATUS = 60, ACTIONBELONGSTO = %1 WHERE LOCALTASKID = %2")
            .arg(Performer)
            .arg(id));
    rules.Complete(id, QStringLiteral("second.pdf"));
    QCOMPARE(table.column(id, "RESULTVALUE").toString(), QStringLiteral("second.pdf"));
}

void TestTaskRules::acceptingTakesTheLatestProposal()
{
    TaskTable table;
    Session session;
    session.Profile.userId = Initiator;
    TaskRules rules(table.queries, session);
    const int id = table.insertTask(Initiator, 700, Initiator, Performer, 40, 1, Initiator);
    for (double due : {46000.0, 46010.5}) {
        PooledQuery proposal = table.queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKPROPOSALS (OWNERID, TASKID, USERID, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND) "
            "VALUES (1, 700, 2, :D, 9, 10)"));
        proposal->bind(u"D", due).execute();
    }
    rules.AcceptProposal(id);
    QCOMPARE(table.column(id, "TASKSTATUS").toInt(), 30);
    QCOMPARE(table.column(id, "ACTIONBELONGSTO").toInt(), Performer);
    QCOMPARE(table.column(id, "DUEDATE").toDouble(), 46010.5);
    QCOMPARE(table.column(id, "HOURSTOSPEND").toInt(), 9);
    QCOMPARE(table.column(id, "MINUTESTOSPEND").toInt(), 10);
}

void TestTaskRules::killingAnUndepositedTaskRemovesItWithoutAChange()
{
    // Regression: a 75 without a service id was sent to "killtask" in every cycle and refused there.
    TaskTable table;
    Session session;
    session.Profile.userId = Initiator;
    TaskRules rules(table.queries, session);
    const int id = table.insertTask(Initiator, 0, Initiator, Performer, 0, 1);
    rules.Kill(id);
    QCOMPARE(table.column(id, "TASKSTATUS").toInt(), 81);
    QCOMPARE(table.column(id, "CHANGED").toInt(), 0);
    rules.Purge();
    QVERIFY(table.column(id, "TASKSTATUS").isNull());
}

void TestTaskRules::purgeRemovesOnlyFinishedAcceptedRowsOfTheOwner()
{
    TaskTable table;
    Session session;
    session.Profile.userId = Initiator;
    TaskRules rules(table.queries, session);
    const int removed = table.insertTask(Initiator, 801, Initiator, Initiator, 81, 1);
    const int confirmed = table.insertTask(Initiator, 802, Initiator, Performer, 90, 1);
    const int unsent = table.insertTask(Initiator, 803, Initiator, Performer, 90, 1, Performer, 1);
    const int closed = table.insertTask(Initiator, 804, Initiator, Performer, 80, 1);
    const int otherOwner = table.insertTask(Performer, 802, Initiator, Performer, 90, 1);
    table.db->exec(
        QStringLiteral("INSERT INTO TASKNOTES (OWNERID, TASKID, NOTEID) VALUES (1, 802, 1), (1, 804, 2), "
                       "(2, 802, 3)"));
    rules.Purge();
    QVERIFY(table.column(removed, "TASKID").isNull());
    QVERIFY(table.column(confirmed, "TASKID").isNull());
    QCOMPARE(table.column(unsent, "TASKID").toInt(), 803);
    QCOMPARE(table.column(closed, "TASKID").toInt(), 804);
    QCOMPARE(table.column(otherOwner, "TASKID").toInt(), 802);
    QCOMPARE(table.count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES")), 2);
}

void TestTaskRules::statusTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("English 50 keeps its exclamation mark") << 1 << 50 << QStringLiteral("Complete!");
    QTest::newRow("English 0") << 1 << 0 << QStringLiteral("Non Deposited");
    QTest::newRow("Spanish 30") << 2 << 30 << QStringLiteral("En curso");
    QTest::newRow("German 75") << 3 << 75 << QStringLiteral("Abgebrochen");
    QTest::newRow("81 has no text") << 1 << 81 << QString();
    QTest::newRow("90 has no text") << 2 << 90 << QString();
    QTest::newRow("unknown code has no text") << 1 << 55 << QString();
}

void TestTaskRules::statusTexts()
{
    QFETCH(int, language);
    QFETCH(int, status);
    QFETCH(QString, text);
    LanguageTable languages;
    QVERIFY(languages.setLanguage(language));
    QCOMPARE(TaskStatus::StatusText(status), text);
}

QTEST_GUILESS_MAIN(TestTaskRules)
#include "tst_taskrules.moc"
