/*
 * Hands out change stamps as 14-digit UTC clock readings that never repeat or go backwards,
 * records each user's latest stamp, and checks the client's last-sync stamp.
 */
#include "framework/Stamps.h"

#include "framework/OperationError.h"
#include "framework/Schema.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Order 1 places these tables among the core parts; the single row with ID 1 holds the last stamp
// handed out.
const SchemaPart stampSchema(1, "stamps", R"(
CREATE TABLE IF NOT EXISTS STAMPSEQUENCE (ID INTEGER PRIMARY KEY CHECK (ID = 1), LASTSTAMP INTEGER NOT NULL);
INSERT OR IGNORE INTO STAMPSEQUENCE (ID, LASTSTAMP) VALUES (1, 0);
CREATE TABLE IF NOT EXISTS USERCHANGES (USERID INTEGER PRIMARY KEY, LASTCHANGETS TEXT NOT NULL);
)");

} // namespace

namespace Stamps {

QString next(SqlConnection& db, const QDateTime& now)
{
    const qint64 clock = now.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLongLong();
    const qint64 last =
        db.scalar(QStringLiteral("SELECT LASTSTAMP FROM STAMPSEQUENCE WHERE ID = 1")).toLongLong();
    // If the clock reads the same second as the last stamp, or an earlier one, the stamp becomes
    // last + 1, so stamps stay unique and rising and run ahead of the clock until it catches up.
    const qint64 stamp = std::max(clock, last + 1);
    db.execute(QStringLiteral("UPDATE STAMPSEQUENCE SET LASTSTAMP = ? WHERE ID = 1"), {stamp});
    // Pads to 14 digits with zeros so that stamps also compare correctly as text.
    return QStringLiteral("%1").arg(stamp, 14, 10, QLatin1Char('0'));
}

void touchUser(SqlConnection& db, qint64 userId, const QString& stamp)
{
    db.execute(QStringLiteral("INSERT OR REPLACE INTO USERCHANGES (USERID, LASTCHANGETS) VALUES (?, ?)"),
               {userId, stamp});
}

QString lastChange(SqlConnection& db, qint64 userId)
{
    const QVariant stamp =
        db.scalar(QStringLiteral("SELECT LASTCHANGETS FROM USERCHANGES WHERE USERID = ?"), {userId});
    return stamp.isNull() ? Zero : stamp.toString();
}

QString downloadSince(const OperationRequest& request)
{
    const QString since = request.text(QStringLiteral("LASTSYNCHROTS")).trimmed();
    static const QRegularExpression fourteenDigits(QStringLiteral("^[0-9]{14}$"));
    // An empty value passes the check and is returned empty.
    if (!since.isEmpty() && !fourteenDigits.match(since).hasMatch())
        throw EOperationError::badRequest(QStringLiteral("LASTSYNCHROTS is not a stamp"));
    return since;
}

} // namespace Stamps
