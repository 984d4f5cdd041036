/*
 * Tests TaskRules: the moves users make on a task, the marking of a task as read, and the purge of
 * finished rows. It also tests the status texts of TaskStatus in each language. The move test is
 * driven by the TaskMoveCases table. moves_data turns each case into the users, the expected
 * status and turn, and whether DTSTAMP is emptied. moves then inserts one task with a stored
 * proposal and runs the move. It checks either a refusal that leaves the row unchanged or the
 * columns the move wrote. Each test starts from a fresh TaskTable and a Session whose user id
 * decides who acts, and a written move also marks the session as pending a send.
 */
#include "TaskTable.h"
#include "lang/LanguageTable.h"
#include "session/Session.h"
#include "support/TaskMoveCases.h"
#include "tasks/TaskRules.h"
#include "tasks/TaskStatus.h"
#include "util/Errors.h"

#include <QTest>

namespace {
// User ids of the two sides; on a task to oneself, Initiator fills both roles.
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
    void acceptingWithoutAProposalIsRefused();
    void completingWithoutAResultKeepsTheEarlierOne();
    void killingAnUndepositedTaskRemovesItWithoutAChange();
    void purgeRemovesOnlyFinishedAcceptedRowsOfTheOwner();
    void statusTexts_data();
    void statusTexts();
};

void TestTaskRules::moves_data()
{
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("initiator");
    QTest::addColumn<int>("performer");
    QTest::addColumn<int>("me");
    QTest::addColumn<int>("newStatus"); // -1: refused
    QTest::addColumn<int>("newTurn");
    QTest::addColumn<bool>("stampEmptied");

    using TaskMoveCases::Act;
    for (const TaskMoveCases::Case& move : TaskMoveCases::Cases) {
        const int I = Initiator;
        // On one's own task the initiator is also the performer; the acting user is the performer
        // only for performer-side moves, and the initiator otherwise.
        const int P = move.side == TaskMoveCases::Side::Oneself ? Initiator : Performer;
        const int me = move.side == TaskMoveCases::Side::Performer ? Performer : Initiator;
        // The turn each move writes: the initiator's after asking for time, completing and closing;
        // a kill and the opening keep it (the performer's here).
        const bool initiatorsTurn =
            move.act == Act::MoreTime || move.act == Act::Complete || move.act == Act::Close;
        // Only redefining and granting time are expected to empty DTSTAMP; every other written
        // move keeps it.
        const bool stampEmptied = move.act == Act::Redefine || move.act == Act::Grant;
        // The case's client status is the expected new status, and a negative one means a refusal;
        // its turn of 0 is never checked, because moves returns before reading the turn.
        QTest::newRow(move.name) << int(move.act) << move.from << I << P << me << move.client
                                 << (move.client < 0  ? 0
                                     : initiatorsTurn ? I
                                                      : P)
                                 << stampEmptied;
    }
}

