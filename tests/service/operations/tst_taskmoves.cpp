// Status moves through updatetask, judged against the status stored on the service: a move the
// state machine does not reach from there is 409 and changes nothing, a status that belongs to
// the other side is 403, and a change that arrives after the task finished leaves it finished.
// The moves are the rows that the client's rules and the task window's buttons run as well
// (support/TaskMoveCases.h); the rows here are the service's own: re-sends, confirmations, a status
// that no move of the client sends.
#include "OpsWorld.h"
#include "support/TaskMoveCases.h"

#include <QTest>

namespace {

struct TaskState
{
    int status = -1;
    QString stamp;
    QString result;
};

} // namespace

class TestTaskMoves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void moves_data();
    void moves();
    void refusedMoveLeavesNotesAndProposals();

private:
    // An updatetask (a killtask for 75) of the task with `performer` as performer (Ana initiates
    // every task here).
    ServiceClient::Answer send(const OpsWorld::User& sender, const OpsWorld::User& performer, qint64 taskId,
                               int status, const QString& result = {});
    // Drives a new task to `status` through the moves its sides make; false when a step failed.
    bool reach(qint64 taskId, int status, bool toOneself);
    // The task as the user downloads it (every task of his, finished ones included).
    TaskState stateOf(const OpsWorld::User& user, qint64 taskId);

    OpsWorld m_world;
};

void TestTaskMoves::initTestCase()
{
    QString error;
    QVERIFY2(m_world.start({QStringLiteral("ana"), QStringLiteral("bob")}, &error), qPrintable(error));
    QVERIFY(m_world.relate(m_world.user(0), m_world.user(1)));
}

ServiceClient::Answer TestTaskMoves::send(const OpsWorld::User& sender, const OpsWorld::User& performer,
                                          qint64 taskId, int status, const QString& result)
{
    const OpsWorld::User& ana = m_world.user(0);
    // A kill of another's task travels by killtask, as the client's exchange sends it.
    if (status == 75)
        return m_world.call(sender, QStringLiteral("killtask"),
                            {{QStringLiteral("TASKID"), QString::number(taskId)},
                             {QStringLiteral("TASKSTATUS"), QStringLiteral("75")},
                             {QStringLiteral("MODIFIEDBY"), sender.idText()}});
    // The turn a client writes with each move: the initiator answers 40 and 50, the performer the rest.
    const bool initiatorsTurn = status == 40 || status == 50 || status == 80;
    return m_world.call(
        sender, QStringLiteral("updatetask"),
        {{QStringLiteral("TASKID"), QString::number(taskId)},
         {QStringLiteral("ACTIONBELONGSTO"), initiatorsTurn ? ana.idText() : performer.idText()},
         {QStringLiteral("TASKSTATUS"), QString::number(status)},
         {QStringLiteral("DUEDATE"), QStringLiteral("2030/03/07 18:00:00")},
         {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
         {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
         {QStringLiteral("RESULTVALUE"), result},
         {QStringLiteral("MODIFIEDBY"), sender.idText()},
         {sender.id == ana.id ? QStringLiteral("INITIATORREAD") : QStringLiteral("PERFORMERREAD"),
          QStringLiteral("1")}});
}

bool TestTaskMoves::reach(qint64 taskId, int status, bool toOneself)
{
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    QList<QPair<const OpsWorld::User*, int>> steps;
    if (toOneself) {
        if (status == 80)
            steps = {{&ana, 80}};
    } else if (status == 30) {
        steps = {{&bob, 30}};
    } else if (status == 40) {
        steps = {{&bob, 30}, {&bob, 40}};
    } else if (status == 50) {
        steps = {{&bob, 30}, {&bob, 50}};
    } else if (status == 60) {
        steps = {{&bob, 30}, {&bob, 50}, {&ana, 60}};
    } else if (status == 80) {
        steps = {{&bob, 30}, {&bob, 50}, {&ana, 80}};
    }
    for (const auto& [sender, next] : steps) {
        if (send(*sender, toOneself ? ana : bob, taskId, next).status != 200)
            return false;
    }
    return stateOf(ana, taskId).status == status;
}

TaskState TestTaskMoves::stateOf(const OpsWorld::User& user, qint64 taskId)
{
    const DataPacket rows = m_world
                                .call(user, QStringLiteral("getnewtasks"),
                                      {{QStringLiteral("LASTSYNCHROTS"), QStringLiteral("00000000000000")}})
                                .rows();
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (rows.integer(i, u"TASKID") == taskId)
            return {int(rows.integer(i, u"TASKSTATUS")), rows.text(i, u"DTSTAMP"),
                    rows.text(i, u"RESULTVALUE")};
    }
    return {};
}

void TestTaskMoves::moves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<int>("after"); // the status the sender then downloads

    const QString p = QStringLiteral("performer");
    const QString i = QStringLiteral("initiator");
    const QString self = QStringLiteral("oneself");

    // The moves of the state machine, with the status each sends.
    for (const TaskMoveCases::Case& move : TaskMoveCases::Cases) {
        if (move.service == TaskMoveCases::NotAsked)
            continue;
        const QString sender = move.side == TaskMoveCases::Side::Performer   ? p
                               : move.side == TaskMoveCases::Side::Initiator ? i
                                                                             : self;
        const int sent = TaskMoveCases::Sent(move.from, move.side, move.act);
        // The service stores a kill as 80 at once; a change to a finished task leaves it finished.
        const int after = move.service != 200 ? move.from
                          : move.from >= 80   ? move.from
                          : sent == 75        ? 80
                                              : sent;
        QTest::newRow(move.name) << move.from << sender << sent << move.service << after;
    }

    // No move: a re-send, a read marking or a change of other columns keeps working.
    QTest::newRow("10 initiator re-sends 10 -> 200") << 10 << i << 10 << 200 << 10;
    QTest::newRow("30 initiator marks it read -> 200") << 30 << i << 30 << 200 << 30;
    QTest::newRow("50 performer re-sends 50 -> 200") << 50 << p << 50 << 200 << 50;
    QTest::newRow("60 initiator re-sends 60 -> 200") << 60 << i << 60 << 200 << 60;

    // Stale copies and moves the state machine does not make from the stored status.
    QTest::newRow("30 performer back to 10 -> 409") << 30 << p << 10 << 409 << 30;
    QTest::newRow("30 performer confirms a live task -> 409") << 30 << p << 90 << 409 << 30;
    QTest::newRow("oneself 30 as if to another performer -> 409") << 30 << self << 50 << 409 << 30;

    // Statuses that belong to the other side, whatever the stored status.
    QTest::newRow("30 initiator removes another's task -> 403") << 30 << i << 81 << 403 << 30;

    // A finished task stays finished; each side confirms it.
    QTest::newRow("80 performer confirms -> 90") << 80 << p << 90 << 200 << 90;
    QTest::newRow("80 initiator confirms -> 90") << 80 << i << 90 << 200 << 90;
}

