#include "requests/Stamps.h"

#include "requests/OperationError.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"

#include <QRegularExpression>

namespace {

const SchemaPart stampSchema(1, "stamps", R"(
CREATE TABLE IF NOT EXISTS STAMPSEQUENCE (ID INTEGER PRIMARY KEY CHECK (ID = 1), LASTSTAMP INTEGER NOT NULL);
INSERT INTO STAMPSEQUENCE (ID, LASTSTAMP) VALUES (1, 0) ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS USERCHANGES (USERID INTEGER PRIMARY KEY, LASTCHANGETS TEXT NOT NULL);
)");

// On PostgreSQL, where writers run side by side, each change of a user adds a row here instead
// of moving his one row of USERCHANGES, so that two writers never change the same row for it.
const SchemaPart userStampSchema(95, "user stamps", R"(
CREATE TABLE IF NOT EXISTS USERSTAMPS (USERID INTEGER NOT NULL, STAMP INTEGER NOT NULL, PRIMARY KEY (USERID, STAMP));
)");

} // namespace

namespace Stamps {

namespace {

QString stampText(qint64 stamp)
{
    return QStringLiteral("%1").arg(stamp, 14, 10, QLatin1Char('0'));
}

// On PostgreSQL a stamp is the writing transaction's id past a base: the last stamp of the
// locked sequence this database used before, 0 on a new one, so that stamps only grow. Every
// transaction takes its own without waiting for another.
const QString TransactionStamp =
    QStringLiteral("SELECT LASTSTAMP + CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT) FROM STAMPSEQUENCE "
                   "WHERE ID = 1");

} // namespace

QString next(SqlConnection& db, const QDateTime& now)
{
    if (SqlDialect::isPostgres(db))
        return stampText(db.scalar(TransactionStamp).toLongLong());
    const qint64 clock = now.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLongLong();
    // One statement reads and moves the sequence, so that it holds the row's lock until the
    // transaction ends: a later stamp never commits before an earlier one.
    const qint64 stamp =
        db.scalar(QStringLiteral("UPDATE STAMPSEQUENCE SET LASTSTAMP = CASE WHEN LASTSTAMP + 1 > ?1 THEN "
                                 "LASTSTAMP + 1 ELSE ?1 END WHERE ID = 1 RETURNING LASTSTAMP"),
                  {clock})
            .toLongLong();
    return stampText(stamp);
}

void touchUser(SqlConnection& db, qint64 userId, const QString& stamp)
{
    if (SqlDialect::isPostgres(db)) {
        db.execute(
            QStringLiteral("INSERT INTO USERSTAMPS (USERID, STAMP) VALUES (?, ?) ON CONFLICT DO NOTHING"),
            {userId, stamp.toLongLong()});
        return;
    }
    db.execute(QStringLiteral("INSERT INTO USERCHANGES (USERID, LASTCHANGETS) VALUES (?, ?) "
                              "ON CONFLICT (USERID) DO UPDATE SET LASTCHANGETS = excluded.LASTCHANGETS"),
               {userId, stamp});
}

QString lastChange(SqlConnection& db, qint64 userId)
{
    if (SqlDialect::isPostgres(db)) {
        // Transactions still in flight hold stamps at or above the reading snapshot's horizon
        // (the oldest of them): a stamp below it is final, committed or never to be. Answering
        // no more than the last stamp below the horizon, a client that downloads "after" it
        // next time misses nothing committed later with a smaller stamp. USERCHANGES holds
        // what a database had before its stamps were transaction ids.
        // Transaction ids are the server's, shared by all its databases: a transaction seen
        // running in another database (a dump, another application) stamps nothing here and
        // does not hold the horizon back. Any other in-flight id does, also one that ended
        // since the snapshot was taken.
        const QVariant stamp = db.scalar(
            QStringLiteral(
                "SELECT LEAST(COALESCE(GREATEST((SELECT MAX(STAMP) FROM USERSTAMPS WHERE USERID = ?1), "
                "(SELECT CAST(LASTCHANGETS AS BIGINT) FROM USERCHANGES WHERE USERID = ?1)), 0), "
                "LASTSTAMP + COALESCE((SELECT MIN(CAST(CAST(X AS TEXT) AS BIGINT)) "
                "FROM pg_snapshot_xip(pg_current_snapshot()) AS X "
                "WHERE CAST(CAST(X AS TEXT) AS BIGINT) % 4294967296 NOT IN "
                "(SELECT CAST(CAST(BACKEND_XID AS TEXT) AS BIGINT) FROM pg_stat_activity "
                "WHERE DATNAME IS DISTINCT FROM current_database() AND BACKEND_XID IS NOT NULL)), "
                "CAST(CAST(pg_snapshot_xmax(pg_current_snapshot()) AS TEXT) AS BIGINT)) - 1) "
                "FROM STAMPSEQUENCE WHERE ID = 1"),
            {userId});
        return stamp.toLongLong() <= 0 ? Zero : stampText(stamp.toLongLong());
    }
    const QVariant stamp =
        db.scalar(QStringLiteral("SELECT LASTCHANGETS FROM USERCHANGES WHERE USERID = ?"), {userId});
    return stamp.isNull() ? Zero : stamp.toString();
}

void forgetOldUserStamps(SqlConnection& db)
{
    if (!SqlDialect::isPostgres(db))
        return;
    db.execute(QStringLiteral("DELETE FROM USERSTAMPS S WHERE STAMP < (SELECT MAX(STAMP) FROM USERSTAMPS L "
                              "WHERE L.USERID = S.USERID)"));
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
