/*
 * Tests how local tasks are created. CreateLocalTask writes a new task row and one row per
 * attachment. NewTaskCreation checks its inputs and keeps the task after a failed deposit.
 * DueDateFromRule turns a rule number and a day into a due date. Each test builds a fresh
 * TaskTable and a Session with a fixed user id, then reads the stored columns back from the table,
 * with fixed clocks so that times are predictable.
 */
#include "TaskTable.h"
#include "net/EServerCommError.h"
#include "session/Clock.h"
#include "session/Session.h"
#include "settings/uRegistryInfo.h"
#include "tasks/TaskCreation.h"
#include "tasks/TaskSending.h"
#include "util/DayCount.h"

#include <QFile>
#include <QTest>

class TestTaskCreation : public QObject
{
    Q_OBJECT

private slots:
    void newTaskStartsUndepositedInServiceTime_data();
    void newTaskStartsUndepositedInServiceTime();
    void attachmentsAreListedUnsentInOrder();
    void aFailedDepositKeepsTheTaskPendingAndRemembered();
    void dueDateFromRule_data();
    void dueDateFromRule();
};

void TestTaskCreation::newTaskStartsUndepositedInServiceTime_data()
{
    QTest::addColumn<int>("performer");
    QTest::addColumn<int>("status");
    // Only a task for someone else starts at 0; when the performer is the creating user (userId
    // 1), the task starts directly at 30.
    QTest::newRow("for a co-worker -> 0 Non Deposited") << 2 << 0;
    QTest::newRow("for oneself -> 30 Working On It") << 1 << 30;
}

void TestTaskCreation::newTaskStartsUndepositedInServiceTime()
{
    QFETCH(int, performer);
    QFETCH(int, status);

    TaskTable table;
    Session session;
    session.Profile.userId = 1;
    // Times move by GmtDelta hours from the user's local time to the service's: the clock's 10:00
    // UTC plus two hours is 12:00 local, stored as CREATIONDT 06:00, and a local due of 18:00 on
    // the 8th is stored as 12:00.
    session.GmtDelta = 6; // the user is six hours ahead of the service
    // 2024-03-07 12:00 local wall clock.
    const FixedClock clock(QDateTime(QDate(2024, 3, 7), QTime(10, 0), Qt::UTC), 2 * 3600);

    NewTaskValues values;
    values.performerId = performer;
    values.title = QStringLiteral("Report");
    // The multipart header fragments are expected to be stripped from the body, leaving "Hello "
    // with its trailing space.
    values.body =
        QStringLiteral("Content-Type: multipart/alternative;Hello Content-Type: multipart/alternative;");
    values.dueLocal = DayCount::fromDateTime(QDateTime(QDate(2024, 3, 8), QTime(18, 0), Qt::UTC));
    values.hours = 2;
    values.minutes = 30;
    values.resultControl = 3;
    values.notifyEmail = QStringLiteral("boss@example.com");
    values.sendCopyByMail = true;

    // The number passed before the values is what the test expects in LANGID, here 2; a true
    // sendCopyByMail is expected as the text S.
    const int id = CreateLocalTask(table.queries, session, clock, 2, values);
    QVERIFY(id > 0);
    // TASKID 0 marks a row with no service id yet; the creator's own row starts read and not
    // CHANGED.
    QCOMPARE(table.column(id, "TASKID").toInt(), 0);
    QCOMPARE(table.column(id, "TASKSTATUS").toInt(), status);
    QCOMPARE(table.column(id, "ACTIONBELONGSTO").toInt(), performer);
    QCOMPARE(table.column(id, "OWNERID").toInt(), 1);
    QCOMPARE(table.column(id, "MODIFIEDBY").toInt(), 1);
    QCOMPARE(table.column(id, "READED").toInt(), 1);
    QCOMPARE(table.column(id, "CHANGED").toInt(), 0);
    QCOMPARE(table.column(id, "LANGID").toInt(), 2);
    QCOMPARE(table.column(id, "SENDCOPYBYMAIL").toString(), QStringLiteral("S"));
    QCOMPARE(table.column(id, "BODY").toString(), QStringLiteral("Hello "));
    QCOMPARE(DayCount::toDateTime(table.column(id, "DUEDATE").toDouble()),
             QDateTime(QDate(2024, 3, 8), QTime(12, 0), Qt::UTC));
    QCOMPARE(DayCount::toDateTime(table.column(id, "CREATIONDT").toDouble()),
             QDateTime(QDate(2024, 3, 7), QTime(6, 0), Qt::UTC));
}

