/*
 * Opens, checks, lists and ends bearer-token sessions in SESSIONS. The table holds only secretHash
 * of each token, so every lookup hashes the token it is given and matches on TOKENHASH. Times are
 * whole seconds since the epoch. check and sweep apply the same idle and age limits: check filters
 * the row out, and sweep deletes it. A periodic job sweeps with the default Limits every 60
 * seconds.
 */
#include "domain/Sessions.h"

#include "domain/PeriodicJobs.h"
#include "storage/Schema.h"

#include <sodium.h>

namespace {

const SchemaPart sessionSchema(4, "sessions", R"(
CREATE TABLE IF NOT EXISTS SESSIONS (
    TOKENHASH TEXT PRIMARY KEY,
    USERID INTEGER NOT NULL,
    CREATEDAT INTEGER NOT NULL,
    LASTUSEDAT INTEGER NOT NULL,
    APPCRC TEXT NOT NULL DEFAULT ''
);
)");

void sweepEnded(SqlConnection& db, const QDateTime& now)
{
    Sessions::sweep(db, now, Sessions::Limits());
}

// Sessions past the default limits; a service with shorter ones refuses them at check() already.
const PeriodicJob sweepSessions("sessions", 60, &sweepEnded);

} // namespace

namespace Sessions {

QString secretHash(const QString& secret)
{
    // toLatin1 gives one byte per character of the hex token. The unkeyed hash is
    // crypto_generichash's default length, returned as lowercase hex from toHex.
    const QByteArray bytes = secret.toLatin1();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex());
}

QString open(SqlConnection& db, qint64 userId, const QString& appCrc, const QDateTime& now)
{
    // The 16 random bytes become a 32-digit hex token. Only its hash goes into the database, so
    // the token exists in the clear only in what this function returns.
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    const qint64 seconds = now.toSecsSinceEpoch();
    db.execute(QStringLiteral("INSERT INTO SESSIONS (TOKENHASH, USERID, CREATEDAT, LASTUSEDAT, APPCRC) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {secretHash(token), userId, seconds, seconds, appCrc});
    return token;
}

std::optional<Session> check(SqlConnection& db, const QString& token, const QDateTime& now,
                             const Limits& limits)
{
    if (token.isEmpty())
        return std::nullopt;
    const qint64 seconds = now.toSecsSinceEpoch();
    const QString hash = secretHash(token);
    // A row counts only while both limits hold. With idleSeconds 1800 and now 10000, LASTUSEDAT
    // must be at least 8200.
    auto row = db.query(QStringLiteral("SELECT USERID, APPCRC, LASTUSEDAT FROM SESSIONS WHERE TOKENHASH = ? "
                                       "AND LASTUSEDAT >= ? AND CREATEDAT >= ?"),
                        {hash, seconds - limits.idleSeconds, seconds - limits.maxAgeSeconds});
    if (!row->next())
        return std::nullopt;
    Session session{row->value(0).toLongLong(), row->value(1).toString()};
    const qint64 lastUsed = row->value(2).toLongLong();
    // Drops the query object before the update below runs on the same connection.
    row.reset();
    // With the 60-second granule, a check 59 seconds after the last write leaves LASTUSEDAT as it
    // is, so the idle clock keeps counting from that earlier write.
    if (seconds - lastUsed >= LastUsedGranularitySeconds) {
        // Queue for the write lock first: a plain change after the read above could find that
        // another writer committed meanwhile and have to start over.
        db.beginWrite();
        db.execute(QStringLiteral("UPDATE SESSIONS SET LASTUSEDAT = ? WHERE TOKENHASH = ?"), {seconds, hash});
    }
    return session;
}

bool end(SqlConnection& db, const QString& token)
{
    if (token.isEmpty())
        return false;
    const QString hash = secretHash(token);
    // The count is taken before the delete so the caller learns whether the token named a session.
    const bool found =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM SESSIONS WHERE TOKENHASH = ?"), {hash}).toInt() > 0;
    db.execute(QStringLiteral("DELETE FROM SESSIONS WHERE TOKENHASH = ?"), {hash});
    return found;
}

int endOthers(SqlConnection& db, qint64 userId, const QString& keepToken)
{
    const QString keep = secretHash(keepToken);
    // The same condition selects the rows that are counted and the rows that are deleted.
    const int count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM SESSIONS WHERE USERID = ? AND TOKENHASH <> ?"),
                  {userId, keep})
            .toInt();
    db.execute(QStringLiteral("DELETE FROM SESSIONS WHERE USERID = ? AND TOKENHASH <> ?"), {userId, keep});
    return count;
}

int endAll(SqlConnection& db, qint64 userId)
{
    const int count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM SESSIONS WHERE USERID = ?"), {userId}).toInt();
    db.execute(QStringLiteral("DELETE FROM SESSIONS WHERE USERID = ?"), {userId});
    return count;
}

QList<Listed> list(SqlConnection& db, qint64 userId)
{
    QList<Listed> sessions;
    auto rows = db.query(QStringLiteral("SELECT TOKENHASH, CREATEDAT, LASTUSEDAT, APPCRC FROM SESSIONS "
                                        "WHERE USERID = ? ORDER BY CREATEDAT, TOKENHASH"),
                         {userId});
    while (rows->next()) {
        // The id is the first 12 hex digits of the stored hash, never the token itself. Both times
        // are read back as UTC.
        sessions.append({rows->text(QStringLiteral("TOKENHASH")).left(12),
                         QDateTime::fromSecsSinceEpoch(rows->integer(QStringLiteral("CREATEDAT")), Qt::UTC),
                         QDateTime::fromSecsSinceEpoch(rows->integer(QStringLiteral("LASTUSEDAT")), Qt::UTC),
                         rows->text(QStringLiteral("APPCRC"))});
    }
    return sessions;
}

void sweep(SqlConnection& db, const QDateTime& now, const Limits& limits)
{
    const qint64 seconds = now.toSecsSinceEpoch();
    // The exact complement of check's filter: a row that fails either limit is deleted.
    db.execute(QStringLiteral("DELETE FROM SESSIONS WHERE LASTUSEDAT < ? OR CREATEDAT < ?"),
               {seconds - limits.idleSeconds, seconds - limits.maxAgeSeconds});
}

} // namespace Sessions
