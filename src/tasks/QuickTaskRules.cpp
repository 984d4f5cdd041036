#include "tasks/QuickTaskRules.h"

#include "settings/uRegistryInfo.h"
#include "tasks/TaskCreation.h"
#include "util/DayCount.h"

#include <cmath>

namespace QuickTaskRules {

QTime TimeOfDayCount(double dayCount)
{
    const double fraction = dayCount - std::floor(dayCount);
    const int minutes = int(std::lround(fraction * 24 * 60)) % (24 * 60);
    return QTime(minutes / 60, minutes % 60);
}

QuickTaskDefaults DefaultsFor(const UserPreferences& preferences, const QDateTime& now)
{
    QuickTaskDefaults defaults;
    const QDate today = now.date();
    if (preferences.useLastTaskSet) {
        defaults.performerId = preferences.lastTaskPerformer;
        const double nowCount = DayCount::fromDateTime(QDateTime(now.date(), now.time(), Qt::UTC));
        defaults.dueDate =
            nowCount >= preferences.lastTaskDate ? today : DayCount::toDate(preferences.lastTaskDate);
        defaults.dueTime = TimeOfDayCount(preferences.lastTaskTime);
        defaults.hours = preferences.lastTaskHours;
        defaults.minutes = preferences.lastTaskMinutes;
    } else {
        defaults.performerId = preferences.defaultPerformer;
        defaults.dueDate = DueDateFromRule(preferences.defaultDate, today);
        defaults.dueTime = TimeOfDayCount(preferences.defaultTime);
        defaults.hours = preferences.defaultHours;
        defaults.minutes = preferences.defaultMinutes;
    }
    // Late in the day the proposed time of day may have passed already; a proposal the window's own
    // check refuses helps nobody, so it moves to the next day.
    if (!::IsDueMomentValid(defaults.dueDate, defaults.dueTime, now))
        defaults.dueDate = today.addDays(1);
    return defaults;
}

} // namespace QuickTaskRules
