/*
 * Builds the path of a service operation and converts date-times to and from the service's
 * "yyyy/MM/dd hh:mm:ss" text.
 */
#include "protocol/Operations.h"

#include <QRegularExpression>

namespace Operations {

QString path(const QString& name)
{
    return QStringLiteral("/operations/") + name + QStringLiteral(".dbsp");
}

// The date and time are taken in t's own zone without conversion, and the year has no padding, so
// a three-digit year stays three digits.
QString serverDateText(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(tm.hour(), 2, 10, QLatin1Char('0'))
        .arg(tm.minute(), 2, 10, QLatin1Char('0'))
        .arg(tm.second(), 2, 10, QLatin1Char('0'));
}

QDateTime parseServerDateText(const QString& text)
{
    // The pattern accepts one to four year digits, one or two digits for the other parts, an
    // optional time with optional seconds, and surrounding whitespace. Missing captures read as 0
    // through toInt, so a date alone gives midnight.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,4})/(\d{1,2})/(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // Values outside their range, such as month 13 or hour 24, make the QDate or QTime invalid and
    // give an invalid result.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

} // namespace Operations