void TestTaskRules::moves()
{
    QFETCH(int, act);
    QFETCH(int, status);
    QFETCH(int, initiator);
    QFETCH(int, performer);
    QFETCH(int, me);
    QFETCH(int, newStatus);
    QFETCH(int, newTurn);
    QFETCH(bool, stampEmptied);

    using TaskMoveCases::Act;
    const Act move = Act(act);
    TaskTable table;
    Session session;
    session.Profile.userId = me;
    TaskRules rules(table.queries, session);
    // The opening is the read marking of an unread row; every other move starts from a read one.
    const int id = table.insertTask(me, 500, initiator, performer, status, move == Act::Open ? 0 : 1);
    {
        // Every row gets one proposal owned by the acting user, due 46000 with 7 h 8 min. The
        // Accept case must copy it into the task, and the MoreTime case adds a second proposal
        // beside it.
        PooledQuery proposal = table.queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKPROPOSALS (OWNERID, TASKID, USERID, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND) "
            "VALUES (:O, 500, 2, 46000, 7, 8)"));
        proposal->bind(u"O", me).execute();
    }

    if (move == Act::Open) {
        // Not opened into a new status, the row is only marked read.
        QVERIFY(rules.MarkRead(id));
        QCOMPARE(table.column(id, "TASKSTATUS").toInt(), newStatus < 0 ? status : newStatus);
        QCOMPARE(table.column(id, "READED").toInt(), 1);
        QCOMPARE(table.column(id, "MODIFIEDBY").toInt(), newStatus < 0 ? 0 : me);
        return;
    }

    // The Open case is handled above, so its branch here does nothing.
    const auto run = [&] {
        switch (move) {
        case Act::MoreTime:
            rules.RequestMoreTime(id, 46100.5, 3, 4);
            break;
        case Act::Complete:
            rules.Complete(id, QStringLiteral("42"));
            break;
        case Act::Accept:
            rules.AcceptProposal(id);
            break;
        case Act::Redefine:
            rules.Redefine(id, 46200.25, 5, 6);
            break;
        case Act::Grant:
            rules.GrantTime(id, 46200.25, 5, 6);
            break;
        case Act::Close:
            rules.Close(id);
            break;
        case Act::Reject:
            rules.RejectCompletion(id);
            break;
        case Act::Kill:
            rules.Kill(id);
            break;
        case Act::Open:
            break;
        }
    };

    if (newStatus < 0) {
        // A refused move must leave the row as it was: the status, CHANGED 0, the due date 45000
        // the row was inserted with, and no pending send.
        QVERIFY_THROWS_EXCEPTION(EBusinessRuleException, run());
        QCOMPARE(table.column(id, "TASKSTATUS").toInt(), status);
        QCOMPARE(table.column(id, "CHANGED").toInt(), 0);
        QCOMPARE(table.column(id, "DUEDATE").toDouble(), 45000.0);
        QVERIFY(!session.isPendingSend());
        return;
    }
    // A refusal here fails this row alone, not the whole program.
    try {
        run();
    } catch (const EBusinessRuleException& refusal) {
        QFAIL(qPrintable(QStringLiteral("refused: %1").arg(refusal.message())));
    }
    QCOMPARE(table.column(id, "TASKSTATUS").toInt(), newStatus);
    QCOMPARE(table.column(id, "ACTIONBELONGSTO").toInt(), newTurn);
    QCOMPARE(table.column(id, "CHANGED").toInt(), 1);
    QCOMPARE(table.column(id, "MODIFIEDBY").toInt(), me);
    // DTSTAMP is compared by emptiness only, so any kept stamp passes for moves other than
    // Redefine and Grant.
    QCOMPARE(table.column(id, "DTSTAMP").toString().isEmpty(), stampEmptied);
    QVERIFY(session.isPendingSend());
    if (move == Act::Complete)
        QCOMPARE(table.column(id, "RESULTVALUE").toString(), QStringLiteral("42"));
    if (move == Act::Redefine || move == Act::Grant) {
        QCOMPARE(table.column(id, "DUEDATE").toDouble(), 46200.25);
        QCOMPARE(table.column(id, "HOURSTOSPEND").toInt(), 5);
        QCOMPARE(table.column(id, "MINUTESTOSPEND").toInt(), 6);
    }
    if (move == Act::Accept) {
        // The due date and estimate of the stored proposal.
        QCOMPARE(table.column(id, "DUEDATE").toDouble(), 46000.0);
        QCOMPARE(table.column(id, "HOURSTOSPEND").toInt(), 7);
        QCOMPARE(table.column(id, "MINUTESTOSPEND").toInt(), 8);
    }
    if (move == Act::MoreTime) {
        // The task keeps its due date; the request travels as a new, unsent proposal row.
        QCOMPARE(table.column(id, "DUEDATE").toDouble(), 45000.0);
        // The request is a new proposal with PROPOSALID 0 that carries the requested due date
        // 46100.5 and 3 hours, beside the one inserted above.
        QCOMPARE(table.count(QStringLiteral(
                     "SELECT COUNT(*) FROM TASKPROPOSALS WHERE PROPOSALID = 0 AND TASKID = 500 "
                     "AND USERID = 2 AND DUEDATE = 46100.5 AND HOURSTOSPEND = 3")),
                 1);
    }
}

