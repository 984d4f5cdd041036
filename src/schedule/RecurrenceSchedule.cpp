/*
 * Turns a recurrence rule into due dates. firstDueDateOnOrAfter is the core: it refuses an invalid
 * rule or date, moves the search to DATESTART at the earliest, asks the frequency's helper for the
 * first pattern date and drops a date after ENDDATE. dueDates and tasksToDeposit walk forward with
 * dueDateAfter and apply the REPETITIONS count themselves, because the core does not know how many
 * tasks exist. NextTaskDate and tasksToDeposit also start no earlier than today and the day after
 * the last created due date.
 */
#include "schedule/RecurrenceSchedule.h"

#include <algorithm>

namespace {

constexpr int LastWeekday = 5;
// A run creates at most one task per day from today to today + DEPOSITDAYSBEFORE (at most 99).
constexpr int MaxTasksPerRun = 100;

bool isSpecial(const RecurrenceRule& rule)
{
    return rule.criteria1 == static_cast<int>(RecurrenceVariant::Special);
}

int monthIndex(QDate date)
{
    // Counts months from year 0 as one number, so March 2024 is 2024 * 12 + 2 = 24290 and month
    // intervals become plain subtraction. index / 12 and index % 12 + 1 give the year and month
    // back.
    return date.year() * 12 + date.month() - 1;
}

// Day `day` of a month, or its last day for a day beyond the month's length (32 = last).
QDate dayOfMonth(int index, int day)
{
    const QDate first(index / 12, index % 12 + 1, 1);
    if (!first.isValid())
        return {};
    // Day 31 in April, or day 32, gives min(day, 30) - 1 = 29 days after the first, which is 30
    // April.
    return first.addDays(std::min(day, first.daysInMonth()) - 1);
}

// The k-th (1-4) or, for k = 5, the last given weekday (1 Monday ... 7 Sunday) of a month.
QDate weekdayOfMonth(int index, int k, int weekday)
{
    const QDate first(index / 12, index % 12 + 1, 1);
    if (!first.isValid())
        return {};
    if (k == LastWeekday) {
        const QDate last = first.addDays(first.daysInMonth() - 1);
        // Steps back from the last day to the wanted weekday. When the last day is a Friday (5)
        // and Monday (1) is wanted, it steps (5 - 1 + 7) % 7 = 4 days back.
        return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
    }
    // Steps forward to the first such weekday, then k - 1 weeks further. When the 1st is a
    // Wednesday (3) and Monday is wanted, it moves (1 - 3 + 7) % 7 = 5 days to the 6th, and k = 2
    // gives the 13th. A 4th occurrence is at most day 28, so k from 1 to 4 stays in the month.
    return first.addDays((weekday - first.dayOfWeek() + 7) % 7 + 7 * (k - 1));
}

QDate monthDate(const RecurrenceRule& rule, int index, bool yearly)
{
    if (isSpecial(rule))
        return weekdayOfMonth(index, rule.criteria2, rule.criteria3);
    return dayOfMonth(index, yearly ? rule.criteria3 : rule.criteria2);
}

QDate everyNDays(const RecurrenceRule& rule, QDate from)
{
    const qint64 n = rule.criteria2;
    // Rounds the distance up to a multiple of n. With a start on the 1st, n = 3 and from on the
    // 5th, the distance is 4, (4 + 2) / 3 = 2 periods, so the 7th is due. from is never before
    // DATESTART here, so the distance is not negative.
    const qint64 periods = (rule.dateStart.daysTo(from) + n - 1) / n;
    return rule.dateStart.addDays(periods * n);
}

QDate workingDay(QDate from)
{
    // A Saturday (6) moves 2 days to Monday and a Sunday (7) moves 1 day.
    return from.dayOfWeek() >= Qt::Saturday ? from.addDays(8 - from.dayOfWeek()) : from;
}

QDate weekly(const RecurrenceRule& rule, QDate from)
{
    const qint64 n = rule.criteria1;
    // The Monday of the week that holds DATESTART, which is week 0.
    const QDate weekZero = rule.dateStart.addDays(1 - rule.dateStart.dayOfWeek());
    QDate day = from;
    // The mask holds a day, so the first chosen week on or after `from` or the one after it has a date.
    for (int attempt = 0; attempt < 3 && day.isValid(); ++attempt) {
        const QDate monday = day.addDays(1 - day.dayOfWeek());
        const qint64 week = weekZero.daysTo(monday) / 7;
        if (week % n != 0) {
            // Jumps to the Monday of the next chosen week: week 5 with n = 3 gives (5 / 3 + 1) * 3
            // = week 6.
            day = weekZero.addDays((week / n + 1) * n * 7);
            continue;
        }
        // The first pass starts at from's own weekday, so earlier days of that week are skipped;
        // later passes start on Monday.
        for (int weekday = day.dayOfWeek(); weekday <= Qt::Sunday; ++weekday) {
            if (rule.criteria2 & (1 << (weekday - 1)))
                return monday.addDays(weekday - 1);
        }
        day = monday.addDays(n * 7);
    }
    return {};
}

QDate monthly(const RecurrenceRule& rule, QDate from)
{
    const int n = isSpecial(rule) ? rule.criteria4 : rule.criteria3;
    const int zero = monthIndex(rule.dateStart);
    // Rounds the months since month 0 up to a multiple of n. With a January start, n = 2 and from
    // in April, (3 + 1) / 2 * 2 = 4 gives May; with from in March it gives March itself.
    const int firstChosen = zero + (monthIndex(from) - zero + n - 1) / n * n;
    // Each chosen month has exactly one date, so the second candidate is always after `from`.
    for (int i = 0; i < 2; ++i) {
        const QDate candidate = monthDate(rule, firstChosen + i * n, false);
        // A candidate in the first chosen month may fall before from, for day 5 with from on 20
        // March, so the next chosen month is tried. An invalid candidate ends the search.
        if (!candidate.isValid() || candidate >= from)
            return candidate;
    }
    return {};
}

QDate yearly(const RecurrenceRule& rule, QDate from)
{
    const int month = isSpecial(rule) ? rule.criteria4 : rule.criteria2;
    // This year's date may already have passed, so next year's date is tried.
    for (int year = from.year(); year <= from.year() + 1; ++year) {
        const QDate candidate = monthDate(rule, year * 12 + month - 1, true);
        if (!candidate.isValid() || candidate >= from)
            return candidate;
    }
    return {};
}

// The first date of the pattern on or after `from`, which is not before DATESTART.
QDate patternOnOrAfter(const RecurrenceRule& rule, QDate from)
{
    switch (static_cast<RecurrenceFrequency>(rule.frecuency)) {
    case RecurrenceFrequency::Daily:
        return isSpecial(rule) ? workingDay(from) : everyNDays(rule, from);
    case RecurrenceFrequency::Weekly:
        return weekly(rule, from);
    case RecurrenceFrequency::Monthly:
        return monthly(rule, from);
    case RecurrenceFrequency::Yearly:
        return yearly(rule, from);
    }
    return {};
}

bool countReached(const RecurrenceRule& rule, qsizetype created)
{
    // Only end type 2 has a count; the other end types never reach one.
    return rule.endType == static_cast<int>(RecurrenceEnd::AfterRepetitions) && created >= rule.repetitions;
}

} // namespace

