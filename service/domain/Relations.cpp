/*
 * Keeps the RELATIONS rows that link users as co-workers: the self-relation every user gets, the
 * test of whether two users are active co-workers, and the re-stamping that makes a user's
 * co-workers download his changes. Each writer takes one stamp from Stamps::next and puts that
 * same value on the rows and on the users it touches.
 */
#include "domain/Relations.h"

#include "requests/Stamps.h"
#include "storage/Schema.h"

namespace {

const SchemaPart relationSchema(3, "relations", R"(
CREATE TABLE IF NOT EXISTS RELATIONS (
    OWNERID INTEGER NOT NULL REFERENCES USERS (USERID),
    COWORKERID INTEGER NOT NULL REFERENCES USERS (USERID),
    STATUS INTEGER NOT NULL,
    PREVSTATUS INTEGER NOT NULL DEFAULT 0,
    SHOW INTEGER NOT NULL DEFAULT 0,
    STAMP TEXT NOT NULL,
    PRIMARY KEY (OWNERID, COWORKERID)
);
CREATE INDEX IF NOT EXISTS RELATIONS_BY_COWORKER ON RELATIONS (COWORKERID);
)");

} // namespace

namespace Relations {

void ensureOwnRelation(SqlConnection& db, qint64 userId, const QDateTime& now)
{
    const QString stamp = Stamps::next(db, now);
    // ON CONFLICT DO NOTHING on the (OWNERID, COWORKERID) key lets this run again without failing,
    // and a self-row that exists keeps its status; the user is still touched.
    db.execute(
        QStringLiteral("INSERT INTO RELATIONS (OWNERID, COWORKERID, STATUS, STAMP) VALUES (?, ?, 1, ?) "
                       "ON CONFLICT DO NOTHING"),
        {userId, userId, stamp});
    Stamps::touchUser(db, userId, stamp);
}

bool isActive(SqlConnection& db, qint64 userId, qint64 coworkerId)
{
    if (userId == coworkerId)
        return true;
    const QVariant count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM RELATIONS WHERE STATUS = 1 AND "
                                 "((OWNERID = ? AND COWORKERID = ?) OR (OWNERID = ? AND COWORKERID = ?))"),
                  {userId, coworkerId, coworkerId, userId});
    // Each side must have a row with status 1. If the owner's row is active but the co-worker's
    // row is blocked, the count is 1 and the result is false.
    return count.toLongLong() == 2;
}

void touchRelationsOf(SqlConnection& db, qint64 userId, const QDateTime& now)
{
    const QString stamp = Stamps::next(db, now);
    auto sides = db.query(QStringLiteral("SELECT COWORKERID FROM RELATIONS WHERE OWNERID = ?"), {userId});
    while (sides->next())
        Stamps::touchUser(db, sides->value(0).toLongLong(), stamp);
    Stamps::touchUser(db, userId, stamp);
    db.execute(QStringLiteral("UPDATE RELATIONS SET STAMP = ? WHERE OWNERID = ? OR COWORKERID = ?"),
               {stamp, userId, userId});
}

} // namespace Relations
