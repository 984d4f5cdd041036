#pragma once

/*
 * How the service turns a recurrence rule into due dates
 * ------------------------------------------------------
 * All dates are calendar days in service time; a task is due on its due date at DUETIME.
 * The sequence of due dates starts at DATESTART: no date before it is ever produced.
 *
 * Patterns (FRECUENCY / CRITERIA1):
 *  - daily 1, every n days (CRITERIA2): DATESTART, DATESTART + n, DATESTART + 2n, ...
 *  - daily 2, every working day: every Monday to Friday; Saturday and Sunday are skipped.
 *  - weekly, every n weeks (CRITERIA1) on the days of the mask (CRITERIA2, bit 0 Monday ...
 *    bit 6 Sunday): weeks run Monday to Sunday and are counted from the week that holds
 *    DATESTART (week 0); the chosen days of weeks 0, n, 2n, ... are due, those of week 0 only
 *    from DATESTART on.
 *  - monthly 1, day d (CRITERIA2) of every n months (CRITERIA3), and monthly 2, the k-th
 *    (CRITERIA2: 1-4, 5 = last) weekday (CRITERIA3: 1 Monday ... 7 Sunday) of every n months
 *    (CRITERIA4): months are counted from the month that holds DATESTART (month 0); months
 *    0, n, 2n, ... each give one date, month 0 only when that date is not before DATESTART.
 *  - yearly 1, month m (CRITERIA2) on day d (CRITERIA3), and yearly 2, the k-th weekday
 *    (CRITERIA2, CRITERIA3) of month m (CRITERIA4): one date a year, from the year of DATESTART.
 *  A day d beyond the month's length, and d = 32 ("last"), fall on the month's last day:
 *  31 in April is 30 April, 29 February in a common year is 28 February.
 *
 * Ends (ENDTYPE): 1 never; 2 after REPETITIONS tasks in all, so the number of tasks already
 * created is an input; 3 no due date after ENDDATE (an ENDDATE before DATESTART gives no task).
 *
 * Creating tasks: a task is created DEPOSITDAYSBEFORE days before its due date. A generator run
 * on `today` creates every task whose deposit date (due - DEPOSITDAYSBEFORE) is on or before
 * today, whose due date is after the last due date already created and not before today or
 * DATESTART. Due dates that passed while no run happened are not created late, and an edited
 * rule starts again from the later of DATESTART and today. NEXTTASKDATE is then the due date
 * and DUETIME of the first task not created yet, or none once the rule has ended.
 *
 * Invalid codes (see RecurrenceRule::error) give no dates; every search is bounded.
 */

#include "schedule/RecurrenceRule.h"

#include <QDateTime>
#include <QList>
#include <optional>

// What one generator run must do for one recurrence.
struct RecurrenceRun
{
    QString error;                         // unusable codes: nothing to create, NEXTTASKDATE unknown
    QList<QDate> dueDates;                 // due dates of the tasks to create now, earliest first
    std::optional<QDateTime> nextTaskDate; // the next task not created yet; none once the rule has ended
};

namespace RecurrenceSchedule {

// The first due date of the pattern on or after `from`, honouring DATESTART and ENDDATE (not the
// count of ENDTYPE 2, which needs the tasks already created). None when there is no such date.
std::optional<QDate> firstDueDateOnOrAfter(const RecurrenceRule& rule, QDate from);
std::optional<QDate> dueDateAfter(const RecurrenceRule& rule, QDate date);

// The rule's whole sequence from DATESTART with every end type applied, at most `limit` dates.
QList<QDate> dueDates(const RecurrenceRule& rule, int limit);

// The due date of the next task not created yet: from the later of DATESTART, today and the day
// after the last due date created. None when the rule has ended or its codes are invalid.
std::optional<QDate> NextTaskDate(const RecurrenceRule& rule, int createdCount, QDate today,
                                  std::optional<QDate> lastDueDate = std::nullopt);

// The tasks a generator run on `today` creates and the NEXTTASKDATE that follows.
RecurrenceRun tasksToDeposit(const RecurrenceRule& rule, int createdCount, std::optional<QDate> lastDueDate,
                             QDate today);

// A due date at the rule's DUETIME. The UTC timespec only carries service wall-clock time: it keeps
// times inside a daylight-saving gap intact and is never converted.
QDateTime dueDateTime(const RecurrenceRule& rule, QDate dueDate);

} // namespace RecurrenceSchedule
