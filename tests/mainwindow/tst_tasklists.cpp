/*
 * Checks the main window's task lists against a fixture database. It covers which tasks land in
 * the upper list (Mine) or the lower one (Others), how views filter rows while counters stay
 * whole, the texts and alarm flag of each row, and the copied task info. Times are day counts, so
 * minutes are fractions of a day and each test measures from the fixture's now. The language table
 * is built once, and tests that switch language set it back to English before comparing. A failed
 * QCOMPARE returns early, so this order keeps a failure from leaving later tests in another
 * language.
 */
#include "TaskListFixture.h"
#include "lang/LanguageTable.h"
#include "mainwindow/TaskInfoCopy.h"
#include "mainwindow/TaskListQuery.h"
#include "mainwindow/TimeLeft.h"

#include <QTest>
#include <algorithm>

namespace {

// Day counts use one day as the unit, so a minute is 1/1440; for example, 90 minutes is 90 *
// Minute = 0.0625 days.
constexpr double Minute = 1.0 / (24 * 60);

// Sorts the titles so that the comparisons do not depend on the order in which LoadTaskList
// returns rows.
QStringList titles(const QList<TaskListRow>& rows)
{
    QStringList out;
    for (const TaskListRow& row : rows)
        out << row.title;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestTaskLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void timeLeft_data();
    void timeLeft();
    void listsSplitTasksByTurnAndReadFlag();
    void viewsFilterRowsButNotTheCounters_data();
    void viewsFilterRowsButNotTheCounters();
    void rowTextsAndAlarm();
    void finishedTasksReadAsSuch_data();
    void finishedTasksReadAsSuch();
    void copyTaskInfo();

private:
    std::unique_ptr<LanguageTable> m_languages;
};

void TestTaskLists::initTestCase()
{
    // Fixes the default locale so that date texts such as "1:00 PM" and month abbreviations come
    // out the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Kept for the whole run; setLanguage on it switches the words that every later text is built
    // from.
    m_languages = std::make_unique<LanguageTable>();
}

void TestTaskLists::timeLeft_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<double>("minutesLeft");
    QTest::addColumn<QString>("text");
    // Language 1 is English, 2 Spanish and 3 German, as the expected texts of these rows show.
    QTest::newRow("59 minutes -> minutes") << 1 << 59.0 << "59 minutes";
    QTest::newRow("1 minute -> singular") << 1 << 1.0 << "1 minute";
    QTest::newRow("60 minutes -> 1 hour") << 1 << 60.0 << "1 hour";
    QTest::newRow("90 minutes -> 1 hour") << 1 << 90.0 << "1 hour";
    QTest::newRow("47 hours -> hours") << 1 << 47.0 * 60 << "47 hours";
    QTest::newRow("48 hours -> 2 days") << 1 << 48.0 * 60 << "2 days";
    QTest::newRow("29 days -> days") << 1 << 29.0 * 24 * 60 << "29 days";
    QTest::newRow("30 days -> 1 month") << 1 << 30.0 * 24 * 60 << "1 month";
    QTest::newRow("75 days -> 2 months") << 1 << 75.0 * 24 * 60 << "2 months";
    // Minutes round half to even, so 0.5 gives 0 and 1.5 gives 2, while 90 minutes still reads as
    // 1 hour.
    QTest::newRow("half a minute rounds to even 0") << 1 << 0.5 << "0 minutes";
    QTest::newRow("1.5 minutes round to even 2") << 1 << 1.5 << "2 minutes";
    // Exactly zero time left already counts as late.
    QTest::newRow("due now -> 0 minutes late") << 1 << 0.0 << "0 minutes late";
    QTest::newRow("1 minute ago -> late") << 1 << -1.0 << "1 minute late";
    QTest::newRow("3 days ago -> 3 days late") << 1 << -3.0 * 24 * 60 << "3 days late";
    QTest::newRow("Spanish late hours") << 2 << -5.0 * 60 << "5 horas tarde";
    QTest::newRow("German month") << 3 << 31.0 * 24 * 60 << "1 Monat";
}

void TestTaskLists::timeLeft()
{
    QFETCH(int, language);
    QFETCH(double, minutesLeft);
    QFETCH(QString, text);
    QVERIFY(m_languages->setLanguage(language));
    // Any fixed now works, because only the difference of minutesLeft * Minute matters.
    const double now = 45361.5;
    const QString result = TimeLeftText(now + minutesLeft * Minute, now);
    // The list's shared words give the same text after many others were built and kept.
    TimeLeftWords words;
    // Builds texts on both sides of every unit boundary first, so a cache in TimeLeftWords that
    // keeps earlier words would show up as a wrong shared text.
    for (double other : {-1e6, -50000.0, -2881.0, -61.0, -1.0, 0.0, 1.0, 59.0, 61.0, 2881.0, 50000.0, 1e6})
        words.text(now + other * Minute, now);
    const QString shared = words.text(now + minutesLeft * Minute, now);
    // Reset before the comparisons, because a failing QCOMPARE returns and would skip a reset
    // placed after it.
    m_languages->setLanguage(1);
    QCOMPARE(result, text);
    QCOMPARE(shared, text);
}

