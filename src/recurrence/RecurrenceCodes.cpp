/*
 * Converts a RecurrencePattern to and from numeric RecurrenceCodes, a frecuency value plus
 * criteria1 to criteria4, and builds display text from the fRecurrentTask entries of
 * LanguageTable. What each criterion means depends on the frequency. For Daily, Monthly and
 * Yearly, criteria1 holds the variant, while for Weekly it holds the interval. DecodeRecurrence
 * replaces any out-of-range code with 1 and reads an unknown frequency as Daily.
 * RecurrenceDescription decodes first, so it describes those corrected values.
 */
#include "recurrence/RecurrenceCodes.h"

#include "lang/LanguageTable.h"

namespace {

// Day 32 is the last-day choice, the 32nd entry of RecurrenceDayTexts.
constexpr int LastDay = 32;
constexpr int LastCardinal = 5;

QString text(QStringView key)
{
    return LanguageTable::text(u"fRecurrentTask", key);
}

// A keyed list of exactly `count` names, one a line; missing lines show their number.
QStringList names(QStringView key, int count)
{
    // Lines are trimmed, extra lines are dropped, and missing ones are filled with their position.
    // An empty text splits into one empty line, so a count of 7 gives "" followed by "2" through
    // "7".
    QStringList lines = text(key).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    while (lines.size() < count)
        lines.append(QString::number(lines.size() + 1));
    return lines.mid(0, count);
}

QString nameAt(const QStringList& list, int oneBased)
{
    // A position outside the list shows the number itself.
    return oneBased >= 1 && oneBased <= list.size() ? list.at(oneBased - 1) : QString::number(oneBased);
}

int inRange(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}

} // namespace

RecurrenceCodes EncodeRecurrence(const RecurrencePattern& p, RecurrenceCodes c)
{
    // c is taken by value and only the fields of the chosen frequency are set, so every other
    // criterion keeps the value it came in with. For example, a Daily special pattern leaves
    // criteria2 to criteria4 unchanged.
    c.frecuency = static_cast<int>(p.frequency);
    const int variant =
        static_cast<int>(p.secondVariant ? RecurrenceVariant::Special : RecurrenceVariant::Interval);
    switch (p.frequency) {
    case RecurrenceFrequency::Daily:
        c.criteria1 = variant;
        if (!p.secondVariant)
            c.criteria2 = p.dailyInterval;
        break;
    case RecurrenceFrequency::Weekly:
        c.criteria1 = p.weeklyInterval;
        // Only the seven weekday bits are kept.
        c.criteria2 = p.weekdayMask & 0x7F;
        break;
    case RecurrenceFrequency::Monthly:
        c.criteria1 = variant;
        if (p.secondVariant) {
            c.criteria2 = p.monthlyCardinal;
            c.criteria3 = p.monthlyWeekday;
            c.criteria4 = p.monthlyWeekdayInterval;
        } else {
            c.criteria2 = p.monthlyDay;
            c.criteria3 = p.monthlyDayInterval;
        }
        break;
    case RecurrenceFrequency::Yearly:
        c.criteria1 = variant;
        if (p.secondVariant) {
            c.criteria2 = p.yearlyCardinal;
            c.criteria3 = p.yearlyWeekday;
            c.criteria4 = p.yearlyWeekdayMonth;
        } else {
            c.criteria2 = p.yearlyMonth;
            c.criteria3 = p.yearlyDay;
        }
        break;
    }
    return c;
}

