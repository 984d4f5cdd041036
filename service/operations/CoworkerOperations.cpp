// Co-worker relations: change one's own side, download the relations, acknowledge the changes.
#include "domain/Accounts.h"
#include "domain/Relations.h"
#include "protocol/AnswerColumns.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"

namespace {

using namespace Relations;

// Wraps one text in a single-row RESULT packet; searchUser answers NotExist, IsCoworker, Banned or
// Ok through it.
QByteArray resultAnswer(const QString& result)
{
    return PacketBuilder({{QStringLiteral("RESULT"), FieldType::Text}}).addRow({result}).write();
}

// The status the owner holds towards the co-worker; 0 when there is no row.
qint64 statusOf(SqlConnection& db, qint64 owner, qint64 coworker)
{
    return db
        .scalar(QStringLiteral("SELECT STATUS FROM RELATIONS WHERE OWNERID = ? AND COWORKERID = ?"),
                {owner, coworker})
        .toLongLong();
}

// Sets the owner's side, keeping the status it replaces; finishChange stamps both sides.
void setSide(SqlConnection& db, qint64 owner, qint64 coworker, qint64 status)
{
    // Makes sure a row exists, so the update below has one to change. A new row starts at status
    // 0, which the update then keeps as PREVSTATUS.
    db.execute(QStringLiteral("INSERT INTO RELATIONS (OWNERID, COWORKERID, STATUS, PREVSTATUS, STAMP) "
                              "VALUES (?1, ?2, 0, 0, '') ON CONFLICT DO NOTHING"),
               {owner, coworker});
    // The STATUS <> ?3 guard makes a repeated setting a no-op: setting Active on a row already at
    // Active keeps its earlier PREVSTATUS. On a real change, PREVSTATUS takes the old STATUS,
    // because the right-hand sides read the row before the update.
    db.execute(QStringLiteral("UPDATE RELATIONS SET PREVSTATUS = STATUS, STATUS = ?3 WHERE OWNERID = ?1 AND "
                              "COWORKERID = ?2 AND STATUS <> ?3"),
               {owner, coworker, status});
}

// New stamps for both sides, and the co-worker is to be shown what the user did.
void finishChange(OperationContext& ctx, qint64 coworker)
{
    // One stamp is drawn and written to both rows of the pair and to both users, so the two sides
    // carry the same value.
    const QString stamp = Stamps::next(ctx.db, ctx.now);
    ctx.db.execute(
        QStringLiteral("UPDATE RELATIONS SET STAMP = ?3 WHERE (OWNERID = ?1 AND COWORKERID = ?2) OR "
                       "(OWNERID = ?2 AND COWORKERID = ?1)"),
        {ctx.userId, coworker, stamp});
    // Only the co-worker's row towards the user is flagged; resetUserShowns clears the flag when
    // the co-worker calls it.
    ctx.db.execute(QStringLiteral("UPDATE RELATIONS SET SHOW = 1 WHERE OWNERID = ? AND COWORKERID = ?"),
                   {coworker, ctx.userId});
    Stamps::touchUser(ctx.db, ctx.userId, stamp);
    Stamps::touchUser(ctx.db, coworker, stamp);
}

// MODIFY 0 adds a co-worker, and MODIFY 1 sets the user's own side to STATUSID, which must lie
// between Active and Banned.
QByteArray searchUser(OperationContext& ctx)
{
    const QString email = ctx.request.requireText(QStringLiteral("email"));
    const bool modify = ctx.request.requireInt(QStringLiteral("MODIFY"), 0, 1) == 1;
    const qint64 status = ctx.request.requireInt(QStringLiteral("STATUSID"), Active, Banned);
    const auto coworker = Accounts::userIdOfEmail(ctx.db, email);
    if (!coworker)
        return resultAnswer(QStringLiteral("NotExist"));
    // Searching oneself answers IsCoworker; only a change request on oneself is refused.
    if (*coworker == ctx.userId) {
        if (modify)
            throw EOperationError::badRequest(QStringLiteral("The relation with oneself does not change"));
        return resultAnswer(QStringLiteral("IsCoworker"));
    }
    const qint64 mine = statusOf(ctx.db, ctx.userId, *coworker);
    const qint64 his = statusOf(ctx.db, *coworker, ctx.userId);
    if (!modify) {
        if (status != Active)
            throw EOperationError::badRequest(QStringLiteral("Adding a co-worker sets STATUSID 1"));
        if (his == Banned)
            return resultAnswer(QStringLiteral("Banned"));
        // Already co-workers when both sides are at least Active and below Deleted. The range test
        // relies on the Relations values being ordered with Active below Deleted.
        if (mine >= Active && mine < Deleted && his >= Active && his < Deleted)
            return resultAnswer(QStringLiteral("IsCoworker"));
        setSide(ctx.db, ctx.userId, *coworker, Active);
        // Adding brings back the other side unless he blocked the user (or banned him, above).
        if (his == 0 || his == Deleted)
            setSide(ctx.db, *coworker, ctx.userId, Active);
    } else {
        // A change needs an existing row of the user's own; a missing row reads as 0 through
        // statusOf.
        if (mine == 0)
            throw EOperationError::badRequest(QStringLiteral("No such co-worker relation"));
        setSide(ctx.db, ctx.userId, *coworker, status);
    }
    // Both branches end here, so every accepted add or change restamps the pair and flags it for
    // the co-worker.
    finishChange(ctx, *coworker);
    return resultAnswer(QStringLiteral("Ok"));
}

QByteArray getCoworkerListChanges(OperationContext& ctx)
{
    // An empty since asks for the full list; otherwise only rows whose stamp is greater than
    // since, compared as text.
    const QString since = Stamps::downloadSince(ctx.request);
    // The LEFT JOIN keeps co-workers who hold no row back, and COALESCE then reports their
    // HISSTATUS and LASTSTATUSID as 0.
    const QString sql =
        QStringLiteral(
            "SELECT M.OWNERID AS USERID, M.COWORKERID, U.FIRSTNAME, U.LASTNAME, U.INITIALS, U.EMAIL, "
            "M.STATUS AS OWNSTATUS, COALESCE(H.STATUS, 0) AS HISSTATUS, U.TIMEZONEID, M.STAMP AS COWORKERTS, "
            "COALESCE(H.PREVSTATUS, 0) AS LASTSTATUSID, M.SHOW FROM RELATIONS M "
            "JOIN USERS U ON U.USERID = M.COWORKERID "
            "LEFT JOIN RELATIONS H ON H.OWNERID = M.COWORKERID AND H.COWORKERID = M.OWNERID "
            "WHERE M.OWNERID = ?1 %1 ORDER BY M.STAMP, M.COWORKERID")
            .arg(since.isEmpty() ? QString() : QStringLiteral("AND M.STAMP > ?2"));
    // ?2 is bound only when the stamp condition was added to the SQL, so the argument count always
    // matches the placeholders.
    auto rows =
        ctx.db.query(sql, since.isEmpty() ? QVariantList{ctx.userId} : QVariantList{ctx.userId, since});
    return PacketBuilder(AnswerColumns::fields(AnswerColumns::CoworkerChanges::columns))
        .addRows(*rows)
        .write();
}

QByteArray resetUserShowns(OperationContext& ctx)
{
    // Clears SHOW on all of the user's own rows at once, then answers with an empty body.
    ctx.db.execute(QStringLiteral("UPDATE RELATIONS SET SHOW = 0 WHERE OWNERID = ?"), {ctx.userId});
    return {};
}

const OperationGroup coworkerOperations({
    {"searchuser", Access::Session, &searchUser},
    {"getcoworkerlistchanges", Access::Session, &getCoworkerListChanges},
    {"resetusershowns", Access::Session, &resetUserShowns},
});

} // namespace