void TestTaskLists::listsSplitTasksByTurnAndReadFlag()
{
    TaskListFixture f;
    using F = TaskListFixture;
    f.arrive(101, 10, F::Bruno, F::Me, F::Me, false, 1, "new for me, unread");
    f.arrive(102, 30, F::Bruno, F::Me, F::Me, true, 1, "working on it");
    f.arrive(103, 30, F::Me, F::Bruno, F::Bruno, true, 1, "waiting for Bruno");
    f.arrive(104, 50, F::Me, F::Bruno, F::Bruno, false, 1, "Bruno's turn but unread");
    f.arrive(105, 80, F::Bruno, F::Me, F::Bruno, false, 1, "closed, unread");
    f.arrive(106, 80, F::Bruno, F::Me, F::Bruno, true, 1, "closed, read");
    f.arrive(107, 75, F::Me, F::Bruno, F::Bruno, true, 1, "killed, read");
    f.arrive(108, 30, F::Bruno, F::Me, F::Me, true, 1, "Bruno's own copy", F::Bruno);
    f.create(F::Carla, "new to Carla", 1);

    // Both lists are loaded from the same data, so each task is checked for landing in exactly the
    // expected one of them.
    const auto mine = LoadTaskList(f.data->queries(), TaskListKind::Mine, F::Me, 0, TaskView::All, f.now());
    const auto others =
        LoadTaskList(f.data->queries(), TaskListKind::Others, F::Me, 0, TaskView::All, f.now());
    // Read tasks whose turn is not Me's stay out of Mine, as do closed and killed ones already
    // read and the copy owned by Bruno.
    QCOMPARE(titles(mine.rows), QStringList({"Bruno's turn but unread", "closed, unread",
                                             "new for me, unread", "working on it"}));
    QCOMPARE(titles(others.rows), QStringList({"new to Carla", "waiting for Bruno"}));
    QVERIFY(mine.unread);
    QCOMPARE(mine.total, 4);
    QCOMPARE(others.lateCount, 0); // the counters belong to the upper list
    QVERIFY(!others.unread);
}

void TestTaskLists::viewsFilterRowsButNotTheCounters_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("title");
    const QString base = QStringLiteral(" Tasks That Require My Action");
    // With every row shown, the title carries no "(shown/total)" suffix.
    QTest::newRow("all") << 0
                         << QStringList{"due earlier today", "due tomorrow", "killed unread past due",
                                        "past due"}
                         << base;
    QTest::newRow("past due hides the killed one")
        << 1 << QStringList{"due earlier today", "past due"} << base + " (2/4)";
    QTest::newRow("today and due") << 2 << QStringList{"due earlier today", "past due"} << base + " (2/4)";
    QTest::newRow("future") << 3 << QStringList{"due tomorrow"} << base + " (1/4)";
}

void TestTaskLists::viewsFilterRowsButNotTheCounters()
{
    QFETCH(int, view);
    QFETCH(QStringList, shown);
    QFETCH(QString, title);
    TaskListFixture f;
    using F = TaskListFixture;
    f.arrive(201, 30, F::Bruno, F::Me, F::Me, true, -3, "past due");
    // Due two minutes before now, so it counts as past due and as due today alike.
    f.arrive(202, 30, F::Bruno, F::Me, F::Me, true, -2 * Minute, "due earlier today");
    f.arrive(203, 30, F::Bruno, F::Me, F::Me, true, 1, "due tomorrow");
    f.arrive(204, 75, F::Bruno, F::Me, F::Bruno, false, -2, "killed unread past due");

    const auto mine = LoadTaskList(f.data->queries(), TaskListKind::Mine, F::Me, 0, TaskView(view), f.now());
    QCOMPARE(titles(mine.rows), shown);
    QCOMPARE(mine.total, 4);
    QCOMPARE(mine.lateCount, 2); // the killed task is late but not counted; the view plays no part
    QVERIFY(mine.unread);
    // The suffix is built from the number of rows shown against the total, for example 2 of 4
    // gives " (2/4)".
    QCOMPARE(TaskListTitle(TaskListKind::Mine, int(mine.rows.size()), mine.total), title);
}

