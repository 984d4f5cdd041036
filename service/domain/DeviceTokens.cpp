/*
 * Issues, checks, refreshes and deletes device tokens in DEVICETOKENS, where only
 * Sessions::secretHash of each token is stored. validHash first rejects anything not shaped like
 * issue() output. It then requires a matching hash and user id, and a LASTUSEDAT within
 * UnusedSeconds. used refreshes LASTUSEDAT, and sweep, run by a periodic job, deletes rows by the
 * same column.
 */
#include "domain/DeviceTokens.h"

#include "domain/PeriodicJobs.h"
#include "domain/Sessions.h"
#include "storage/Schema.h"

#include <sodium.h>

namespace {

const SchemaPart deviceTokenSchema(81, "device tokens", R"(
CREATE TABLE IF NOT EXISTS DEVICETOKENS (
    TOKENHASH TEXT PRIMARY KEY,
    USERID INTEGER NOT NULL,
    CREATEDAT INTEGER NOT NULL, -- seconds since 1970 (UTC)
    LASTUSEDAT INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS DEVICETOKENSOFUSER ON DEVICETOKENS (USERID);
)");

// 90 days is 7 776 000 seconds.
constexpr qint64 UnusedSeconds = DeviceTokens::UnusedDays * 24 * 60 * 60;

const PeriodicJob sweepDeviceTokens("device tokens", 3600, &DeviceTokens::sweep);

} // namespace

namespace DeviceTokens {

QString issue(SqlConnection& db, qint64 userId, const QDateTime& now)
{
    unsigned char random[32];
    // 32 random bytes, hex-encoded, give the 64 lowercase hex characters that validHash requires.
    randombytes_buf(random, sizeof random);
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    const qint64 seconds = now.toSecsSinceEpoch();
    // Takes the write lock itself before inserting, as used and revokeAll also do.
    db.beginWrite();
    db.execute(QStringLiteral("INSERT INTO DEVICETOKENS (TOKENHASH, USERID, CREATEDAT, LASTUSEDAT) "
                              "VALUES (?, ?, ?, ?)"),
               {Sessions::secretHash(token), userId, seconds, seconds});
    return token;
}

std::optional<QString> validHash(SqlConnection& db, const QString& token, qint64 userId, const QDateTime& now)
{
    // Only the form issue() makes is looked up: anything else cannot be a token.
    if (token.size() != 64 || userId == 0)
        return std::nullopt;
    for (const QChar c : token) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return std::nullopt;
    }
    const QString hash = Sessions::secretHash(token);
    const QVariant found = db.scalar(
        QStringLiteral("SELECT 1 FROM DEVICETOKENS WHERE TOKENHASH = ? AND USERID = ? AND LASTUSEDAT >= ?"),
        {hash, userId, now.toSecsSinceEpoch() - UnusedSeconds});
    if (found.isNull())
        return std::nullopt;
    return hash;
}

void used(SqlConnection& db, const QString& tokenHash, const QDateTime& now)
{
    db.beginWrite();
    db.execute(QStringLiteral("UPDATE DEVICETOKENS SET LASTUSEDAT = ? WHERE TOKENHASH = ?"),
               {now.toSecsSinceEpoch(), tokenHash});
}

int revokeAll(SqlConnection& db, qint64 userId)
{
    db.beginWrite();
    // Returns the count of deleted rows that execute reports, cast to int.
    return int(db.execute(QStringLiteral("DELETE FROM DEVICETOKENS WHERE USERID = ?"), {userId}));
}

void sweep(SqlConnection& db, const QDateTime& now)
{
    db.execute(QStringLiteral("DELETE FROM DEVICETOKENS WHERE LASTUSEDAT < ?"),
               {now.toSecsSinceEpoch() - UnusedSeconds});
}

} // namespace DeviceTokens