void TestTaskRules::acceptingWithoutAProposalIsRefused()
{
    // Without a proposal there is no due date to take: the move would write a zero date.
    TaskTable table;
    Session session;
    session.Profile.userId = Initiator;
    TaskRules rules(table.queries, session);
    // Status 40 with no TASKPROPOSALS row, so AcceptProposal must throw and write nothing.
    const int id = table.insertTask(Initiator, 710, Initiator, Performer, 40, 1, Initiator);
    QVERIFY_THROWS_EXCEPTION(EBusinessRuleException, rules.AcceptProposal(id));
    QCOMPARE(table.column(id, "TASKSTATUS").toInt(), 40);
    QCOMPARE(table.column(id, "DUEDATE").toDouble(), 45000.0);
    QCOMPARE(table.column(id, "CHANGED").toInt(), 0);
    QVERIFY(!session.isPendingSend());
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
    // A performer opening an unread 10 moves it to 30, and an unread 75 to 80. Other statuses, and
    // any opening by the initiator, only set the read flag, so MODIFIEDBY stays 0.
    QTest::newRow("P opens unread 10 -> 30") << P << I << P << 10 << 0 << true << 30 << P;
    QTest::newRow("P opens unread 75 -> 80") << P << I << P << 75 << 0 << true << 80 << P;
    QTest::newRow("P opens unread 50 -> read only") << P << I << P << 50 << 0 << true << 50 << 0;
    QTest::newRow("I opens unread 50 -> read only") << I << I << P << 50 << 0 << true << 50 << 0;
    QTest::newRow("I opens unread 10 -> read only") << I << I << P << 10 << 0 << true << 10 << 0;
    // With the user on both sides, the performer rule applies and 10 becomes 30.
    QTest::newRow("to oneself unread 10 -> performer rule, 30") << I << I << I << 10 << 0 << true << 30 << I;
    // An already read row is not written: MarkRead returns false and CHANGED stays 0.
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
    // CHANGED is set exactly when MarkRead wrote, so the marking goes out with other changes.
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
    // Completing from 30 with a result stores it in RESULTVALUE.
    rules.Complete(id, QStringLiteral("first.pdf"));
    QCOMPARE(table.column(id, "RESULTVALUE").toString(), QStringLiteral("first.pdf"));
    // Rejected by the initiator, the task is the performer's again at 60.
    table.db->exec(
        QStringLiteral("UPDATE TASKS SET TASKSTATUS = 60, ACTIONBELONGSTO = %1 WHERE LOCALTASKID = %2")
            .arg(Performer)
            .arg(id));
    // nullopt means no result was given, unlike an empty string. The earlier value stays, while
    // the status still moves from 60 to 50.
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
    // Two proposals for the same task are stored in turn; acceptance must take the later one,
    // 46010.5, not the first one, 46000.
    for (double due : {46000.0, 46010.5}) {
        PooledQuery proposal = table.queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKPROPOSALS (OWNERID, TASKID, USERID, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND) "
            "VALUES (1, 700, 2, :D, 9, 10)"));
        proposal->bind(u"D", due).execute();
    }
    rules.AcceptProposal(id);
    // Accepting moves 40 to 30, hands the turn to the performer and copies the proposal's estimate
    // of 9 h 10 min.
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
    // Service id 0 and status 0: this task was never deposited.
    const int id = table.insertTask(Initiator, 0, Initiator, Performer, 0, 1);
    rules.Kill(id);
    // Status 81 with CHANGED 0 keeps the kill out of the next sending. Purge then deletes the row,
    // and column gives null because the row is gone.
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
    // Only the owner's 81 row and the sent 90 row are expected to go. The row named unsent differs
    // from confirmed only in its extra arguments and stays, and so does the 80.
    const int removed = table.insertTask(Initiator, 801, Initiator, Initiator, 81, 1);
    const int confirmed = table.insertTask(Initiator, 802, Initiator, Performer, 90, 1);
    const int unsent = table.insertTask(Initiator, 803, Initiator, Performer, 90, 1, Performer, 1);
    const int closed = table.insertTask(Initiator, 804, Initiator, Performer, 80, 1);
    // Same TASKID 802 as confirmed but owned by the performer, so user 1's Purge must leave it.
    const int otherOwner = table.insertTask(Performer, 802, Initiator, Performer, 90, 1);
    // Notes are matched by owner and task id. Only (1, 802) belongs to a purged row, so two of the
    // three notes remain, among them the other owner's note for 802.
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
    // Texts are compared exactly, punctuation included.
    QTest::newRow("English 50 keeps its exclamation mark") << 1 << 50 << QStringLiteral("Complete!");
    QTest::newRow("English 0") << 1 << 0 << QStringLiteral("Non Deposited");
    QTest::newRow("Spanish 30") << 2 << 30 << QStringLiteral("En curso");
    QTest::newRow("German 75") << 3 << 75 << QStringLiteral("Abgebrochen");
    // Codes 81 and 90, and codes with no entry such as 55, give an empty string.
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
    // StatusText is given only the code, so setLanguage must succeed first to choose the language
    // it reads from.
    QVERIFY(languages.setLanguage(language));
    QCOMPARE(TaskStatus::StatusText(status), text);
}

QTEST_GUILESS_MAIN(TestTaskRules)
#include "tst_taskrules.moc"
