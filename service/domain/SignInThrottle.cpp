/*
 * Keeps failure counts in SIGNINFAILURES, one row per kind and name, with pause ends and last
 * failures in milliseconds since the epoch. failed raises a count and sets its pause through
 * pauseSeconds, and pauseLeftMs reads what is left of that pause. succeeded deletes the row, and a
 * job every 600 seconds deletes rows whose pause is over and whose last failure is a day old.
 */
#include "domain/SignInThrottle.h"

#include "domain/PeriodicJobs.h"
#include "storage/Schema.h"

#include <QDateTime>
#include <algorithm>

namespace {

const SchemaPart signInFailureSchema(80, "sign-in failures", R"(
CREATE TABLE IF NOT EXISTS SIGNINFAILURES (
    KIND TEXT NOT NULL,                    -- 'account', 'source' or 'device'
    NAME TEXT NOT NULL,                    -- folded e-mail address, source address, token hash
    FAILURES INTEGER NOT NULL DEFAULT 0,   -- in a row
    PAUSEDUNTIL INTEGER NOT NULL DEFAULT 0, -- milliseconds since 1970 (UTC)
    LASTFAILED INTEGER NOT NULL DEFAULT 0,  -- milliseconds since 1970 (UTC)
    PRIMARY KEY (KIND, NAME)
);
)");

void forgetOldCounts(SqlConnection& db, const QDateTime& now)
{
    SignInThrottle::forgetOld(db, now.toMSecsSinceEpoch());
}

const PeriodicJob forgetSignInFailures("sign-in failures", 600, &forgetOldCounts);

// Maps each Kind to the text stored in KIND. Device leaves the switch and reaches the return after
// it.
QString kindName(SignInThrottle::Kind kind)
{
    switch (kind) {
    case SignInThrottle::Kind::Account:
        return QStringLiteral("account");
    case SignInThrottle::Kind::Source:
        return QStringLiteral("source");
    case SignInThrottle::Kind::Device:
        break;
    }
    return QStringLiteral("device");
}

} // namespace

namespace SignInThrottle {

qint64 pauseSeconds(qint64 failures, qint64 free)
{
    if (failures < free)
        return 0;
    // With free 5: 4 failures give 0, 5 give 1 s, 6 give 2 s and 14 give 512 s. From 15 on the
    // difference reaches 10 and the pause is 900 s, so the shift never grows past 9.
    return failures - free >= 10 ? LongestPauseSeconds
                                 : std::min(LongestPauseSeconds, qint64(1) << (failures - free));
}

qint64 pauseLeftMs(SqlConnection& db, Kind kind, const QString& name, qint64 nowMs)
{
    if (name.isEmpty())
        return 0;
    const QVariant until =
        db.scalar(QStringLiteral("SELECT PAUSEDUNTIL FROM SIGNINFAILURES WHERE KIND = ? AND NAME = ?"),
                  {kindName(kind), name});
    // A name with no row reads as null and gives 0; a pause that has run out also gives 0.
    return until.isNull() ? 0 : std::max<qint64>(0, until.toLongLong() - nowMs);
}

void failed(SqlConnection& db, Kind kind, const QString& name, int free, qint64 nowMs)
{
    if (name.isEmpty())
        return;
    // Under the write lock the count cannot move between this read and the write below.
    db.beginWrite();
    const QVariant before =
        db.scalar(QStringLiteral("SELECT FAILURES FROM SIGNINFAILURES WHERE KIND = ? AND NAME = ?"),
                  {kindName(kind), name});
    // A missing row reads as null, whose toLongLong is 0, so a first failure counts 1.
    const qint64 count = before.toLongLong() + 1;
    const qint64 pause = pauseSeconds(count, free);
    // Stays 0 while failures are free, so pauseLeftMs finds no pause left.
    const qint64 until = pause > 0 ? nowMs + pause * 1000 : 0;
    if (before.isNull()) {
        db.execute(
            QStringLiteral("INSERT INTO SIGNINFAILURES (KIND, NAME, FAILURES, PAUSEDUNTIL, LASTFAILED) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {kindName(kind), name, count, until, nowMs});
    } else {
        db.execute(QStringLiteral("UPDATE SIGNINFAILURES SET FAILURES = ?, PAUSEDUNTIL = ?, LASTFAILED = ? "
                                  "WHERE KIND = ? AND NAME = ?"),
                   {count, until, nowMs, kindName(kind), name});
    }
}

void succeeded(SqlConnection& db, Kind kind, const QString& name)
{
    if (name.isEmpty())
        return;
    const QVariantList key{kindName(kind), name};
    // A name with no stored failures returns here without writing anything.
    if (db.scalar(QStringLiteral("SELECT 1 FROM SIGNINFAILURES WHERE KIND = ? AND NAME = ?"), key).isNull())
        return;
    db.beginWrite();
    db.execute(QStringLiteral("DELETE FROM SIGNINFAILURES WHERE KIND = ? AND NAME = ?"), key);
}

void forgetOld(SqlConnection& db, qint64 nowMs)
{
    // Both tests must hold: a row still paused stays even when its last failure is more than a day
    // old.
    db.execute(QStringLiteral("DELETE FROM SIGNINFAILURES WHERE PAUSEDUNTIL < ? AND LASTFAILED < ?"),
               {nowMs, nowMs - ForgetAfterSeconds * 1000});
}

} // namespace SignInThrottle
