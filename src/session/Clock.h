#pragma once

#include <QDateTime>
#include <memory>

// The one time source of the client; tests put a fixed clock in its place.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime nowUtc() const;
    // The machine's offset from UTC at this moment, in seconds (east positive).
    virtual int utcOffsetSeconds() const;

    // The machine's local wall-clock time.
    QDateTime now() const;

    static std::shared_ptr<const Clock> system();
};

// A clock standing still at one instant with a chosen offset.
class FixedClock : public Clock
{
public:
    FixedClock(QDateTime utc, int utcOffsetSeconds) : m_utc(std::move(utc)), m_offset(utcOffsetSeconds) {}

    QDateTime nowUtc() const override { return m_utc; }
    int utcOffsetSeconds() const override { return m_offset; }

    void set(QDateTime utc) { m_utc = std::move(utc); }
    void setOffset(int seconds) { m_offset = seconds; }

private:
    QDateTime m_utc;
    int m_offset;
};

// What a window that shows and takes due moments needs: the clock, and the offset of the user's
// time from the service's (GmtDelta, whole hours).
struct ServiceClock
{
    const Clock& clock;
    double gmtDelta = 0;

    // Day counts: t + GmtDelta/24 days, t - GmtDelta/24 days.
    double ToLocalTime(double t) const { return t + gmtDelta / 24.0; }
    double ToServerTime(double t) const { return t - gmtDelta / 24.0; }
};