namespace RecurrenceSchedule {

std::optional<QDate> firstDueDateOnOrAfter(const RecurrenceRule& rule, QDate from)
{
    if (!isCalendarDate(from) || !rule.isValid())
        return std::nullopt;
    // Each helper therefore works from a day not before DATESTART. Only end type 3 then checks the
    // date against ENDDATE.
    const QDate date = patternOnOrAfter(rule, std::max(from, rule.dateStart));
    if (!date.isValid())
        return std::nullopt;
    if (rule.endType == static_cast<int>(RecurrenceEnd::AtEndDate) && date > rule.endDate)
        return std::nullopt;
    return date;
}

std::optional<QDate> dueDateAfter(const RecurrenceRule& rule, QDate date)
{
    // Starting the day after `date` makes repeated calls step through the sequence.
    return firstDueDateOnOrAfter(rule, date.addDays(1));
}

QList<QDate> dueDates(const RecurrenceRule& rule, int limit)
{
    QList<QDate> dates;
    std::optional<QDate> next = firstDueDateOnOrAfter(rule, rule.dateStart);
    // The number of dates collected stands for the tasks created, so REPETITIONS 3 stops at three
    // dates.
    while (next && dates.size() < limit && !countReached(rule, dates.size())) {
        dates.append(*next);
        next = dueDateAfter(rule, *next);
    }
    return dates;
}

std::optional<QDate> NextTaskDate(const RecurrenceRule& rule, int createdCount, QDate today,
                                  std::optional<QDate> lastDueDate)
{
    // An invalid rule is left to firstDueDateOnOrAfter.
    if (!today.isValid() || countReached(rule, createdCount))
        return std::nullopt;
    QDate from = today;
    // Dates up to lastDueDate already have tasks, so the search starts the day after them unless
    // today is later. Due dates before today are never created late.
    if (lastDueDate && lastDueDate->isValid())
        from = std::max(from, lastDueDate->addDays(1));
    return firstDueDateOnOrAfter(rule, from);
}

RecurrenceRun tasksToDeposit(const RecurrenceRule& rule, int createdCount, std::optional<QDate> lastDueDate,
                             QDate today)
{
    RecurrenceRun run;
    run.error = rule.error();
    if (!run.error.isEmpty())
        return run;
    std::optional<QDate> next = NextTaskDate(rule, createdCount, today, lastDueDate);
    // A date is taken once its deposit day (due date minus DEPOSITDAYSBEFORE) is today or earlier.
    // For a daily rule with a deposit of 2 days and today the 10th, the 10th, 11th and 12th are
    // taken. The 13th ends the loop and becomes nextTaskDate. At most 100 dates are taken.
    while (next && next->addDays(-rule.depositDaysBefore) <= today && run.dueDates.size() < MaxTasksPerRun) {
        run.dueDates.append(*next);
        next =
            countReached(rule, createdCount + run.dueDates.size()) ? std::nullopt : dueDateAfter(rule, *next);
    }
    if (next)
        run.nextTaskDate = dueDateTime(rule, *next);
    return run;
}

QDateTime dueDateTime(const RecurrenceRule& rule, QDate dueDate)
{
    return QDateTime(dueDate, rule.dueTime, Qt::UTC);
}

} // namespace RecurrenceSchedule
