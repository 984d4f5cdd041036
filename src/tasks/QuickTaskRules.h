#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

struct UserPreferences;

// The values a quick task starts with.
struct QuickTaskDefaults
{
    int performerId = -1; // -1: keep the list's selection
    QDate dueDate;
    QTime dueTime;
    int hours = 0;
    int minutes = 0;
};

namespace QuickTaskRules {

// The last task's values when USELASTTASKSET is on (today instead of a remembered date that is not
// after now), else the options' defaults. now is the user's wall-clock time.
QuickTaskDefaults DefaultsFor(const UserPreferences& preferences, const QDateTime& now);

// The time of day of a stored day count's fraction, to the minute.
QTime TimeOfDayCount(double dayCount);

} // namespace QuickTaskRules
