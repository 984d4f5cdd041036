#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Codes of FRECUENCY, CRITERIA1 and ENDTYPE as a recurrence row stores them.
enum class RecurrenceFrequency { Daily = 1, Weekly = 2, Monthly = 3, Yearly = 4 };

// CRITERIA1 of every pattern but weekly: daily n days / working days, else day d / k-th weekday.
enum class RecurrenceVariant { Interval = 1, Special = 2 };
enum class RecurrenceEnd { Never = 1, AfterRepetitions = 2, AtEndDate = 3 };

// Dates the calculator accepts: years 1 to 9999, which keeps month counts far from overflow.
bool isCalendarDate(QDate date);

// One recurrence rule as stored in TASKRECURRENCES, codes kept raw so that a row with unknown
// codes can still be held and reported. Dates and the due time are in service time.
struct RecurrenceRule
{
    int frecuency = 0;
    int criteria1 = 0;
    int criteria2 = 0;
    int criteria3 = 0;
    int criteria4 = 0;
    QDate dateStart;
    int endType = static_cast<int>(RecurrenceEnd::Never);
    int repetitions = 0;
    QDate endDate;
    int depositDaysBefore = 0;
    QTime dueTime;

    // Why the codes cannot be computed (a short English text for a 400 answer), or empty when the
    // rule is sound. Criteria that the variant does not use are not checked.
    QString error() const;
    bool isValid() const { return error().isEmpty(); }
};
