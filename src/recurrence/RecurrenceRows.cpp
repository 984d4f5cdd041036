/*
 * Reads and writes the signed-in user's TASKRECURRENCES rows for the recurrence windows, and
 * derives a rule and preview dates from a record. recordOf maps one result row to a
 * RecurrenceRecord. bindEditorColumns and EditorColumns keep the insert and the update on one set
 * of editor columns. WithPerformer is the shared SELECT that joins in the performer's name. Each
 * RecurrenceRows write ends by flagging the session as having something to send. The exchange code
 * then finds such rows through RECID 0 or MODIFIED 1.
 */
#include "recurrence/RecurrenceRows.h"

#include "schedule/RecurrenceSchedule.h"
#include "session/Session.h"
#include "store/TADOQueryPool.h"
#include "util/DayCount.h"

namespace {

// The TASKSTATUS that markDeleted writes. listActive shows only status 0, so a row with this
// status drops out of the manager's list.
constexpr int DeletedStatus = 75;

// A null column gives an invalid QDateTime. RuleOf turns that into a null date, or into midnight
// for the due time.
QDateTime dateTimeOf(const SqlStatement& row, QStringView column)
{
    return row.isNull(column) ? QDateTime() : DayCount::toDateTime(row.number(column));
}

// PERFORMERNAME exists only in the WithPerformer select, so this expects rows from that query.
// NEXTTASKDATE is left unset when it is null, while the other date columns become invalid
// date-times instead.
RecurrenceRecord recordOf(const SqlStatement& row)
{
    RecurrenceRecord r;
    r.localId = row.integer(u"LOCALRECID");
    r.recId = row.integer(u"RECID");
    r.performerId = int(row.integer(u"PERFORMERID"));
    r.performerName = row.text(u"PERFORMERNAME");
    r.taskStatus = int(row.integer(u"TASKSTATUS"));
    r.title = row.text(u"TITLE");
    r.body = row.text(u"BODY");
    r.dueTime = dateTimeOf(row, u"DUETIME");
    r.hours = int(row.integer(u"HOURSTOSPEND"));
    r.minutes = int(row.integer(u"MINUTESTOSPEND"));
    r.resultControl = int(row.integer(u"RESULTCONTROL"));
    r.resultAction = int(row.integer(u"RESULTACTION"));
    r.resultNotify = int(row.integer(u"RESULTNOTIFY"));
    r.notifyEmail = row.text(u"NOTIFYEMAIL");
    r.codes = RecurrenceCodes{int(row.integer(u"FRECUENCY")), int(row.integer(u"CRITERIA1")),
                              int(row.integer(u"CRITERIA2")), int(row.integer(u"CRITERIA3")),
                              int(row.integer(u"CRITERIA4"))};
    r.dateStart = dateTimeOf(row, u"DATESTART");
    r.endType = int(row.integer(u"ENDTYPE"));
    r.repetitions = int(row.integer(u"REPETITIONS"));
    r.endDate = dateTimeOf(row, u"ENDDATE");
    r.depositDaysBefore = int(row.integer(u"DEPOSITDAYSBEFORE"));
    r.description = row.text(u"RECURRENCYSTRING");
    if (!row.isNull(u"NEXTTASKDATE"))
        r.nextTaskDate = DayCount::toDateTime(row.number(u"NEXTTASKDATE"));
    return r;
}

// The columns the editor writes, shared by the insert and the update.
void bindEditorColumns(SqlStatement& s, const RecurrenceRecord& r)
{
    // Parameters are bound by name, so any statement passed here has to name every column listed
    // in EditorColumns.
    s.bind(u"PERFORMERID", r.performerId).bind(u"TITLE", r.title).bind(u"BODY", r.body);
    s.bind(u"DUETIME", r.dueTime).bind(u"HOURSTOSPEND", r.hours).bind(u"MINUTESTOSPEND", r.minutes);
    s.bind(u"RESULTCONTROL", r.resultControl).bind(u"RESULTACTION", r.resultAction);
    s.bind(u"RESULTNOTIFY", r.resultNotify).bind(u"NOTIFYEMAIL", r.notifyEmail);
    s.bind(u"FRECUENCY", r.codes.frecuency).bind(u"CRITERIA1", r.codes.criteria1);
    s.bind(u"CRITERIA2", r.codes.criteria2).bind(u"CRITERIA3", r.codes.criteria3);
    s.bind(u"CRITERIA4", r.codes.criteria4).bind(u"DATESTART", r.dateStart).bind(u"ENDTYPE", r.endType);
    s.bind(u"REPETITIONS", r.repetitions).bind(u"ENDDATE", r.endDate);
    s.bind(u"DEPOSITDAYSBEFORE", r.depositDaysBefore).bind(u"RECURRENCYSTRING", r.description);
}

// insert and update both build their SQL by splitting or rewriting this text at ", ". Entries must
// therefore stay separated by exactly a comma and a space.
const QString EditorColumns = QStringLiteral(
    "PERFORMERID, TITLE, BODY, DUETIME, HOURSTOSPEND, MINUTESTOSPEND, RESULTCONTROL, RESULTACTION, "
    "RESULTNOTIFY, NOTIFYEMAIL, FRECUENCY, CRITERIA1, CRITERIA2, CRITERIA3, CRITERIA4, DATESTART, ENDTYPE, "
    "REPETITIONS, ENDDATE, DEPOSITDAYSBEFORE, RECURRENCYSTRING");

// The performer is a co-worker, or the user himself (named from his profile).
const QString WithPerformer =
    QStringLiteral("SELECT R.*, COALESCE(U.FIRSTNAME || ' ' || U.LASTNAME, P.FIRSTNAME || ' ' || P.LASTNAME) "
                   "AS PERFORMERNAME "
                   "FROM TASKRECURRENCES R "
                   "LEFT JOIN USERLIST U ON U.USERID = R.PERFORMERID AND U.OWNERUSERID = R.OWNERID "
                   "LEFT JOIN USERPROFILE P ON P.USERID = R.OWNERID AND R.PERFORMERID = R.OWNERID "
                   "WHERE R.OWNERID = :OWNERID AND (U.USERID IS NOT NULL OR P.USERID IS NOT NULL) ");

} // namespace

