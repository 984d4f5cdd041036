/*
 * Table-driven checks of RecurrenceSchedule. Each data function builds RecurrenceRule values
 * through the small builders in the anonymous namespace. The matching test function passes them to
 * one schedule entry point and compares the result as a space-separated list of ISO dates, or
 * "none" for an absent date. The rows pin down the date arithmetic (month-end clamping, leap
 * years, week and month periods counted from the start), the end conditions and the deposit window
 * of tasksToDeposit. They also pin down the validation that makes every entry point answer nothing
 * for a rule whose codes are out of range.
 */
#include "schedule/RecurrenceSchedule.h"

#include <QTest>

// Registers RecurrenceRule with the Qt meta-type system so QTest data columns can hold it and
// QFETCH can read it back.
Q_DECLARE_METATYPE(RecurrenceRule)

namespace {

// Sets only the frequency, the four criteria, the start and the due time, so the end condition and
// deposit days keep the RecurrenceRule defaults; a malformed start string parses to an invalid
// QDate.
RecurrenceRule rule(int frecuency, int c1, int c2, int c3, int c4, const char* start)
{
    RecurrenceRule r;
    r.frecuency = frecuency;
    r.criteria1 = c1;
    r.criteria2 = c2;
    r.criteria3 = c3;
    r.criteria4 = c4;
    r.dateStart = QDate::fromString(QLatin1String(start), Qt::ISODate);
    // Every rule is due at 17:30; the QDateTime values expected in tasksToDeposit_data use the
    // same time through their `at` lambda, so the two must change together.
    r.dueTime = QTime(17, 30);
    return r;
}

RecurrenceRule endingAfter(RecurrenceRule r, int repetitions)
{
    // The repetition count covers every due date from the start, including those already created,
    // which is why NextTaskDate and tasksToDeposit compare it with createdCount.
    r.endType = static_cast<int>(RecurrenceEnd::AfterRepetitions);
    r.repetitions = repetitions;
    return r;
}

RecurrenceRule endingOn(RecurrenceRule r, const char* endDate)
{
    // The end date is inclusive: a due date falling on it is still produced.
    r.endType = static_cast<int>(RecurrenceEnd::AtEndDate);
    r.endDate = QDate::fromString(QLatin1String(endDate), Qt::ISODate);
    return r;
}

RecurrenceRule depositing(RecurrenceRule r, int daysBefore)
{
    // How many days ahead of today tasksToDeposit creates tasks; the invalid rows accept 0 to 99
    // and refuse 100 and -1.
    r.depositDaysBefore = daysBefore;
    return r;
}

QDate day(const char* iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// Joins the dates as ISO strings with single spaces, so an empty list compares equal to an empty
// expected string.
QString text(const QList<QDate>& dates)
{
    QStringList parts;
    for (const QDate& date : dates)
        parts << date.toString(Qt::ISODate);
    return parts.join(QLatin1Char(' '));
}

// Absent dates print as "none" so rows can expect a missing result in the same string column as a
// date.
QString text(const std::optional<QDate>& date)
{
    return date ? date->toString(Qt::ISODate) : QStringLiteral("none");
}

// Daily every n days, daily working days, weekly, monthly day, monthly weekday, yearly day and
// yearly weekday, in the order of their codes.
RecurrenceRule everyDays(int n, const char* start)
{
    // criteria2 is the step in days; the invalid rows refuse 0 and 100.
    return rule(1, 1, n, 0, 0, start);
}
RecurrenceRule workingDays(const char* start)
{
    // Monday to Friday only; a start on a weekend moves to the following Monday.
    return rule(1, 2, 0, 0, 0, start);
}
RecurrenceRule weekly(int n, int mask, const char* start)
{
    // criteria1 is the step in weeks and criteria2 a weekday mask with Monday = 1 doubling up to
    // Sunday = 64, as the Mon+Fri (1 + 16) and Sunday (64) rows show; bits from 128 up are
    // ignored.
    return rule(2, n, mask, 0, 0, start);
}
RecurrenceRule monthlyDay(int d, int n, const char* start)
{
    // criteria2 is the day of the month, 1 to 32, where a day past the month's end falls on its
    // last day and 32 means the last day; criteria3 is the step in months.
    return rule(3, 1, d, n, 0, start);
}
RecurrenceRule monthlyWeekday(int k, int weekday, int n, const char* start)
{
    // criteria2 picks the occurrence, 1 to 5 with 5 meaning the last in the month; criteria3 is
    // the weekday, 1 Monday to 7 Sunday; criteria4 is the step in months.
    return rule(3, 2, k, weekday, n, start);
}
RecurrenceRule yearlyDay(int m, int d, const char* start)
{
    // criteria2 is the month, 1 to 12, and criteria3 the day, with the same clamping and last-day
    // code 32 as monthlyDay.
    return rule(4, 1, m, d, 0, start);
}
RecurrenceRule yearlyWeekday(int k, int weekday, int m, const char* start)
{
    // Same occurrence and weekday codes as monthlyWeekday, with criteria4 the month of the year.
    return rule(4, 2, k, weekday, m, start);
}

} // namespace

// Each slot builds its own rules and calls static RecurrenceSchedule functions, so the slots share
// no state.
class TestRecurrenceSchedule : public QObject
{
    Q_OBJECT

private slots:
    void sequenceFromStart_data();
    void sequenceFromStart();
    void firstDueDateOnOrAfter_data();
    void firstDueDateOnOrAfter();
    void nextTaskDate_data();
    void nextTaskDate();
    void tasksToDeposit_data();
    void tasksToDeposit();
    void invalidCodesGiveAnErrorAndNoDates_data();
    void invalidCodesGiveAnErrorAndNoDates();
    void criteriaOutsideTheVariantAreIgnored();
};

void TestRecurrenceSchedule::sequenceFromStart_data()
{
    QTest::addColumn<RecurrenceRule>("rule");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("dates");

    // From Friday 30 January, steps of 3 cross the month end: 30 + 3 is 2 February because January
    // has 31 days.
    QTest::newRow("every 3 days -> start, +3, +6, +9")
        << everyDays(3, "2026-01-30") << 4 << "2026-01-30 2026-02-02 2026-02-05 2026-02-08";
    QTest::newRow("working days over a weekend -> Thu, Fri, Mon, Tue")
        << workingDays("2026-01-29") << 4 << "2026-01-29 2026-01-30 2026-02-02 2026-02-03";
    QTest::newRow("working days starting on Saturday -> Monday first")
        << workingDays("2026-01-31") << 2 << "2026-02-02 2026-02-03";
    // Weeks count from the Monday of the start's week, 26 January, as week 0, so only even weeks
    // are chosen: Monday 26 January is before the start and is skipped, Friday 30 January is
    // taken, then 9 and 13 February in week 2.
    QTest::newRow("every 2 weeks Mon+Fri from a Wednesday -> Fri of week 0, then week 2")
        << weekly(2, 1 + 16, "2026-01-28") << 5 << "2026-01-30 2026-02-09 2026-02-13 2026-02-23 2026-02-27";
    QTest::newRow("every 3 weeks Mon+Wed+Sun from a Monday -> weeks 0 and 3")
        << weekly(3, 1 + 4 + 64, "2026-06-01") << 6
        << "2026-06-01 2026-06-03 2026-06-07 2026-06-22 2026-06-24 2026-06-28";
    // Sunday 1 March 2026 ends the week that began Monday 23 February, so a Sunday-only rule
    // yields the start itself before stepping a week.
    QTest::newRow("weekly on Sunday starting on a Sunday -> that Sunday, week-start is Monday")
        << weekly(1, 64, "2026-03-01") << 3 << "2026-03-01 2026-03-08 2026-03-15";
    // The 128 bit is dropped and only Monday (1) remains, so from Sunday 1 March the first date is
    // Monday 2 March.
    QTest::newRow("weekly mask bits above Sunday -> ignored")
        << weekly(1, 128 + 1, "2026-03-01") << 2 << "2026-03-02 2026-03-09";
    QTest::newRow("monthly day 31 -> last day of February and April")
        << monthlyDay(31, 1, "2026-01-31") << 4 << "2026-01-31 2026-02-28 2026-03-31 2026-04-30";
    // Months count from the start month even though the start is mid-month: January, April, July
    // and October, with April's 31 clamped to 30.
    QTest::newRow("every 3 months day 31 -> Jan, Apr (30), Jul, Oct")
        << monthlyDay(31, 3, "2026-01-15") << 4 << "2026-01-31 2026-04-30 2026-07-31 2026-10-31";
    // The start month is month 0 even when its date is already past, so 15 January is missed and
    // the next chosen month is March, not February.
    QTest::newRow("every 2 months, day already past in start month -> month 2")
        << monthlyDay(15, 2, "2026-01-20") << 2 << "2026-03-15 2026-05-15";
    // Day 32 means the last day, which is 29 February in the leap year 2028.
    QTest::newRow("monthly last day in a leap year -> 29 February")
        << monthlyDay(32, 1, "2028-01-10") << 3 << "2028-01-31 2028-02-29 2028-03-31";
    // Clamping applies only to the short month: March goes back to the 29th instead of staying on
    // the 28th.
    QTest::newRow("monthly day 29 in 2027 -> 28 February")
        << monthlyDay(29, 1, "2027-01-29") << 3 << "2027-01-29 2027-02-28 2027-03-29";
    QTest::newRow("second Tuesday of every month")
        << monthlyWeekday(2, 2, 1, "2026-01-01") << 3 << "2026-01-13 2026-02-10 2026-03-10";
    // Occurrence 5 is the last Friday; January's, the 30th, is before the 31 January start, so the
    // three-month sequence begins in April with the 24th.
    QTest::newRow("last Friday every 3 months, start after January's -> Apr, Jul, Oct")
        << monthlyWeekday(5, 5, 3, "2026-01-31") << 3 << "2026-04-24 2026-07-31 2026-10-30";
    QTest::newRow("fourth Sunday every 2 months")
        << monthlyWeekday(4, 7, 2, "2026-02-01") << 3 << "2026-02-22 2026-04-26 2026-06-28";
    // From 1 March 2026 this year's date is past, so the first is in 2027, where 29 February falls
    // on the 28th.
    QTest::newRow("yearly 29 February -> 28 in 2027, 29 in 2028")
        << yearlyDay(2, 29, "2026-03-01") << 3 << "2027-02-28 2028-02-29 2029-02-28";
    QTest::newRow("yearly 31 April -> 30 April")
        << yearlyDay(4, 31, "2026-01-01") << 2 << "2026-04-30 2027-04-30";
    QTest::newRow("yearly last day of February")
        << yearlyDay(2, 32, "2027-01-01") << 2 << "2027-02-28 2028-02-29";
    QTest::newRow("yearly, start after this year's date -> next year")
        << yearlyDay(3, 15, "2026-03-16") << 2 << "2027-03-15 2028-03-15";
    // The yearly step keeps December and finds the last Friday anew each year: 25, 31 and 29
    // December.
    QTest::newRow("yearly last Friday of December")
        << yearlyWeekday(5, 5, 12, "2026-01-01") << 3 << "2026-12-25 2027-12-31 2028-12-29";
    QTest::newRow("yearly first Monday of September, start after it -> next year")
        << yearlyWeekday(1, 1, 9, "2026-09-08") << 2 << "2027-09-06 2028-09-04";
    // The repetition count ends the list before the limit of 10 does.
    QTest::newRow("end after 3 repetitions -> 3 dates")
        << endingAfter(everyDays(1, "2026-05-01"), 3) << 10 << "2026-05-01 2026-05-02 2026-05-03";
    // Mondays 1, 8 and 15 June; the end date 15 June is itself a Monday and is included.
    QTest::newRow("end date -> dates up to and including it")
        << endingOn(weekly(1, 1, "2026-06-01"), "2026-06-15") << 10 << "2026-06-01 2026-06-08 2026-06-15";
    // An end date before the start still makes a valid rule; it yields no dates rather than an
    // error.
    QTest::newRow("end date before start -> nothing")
        << endingOn(everyDays(1, "2026-06-01"), "2026-05-31") << 10 << "";
}

// Validity is checked first so a refused rule fails with its own error text instead of an
// unexplained empty list.
void TestRecurrenceSchedule::sequenceFromStart()
{
    QFETCH(RecurrenceRule, rule);
    QFETCH(int, limit);
    QFETCH(QString, dates);

    QVERIFY2(rule.isValid(), qPrintable(rule.error()));
    QCOMPARE(text(RecurrenceSchedule::dueDates(rule, limit)), dates);
}

void TestRecurrenceSchedule::firstDueDateOnOrAfter_data()
{
    QTest::addColumn<RecurrenceRule>("rule");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("date");

    // Due dates are 30 January, 2 February and 5 February; 3 February lies between, so the answer
    // is 5 February.
    QTest::newRow("every 3 days, from between two -> the later")
        << everyDays(3, "2026-01-30") << day("2026-02-03") << "2026-02-05";
    QTest::newRow("every 3 days, from a due date -> that date")
        << everyDays(3, "2026-01-30") << day("2026-02-05") << "2026-02-05";
    QTest::newRow("from before DATESTART -> the first date")
        << everyDays(3, "2026-01-30") << day("2025-12-01") << "2026-01-30";
    QTest::newRow("working days, from Saturday -> Monday")
        << workingDays("2026-01-01") << day("2026-01-31") << "2026-02-02";
    // 3 February is in week 1, an off week of the two-week period, so the answer is Monday of week
    // 2.
    QTest::newRow("every 2 weeks, from an off week -> Monday of the next chosen week")
        << weekly(2, 1 + 16, "2026-01-28") << day("2026-02-03") << "2026-02-09";
    // Saturday 14 February is after both chosen days of week 2, so the next is Monday of week 4.
    QTest::newRow("every 2 weeks, from Saturday of a chosen week -> two weeks on")
        << weekly(2, 1 + 16, "2026-01-28") << day("2026-02-14") << "2026-02-23";
    // Week 0 starts Monday 26 January 2026; Wednesday 13 January 2027 is in the week 350 days, 50
    // weeks, later, an even week, while Wednesday 6 January 2027 is in week 49 and is skipped.
    QTest::newRow("every 2 weeks, many periods later -> still counted from week 0")
        << weekly(2, 4, "2026-01-28") << day("2027-01-01") << "2027-01-13";
    // Chosen months are January, April and July, so from 1 February the next 10th in a chosen
    // month is 10 April.
    QTest::newRow("every 3 months, from a month in between -> next chosen month")
        << monthlyDay(10, 3, "2026-01-05") << day("2026-02-01") << "2026-04-10";
    QTest::newRow("every 3 months, after the day in a chosen month -> 3 months on")
        << monthlyDay(10, 3, "2026-01-05") << day("2026-04-11") << "2026-07-10";
    QTest::newRow("last weekday of month, from after it -> next month's")
        << monthlyWeekday(5, 1, 1, "2026-01-01") << day("2026-03-31") << "2026-04-27";
    QTest::newRow("yearly, from after this year's date -> next year")
        << yearlyWeekday(5, 5, 12, "2026-01-01") << day("2026-12-26") << "2027-12-31";
    QTest::newRow("from after ENDDATE -> none")
        << endingOn(everyDays(1, "2026-06-01"), "2026-06-10") << day("2026-06-11") << "none";
    // The first due date on or after 2 June is 1 July, past the 30 June end, so there is none.
    QTest::newRow("next date falls after ENDDATE -> none")
        << endingOn(monthlyDay(1, 1, "2026-06-01"), "2026-06-30") << day("2026-06-02") << "none";
    // A from date past year 9999 gives none rather than a date in that range.
    QTest::newRow("from beyond year 9999 -> none")
        << monthlyDay(1, 1, "2026-06-01") << QDate(300000000, 1, 1) << "none";
    QTest::newRow("invalid from -> none") << everyDays(1, "2026-06-01") << QDate() << "none";
}

void TestRecurrenceSchedule::firstDueDateOnOrAfter()
{
    QFETCH(RecurrenceRule, rule);
    QFETCH(QDate, from);
    QFETCH(QString, date);

    QCOMPARE(text(RecurrenceSchedule::firstDueDateOnOrAfter(rule, from)), date);
}

void TestRecurrenceSchedule::nextTaskDate_data()
{
    QTest::addColumn<RecurrenceRule>("rule");
    QTest::addColumn<int>("createdCount");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("lastDueDate");
    QTest::addColumn<QString>("date");

    // 1 June 2026 is a Monday; every row below steps through Mondays.
    const RecurrenceRule monday = weekly(1, 1, "2026-06-01");
    // In these rows the search starts at the later of DATESTART and today, as the edited row with
    // 4 created and today in July shows.
    QTest::newRow("new rule, start ahead -> first date from start")
        << monday << 0 << day("2026-05-20") << QDate() << "2026-06-01";
    QTest::newRow("edited rule, start in the past -> from today")
        << monday << 4 << day("2026-07-01") << QDate() << "2026-07-06";
    QTest::newRow("due today and not created -> today")
        << monday << 0 << day("2026-06-08") << QDate() << "2026-06-08";
    // A last due date of 15 June, ahead of today, means that task exists, so the answer is the
    // Monday after it.
    QTest::newRow("next one already created ahead -> the one after")
        << monday << 2 << day("2026-06-10") << day("2026-06-15") << "2026-06-22";
    // Three created of three repetitions ends the rule whatever the dates.
    QTest::newRow("3 of 3 repetitions created -> none")
        << endingAfter(monday, 3) << 3 << day("2026-06-10") << day("2026-06-15") << "none";
    // Two of three created leaves one more, the Monday after the 8 June last due date.
    QTest::newRow("2 of 3 repetitions created -> one more")
        << endingAfter(monday, 3) << 2 << day("2026-06-10") << day("2026-06-08") << "2026-06-15";
    QTest::newRow("end date passed -> none")
        << endingOn(monday, "2026-06-30") << 5 << day("2026-07-01") << QDate() << "none";
}

void TestRecurrenceSchedule::nextTaskDate()
{
    QFETCH(RecurrenceRule, rule);
    QFETCH(int, createdCount);
    QFETCH(QDate, today);
    QFETCH(QDate, lastDueDate);
    QFETCH(QString, date);

    // An invalid QDate in the table means no last due date, since the data column holds a plain
    // QDate.
    const std::optional<QDate> last = lastDueDate.isValid() ? std::optional(lastDueDate) : std::nullopt;
    QCOMPARE(text(RecurrenceSchedule::NextTaskDate(rule, createdCount, today, last)), date);
}

void TestRecurrenceSchedule::tasksToDeposit_data()
{
    QTest::addColumn<RecurrenceRule>("rule");
    QTest::addColumn<int>("createdCount");
    QTest::addColumn<QDate>("lastDueDate");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("dueDates");
    QTest::addColumn<QDateTime>("nextTaskDate");

    // Expected next task moments are at the rule's 17:30 due time in UTC.
    const auto at = [](const char* iso) { return QDateTime(day(iso), QTime(17, 30), Qt::UTC); };
    const RecurrenceRule daily = everyDays(1, "2026-06-01");
    const RecurrenceRule monday = weekly(1, 1, "2026-06-01");

    // With no deposit days the window is today only: 1 June is created and the next task is due 2
    // June.
    QTest::newRow("deposit 0, due today -> today's task, next tomorrow")
        << daily << 0 << QDate() << day("2026-06-01") << "2026-06-01" << at("2026-06-02");
    // Today, 30 May, is before the 1 June start, so nothing is deposited and nextTaskDate is the
    // first due date.
    QTest::newRow("deposit 0, start ahead -> nothing yet")
        << daily << 0 << QDate() << day("2026-05-30") << "" << at("2026-06-01");
    // A deposit of 3 days covers today through today + 3, 1 to 4 June, and the first due date
    // beyond that window is 5 June.
    QTest::newRow("deposit 3 days -> due dates up to today + 3")
        << depositing(daily, 3) << 0 << QDate() << day("2026-06-01")
        << "2026-06-01 2026-06-02 2026-06-03 2026-06-04" << at("2026-06-05");
    // The window 3 to 5 June holds no Monday; nextTaskDate names the 8 June due date, not the day
    // it enters the window.
    QTest::newRow("deposit 2, weekly due in 5 days -> nothing yet")
        << depositing(monday, 2) << 1 << day("2026-06-01") << day("2026-06-03") << "" << at("2026-06-08");
    // The window 6 to 8 June includes Monday 8 June, so it is created and the next is 15 June.
    QTest::newRow("deposit 2, weekly due in 2 days -> created now")
        << depositing(monday, 2) << 1 << day("2026-06-01") << day("2026-06-06") << "2026-06-08"
        << at("2026-06-15");
    // The window is 2 to 5 June, but dates up to the 4 June last due date exist already, so only 5
    // June is new.
    QTest::newRow("already created up to the last due date -> only later ones")
        << depositing(daily, 3) << 4 << day("2026-06-04") << day("2026-06-02") << "2026-06-05"
        << at("2026-06-06");
    // Repetitions stop the run inside the window, and an ended rule gives no nextTaskDate,
    // compared here as a null QDateTime.
    QTest::newRow("end after 3 repetitions, deposit 10 -> 3 tasks, then ended")
        << depositing(endingAfter(daily, 3), 10) << 0 << QDate() << day("2026-06-01")
        << "2026-06-01 2026-06-02 2026-06-03" << QDateTime();
    QTest::newRow("end after 3 repetitions, 2 created -> the third, then ended")
        << depositing(endingAfter(daily, 3), 10) << 2 << day("2026-06-02") << day("2026-06-02")
        << "2026-06-03" << QDateTime();
    QTest::newRow("end after 3 repetitions, 3 created -> nothing, ended")
        << endingAfter(daily, 3) << 3 << day("2026-06-03") << day("2026-06-03") << "" << QDateTime();
    QTest::newRow("end date within the deposit window -> up to it, then ended")
        << depositing(endingOn(daily, "2026-06-03"), 5) << 0 << QDate() << day("2026-06-01")
        << "2026-06-01 2026-06-02 2026-06-03" << QDateTime();
    // Today is 10 June after a last due date of 2 June: the dates 3 to 9 June are skipped, not
    // created late.
    QTest::newRow("generator idle for days -> no late tasks for passed dates")
        << daily << 2 << day("2026-06-02") << day("2026-06-10") << "2026-06-10" << at("2026-06-11");
    // 1 June to 8 September are 100 daily dates, so the expectation is built from dueDates with a
    // limit of 100, and the next is 9 September.
    QTest::newRow("deposit 99 days daily -> 100 tasks, bounded")
        << depositing(daily, 99) << 0 << QDate() << day("2026-06-01")
        << text(RecurrenceSchedule::dueDates(daily, 100)) << at("2026-09-09");
}

void TestRecurrenceSchedule::tasksToDeposit()
{
    QFETCH(RecurrenceRule, rule);
    QFETCH(int, createdCount);
    QFETCH(QDate, lastDueDate);
    QFETCH(QDate, today);
    QFETCH(QString, dueDates);
    QFETCH(QDateTime, nextTaskDate);

    const std::optional<QDate> last = lastDueDate.isValid() ? std::optional(lastDueDate) : std::nullopt;
    const RecurrenceRun run = RecurrenceSchedule::tasksToDeposit(rule, createdCount, last, today);
    QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    QCOMPARE(text(run.dueDates), dueDates);
    // An absent nextTaskDate becomes a null QDateTime to compare with the table column.
    QCOMPARE(run.nextTaskDate.value_or(QDateTime()), nextTaskDate);
}

void TestRecurrenceSchedule::invalidCodesGiveAnErrorAndNoDates_data()
{
    QTest::addColumn<RecurrenceRule>("rule");
    QTest::addColumn<QString>("mentions");

    const RecurrenceRule good = everyDays(1, "2026-06-01");
    // Copies a valid rule and applies one change to it, for fields that have no builder.
    const auto with = [](RecurrenceRule r, auto change) {
        change(r);
        return r;
    };
    // FRECUENCY accepts 1 to 4 only.
    QTest::newRow("FRECUENCY 0") << rule(0, 1, 1, 1, 1, "2026-06-01") << "FRECUENCY";
    QTest::newRow("FRECUENCY 5") << rule(5, 1, 1, 1, 1, "2026-06-01") << "FRECUENCY";
    QTest::newRow("daily variant 3") << rule(1, 3, 1, 0, 0, "2026-06-01") << "CRITERIA1";
    QTest::newRow("every 0 days") << everyDays(0, "2026-06-01") << "CRITERIA2";
    QTest::newRow("every 100 days") << everyDays(100, "2026-06-01") << "CRITERIA2";
    QTest::newRow("every 0 weeks") << weekly(0, 1, "2026-06-01") << "CRITERIA1";
    QTest::newRow("weekly, no weekday chosen") << weekly(1, 0, "2026-06-01") << "CRITERIA2";
    // Bits only from 128 up count as an empty mask, since no weekday is left.
    QTest::newRow("weekly, only bits above Sunday") << weekly(1, 128, "2026-06-01") << "CRITERIA2";
    QTest::newRow("monthly day 0") << monthlyDay(0, 1, "2026-06-01") << "CRITERIA2";
    // Day 33 is refused; 32 is the last-day code.
    QTest::newRow("monthly day 33") << monthlyDay(33, 1, "2026-06-01") << "CRITERIA2";
    QTest::newRow("every 0 months") << monthlyDay(1, 0, "2026-06-01") << "CRITERIA3";
    QTest::newRow("monthly variant 0") << rule(3, 0, 1, 1, 1, "2026-06-01") << "CRITERIA1";
    QTest::newRow("6th weekday") << monthlyWeekday(6, 1, 1, "2026-06-01") << "CRITERIA2";
    QTest::newRow("weekday 8") << monthlyWeekday(1, 8, 1, "2026-06-01") << "CRITERIA3";
    QTest::newRow("weekday of every 0 months") << monthlyWeekday(1, 1, 0, "2026-06-01") << "CRITERIA4";
    QTest::newRow("yearly month 13") << yearlyDay(13, 1, "2026-06-01") << "CRITERIA2";
    QTest::newRow("yearly day 33") << yearlyDay(1, 33, "2026-06-01") << "CRITERIA3";
    QTest::newRow("yearly weekday in month 0") << yearlyWeekday(1, 1, 0, "2026-06-01") << "CRITERIA4";
    QTest::newRow("ENDTYPE 4") << with(good, [](RecurrenceRule& r) { r.endType = 4; }) << "ENDTYPE";
    QTest::newRow("end after 0 repetitions") << endingAfter(good, 0) << "REPETITIONS";
    // endType 3 with no end date set is reported against ENDDATE.
    QTest::newRow("end date missing") << with(good, [](RecurrenceRule& r) { r.endType = 3; }) << "ENDDATE";
    QTest::newRow("deposit 100 days before") << depositing(good, 100) << "DEPOSITDAYSBEFORE";
    QTest::newRow("deposit -1 days before") << depositing(good, -1) << "DEPOSITDAYSBEFORE";
    QTest::newRow("no start date") << with(good, [](RecurrenceRule& r) { r.dateStart = {}; }) << "DATESTART";
    // A start past year 9999 is refused like a missing one.
    QTest::newRow("start beyond year 9999")
        << with(good, [](RecurrenceRule& r) { r.dateStart = QDate(2000000, 1, 1); }) << "DATESTART";
    QTest::newRow("no due time") << with(good, [](RecurrenceRule& r) { r.dueTime = {}; }) << "DUETIME";
}

// The error text must name the offending field, and every entry point must answer nothing for the
// refused rule; tasksToDeposit also carries the rule's error unchanged.
void TestRecurrenceSchedule::invalidCodesGiveAnErrorAndNoDates()
{
    QFETCH(RecurrenceRule, rule);
    QFETCH(QString, mentions);

    QVERIFY2(rule.error().contains(mentions), qPrintable(rule.error()));
    QVERIFY(!rule.isValid());
    const QDate today(2026, 6, 1);
    QVERIFY(!RecurrenceSchedule::firstDueDateOnOrAfter(rule, today));
    QVERIFY(RecurrenceSchedule::dueDates(rule, 10).isEmpty());
    QVERIFY(!RecurrenceSchedule::NextTaskDate(rule, 0, today));
    const RecurrenceRun run = RecurrenceSchedule::tasksToDeposit(rule, 0, std::nullopt, today);
    QCOMPARE(run.error, rule.error());
    QVERIFY(run.dueDates.isEmpty());
    QVERIFY(!run.nextTaskDate);
}

// An edited row keeps the criteria of its former variant; they must not make the new one invalid.
void TestRecurrenceSchedule::criteriaOutsideTheVariantAreIgnored()
{
    // Criteria 3 and 4 belong to no daily variant, so 5 and 7 are ignored and the rule steps by 3
    // days.
    RecurrenceRule daily = rule(1, 1, 3, 5, 7, "2026-06-01");
    // Working days read no criteria after the first, so even 5000 and 65535 pass validation.
    RecurrenceRule working = rule(1, 2, 5000, 65535, 9, "2026-06-01");
    // Day 31 every 2 months; the 600 in criteria4 is not read by the day variant.
    RecurrenceRule monthly = rule(3, 1, 31, 2, 600, "2026-06-01");
    // The 0 in criteria4 would be an invalid month for the weekday variant but is not read by the
    // day variant.
    RecurrenceRule yearly = rule(4, 1, 6, 32, 0, "2026-06-01");
    RecurrenceRule never = everyDays(2, "2026-06-01");
    // The rule keeps the default end condition, so zero repetitions and an empty end date are not
    // checked.
    never.repetitions = 0;
    never.endDate = QDate();
    for (const RecurrenceRule& r : {daily, working, monthly, yearly, never})
        QVERIFY2(r.isValid(), qPrintable(r.error()));
    QCOMPARE(text(RecurrenceSchedule::dueDates(daily, 2)), QStringLiteral("2026-06-01 2026-06-04"));
    // From 1 June, June's 31 clamps to 30, and every second month leads to August, which has a
    // 31st.
    QCOMPARE(text(RecurrenceSchedule::dueDates(monthly, 2)), QStringLiteral("2026-06-30 2026-08-31"));
    // Day 32 in June is 30 June each year.
    QCOMPARE(text(RecurrenceSchedule::dueDates(yearly, 2)), QStringLiteral("2026-06-30 2027-06-30"));
}

QTEST_GUILESS_MAIN(TestRecurrenceSchedule)
#include "tst_recurrenceschedule.moc"