void TestTaskMoves::moves()
{
    QFETCH(int, from);
    QFETCH(QString, sender);
    QFETCH(int, to);
    QFETCH(int, httpStatus);
    QFETCH(int, after);
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    const bool toOneself = sender == QLatin1String("oneself");
    const qint64 id =
        m_world.newTask(ana, toOneself ? ana : bob, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(id > 0);
    QVERIFY(reach(id, from, toOneself));
    const OpsWorld::User& as = sender == QLatin1String("performer") ? bob : ana;
    const OpsWorld::User& other = toOneself ? ana : (as.id == ana.id ? bob : ana);
    const TaskState before = stateOf(as, id);
    const QString otherChange = m_world.writtenChange(other);

    const auto answer = send(as, toOneself ? ana : bob, id, to, QStringLiteral("sent with the move"));
    QCOMPARE(answer.status, httpStatus);
    const TaskState now = stateOf(as, id);
    QCOMPARE(now.status, after);
    if (httpStatus != 200) {
        // Refused: a reason, and not a column, stamp or read flag written.
        QVERIFY(!answer.body.trimmed().isEmpty());
        QCOMPARE(now.stamp, before.stamp);
        QCOMPARE(now.result, before.result);
        QCOMPARE(m_world.writtenChange(other), otherChange);
    }
}

void TestTaskMoves::refusedMoveLeavesNotesAndProposals()
{
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    const qint64 id = m_world.newTask(ana, bob, QStringLiteral("Rejected, then a stale copy"));
    QVERIFY(id > 0);
    QVERIFY(reach(id, 60, false));
    const QString anaBefore = m_world.lastChange(ana);

    // Bob's copy still says 30; with it he writes a note and asks for time. The note and the
    // proposal are his own rows and arrive; only the stale status is refused.
    const auto note =
        m_world.client().postMultipart(QStringLiteral("savenewnote"),
                                       {{QStringLiteral("TASKID"), QString::number(id)},
                                        {QStringLiteral("USERID"), bob.idText()},
                                        {QStringLiteral("TASKNOTE"), QStringLiteral("Working on it")}},
                                       bob.token);
    QCOMPARE(note.status, 200);
    QCOMPARE(send(bob, bob, id, 30).status, 409);
    const auto proposal = m_world.call(bob, QStringLiteral("savenewproposal"),
                                       {{QStringLiteral("TASKID"), QString::number(id)},
                                        {QStringLiteral("DUEDATE"), QStringLiteral("2030/04/01 12:00:00")},
                                        {QStringLiteral("HOURSTOSPEND"), QStringLiteral("3")},
                                        {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")}});
    QCOMPARE(proposal.status, 200);
    QCOMPARE(send(bob, bob, id, 40).status, 200);

    const ServiceClient::Fields since = {{QStringLiteral("LASTSYNCHROTS"), anaBefore}};
    const DataPacket notes = m_world.call(ana, QStringLiteral("getnewtaskcomments"), since).rows();
    QCOMPARE(notes.rowCount(), 1);
    QCOMPARE(notes.text(0, u"TASKNOTE"), QStringLiteral("Working on it"));
    QCOMPARE(m_world.call(ana, QStringLiteral("getnewtaskproposals"), since).rows().rowCount(), 1);
    QCOMPARE(stateOf(ana, id).status, 40);
}

QTEST_GUILESS_MAIN(TestTaskMoves)
#include "tst_taskmoves.moc"
