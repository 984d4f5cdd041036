#include "requests/Stamps.h"

#include "requests/OperationError.h"
#include "storage/Schema.h"

#include <QRegularExpression>

namespace {

const SchemaPart stampSchema(1, "stamps", R"(
CREATE TABLE IF NOT EXISTS STAMPSEQUENCE (ID INTEGER PRIMARY KEY CHECK (ID = 1), LASTSTAMP INTEGER NOT NULL);
INSERT INTO STAMPSEQUENCE (ID, LASTSTAMP) VALUES (1, 0) ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS USERCHANGES (USERID INTEGER PRIMARY KEY, LASTCHANGETS TEXT NOT NULL);
)");

} // namespace

namespace Stamps {

QString next(SqlConnection& db, const QDateTime& now)
{
    const qint64 clock = now.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLongLong();
    // One statement reads and moves the sequence, so that it holds the row's lock until the
    // transaction ends: two service processes on one database never hand out the same stamp, and a
    // later stamp never commits before an earlier one.
    const qint64 stamp =
        db.scalar(QStringLiteral("UPDATE STAMPSEQUENCE SET LASTSTAMP = CASE WHEN LASTSTAMP + 1 > ?1 THEN "
                                 "LASTSTAMP + 1 ELSE ?1 END WHERE ID = 1 RETURNING LASTSTAMP"),
                  {clock})
            .toLongLong();
    return QStringLiteral("%1").arg(stamp, 14, 10, QLatin1Char('0'));
}

void touchUser(SqlConnection& db, qint64 userId, const QString& stamp)
{
    db.execute(QStringLiteral("INSERT INTO USERCHANGES (USERID, LASTCHANGETS) VALUES (?, ?) "
                              "ON CONFLICT (USERID) DO UPDATE SET LASTCHANGETS = excluded.LASTCHANGETS"),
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
    if (!since.isEmpty() && !fourteenDigits.match(since).hasMatch())
        throw EOperationError::badRequest(QStringLiteral("LASTSYNCHROTS is not a stamp"));
    return since;
}

} // namespace Stamps
