/*
 * Reads the system time. now() shifts UTC by the offset and labels the result UTC, so that local
 * wall-clock value is never converted again.
 */
#include "session/Clock.h"

#include <QTimeZone>

QDateTime Clock::nowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

int Clock::utcOffsetSeconds() const
{
    return QDateTime::currentDateTime().offsetFromUtc();
}

QDateTime Clock::now() const
{
    const QDateTime local = nowUtc().addSecs(utcOffsetSeconds());
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

std::shared_ptr<const Clock> Clock::system()
{
    static const auto clock = std::make_shared<const Clock>();
    return clock;
}