void TestTaskLists::rowTextsAndAlarm()
{
    TaskListFixture f;
    using F = TaskListFixture;
    // The service's offset of two hours is added to service times, so a task due an hour ago in
    // service time is due an hour from now locally.
    f.data->session().GmtDelta = 2;
    f.arrive(301, 40, F::Carla, F::Me, F::Me, true, -1.0 / 24, "due an hour ago in service time");
    const int local = f.create(F::Bruno, "not on the service", 3);

    const auto mine = LoadTaskList(f.data->queries(), TaskListKind::Mine, F::Me, 2, TaskView::All, f.now());
    QCOMPARE(mine.rows.size(), 1);
    const TaskListRow& row = mine.rows.first();
    QCOMPARE(row.idText, QStringLiteral("301"));
    QCOMPARE(row.statusText, QStringLiteral("Need More Time"));
    QCOMPARE(row.timeLeft, QStringLiteral("1 hour")); // service time + 2 hours is an hour ahead of now
    // Now is noon, the service due time is an hour earlier and the offset adds two hours, which
    // gives 1:00 PM.
    QCOMPARE(row.dueText, QStringLiteral("10 Mar 2024 1:00 PM"));
    QCOMPARE(row.from, QStringLiteral("cc"));
    QCOMPARE(row.to, QStringLiteral("AA"));
    QVERIFY(!row.alarming());

    const auto others =
        LoadTaskList(f.data->queries(), TaskListKind::Others, F::Me, 2, TaskView::All, f.now());
    QCOMPARE(others.rows.size(), 1);
    // A task created locally and never sent to the service appears in Others under its local id.
    QCOMPARE(others.rows.first().localTaskId, local);
    // Without a service id, the id column shows "NA".
    QCOMPARE(others.rows.first().idText, QStringLiteral("NA"));

    // A killed status makes a row alarming even with time left, and a late text does so whatever
    // the status.
    TaskListRow killed;
    killed.status = 75;
    killed.timeLeft = QStringLiteral("2 days");
    QVERIFY(killed.alarming());
    TaskListRow late;
    late.timeLeft = QStringLiteral("5 minutes late");
    QVERIFY(late.alarming());
}

void TestTaskLists::finishedTasksReadAsSuch_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alarming");
    // A kill on the service reaches the performer as 80, which the mirror keeps as 90.
    QTest::newRow("ended on the service -> Ended") << 1 << 90 << "Ended" << false;
    QTest::newRow("ended, Spanish") << 2 << 90 << "Finalizada" << false;
    QTest::newRow("ended, German") << 3 << 90 << "Beendet" << false;
    QTest::newRow("own task killed (81) -> Killed, red") << 1 << 81 << "Killed" << true;
    QTest::newRow("killed, German -> red") << 3 << 75 << "Abgebrochen" << true;
    QTest::newRow("closed -> Closed") << 1 << 80 << "Closed" << false;
}

void TestTaskLists::finishedTasksReadAsSuch()
{
    QFETCH(int, language);
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(bool, alarming);
    TaskListFixture f;
    using F = TaskListFixture;
    f.arrive(401, status, F::Bruno, F::Me, F::Bruno, false, 2, "finished, unread");
    QVERIFY(m_languages->setLanguage(language));

    const auto mine = LoadTaskList(f.data->queries(), TaskListKind::Mine, F::Me, 0, TaskView::All, f.now());
    // Reset right after loading, before any comparison can return early.
    m_languages->setLanguage(1);
    QCOMPARE(mine.rows.size(), 1);
    QCOMPARE(mine.rows.first().statusText, text);
    QCOMPARE(mine.rows.first().alarming(), alarming);
}

void TestTaskLists::copyTaskInfo()
{
    TaskListFixture f;
    using F = TaskListFixture;
    f.arrive(401, 30, F::Bruno, F::Me, F::Me, true, 2, "Report", F::Me, "line one\r\nline two");
    f.arrive(402, 30, F::Bruno, F::Me, F::Me, true, 3, "No notes");
    // Same task id as the first task but owned by Bruno, so the notes must be read only from Me's
    // copy.
    f.arrive(401, 30, F::Bruno, F::Me, F::Me, true, 3, "Bruno's copy must not be read", F::Bruno);
    f.addNote(401, "first\nnote");
    f.addNote(401, "second note");

    auto mine = LoadTaskList(f.data->queries(), TaskListKind::Mine, F::Me, 0, TaskView::All, f.now());
    // Sorted by task id so the copied text has a known order, 401 before 402.
    std::sort(mine.rows.begin(), mine.rows.end(),
              [](const TaskListRow& a, const TaskListRow& b) { return a.taskId < b.taskId; });
    const QString header = "TASK ID\tSTATUS\tTITLE\tBODY\tINITIATOR\tPERFORMER\tDUE DATE\tTIME LEFT\r\n\r\n";
    // Line breaks inside the body become spaces, so "\r\n" turns into two spaces and a
    // tab-separated row stays on one line.
    const QString first =
        "401\tWorking On It\tReport\tline one  line two\tBB\tAA\t12 Mar 2024 12:00 PM\t2 days\r\n";
    const QString second = "402\tWorking On It\tNo notes\t\tBB\tAA\t13 Mar 2024 12:00 PM\t3 days\r\n";

    const TaskInfoText plain = BuildTaskInfoText(f.data->queries(), F::Me, mine.rows, false);
    QCOMPARE(plain.plain, header + first + second);

    const TaskInfoText withNotes = BuildTaskInfoText(f.data->queries(), F::Me, mine.rows, true);
    // Notes follow their own task's row, with inner line breaks flattened to spaces; the task
    // without notes gets no notes block.
    QCOMPARE(withNotes.plain, header + first + "\tNOTES\r\n\tfirst note\r\n\tsecond note\r\n" + second);
    QVERIFY(withNotes.html.contains("<td>Report</td>"));
    QVERIFY(withNotes.html.contains("second note"));
}

QTEST_GUILESS_MAIN(TestTaskLists)
#include "tst_tasklists.moc"
