#pragma once

#include <QDate>
#include <QDateTime>

// Date-times are stored as day counts: whole days since 30 December 1899, the time of day as the
// fraction. Before that day the whole part counts backwards while the fraction still adds the time
// of day (-1.25 is 29 December 1899 06:00), as the stored day counts have it.
// The wall-clock fields are stored as they are: no time zone conversion in either direction.

namespace DayCount {

// An invalid date-time gives 0 (30 December 1899 00:00).
double fromDateTime(const QDateTime& value);
double fromDate(QDate value);

// The result carries Qt::UTC as its timespec so that no zone rule can shift the wall-clock value;
// times are rounded to the nearest millisecond. A count past the year 9999 gives an invalid value.
QDateTime toDateTime(double days);
QDate toDate(double days);

} // namespace DayCount
