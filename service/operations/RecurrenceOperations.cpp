// Recurrences: the initiator's definitions, stored as sent; the service computes NEXTTASKDATE and
// creates the tasks (operations/Recurrences.h) when one is saved and every few minutes.
#include "domain/PeriodicJobs.h"
#include "domain/Relations.h"
#include "operations/Recurrences.h"
#include "protocol/AnswerColumns.h"
#include "protocol/Operations.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"
#include "schedule/RecurrenceRule.h"
#include "storage/Schema.h"

namespace {

// CREATEDCOUNT and LASTDUEDATE survive edits: tasks created before an edit count towards
// REPETITIONS, and a due date already created is never created again.
const SchemaPart recurrenceSchema(60, "recurrences", R"(
CREATE TABLE IF NOT EXISTS TASKRECURRENCES (
    RECID INTEGER PRIMARY KEY AUTOINCREMENT,
    DTSTAMP TEXT NOT NULL,
    INITIATORID INTEGER NOT NULL REFERENCES USERS (USERID),
    PERFORMERID INTEGER NOT NULL REFERENCES USERS (USERID),
    TASKSTATUS INTEGER NOT NULL,
    TITLE TEXT NOT NULL DEFAULT '',
    BODY TEXT NOT NULL DEFAULT '',
    DUETIME TEXT NOT NULL,
    HOURSTOSPEND INTEGER NOT NULL DEFAULT 0,
    MINUTESTOSPEND INTEGER NOT NULL DEFAULT 0,
    RESULTCONTROL INTEGER NOT NULL DEFAULT 0,
    RESULTACTION INTEGER NOT NULL DEFAULT 0,
    RESULTNOTIFY INTEGER NOT NULL DEFAULT 0,
    NOTIFYEMAIL TEXT NOT NULL DEFAULT '',
    RECURRENCYSTRING TEXT NOT NULL DEFAULT '',
    FRECUENCY INTEGER NOT NULL,
    CRITERIA1 INTEGER NOT NULL DEFAULT 0,
    CRITERIA2 INTEGER NOT NULL DEFAULT 0,
    CRITERIA3 INTEGER NOT NULL DEFAULT 0,
    CRITERIA4 INTEGER NOT NULL DEFAULT 0,
    DATESTART TEXT NOT NULL,
    ENDTYPE INTEGER NOT NULL,
    REPETITIONS INTEGER NOT NULL DEFAULT 0,
    ENDDATE TEXT,
    DEPOSITDAYSBEFORE INTEGER NOT NULL DEFAULT 0,
    NEXTTASKDATE TEXT,
    CREATEDCOUNT INTEGER NOT NULL DEFAULT 0,
    LASTDUEDATE TEXT
);
CREATE INDEX IF NOT EXISTS TASKRECURRENCES_BY_INITIATOR ON TASKRECURRENCES (INITIATORID, DTSTAMP);
CREATE INDEX IF NOT EXISTS TASKRECURRENCES_BY_PERFORMER ON TASKRECURRENCES (PERFORMERID);
)");

// Active and Deleted are the only TASKSTATUS values readDefinition lets through. The generator and
// the full download both read status 0 only.
constexpr int Active = 0;
constexpr int Deleted = 75;
constexpr qint64 MaxEstimate = 999;
// The limit counts QString units, which are UTF-16 code units.
constexpr int MaxTitleLength = 255;
constexpr int CriterionMax = 65535; // the criteria are 16-bit unsigned
// 300 seconds between timer runs of the generator.
constexpr int GeneratorSeconds = 5 * 60;

// The stored columns a request sets, in the order of the request fields.
const QStringList DefinitionColumns = {
    QStringLiteral("INITIATORID"),      QStringLiteral("PERFORMERID"),
    QStringLiteral("TASKSTATUS"),       QStringLiteral("TITLE"),
    QStringLiteral("DUETIME"),          QStringLiteral("MINUTESTOSPEND"),
    QStringLiteral("HOURSTOSPEND"),     QStringLiteral("BODY"),
    QStringLiteral("RESULTCONTROL"),    QStringLiteral("RESULTACTION"),
    QStringLiteral("RESULTNOTIFY"),     QStringLiteral("FRECUENCY"),
    QStringLiteral("CRITERIA1"),        QStringLiteral("CRITERIA2"),
    QStringLiteral("CRITERIA3"),        QStringLiteral("CRITERIA4"),
    QStringLiteral("DATESTART"),        QStringLiteral("ENDTYPE"),
    QStringLiteral("REPETITIONS"),      QStringLiteral("ENDDATE"),
    QStringLiteral("RECURRENCYSTRING"), QStringLiteral("DEPOSITDAYSBEFORE"),
    QStringLiteral("NOTIFYEMAIL")};

// values holds 23 entries that line up one to one with DefinitionColumns, which both the INSERT
// and the UPDATE rely on. performerId and status are kept apart because checks after reading need
// them.
struct Definition
{
    qint64 performerId = 0;
    qint64 status = 0;
    QVariantList values; // in DefinitionColumns order
};

// ENDDATE is only needed by ENDTYPE 3; the client keeps sending whatever its picker held.
QVariant optionalDate(const OperationRequest& r, const QString& name, bool required)
{
    // When the date is not required, a blank field gives a null column instead of an error.
    if (!required && r.text(name).trimmed().isEmpty())
        return {};
    // An unparseable date that is not required is also stored as null. For example, ENDTYPE 1 with
    // a stale ENDDATE gives null, while ENDTYPE 3 with the same text is refused by requireDateTime
    // below.
    if (!required && !Operations::parseServerDateText(r.text(name)).isValid())
        return {};
    return storedDateText(r.requireDateTime(name));
}

// Reads and checks the definition fields. A weekly rule without a weekday is kept (it creates no
// task and has no NEXTTASKDATE): refusing it would make the client send it again forever.
Definition readDefinition(OperationContext& ctx)
{
    const OperationRequest& r = ctx.request;
    Definition d;
    // The range 0..INT64_MAX refuses negative ids with bad request. Any other id that is not the
    // caller is forbidden, so nobody writes a recurrence in another's name.
    if (r.requireInt(QStringLiteral("INITIATORID"), 0, INT64_MAX) != ctx.userId)
        throw EOperationError::forbidden(QStringLiteral("A recurrence belongs to its initiator"));
    d.performerId = r.requireInt(QStringLiteral("PERFORMERID"), 0, INT64_MAX);
    d.status = r.requireInt(QStringLiteral("TASKSTATUS"));
    if (d.status != Active && d.status != Deleted)
        throw EOperationError::badRequest(QStringLiteral("TASKSTATUS must be 0 or 75"));
    const QString title = r.requireText(QStringLiteral("TITLE"));
    if (title.size() > MaxTitleLength)
        throw EOperationError::badRequest(QStringLiteral("TITLE is longer than 255 characters"));

    RecurrenceRule rule;
    // The rule takes only the time of DUETIME and only the date of DATESTART. The stored columns
    // keep the full values as text.
    const QDateTime dueTime = r.requireDateTime(QStringLiteral("DUETIME"));
    rule.dueTime = dueTime.time();
    // Every rule number is held to 0..65535 here, so the int casts cannot overflow.
    rule.frecuency = int(r.requireInt(QStringLiteral("FRECUENCY"), 0, CriterionMax));
    rule.criteria1 = int(r.requireInt(QStringLiteral("CRITERIA1"), 0, CriterionMax));
    rule.criteria2 = int(r.requireInt(QStringLiteral("CRITERIA2"), 0, CriterionMax));
    rule.criteria3 = int(r.requireInt(QStringLiteral("CRITERIA3"), 0, CriterionMax));
    rule.criteria4 = int(r.requireInt(QStringLiteral("CRITERIA4"), 0, CriterionMax));
    const QDateTime start = r.requireDateTime(QStringLiteral("DATESTART"));
    rule.dateStart = start.date();
    rule.endType = int(r.requireInt(QStringLiteral("ENDTYPE")));
    rule.repetitions = int(r.requireInt(QStringLiteral("REPETITIONS"), 0, CriterionMax));
    // ENDDATE is required only when ENDTYPE is 3.
    const QVariant endDate = optionalDate(r, QStringLiteral("ENDDATE"), rule.endType == 3);
    // A null end date becomes an invalid QDate in the rule.
    rule.endDate = endDate.isNull() ? QDate() : fromStoredDateText(endDate.toString()).date();
    rule.depositDaysBefore = int(r.requireInt(QStringLiteral("DEPOSITDAYSBEFORE"), 0, CriterionMax));

    // Only the copy is patched, for validation. For example, a weekly rule with criteria2 0 is
    // checked as if it were 1 but stored as 0, because the stored values come from rule, not from
    // checked.
    RecurrenceRule checked = rule;
    if (checked.frecuency == int(RecurrenceFrequency::Weekly) && (checked.criteria2 & 0x7F) == 0)
        checked.criteria2 = 1;
    if (const QString error = checked.error(); !error.isEmpty())
        throw EOperationError::badRequest(error);

    // The order follows DefinitionColumns, MINUTESTOSPEND before HOURSTOSPEND. The range checks
    // inside this list run after the rule check, so an out-of-range RESULTCONTROL is refused here
    // too.
    d.values = {ctx.userId,
                d.performerId,
                d.status,
                title,
                storedDateText(dueTime),
                r.requireInt(QStringLiteral("MINUTESTOSPEND"), 0, MaxEstimate),
                r.requireInt(QStringLiteral("HOURSTOSPEND"), 0, MaxEstimate),
                r.text(QStringLiteral("BODY")),
                r.requireInt(QStringLiteral("RESULTCONTROL"), 0, 4),
                r.requireInt(QStringLiteral("RESULTACTION"), 0, 3),
                r.requireInt(QStringLiteral("RESULTNOTIFY"), 0, 1),
                rule.frecuency,
                rule.criteria1,
                rule.criteria2,
                rule.criteria3,
                rule.criteria4,
                storedDateText(start),
                rule.endType,
                rule.repetitions,
                endDate,
                r.text(QStringLiteral("RECURRENCYSTRING")),
                rule.depositDaysBefore,
                r.text(QStringLiteral("NOTIFYEMAIL"))};
    // A deletion may name a co-worker who has left since; anything else needs him active.
    if (d.status == Active && !Relations::isActive(ctx.db, ctx.userId, d.performerId))
        throw EOperationError::forbidden(QStringLiteral("The performer is not an active co-worker"));
    return d;
}

// DTSTAMP is read back rather than reused because generateOne may have stamped the row again after
// the save. This way the answer carries the newest stamp.
QByteArray stampAnswer(OperationContext& ctx, qint64 recId)
{
    return PacketBuilder(
               {{QStringLiteral("RECID"), FieldType::Integer}, {QStringLiteral("DTSTAMP"), FieldType::Text}})
        .addRow({recId, ctx.db.scalar(QStringLiteral("SELECT DTSTAMP FROM TASKRECURRENCES WHERE RECID = ?"),
                                      {recId})})
        .write();
}

// The markers are counted from DefinitionColumns, so a new column needs its value at the same
// position in Definition::values. The generator runs at once, so tasks already due and
// NEXTTASKDATE exist before the answer is sent.
QByteArray saveNewTaskRecurrence(OperationContext& ctx)
{
    const Definition d = readDefinition(ctx);
    const QString stamp = Stamps::next(ctx.db, ctx.now);
    QStringList marks;
    for (qsizetype i = 0; i < DefinitionColumns.size(); ++i)
        marks.append(QStringLiteral("?"));
    // DTSTAMP comes first, then the 23 definition values.
    ctx.db.execute(QStringLiteral("INSERT INTO TASKRECURRENCES (DTSTAMP, %1) VALUES (?, %2)")
                       .arg(DefinitionColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   QVariantList{stamp} + d.values);
    const qint64 recId = ctx.db.lastInsertId();
    Stamps::touchUser(ctx.db, ctx.userId, stamp);
    Recurrences::generateOne(ctx.db, recId, ctx.now);
    return stampAnswer(ctx, recId);
}

// Ownership is checked before the definition is read. An unknown RECID is answered as forbidden,
// not as not found. RECID must be at least 1.
QByteArray updateTaskRecurrences(OperationContext& ctx)
{
    const qint64 recId = ctx.request.requireInt(QStringLiteral("RECID"), 1, INT64_MAX);
    const QVariant owner =
        ctx.db.scalar(QStringLiteral("SELECT INITIATORID FROM TASKRECURRENCES WHERE RECID = ?"), {recId});
    if (owner.isNull() || owner.toLongLong() != ctx.userId)
        throw EOperationError::forbidden(QStringLiteral("Not your recurrence"));
    const Definition d = readDefinition(ctx);
    QStringList sets;
    for (const QString& column : DefinitionColumns)
        sets.append(column + QStringLiteral(" = ?"));
    const QString stamp = Stamps::next(ctx.db, ctx.now);
    // The parameters are the stamp, the 23 values, then RECID for the WHERE clause.
    ctx.db.execute(QStringLiteral("UPDATE TASKRECURRENCES SET DTSTAMP = ?, %1 WHERE RECID = ?")
                       .arg(sets.join(QStringLiteral(", "))),
                   QVariantList{stamp} + d.values + QVariantList{recId});
    // The generator only reads rows with TASKSTATUS 0, so it would never clear NEXTTASKDATE of a
    // deleted recurrence. It is cleared here instead.
    if (d.status == Deleted)
        ctx.db.execute(QStringLiteral("UPDATE TASKRECURRENCES SET NEXTTASKDATE = NULL WHERE RECID = ?"),
                       {recId});
    Stamps::touchUser(ctx.db, ctx.userId, stamp);
    // For a deleted recurrence this run selects nothing and changes nothing.
    Recurrences::generateOne(ctx.db, recId, ctx.now);
    return stampAnswer(ctx, recId);
}

// A full download lists only active recurrences. A download after a stamp also lists deleted ones,
// so clients learn of deletions.
QByteArray getNewTaskRecurrences(OperationContext& ctx)
{
    const QString since = Stamps::downloadSince(ctx.request);
    auto rows = ctx.db.query(
        QStringLiteral("SELECT * FROM TASKRECURRENCES WHERE INITIATORID = ?1 AND %1 ORDER BY DTSTAMP, RECID")
            .arg(since.isEmpty() ? QStringLiteral("TASKSTATUS = 0") : QStringLiteral("DTSTAMP > ?2")),
        since.isEmpty() ? QVariantList{ctx.userId} : QVariantList{ctx.userId, since});
    return PacketBuilder(AnswerColumns::fields(AnswerColumns::NewRecurrences::columns))
        .addRows(*rows)
        .write();
}

// Only the first save is registered with Retry::AnswersFirst. The update and the download are not.
const OperationGroup recurrenceOperations({
    {"savenewtaskrecurrence", Access::Session, &saveNewTaskRecurrence, Retry::AnswersFirst},
    {"updatetaskrecurrences", Access::Session, &updateTaskRecurrences},
    {"getnewtaskrecurrences", Access::Session, &getNewTaskRecurrences},
});
// The generator runs on its timer and when a recurrence is saved, not on the clients' polls: a
// poll only reads.
const PeriodicJob generateOnTimer("recurrences", GeneratorSeconds, &Recurrences::generateAll);

} // namespace
