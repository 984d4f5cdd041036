#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// Date-times with Qt::UTC built straight from their fields: none of them goes through the C
// library's local-time conversion (a time-zone file check and mktime for every value).
namespace UtcDates {

// The value of `count` decimal digits at `pos` of s, or -1 (also where s ends before them).
int readDigits(QStringView s, qsizetype pos, int count);

// "yyyy-MM-dd HH:mm:ss", the sortable form in which the service stores date-times; a missing time
// ("yyyy-MM-dd") is midnight. An invalid QDateTime for anything else (a wrong date, a wrong time,
// other characters).
QDateTime parseStored(QStringView text);
// The stored form of the wall-clock fields of t, whatever zone t is labelled with; empty when t is
// invalid.
QString formatStored(const QDateTime& t);

} // namespace UtcDates
