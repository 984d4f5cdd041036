// Which tasks of the upper list are announced after each synchronisation (core alone).
#include "lang/LanguageTable.h"
#include "mainwindow/TaskNotices.h"
#include "mainwindow/TimeLeft.h"
#include "tasks/TaskStatus.h"

#include <QTest>
#include <memory>

namespace {

const QDateTime Now(QDate(2031, 1, 16), QTime(10, 0), Qt::UTC);

// A row of the list: read or not, late or not (the time-left text is what the list shows).
TaskListRow row(int id, bool read, bool late, int status = TaskStatus::WorkingOnIt)
{
    TaskListRow r;
    r.localTaskId = id;
    r.read = read;
    r.status = status;
    r.title = QStringLiteral("Task %1").arg(id);
    TimeLeftWords words;
    r.timeLeft = words.text(late ? 100.0 : 200.0, 150.0);
    return r;
}

QList<int> ids(const QList<TaskNotice>& notices, TaskNotice::Kind kind)
{
    QList<int> result;
    for (const TaskNotice& n : notices) {
        if (n.kind == kind)
            result.append(n.localTaskId);
    }
    return result;
}

} // namespace

class TestTaskNotices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_language = std::make_unique<LanguageTable>(); }
    void announcedOnceUntilReadOrBackInTime();
    void snoozedLateTaskComesBackAfterTenMinutes();
    void manyAtOnceBecomeOneNotice();

private:
    std::unique_ptr<LanguageTable> m_language; // the list's words for "late"
};

void TestTaskNotices::announcedOnceUntilReadOrBackInTime()
{
    QVERIFY(IsLateText(row(1, true, true).timeLeft));
    QVERIFY(!IsLateText(row(1, true, false).timeLeft));
    TaskNoticeTracker tracker;
    // unread -> NeedsYou; late -> Late (also when unread); killed and late -> nothing; read -> nothing.
    QList<TaskNotice> first = tracker.Collect({row(1, false, false), row(2, false, true),
                                               row(3, true, true, TaskStatus::Killed), row(4, true, false)},
                                              Now);
    QCOMPARE(ids(first, TaskNotice::Kind::NeedsYou), QList<int>{1});
    QCOMPARE(ids(first, TaskNotice::Kind::Late), QList<int>{2});
    QCOMPARE(first.at(0).title, QStringLiteral("Task 1"));

    // The same state again: nothing new.
    QVERIFY(tracker.Collect({row(1, false, false), row(2, false, true)}, Now).isEmpty());
    // Task 1 read, then changed again (unread): news again. Task 2's due date moved, then passed again.
    QVERIFY(tracker.Collect({row(1, true, false), row(2, true, false)}, Now).isEmpty());
    const QList<TaskNotice> again = tracker.Collect({row(1, false, false), row(2, true, true)}, Now);
    QCOMPARE(ids(again, TaskNotice::Kind::NeedsYou), QList<int>{1});
    QCOMPARE(ids(again, TaskNotice::Kind::Late), QList<int>{2});

    // A new user starts from nothing.
    tracker.Reset();
    QCOMPARE(tracker.Collect({row(1, false, false)}, Now).size(), 1);
}

void TestTaskNotices::snoozedLateTaskComesBackAfterTenMinutes()
{
    TaskNoticeTracker tracker;
    QCOMPARE(tracker.Collect({row(7, true, true)}, Now).size(), 1);
    QVERIFY(!tracker.NextSnoozeEnd());
    tracker.Snooze(7, Now);
    QCOMPARE(tracker.NextSnoozeEnd(), std::optional<QDateTime>(Now.addSecs(600)));
    QVERIFY(tracker.Collect({row(7, true, true)}, Now.addSecs(599)).isEmpty());
    QCOMPARE(ids(tracker.Collect({row(7, true, true)}, Now.addSecs(600)), TaskNotice::Kind::Late),
             QList<int>{7});
    QVERIFY(!tracker.NextSnoozeEnd());
    QVERIFY(tracker.Collect({row(7, true, true)}, Now.addSecs(1200)).isEmpty());

    // A snoozed task that is no longer late (answered, moved) drops its snooze.
    tracker.Snooze(7, Now);
    QVERIFY(tracker.Collect({row(7, true, false)}, Now).isEmpty());
    QVERIFY(!tracker.NextSnoozeEnd());
}

void TestTaskNotices::manyAtOnceBecomeOneNotice()
{
    TaskNoticeTracker tracker;
    QList<TaskListRow> rows;
    for (int id = 1; id <= TaskNoticeTracker::MostSingleNotices; ++id)
        rows.append(row(id, false, false));
    QCOMPARE(tracker.Collect(rows, Now).size(), TaskNoticeTracker::MostSingleNotices);

    TaskNoticeTracker busy;
    rows.append(row(99, false, true));
    const QList<TaskNotice> notices = busy.Collect(rows, Now);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).kind, TaskNotice::Kind::Several);
    QCOMPARE(notices.at(0).count, TaskNoticeTracker::MostSingleNotices + 1);
    // Every one of them counts as announced.
    QVERIFY(busy.Collect(rows, Now).isEmpty());
}

QTEST_GUILESS_MAIN(TestTaskNotices)
#include "tst_tasknotices.moc"