RecurrencePattern DecodeRecurrence(const RecurrenceCodes& c)
{
    RecurrencePattern p;
    // This is computed for every frequency but is used only by Daily, Monthly and Yearly, because
    // Weekly's criteria1 is its interval.
    const bool second = c.criteria1 == static_cast<int>(RecurrenceVariant::Special);
    switch (c.frecuency) {
    case static_cast<int>(RecurrenceFrequency::Weekly):
        p.frequency = RecurrenceFrequency::Weekly;
        p.weeklyInterval = inRange(c.criteria1, 1, 99, 1);
        p.weekdayMask = c.criteria2 & 0x7F;
        break;
    case static_cast<int>(RecurrenceFrequency::Monthly):
        p.frequency = RecurrenceFrequency::Monthly;
        p.secondVariant = second;
        if (second) {
            p.monthlyCardinal = inRange(c.criteria2, 1, LastCardinal, 1);
            p.monthlyWeekday = inRange(c.criteria3, 1, 7, 1);
            p.monthlyWeekdayInterval = inRange(c.criteria4, 1, 99, 1);
        } else {
            // Accepts 1 to 32, where 32 is the last day of the month.
            p.monthlyDay = inRange(c.criteria2, 1, LastDay, 1);
            p.monthlyDayInterval = inRange(c.criteria3, 1, 99, 1);
        }
        break;
    case static_cast<int>(RecurrenceFrequency::Yearly):
        p.frequency = RecurrenceFrequency::Yearly;
        p.secondVariant = second;
        if (second) {
            p.yearlyCardinal = inRange(c.criteria2, 1, LastCardinal, 1);
            p.yearlyWeekday = inRange(c.criteria3, 1, 7, 1);
            p.yearlyWeekdayMonth = inRange(c.criteria4, 1, 12, 1);
        } else {
            p.yearlyMonth = inRange(c.criteria2, 1, 12, 1);
            p.yearlyDay = inRange(c.criteria3, 1, LastDay, 1);
        }
        break;
    default:
        p.frequency = RecurrenceFrequency::Daily;
        p.secondVariant = second;
        // The special daily variant ignores criteria2 and always gets interval 1.
        p.dailyInterval = second ? 1 : inRange(c.criteria2, 1, 99, 1);
        break;
    }
    return p;
}

// Bit i stands for chosen[i], so days 0 and 2 give the mask 5.
int WeekdayMask(const std::array<bool, 7>& chosen)
{
    int mask = 0;
    for (int i = 0; i < 7; ++i)
        if (chosen[size_t(i)])
            mask |= 1 << i;
    return mask;
}

std::array<bool, 7> WeekdaysOfMask(int mask)
{
    std::array<bool, 7> chosen{};
    for (int i = 0; i < 7; ++i)
        chosen[size_t(i)] = (mask >> i) & 1;
    return chosen;
}

QStringList RecurrenceWeekdayNames()
{
    return names(u"stWeekdayNames", 7);
}

QStringList RecurrenceMonthNames()
{
    return names(u"stMonthNames", 12);
}

QStringList RecurrenceCardinals()
{
    return names(u"stCardinals", LastCardinal);
}

QStringList RecurrenceDayTexts()
{
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days.append(QString::number(d));
    days.append(text(u"stLastDay"));
    return days;
}

QString RecurrenceDescription(const RecurrenceCodes& c)
{
    // Each call reads all four lists from LanguageTable again.
    const QStringList weekdays = RecurrenceWeekdayNames();
    const QStringList months = RecurrenceMonthNames();
    const QStringList cardinals = RecurrenceCardinals();
    const QStringList days = RecurrenceDayTexts();
    const RecurrencePattern p = DecodeRecurrence(c);
    switch (p.frequency) {
    case RecurrenceFrequency::Daily:
        if (p.secondVariant)
            return text(u"stEvryWorkDay");
        return text(u"stEach") + QString::number(p.dailyInterval) + text(u"stDays");
    case RecurrenceFrequency::Weekly: {
        QStringList chosen;
        const std::array<bool, 7> on = WeekdaysOfMask(p.weekdayMask);
        // names always returns exactly seven weekday entries, so every index from 0 to 6 exists.
        for (int i = 0; i < 7; ++i)
            if (on[size_t(i)])
                chosen.append(weekdays.at(i));
        return text(u"stEach") + QString::number(p.weeklyInterval) + text(u"stWeeksOn") +
               chosen.join(QStringLiteral(", "));
    }
    case RecurrenceFrequency::Monthly:
        if (p.secondVariant)
            return text(u"stThe") + nameAt(cardinals, p.monthlyCardinal) + QLatin1Char(' ') +
                   nameAt(weekdays, p.monthlyWeekday) + text(u"stOfEvry") +
                   QString::number(p.monthlyWeekdayInterval) + text(u"stMonth_s");
        // monthlyDay is at most 32, and nameAt turns 32 into the last-day text.
        return text(u"stEach") + nameAt(days, p.monthlyDay) + text(u"stOfEvry") +
               QString::number(p.monthlyDayInterval) + text(u"stMonth_s");
    case RecurrenceFrequency::Yearly:
        if (p.secondVariant)
            return text(u"stEvry") + nameAt(cardinals, p.yearlyCardinal) + QLatin1Char(' ') +
                   nameAt(weekdays, p.yearlyWeekday) + text(u"stOf") + nameAt(months, p.yearlyWeekdayMonth);
        // Both variants read their day and month names through nameAt, so the clamped values
        // always map to an entry.
        return text(u"stEvry") + nameAt(months, p.yearlyMonth) + text(u"stOnDay") + nameAt(days, p.yearlyDay);
    }
    return {};
}
