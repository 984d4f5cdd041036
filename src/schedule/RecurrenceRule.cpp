/*
 * Checks the raw codes of a recurrence rule and reports the first problem it finds as a short
 * English text, or an empty text when the rule can be computed. RecurrenceRule::error checks the
 * pattern first, through one checker per frequency chosen by FRECUENCY. It then checks the start
 * date, the due time, the deposit days and the end type, in that order, so at most one reason is
 * ever returned.
 */
#include "schedule/RecurrenceRule.h"

namespace {

constexpr int MaxInterval = 99;
constexpr int LastDay = 32;
constexpr int LastWeekday = 5;
constexpr int WeekdayMaskBits = 0x7F; // bit 0 Monday ... bit 6 Sunday; higher bits are ignored

// Gives texts such as "CRITERIA2 0 is not within 1 to 99".
QString outOfRange(const char* name, int value, int low, int high)
{
    return QStringLiteral("%1 %2 is not within %3 to %4")
        .arg(QLatin1String(name))
        .arg(value)
        .arg(low)
        .arg(high);
}

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

QString dailyError(const RecurrenceRule& rule)
{
    // The working-day variant uses no other criteria, so nothing else is checked for it.
    if (rule.criteria1 == static_cast<int>(RecurrenceVariant::Special))
        return {};
    if (rule.criteria1 != static_cast<int>(RecurrenceVariant::Interval))
        return outOfRange("CRITERIA1", rule.criteria1, 1, 2);
    if (!within(rule.criteria2, 1, MaxInterval))
        return outOfRange("CRITERIA2", rule.criteria2, 1, MaxInterval);
    return {};
}

QString weeklyError(const RecurrenceRule& rule)
{
    if (!within(rule.criteria1, 1, MaxInterval))
        return outOfRange("CRITERIA1", rule.criteria1, 1, MaxInterval);
    // Only the low seven bits count: a mask of 128 has no weekday bit and is refused, while 129
    // chooses Monday.
    if ((rule.criteria2 & WeekdayMaskBits) == 0)
        return QStringLiteral("CRITERIA2 %1 chooses no weekday").arg(rule.criteria2);
    return {};
}

// Monthly and yearly rules share the layout "variant, then day or k-th weekday, then a count".
QString monthlyOrYearlyError(const RecurrenceRule& rule, bool yearly)
{
    // A yearly rule counts a month (1 to 12), where a monthly rule counts an interval of up to 99
    // months.
    const int lastCount = yearly ? 12 : MaxInterval;
    const char* countName = nullptr;
    int count = 0;
    // The day variant stores its fields in swapped columns. A monthly rule keeps the day in
    // CRITERIA2 and the interval in CRITERIA3. A yearly rule keeps the month in CRITERIA2 and the
    // day in CRITERIA3, so 15 March is criteria2 3 and criteria3 15.
    if (rule.criteria1 == static_cast<int>(RecurrenceVariant::Interval)) {
        const int day = yearly ? rule.criteria3 : rule.criteria2;
        if (!within(day, 1, LastDay))
            return outOfRange(yearly ? "CRITERIA3" : "CRITERIA2", day, 1, LastDay);
        countName = yearly ? "CRITERIA2" : "CRITERIA3";
        count = yearly ? rule.criteria2 : rule.criteria3;
    } else if (rule.criteria1 == static_cast<int>(RecurrenceVariant::Special)) {
        // The k-th weekday variant takes k from 1 to 5 (5 meaning last) and a weekday from 1 to 7,
        // with its count in CRITERIA4 for both frequencies.
        if (!within(rule.criteria2, 1, LastWeekday))
            return outOfRange("CRITERIA2", rule.criteria2, 1, LastWeekday);
        if (!within(rule.criteria3, 1, 7))
            return outOfRange("CRITERIA3", rule.criteria3, 1, 7);
        countName = "CRITERIA4";
        count = rule.criteria4;
    } else {
        return outOfRange("CRITERIA1", rule.criteria1, 1, 2);
    }
    if (!within(count, 1, lastCount))
        return outOfRange(countName, count, 1, lastCount);
    return {};
}

QString patternError(const RecurrenceRule& rule)
{
    // Any int may be cast to the enum. Values outside 1 to 4 match no case and reach the FRECUENCY
    // error below.
    switch (static_cast<RecurrenceFrequency>(rule.frecuency)) {
    case RecurrenceFrequency::Daily:
        return dailyError(rule);
    case RecurrenceFrequency::Weekly:
        return weeklyError(rule);
    case RecurrenceFrequency::Monthly:
        return monthlyOrYearlyError(rule, false);
    case RecurrenceFrequency::Yearly:
        return monthlyOrYearlyError(rule, true);
    }
    return outOfRange("FRECUENCY", rule.frecuency, 1, 4);
}

} // namespace

bool isCalendarDate(QDate date)
{
    // Both year bounds keep year * 12 month indexes small.
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

QString RecurrenceRule::error() const
{
    // A bad pattern is reported before any date problem.
    if (const QString pattern = patternError(*this); !pattern.isEmpty())
        return pattern;
    if (!isCalendarDate(dateStart))
        return QStringLiteral("DATESTART is not a date of the years 1 to 9999");
    if (!dueTime.isValid())
        return QStringLiteral("DUETIME is not a time of day");
    if (!within(depositDaysBefore, 0, MaxInterval))
        return outOfRange("DEPOSITDAYSBEFORE", depositDaysBefore, 0, MaxInterval);
    // REPETITIONS and ENDDATE are checked only for the end type that uses them, so Never with
    // repetitions 0 passes.
    switch (static_cast<RecurrenceEnd>(endType)) {
    case RecurrenceEnd::Never:
        return {};
    case RecurrenceEnd::AfterRepetitions:
        return within(repetitions, 1, MaxInterval) ? QString()
                                                   : outOfRange("REPETITIONS", repetitions, 1, MaxInterval);
    case RecurrenceEnd::AtEndDate:
        return isCalendarDate(endDate) ? QString()
                                       : QStringLiteral("ENDDATE is not a date of the years 1 to 9999");
    }
    return outOfRange("ENDTYPE", endType, 1, 3);
}
