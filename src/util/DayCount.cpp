#include "util/DayCount.h"

#include <cmath>

namespace {

const QDate Epoch(1899, 12, 30);
constexpr double MsecsPerDay = 86400000.0;

} // namespace

namespace DayCount {

double fromDate(QDate value)
{
    return value.isValid() ? static_cast<double>(Epoch.daysTo(value)) : 0.0;
}

double fromDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return 0.0;
    const double days = fromDate(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / MsecsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime toDateTime(double days)
{
    // Beyond 31 December 9999 lies no date the program writes; refusing it also keeps the
    // millisecond count below overflow.
    if (!std::isfinite(days) || std::fabs(days) > 2958466.0)
        return {};
    // Work in whole milliseconds of the absolute value so that the fraction of a negative count
    // still means the time of day.
    const qint64 totalMsecs = std::llround(std::fabs(days) * MsecsPerDay);
    const qint64 msecsPerDay = static_cast<qint64>(MsecsPerDay);
    const qint64 wholeDays = totalMsecs / msecsPerDay;
    const int timeMsecs = static_cast<int>(totalMsecs % msecsPerDay);
    const QDate date = Epoch.addDays(days < 0 ? -wholeDays : wholeDays);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(timeMsecs), Qt::UTC);
}

QDate toDate(double days)
{
    return toDateTime(days).date();
}

} // namespace DayCount
