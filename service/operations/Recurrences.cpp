/*
 * Creates the tasks of active recurrences when their deposit day comes and keeps their bookkeeping
 * columns. generateWhere reads every matching row into memory first, and only then calls generate
 * on each. generate asks RecurrenceSchedule which due dates to deposit, given CREATEDCOUNT,
 * LASTDUEDATE and today, and makes one task per date by copying the template row. It then writes
 * NEXTTASKDATE, CREATEDCOUNT and LASTDUEDATE with a fresh stamp and touches the initiator. A run
 * that creates nothing and leaves NEXTTASKDATE unchanged writes nothing.
 */
#include "operations/Recurrences.h"

#include "domain/Relations.h"
#include "domain/Tasks.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"
#include "schedule/RecurrenceSchedule.h"

#include <QList>

namespace {

// lastDueDate is empty when the column is null. nextTaskDate is kept as stored so generate can
// tell whether the new value differs.
struct StoredRecurrence
{
    qint64 recId = 0;
    qint64 initiatorId = 0;
    qint64 performerId = 0;
    RecurrenceRule rule;
    int createdCount = 0;
    std::optional<QDate> lastDueDate;
    QVariant nextTaskDate; // as stored: text or null
};

// The list must name every column readRecurrence reads, or those reads find nothing.
const QString RecurrenceColumns = QStringLiteral(
    "RECID, INITIATORID, PERFORMERID, FRECUENCY, CRITERIA1, CRITERIA2, CRITERIA3, CRITERIA4, DATESTART, "
    "ENDTYPE, "
    "REPETITIONS, ENDDATE, DEPOSITDAYSBEFORE, DUETIME, CREATEDCOUNT, LASTDUEDATE, NEXTTASKDATE");

StoredRecurrence readRecurrence(SqlStatement& row)
{
    StoredRecurrence r;
    r.recId = row.integer(QStringLiteral("RECID"));
    r.initiatorId = row.integer(QStringLiteral("INITIATORID"));
    r.performerId = row.integer(QStringLiteral("PERFORMERID"));
    r.rule.frecuency = int(row.integer(QStringLiteral("FRECUENCY")));
    r.rule.criteria1 = int(row.integer(QStringLiteral("CRITERIA1")));
    r.rule.criteria2 = int(row.integer(QStringLiteral("CRITERIA2")));
    r.rule.criteria3 = int(row.integer(QStringLiteral("CRITERIA3")));
    r.rule.criteria4 = int(row.integer(QStringLiteral("CRITERIA4")));
    r.rule.dateStart = fromStoredDateText(row.text(QStringLiteral("DATESTART"))).date();
    r.rule.endType = int(row.integer(QStringLiteral("ENDTYPE")));
    r.rule.repetitions = int(row.integer(QStringLiteral("REPETITIONS")));
    r.rule.endDate = fromStoredDateText(row.text(QStringLiteral("ENDDATE"))).date();
    r.rule.depositDaysBefore = int(row.integer(QStringLiteral("DEPOSITDAYSBEFORE")));
    // Only the time of DUETIME is used; its stored date part is ignored.
    r.rule.dueTime = fromStoredDateText(row.text(QStringLiteral("DUETIME"))).time();
    r.createdCount = int(row.integer(QStringLiteral("CREATEDCOUNT")));
    const QVariant last = row.value(QStringLiteral("LASTDUEDATE"));
    if (!last.isNull())
        r.lastDueDate = fromStoredDateText(last.toString()).date();
    r.nextTaskDate = row.value(QStringLiteral("NEXTTASKDATE"));
    return r;
}

// A new task from the recurrence's template, as savenewtask would create it from the initiator.
void createTask(SqlConnection& db, const StoredRecurrence& r, QDate dueDate, const QDateTime& now)
{
    // A task to oneself starts as WorkingOnIt and is marked read by the performer; otherwise it
    // starts NotRead. INSERT ... SELECT copies the template fields from the recurrence row. The
    // task is due on the given date at the rule's due time, belongs to the performer for action,
    // and keeps RECID as a link back. DTSTAMP is left empty here and recordChange follows with the
    // initiator as author.
    const bool toOneself = r.initiatorId == r.performerId;
    const int status = toOneself ? Tasks::WorkingOnIt : Tasks::NotRead;
    db.execute(
        QStringLiteral(
            "INSERT INTO TASKS (DTSTAMP, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, TITLE, BODY, "
            "DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, RESULTCONTROL, RESULTACTION, RESULTNOTIFY, NOTIFYEMAIL, "
            "CREATIONDT, MODIFIEDBY, LANGID, INITIATORREAD, PERFORMERREAD, RECID) "
            "SELECT '', INITIATORID, PERFORMERID, PERFORMERID, ?, TITLE, BODY, ?, HOURSTOSPEND, "
            "MINUTESTOSPEND, "
            "RESULTCONTROL, RESULTACTION, RESULTNOTIFY, NOTIFYEMAIL, ?, INITIATORID, 0, 1, ?, RECID "
            "FROM TASKRECURRENCES WHERE RECID = ?"),
        {status, storedDateText(RecurrenceSchedule::dueDateTime(r.rule, dueDate)), storedDateText(now),
         toOneself ? 1 : 0, r.recId});
    // The parties are built from values already known instead of reading the new row back; the
    // last member is left empty.
    const Tasks::TaskParties task{db.lastInsertId(), r.initiatorId, r.performerId, status, {}};
    Tasks::recordChange(db, task, r.initiatorId, now);
}

void generate(SqlConnection& db, const StoredRecurrence& r, const QDateTime& now)
{
    const QDate today = Recurrences::today(now);
    RecurrenceRun run = RecurrenceSchedule::tasksToDeposit(r.rule, r.createdCount, r.lastDueDate, today);
    // Nothing reaches a performer who is no longer an active co-worker; those due dates lapse.
    if (!Relations::isActive(db, r.initiatorId, r.performerId))
        run.dueDates.clear();
    for (const QDate& due : run.dueDates)
        createTask(db, r, due, now);
    const QVariant next = run.nextTaskDate ? QVariant(storedDateText(*run.nextTaskDate)) : QVariant();
    // Both the null-ness and the text must match. For example, stored null and computed null count
    // as unchanged, so an idle run writes nothing.
    const bool nextUnchanged =
        next.isNull() == r.nextTaskDate.isNull() && next.toString() == r.nextTaskDate.toString();
    if (run.dueDates.isEmpty() && nextUnchanged)
        return;
    // When tasks were made, the last date of the run becomes LASTDUEDATE, stored as UTC midnight
    // text. Otherwise the stored value stays.
    const std::optional<QDate> lastDue = run.dueDates.isEmpty() ? r.lastDueDate : run.dueDates.last();
    const QString stamp = Stamps::next(db, now);
    db.execute(
        QStringLiteral("UPDATE TASKRECURRENCES SET NEXTTASKDATE = ?, CREATEDCOUNT = ?, LASTDUEDATE = ?, "
                       "DTSTAMP = ? WHERE RECID = ?"),
        {next, r.createdCount + run.dueDates.size(),
         lastDue ? QVariant(storedDateText(QDateTime(*lastDue, {}, Qt::UTC))) : QVariant(), stamp, r.recId});
    Stamps::touchUser(db, r.initiatorId, stamp);
}

void generateWhere(SqlConnection& db, const QString& condition, const QVariantList& params,
                   const QDateTime& now)
{
    auto rows =
        db.query(QStringLiteral("SELECT %1 FROM TASKRECURRENCES WHERE TASKSTATUS = 0 AND %2 ORDER BY RECID")
                     .arg(RecurrenceColumns, condition),
                 params);
    QList<StoredRecurrence> due;
    while (rows->next())
        due.append(readRecurrence(*rows));
    // The statement is released before any write, so the reads and the inserts and updates never
    // overlap on the same connection.
    rows.reset();
    for (const StoredRecurrence& r : due)
        generate(db, r, now);
}

} // namespace