// Copies the codes and the end settings into the calculator's rule and keeps only the date part of
// each date-time. An invalid due time becomes midnight.
RecurrenceRule RuleOf(const RecurrenceRecord& record)
{
    RecurrenceRule rule;
    rule.frecuency = record.codes.frecuency;
    rule.criteria1 = record.codes.criteria1;
    rule.criteria2 = record.codes.criteria2;
    rule.criteria3 = record.codes.criteria3;
    rule.criteria4 = record.codes.criteria4;
    rule.dateStart = record.dateStart.date();
    rule.endType = record.endType;
    rule.repetitions = record.repetitions;
    rule.endDate = record.endDate.date();
    rule.depositDaysBefore = record.depositDaysBefore;
    rule.dueTime = record.dueTime.isValid() ? record.dueTime.time() : QTime(0, 0);
    return rule;
}

// An invalid rule gives no dates. A rule that starts today or later is listed from its start. For
// an earlier start, listing begins at the first due date on or after today and is capped by the
// repetitions of an after-N end, or by limit otherwise. Example: repetitions 3, limit 5 and a
// start last month give at most 3 dates from today on, not 3 minus those already past.
QList<QDate> UpcomingDueDates(const RecurrenceRecord& record, QDate today, int limit)
{
    const RecurrenceRule rule = RuleOf(record);
    if (!rule.isValid())
        return {};
    if (rule.dateStart >= today)
        return RecurrenceSchedule::dueDates(rule, limit);
    // An edited rule starts again from today; its count of tasks already created is the
    // service's to know, so the whole count is shown from here on.
    QList<QDate> dates;
    std::optional<QDate> next = RecurrenceSchedule::firstDueDateOnOrAfter(rule, today);
    const int count =
        rule.endType == static_cast<int>(RecurrenceEnd::AfterRepetitions) ? rule.repetitions : limit;
    // Stops when dueDateAfter gives no further date or when the cap is reached.
    while (next && dates.size() < std::min(limit, count)) {
        dates.append(*next);
        next = RecurrenceSchedule::dueDateAfter(rule, *next);
    }
    return dates;
}

RecurrenceRows::RecurrenceRows(TADOQueryPool& queries, Session& session)
    : m_queries(queries), m_session(session)
{
}

