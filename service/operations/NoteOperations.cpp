// Notes and time proposals of tasks: download and send.
#include "domain/Tasks.h"
#include "protocol/AnswerColumns.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"

namespace {

using namespace Tasks;

// The same cap applies to hours and to minutes, so minutes are not held below 60: 999 hours and
// 999 minutes is accepted.
constexpr qint64 MaxEstimate = 999;

// Rows of the user's tasks: after the stamp when one is given, else those of his live tasks; in
// stamp order, then in the order of the table's key.
std::unique_ptr<SqlStatement> rowsOfTasks(OperationContext& ctx, const QString& table, const QString& key,
                                          const QString& columns)
{
    // An empty value means no stamp was sent, and the client gets a full download instead of
    // changes.
    const QString since = Stamps::downloadSince(ctx.request);
    // With a stamp the query becomes "... WHERE PartySql AND R.DTSTAMP > ?2 ORDER BY R.DTSTAMP,
    // R.NOTEID", with the user id as ?1 and the stamp as ?2. Without one only the user id is
    // bound. Ordering by stamp and then key keeps rows with equal stamps in a fixed order between
    // polls.
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 R JOIN TASKS T ON T.TASKID = R.TASKID WHERE %3 AND %4 "
                       "ORDER BY R.DTSTAMP, R.%5")
            .arg(columns, table, PartySql, since.isEmpty() ? LiveSql : QStringLiteral("R.DTSTAMP > ?2"), key);
    return ctx.db.query(sql, since.isEmpty() ? QVariantList{ctx.userId} : QVariantList{ctx.userId, since});
}

// The selected columns must match AnswerColumns::NewNotes::columns in number and order, because
// addRows copies rows into the packet as they come.
QByteArray getNewTaskComments(OperationContext& ctx)
{
    auto rows =
        rowsOfTasks(ctx, QStringLiteral("TASKNOTES"), QStringLiteral("NOTEID"),
                    QStringLiteral("R.NOTEID, R.TASKID, R.USERID, R.DTSTAMP, R.NOTEDATE, R.TASKNOTE"));
    return PacketBuilder(AnswerColumns::fields(AnswerColumns::NewNotes::columns)).addRows(*rows).write();
}

QByteArray getNewTaskProposals(OperationContext& ctx)
{
    auto rows = rowsOfTasks(
        ctx, QStringLiteral("TASKPROPOSALS"), QStringLiteral("PROPOSALID"),
        QStringLiteral(
            "R.PROPOSALID, R.TASKID, R.USERID, R.DTSTAMP, R.DUEDATE, R.HOURSTOSPEND, R.MINUTESTOSPEND"));
    return PacketBuilder(AnswerColumns::fields(AnswerColumns::NewProposals::columns)).addRows(*rows).write();
}

// requireParty rejects a caller who is not on the task before anything else is read. A note made
// only of blanks is refused. The answer returns the new NOTEID, the stamp and ctx.now as the
// note's date.
QByteArray saveNewNote(OperationContext& ctx)
{
    const TaskParties task =
        requireParty(ctx.db, ctx.request.requireInt(QStringLiteral("TASKID")), ctx.userId);
    // The author field must be present; that it names the caller is checked before the handler runs.
    ctx.request.requireInt(QStringLiteral("USERID"));
    const QString note = ctx.request.requireText(QStringLiteral("TASKNOTE"));
    if (note.trimmed().isEmpty())
        throw EOperationError::badRequest(QStringLiteral("Empty note"));
    // The change is recorded first so the note row carries the same stamp as the task change, and
    // a client downloading after an older stamp gets both.
    const QString stamp = recordChange(ctx.db, task, ctx.userId, ctx.now);
    ctx.db.execute(
        QStringLiteral(
            "INSERT INTO TASKNOTES (TASKID, USERID, DTSTAMP, NOTEDATE, TASKNOTE) VALUES (?, ?, ?, ?, ?)"),
        {task.taskId, ctx.userId, stamp, storedDateText(ctx.now), note});
    return PacketBuilder({{QStringLiteral("NOTEID"), FieldType::Integer},
                          {QStringLiteral("DTSTAMP"), FieldType::Text},
                          {QStringLiteral("NOTEDATE"), FieldType::DateTime}})
        .addRow({ctx.db.lastInsertId(), stamp, ctx.now})
        .write();
}

// All fields are range-checked before the party check, so a malformed request fails with bad
// request even from a non-party. Only the task's performer may propose, and not on a task to
// oneself.
QByteArray saveNewProposal(OperationContext& ctx)
{
    const qint64 taskId = ctx.request.requireInt(QStringLiteral("TASKID"));
    const QDateTime due = ctx.request.requireDateTime(QStringLiteral("DUEDATE"));
    const qint64 hours = ctx.request.requireInt(QStringLiteral("HOURSTOSPEND"), 0, MaxEstimate);
    const qint64 minutes = ctx.request.requireInt(QStringLiteral("MINUTESTOSPEND"), 0, MaxEstimate);
    const TaskParties task = requireParty(ctx.db, taskId, ctx.userId);
    if (!task.isPerformer(ctx.userId) || task.toOneself())
        throw EOperationError::forbidden(QStringLiteral("Only the performer asks the initiator for time"));
    // As with notes, the proposal shares the stamp of the task change. The due date is stored as
    // text, like every date here.
    const QString stamp = recordChange(ctx.db, task, ctx.userId, ctx.now);
    ctx.db.execute(
        QStringLiteral("INSERT INTO TASKPROPOSALS (TASKID, USERID, DTSTAMP, DUEDATE, HOURSTOSPEND, "
                       "MINUTESTOSPEND) VALUES (?, ?, ?, ?, ?, ?)"),
        {task.taskId, ctx.userId, stamp, storedDateText(due), hours, minutes});
    return PacketBuilder({{QStringLiteral("PROPOSALID"), FieldType::Integer},
                          {QStringLiteral("DTSTAMP"), FieldType::Text}})
        .addRow({ctx.db.lastInsertId(), stamp})
        .write();
}

const OperationGroup noteOperations({
    {"getnewtaskcomments", Access::Session, &getNewTaskComments},
    {"getnewtaskproposals", Access::Session, &getNewTaskProposals},
    {"savenewnote", Access::Session, &saveNewNote, Retry::AnswersFirst},
    {"savenewproposal", Access::Session, &saveNewProposal, Retry::AnswersFirst},
});

} // namespace