namespace Recurrences {

QDate today(const QDateTime& now)
{
    // The variable must hold an ISO date. When it is unset or unparseable, today is the UTC date
    // of now.
    const QString fixed = qEnvironmentVariable("PLOMO_SERVICE_TODAY");
    const QDate day = QDate::fromString(fixed, Qt::ISODate);
    return day.isValid() ? day : now.toUTC().date();
}

void generateOne(SqlConnection& db, qint64 recId, const QDateTime& now)
{
    generateWhere(db, QStringLiteral("RECID = ?"), {recId}, now);
}

void generateForUser(SqlConnection& db, qint64 userId, const QDateTime& now)
{
    // ?1 appears twice but binds the single user id.
    generateWhere(db, QStringLiteral("(INITIATORID = ?1 OR PERFORMERID = ?1)"), {userId}, now);
}

void generateAll(SqlConnection& db, const QDateTime& now)
{
    // The condition is always true, so every active recurrence is selected.
    generateWhere(db, QStringLiteral("1 = 1"), {}, now);
}

// Stored with 30 minutes to spend, FRECUENCY 2, CRITERIA1 1, CRITERIA2 9, ENDTYPE 1, REPETITIONS 1
// and DEPOSITDAYSBEFORE 2. DATESTART and ENDDATE are both today. DUETIME carries a fixed date of
// 1899-12-30 because only its time, 10:00, is read.
void addDemoRecurrence(SqlConnection& db, qint64 initiatorId, qint64 performerId, const QDateTime& now)
{
    const QDateTime start(today(now), {}, Qt::UTC);
    const QString stamp = Stamps::next(db, now);
    db.execute(
        QStringLiteral(
            "INSERT INTO TASKRECURRENCES (DTSTAMP, INITIATORID, PERFORMERID, TASKSTATUS, TITLE, BODY, "
            "DUETIME, HOURSTOSPEND, MINUTESTOSPEND, RECURRENCYSTRING, FRECUENCY, CRITERIA1, CRITERIA2, "
            "DATESTART, ENDTYPE, REPETITIONS, ENDDATE, DEPOSITDAYSBEFORE) "
            "VALUES (?, ?, ?, 0, ?, ?, ?, 0, 30, ?, 2, 1, 9, ?, 1, 1, ?, 2)"),
        {stamp, initiatorId, performerId, QStringLiteral("Send the weekly status"),
         QStringLiteral("A demo recurrence: every Monday and Thursday."),
         storedDateText(QDateTime(QDate(1899, 12, 30), QTime(10, 0), Qt::UTC)),
         QStringLiteral("Each 1 weeks on: Monday, Thursday"), storedDateText(start), storedDateText(start)});
    const qint64 recId = db.lastInsertId();
    Stamps::touchUser(db, initiatorId, stamp);
    generateOne(db, recId, now);
}

} // namespace Recurrences
