#pragma once

#include "schedule/RecurrenceRule.h"

#include <QString>
#include <QStringList>
#include <array>

// FRECUENCY and CRITERIA1 to CRITERIA4 of a recurrence row.
struct RecurrenceCodes
{
    int frecuency = static_cast<int>(RecurrenceFrequency::Daily);
    int criteria1 = 0;
    int criteria2 = 0;
    int criteria3 = 0;
    int criteria4 = 0;

    bool operator==(const RecurrenceCodes&) const = default;
};

// The recurrence editor's choice as values: the pattern, its variant and every variant's fields.
// Days are 1 to 31 or 32 ("last"), cardinals 1 to 4 or 5 ("last"), weekdays 1 Monday ... 7 Sunday,
// months 1 to 12, intervals 1 to 99.
struct RecurrencePattern
{
    RecurrenceFrequency frequency = RecurrenceFrequency::Daily;
    bool secondVariant = false; // every working day, the k-th weekday of a month

    int dailyInterval = 1;
    int weeklyInterval = 1;
    int weekdayMask = 0;
    int monthlyDay = 1;
    int monthlyDayInterval = 1;
    int monthlyCardinal = 1;
    int monthlyWeekday = 1;
    int monthlyWeekdayInterval = 1;
    int yearlyMonth = 1;
    int yearlyDay = 1;
    int yearlyCardinal = 1;
    int yearlyWeekday = 1;
    int yearlyWeekdayMonth = 1;

    bool operator==(const RecurrencePattern&) const = default;
};

// The codes of the chosen variant; the criteria it does not use keep their previous values.
RecurrenceCodes EncodeRecurrence(const RecurrencePattern& pattern, RecurrenceCodes previous = {});
// The editor's fields from stored codes; a value out of a control's range falls back to its default.
RecurrencePattern DecodeRecurrence(const RecurrenceCodes& codes);

// The seven weekday check states (Monday first) and the mask of bit 0 Monday ... bit 6 Sunday.
int WeekdayMask(const std::array<bool, 7>& chosen);
std::array<bool, 7> WeekdaysOfMask(int mask);

// The names the editor's lists show, in the active language: Monday ... Sunday, January ...
// December, "First" ... "Last", and the day texts "1" ... "31", "Last".
QStringList RecurrenceWeekdayNames();
QStringList RecurrenceMonthNames();
QStringList RecurrenceCardinals();
QStringList RecurrenceDayTexts();

// The human-readable rule in the active language ("Each 2 weeks on: Monday, Friday").
QString RecurrenceDescription(const RecurrenceCodes& codes);