// The user becomes both owner and initiator of the new row. The replace turns "PERFORMERID, TITLE,
// ..." into "PERFORMERID, :TITLE, ...", and the template's ":%2" adds the colon in front of the
// first name, so VALUES names one parameter per column.
qint64 RecurrenceRows::insert(const RecurrenceRecord& record)
{
    {
        // The inner block returns the insert statement to the pool before the key is read back.
        PooledQuery insert = m_queries.AcquireQuery(
            QStringLiteral(
                "INSERT INTO TASKRECURRENCES (OWNERID, INITIATORID, TASKSTATUS, MODIFIED, NEXTTASKDATE, "
                "%1) VALUES (:OWNERID, :OWNERID, 0, 0, NULL, :%2)")
                .arg(EditorColumns,
                     QString(EditorColumns).replace(QStringLiteral(", "), QStringLiteral(", :"))));
        insert->bind(u"OWNERID", m_session.UserId());
        bindEditorColumns(*insert, record);
        insert->execute();
    }
    // The new key is read back as the largest LOCALRECID of this owner, or 0 when no row is found.
    PooledQuery last = m_queries.AcquireQuery(
        QStringLiteral("SELECT MAX(LOCALRECID) FROM TASKRECURRENCES WHERE OWNERID = :OWNERID"));
    last->bind(u"OWNERID", m_session.UserId());
    const qint64 localId = last->next() ? last->integer(0) : 0;
    m_session.setPendingSend(true);
    return localId;
}

void RecurrenceRows::update(const RecurrenceRecord& record)
{
    QString assignments;
    // Produces "NAME = :NAME, " for each editor column, and the template then appends MODIFIED and
    // NEXTTASKDATE.
    for (const QString& column : EditorColumns.split(QStringLiteral(", ")))
        assignments += column + QStringLiteral(" = :") + column + QStringLiteral(", ");
    PooledQuery update = m_queries.AcquireQuery(
        QStringLiteral("UPDATE TASKRECURRENCES SET %1MODIFIED = 1, NEXTTASKDATE = :NEXTTASKDATE "
                       "WHERE LOCALRECID = :LOCALRECID AND OWNERID = :OWNERID")
            .arg(assignments));
    bindEditorColumns(*update, record);
    if (record.nextTaskDate)
        update->bind(u"NEXTTASKDATE", *record.nextTaskDate);
    else
        update->bind(u"NEXTTASKDATE", nullptr);
    // The OWNERID condition leaves a row untouched when its LOCALRECID belongs to another user.
    update->bind(u"LOCALRECID", record.localId).bind(u"OWNERID", m_session.UserId());
    update->execute();
    m_session.setPendingSend(true);
}

void RecurrenceRows::markDeleted(qint64 localId)
{
    PooledQuery update =
        m_queries.AcquireQuery(QStringLiteral("UPDATE TASKRECURRENCES SET TASKSTATUS = :STATUS, MODIFIED = 1 "
                                              "WHERE LOCALRECID = :LOCALRECID AND OWNERID = :OWNERID"));
    update->bind(u"STATUS", DeletedStatus).bind(u"LOCALRECID", localId).bind(u"OWNERID", m_session.UserId());
    update->execute();
    m_session.setPendingSend(true);
}

std::optional<RecurrenceRecord> RecurrenceRows::read(qint64 localId)
{
    // Filters by owner as well as by LOCALRECID, so a key that belongs to another user reads as
    // none.
    PooledQuery select =
        m_queries.AcquireQuery(WithPerformer + QStringLiteral("AND R.LOCALRECID = :LOCALRECID"));
    select->bind(u"OWNERID", m_session.UserId()).bind(u"LOCALRECID", localId);
    if (!select->next())
        return std::nullopt;
    return recordOf(*select);
}

QList<RecurrenceRecord> RecurrenceRows::listActive()
{
    QList<RecurrenceRecord> rows;
    // The manager restores its selection by localId, so records are returned in stable LOCALRECID
    // order.
    PooledQuery select =
        m_queries.AcquireQuery(WithPerformer + QStringLiteral("AND R.TASKSTATUS = 0 ORDER BY R.LOCALRECID"));
    select->bind(u"OWNERID", m_session.UserId());
    while (select->next())
        rows.append(recordOf(*select));
    return rows;
}