void TestTaskCreation::attachmentsAreListedUnsentInOrder()
{
    TaskTable table;
    Session session;
    session.Profile.userId = 1;
    QStringList files;
    // The names are listed out of alphabetical order, so the loop below shows that rows follow the
    // list and not the names.
    for (const char* name : {"b.txt", "a.doc"}) {
        QFile file(table.dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1234, 'x'));
        files << file.fileName();
    }
    NewTaskValues values;
    values.performerId = 2;
    values.title = QStringLiteral("With files");
    values.attachments = files;
    const int id = CreateLocalTask(table.queries, session, *Clock::system(), 1, values);

    // Rows are read in LOCALATTACHMENTID order, so the loop expects that id to grow in the order
    // the files were listed.
    PooledQuery rows = table.queries.AcquireQuery(QStringLiteral(
        "SELECT ORIGINALFILENAME, LOCALFILENAME, LOCALPATH, FILESIZE, ATTACHMENTID, LOCALTASKID, USERID "
        "FROM TASKATTACHMENTS ORDER BY LOCALATTACHMENTID"));
    for (const char* name : {"b.txt", "a.doc"}) {
        QVERIFY(rows->next());
        QCOMPARE(rows->text(0), QLatin1String(name));
        QCOMPARE(rows->text(1), QLatin1String(name));
        // LOCALPATH keeps its trailing slash, and ATTACHMENTID 0 marks each attachment as not yet
        // sent.
        QCOMPARE(rows->text(2), table.dir.path() + QLatin1Char('/'));
        QCOMPARE(rows->integer(3), 1234);
        QCOMPARE(rows->integer(4), 0);
        QCOMPARE(rows->integer(5), id);
        QCOMPARE(rows->integer(6), 1);
    }
    QVERIFY(!rows->next());
}

namespace {

// A synchronisation whose service cannot be reached while it deposits.
class UnreachableService : public TaskSending
{
public:
    // Every deposit fails with a communication error, and the other calls do nothing, so only this
    // failure shapes the test.
    bool DepositNewTask(int) override { throw EServerCommError(QStringLiteral("connection refused"), 1); }
    void PushTask(int) override {}
    bool DownloadAttachment(int, const QString&) override { return false; }
    void WhenCoworkersChange(QObject*, std::function<void()>) override {}
};

} // namespace

