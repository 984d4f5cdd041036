#pragma once

#include "storage/Storage.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Session tokens: 128 random bits as hex, stored only as their BLAKE2b hash. A session ends
// after idleLimit without a request or maxAge in all. The time of a session's last request is
// written at most once every LastUsedGranularitySeconds (a session may end up to that much early);
// ended sessions are deleted by a periodic job.
namespace Sessions {

constexpr qint64 LastUsedGranularitySeconds = 60;

struct Limits
{
    qint64 idleSeconds = 30 * 60;
    qint64 maxAgeSeconds = 8 * 60 * 60;
};

struct Session
{
    qint64 userId = 0;
    QString appCrc;
};

// The BLAKE2b hash (hex) under which a bearer secret (a session token, a download ticket) is kept,
// so a copy of the database hands out no usable secret.
QString secretHash(const QString& secret);

QString open(SqlConnection& db, qint64 userId, const QString& appCrc, const QDateTime& now);
// The live session of the token (its idle clock restarted), or nothing. Writes only when the
// last-used time is a granule old.
std::optional<Session> check(SqlConnection& db, const QString& token, const QDateTime& now,
                             const Limits& limits);
// Deletes every session past its limits.
void sweep(SqlConnection& db, const QDateTime& now, const Limits& limits);

// Ends the session of the token (log-out); false when there was none.
bool end(SqlConnection& db, const QString& token);
// Ends every session of the user but the one of `keepToken` (after a password change); how many.
int endOthers(SqlConnection& db, qint64 userId, const QString& keepToken);
// Ends every session of the user; how many.
int endAll(SqlConnection& db, qint64 userId);

struct Listed
{
    QString id; // the first hex digits of the token's hash: names a session, gives nothing away
    QDateTime createdAt;
    QDateTime lastUsedAt;
    QString appCrc;
};
// The user's sessions as stored, oldest first (ones past their limits go at the next check).
QList<Listed> list(SqlConnection& db, qint64 userId);

} // namespace Sessions