void TestTaskCreation::aFailedDepositKeepsTheTaskPendingAndRemembered()
{
    // Regression: a window left open after a failed deposit stored the same task again on the
    // next Assign; the task is kept, left to the next cycle, and its values are remembered.
    TaskTable table;
    Session session;
    session.Profile.userId = 1;
    const FixedClock clock(QDateTime(QDate(2024, 3, 7), QTime(10, 0), Qt::UTC), 0);
    TRegistryInfo settings;
    UnreachableService service;
    NewTaskCreation creation(table.queries, session, clock, settings, service);

    // With the clock at 10:00, a due moment of 10:00:59 is expected to be refused as past while
    // 10:01 passes, so seconds within the current minute do not count.
    QCOMPARE(creation.Check(QDate(2024, 3, 7), QTime(10, 0, 59), QString()), NewTaskProblem::PastDueMoment);
    QCOMPARE(creation.Check(QDate(2024, 3, 7), QTime(10, 1), QStringLiteral("not an address")),
             NewTaskProblem::InvalidEmail);
    QCOMPARE(creation.Check(QDate(2024, 3, 7), QTime(10, 1), QStringLiteral("boss@example.com")),
             NewTaskProblem::None);

    NewTaskValues values;
    values.performerId = 2;
    values.title = QStringLiteral("Quarterly report");
    values.hours = 3;
    values.minutes = 15;
    int stored = 0;
    // Create must hand the local id to the callback before the error reaches the caller, so the
    // caller learns of the stored row even when the deposit fails.
    QVERIFY_THROWS_EXCEPTION(EServerCommError,
                             creation.Create(values, QDate(2024, 3, 9), QTime(16, 45, 30), true,
                                             [&](int localTaskId) { stored = localTaskId; }));
    QVERIFY(stored > 0);
    QCOMPARE(table.column(stored, "TITLE").toString(), QStringLiteral("Quarterly report"));
    QCOMPARE(table.column(stored, "TASKID").toInt(), 0);
    // The 30 seconds of 16:45:30 are dropped from the stored due date.
    QCOMPARE(DayCount::toDateTime(table.column(stored, "DUEDATE").toDouble()),
             QDateTime(QDate(2024, 3, 9), QTime(16, 45), Qt::UTC));
    // The failed task is left for the next cycle, so the session is marked as having something to
    // send.
    QVERIFY(session.isPendingSend());
    const UserPreferences& last = settings.user();
    QCOMPARE(last.lastTaskPerformer, 2);
    QCOMPARE(last.lastTaskDate, DayCount::fromDate(QDate(2024, 3, 9)));
    // lastTaskDate holds the day and lastTaskTime the part of a day added to it, so their sum is
    // the full moment 2024-03-09 16:45.
    QCOMPARE(DayCount::toDateTime(last.lastTaskDate + last.lastTaskTime),
             QDateTime(QDate(2024, 3, 9), QTime(16, 45), Qt::UTC));
    QCOMPARE(last.lastTaskHours, 3);
    QCOMPARE(last.lastTaskMinutes, 15);
}

void TestTaskCreation::dueDateFromRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("due");
    const QDate wednesday(2024, 3, 6), thursday(2024, 3, 7), saturday(2024, 3, 9), sunday(2024, 3, 10);
    QTest::newRow("0 same day") << 0 << thursday << thursday;
    QTest::newRow("1 next day") << 1 << thursday << QDate(2024, 3, 8);
    QTest::newRow("2 next business day on Wednesday -> Thursday") << 2 << wednesday << thursday;
    // 2024-03-07 is a Thursday, and rule 2 is expected to skip Friday and give the following
    // Monday.
    QTest::newRow("2 next business day on Thursday -> Monday") << 2 << thursday << QDate(2024, 3, 11);
    QTest::newRow("2 next business day on Sunday -> Monday") << 2 << sunday << QDate(2024, 3, 11);
    QTest::newRow("3 two days") << 3 << thursday << saturday;
    // 2024 is a leap year, so three days from 28 February pass 29 February and 1 March and reach 2
    // March.
    QTest::newRow("4 three days across a month end") << 4 << QDate(2024, 2, 28) << QDate(2024, 3, 2);
    QTest::newRow("5 Friday of this week on Wednesday") << 5 << wednesday << QDate(2024, 3, 8);
    // On Saturday this week's Friday has passed, so rule 5 moves on to the Friday after.
    QTest::newRow("5 Friday on Saturday -> next Friday") << 5 << saturday << QDate(2024, 3, 15);
    QTest::newRow("6 Monday of next week on Sunday") << 6 << sunday << QDate(2024, 3, 11);
    // Rule numbers outside 0 to 6 fall back to today.
    QTest::newRow("-1 -> today") << -1 << thursday << thursday;
    QTest::newRow("7 -> today") << 7 << thursday << thursday;
}

void TestTaskCreation::dueDateFromRule()
{
    QFETCH(int, rule);
    QFETCH(QDate, today);
    QFETCH(QDate, due);
    QCOMPARE(DueDateFromRule(rule, today), due);
}

QTEST_GUILESS_MAIN(TestTaskCreation)
#include "tst_taskcreation.moc"
