// Tasks: download, deposit, kill and change.
#include "domain/Accounts.h"
#include "domain/Relations.h"
#include "domain/TaskMoves.h"
#include "domain/Tasks.h"
#include "protocol/AnswerColumns.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"

namespace {

using namespace Tasks;

// Bounds HOURSTOSPEND and MINUTESTOSPEND each on its own, so a minutes value of 999 is accepted as
// it is.
constexpr qint64 MaxEstimate = 999;
// Compared with QString::size(), which counts UTF-16 code units, so a character outside the BMP
// counts as two.
constexpr int MaxTitleLength = 255;

// The answer for a kill or an update: the task's new stamp plus the sender's attachment free
// space, in one row.
QByteArray stampAnswer(OperationContext& ctx, const QString& stamp)
{
    return PacketBuilder({{QStringLiteral("DTSTAMP"), FieldType::Text},
                          {QStringLiteral("ATTFREESPACE"), FieldType::Float}})
        .addRow({stamp, Accounts::attachmentFreeSpace(ctx.db, ctx.userId)})
        .write();
}

// A change that arrives after the task was closed, killed or removed leaves it so. The task gets
// a new stamp and the sender an older one, so his next download brings him the finished state.
QByteArray answerFinished(OperationContext& ctx, const TaskParties& task)
{
    recordChange(ctx.db, task, ctx.userId, ctx.now, false);
    return stampAnswer(ctx, task.stamp);
}

// With no "since" stamp the download returns the rows LiveSql selects; with one, it returns only
// rows stamped after it. The user id is always the first bound value and the stamp the second,
// which "?2" names. Ordering by stamp, then id, keeps tasks with equal stamps in a fixed order.
QByteArray getNewTasks(OperationContext& ctx)
{
    const QString since = Stamps::downloadSince(ctx.request);
    const QString sql =
        QStringLiteral("SELECT T.TASKID, T.DTSTAMP, T.INITIATORID, T.PERFORMERID, T.ACTIONBELONGSTO, %1 AS "
                       "TASKSTATUS, T.TITLE, "
                       "T.DUEDATE, T.HOURSTOSPEND, T.MINUTESTOSPEND, T.BODY, T.RESULTCONTROL, "
                       "T.RESULTACTION, T.RESULTNOTIFY, "
                       "T.RESULTVALUE, T.CREATIONDT, T.MODIFIEDBY, T.PERFORMERREAD, T.INITIATORREAD FROM "
                       "TASKS T WHERE %2 AND %3 "
                       "ORDER BY T.DTSTAMP, T.TASKID")
            .arg(StatusSql, PartySql, since.isEmpty() ? LiveSql : QStringLiteral("T.DTSTAMP > ?2"));
    auto rows =
        ctx.db.query(sql, since.isEmpty() ? QVariantList{ctx.userId} : QVariantList{ctx.userId, since});
    return PacketBuilder(AnswerColumns::fields(AnswerColumns::NewTasks::columns)).addRows(*rows).write();
}

QByteArray saveNewTask(OperationContext& ctx)
{
    const OperationRequest& r = ctx.request;
    const qint64 initiator = r.requireInt(QStringLiteral("INITIATORID"));
    // Both INITIATORID and MODIFIEDBY must be the signed-in user, so nobody creates a task in
    // another user's name.
    if (initiator != ctx.userId || r.requireInt(QStringLiteral("MODIFIEDBY")) != ctx.userId)
        throw EOperationError::forbidden(QStringLiteral("A task is created by its initiator"));
    const qint64 performer = r.requireInt(QStringLiteral("PERFORMERID"));
    const qint64 turn = r.requireInt(QStringLiteral("ACTIONBELONGSTO"));
    const qint64 status = r.requireInt(QStringLiteral("TASKSTATUS"));
    const QString title = r.requireText(QStringLiteral("TITLE"));
    const QDateTime due = r.requireDateTime(QStringLiteral("DUEDATE"));
    const qint64 hours = r.requireInt(QStringLiteral("HOURSTOSPEND"), 0, MaxEstimate);
    const qint64 minutes = r.requireInt(QStringLiteral("MINUTESTOSPEND"), 0, MaxEstimate);
    const QString body = r.text(QStringLiteral("BODY"));
    const qint64 resultControl = r.requireInt(QStringLiteral("RESULTCONTROL"), 0, 4);
    const qint64 resultAction = r.requireInt(QStringLiteral("RESULTACTION"), 0, 3);
    const qint64 resultNotify = r.requireInt(QStringLiteral("RESULTNOTIFY"), 0, 1);
    const QDateTime created =
        r.has(QStringLiteral("CREATIONDT")) ? r.requireDateTime(QStringLiteral("CREATIONDT")) : ctx.now;
    // LANGID may be left out and then stores 0; a value that is sent must lie between 0 and 99.
    const qint64 language = r.optionalInt(QStringLiteral("LANGID"), 0, 0, 99);
    const bool toOneself = performer == initiator;
    // Only one starting status is accepted: WorkingOnIt for a task to oneself, NotRead for one
    // sent to someone else.
    if (status != (toOneself ? WorkingOnIt : NotRead))
        throw EOperationError::badRequest(
            QStringLiteral("TASKSTATUS must be 10, or 30 for a task to oneself"));
    if (turn != performer && turn != initiator)
        throw EOperationError::badRequest(QStringLiteral("ACTIONBELONGSTO must be a party of the task"));
    if (title.size() > MaxTitleLength)
        throw EOperationError::badRequest(QStringLiteral("TITLE is longer than 255 characters"));
    // Checked after the field checks, so a malformed request is refused with badRequest before the
    // relation is looked up.
    if (!Relations::isActive(ctx.db, initiator, performer))
        throw EOperationError::forbidden(QStringLiteral("The performer is not an active co-worker"));

    // DTSTAMP is written as an empty string here; the stamp in the answer is the one recordChange
    // returns. INITIATORREAD is always 1 and PERFORMERREAD is 1 only for a task to oneself.
    ctx.db.execute(
        QStringLiteral(
            "INSERT INTO TASKS (DTSTAMP, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, TITLE, BODY, "
            "DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, RESULTCONTROL, RESULTACTION, RESULTNOTIFY, NOTIFYEMAIL, "
            "CREATIONDT, MODIFIEDBY, SENDCOPYBYMAIL, LANGID, INITIATORREAD, PERFORMERREAD) "
            "VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
        {initiator, performer, turn, status, title, body, storedDateText(due), hours, minutes, resultControl,
         resultAction, resultNotify, r.text(QStringLiteral("NOTIFYEMAIL")), storedDateText(created),
         initiator, r.text(QStringLiteral("SENDCOPYBYMAIL")), language, toOneself ? 1 : 0});
    // lastInsertId() is read right after the INSERT, before recordChange runs any further
    // statement on the connection.
    const TaskParties task{ctx.db.lastInsertId(), initiator, performer, int(status), {}};
    const QString stamp = recordChange(ctx.db, task, ctx.userId, ctx.now);
    return PacketBuilder(
               {{QStringLiteral("NEWID"), FieldType::Integer}, {QStringLiteral("DTSTAMP"), FieldType::Text}})
        .addRow({task.taskId, stamp})
        .write();
}

QByteArray killTask(OperationContext& ctx)
{
    const TaskParties task =
        requireParty(ctx.db, ctx.request.requireInt(QStringLiteral("TASKID")), ctx.userId);
    // The request must say Killed, but the stored status is chosen below.
    if (ctx.request.requireInt(QStringLiteral("TASKSTATUS")) != Killed)
        throw EOperationError::badRequest(QStringLiteral("TASKSTATUS must be 75"));
    ctx.request.requireInt(QStringLiteral("MODIFIEDBY"));
    // A kill that comes after the task is finished changes nothing but the stamps, through
    // answerFinished.
    if (TaskMoves::judge(task, ctx.userId, Killed) == TaskMoves::Outcome::TooLate)
        return answerFinished(ctx, task);
    // A killed task to oneself is stored as Removed, any other as Closed; KILLED = 1 keeps it out
    // of the reports page's counts.
    ctx.db.execute(
        QStringLiteral("UPDATE TASKS SET TASKSTATUS = ?, KILLED = 1, MODIFIEDBY = ?, INITIATORREAD = 1 "
                       "WHERE TASKID = ?"),
        {task.toOneself() ? Removed : Closed, ctx.userId, task.taskId});
    return stampAnswer(ctx, recordChange(ctx.db, task, ctx.userId, ctx.now));
}

QByteArray updateTask(OperationContext& ctx)
{
    const OperationRequest& r = ctx.request;
    const TaskParties task = requireParty(ctx.db, r.requireInt(QStringLiteral("TASKID")), ctx.userId);
    const qint64 status = r.requireInt(QStringLiteral("TASKSTATUS"));
    const qint64 turn = r.requireInt(QStringLiteral("ACTIONBELONGSTO"));
    const QString due = storedDateText(r.requireDateTime(QStringLiteral("DUEDATE")));
    const qint64 hours = r.requireInt(QStringLiteral("HOURSTOSPEND"), 0, MaxEstimate);
    const qint64 minutes = r.requireInt(QStringLiteral("MINUTESTOSPEND"), 0, MaxEstimate);
    const QString result = r.text(QStringLiteral("RESULTVALUE"));
    const qint64 modifiedBy = r.requireInt(QStringLiteral("MODIFIEDBY"));
    const bool initiatorSide = task.isInitiator(ctx.userId);
    const QString readField =
        initiatorSide ? QStringLiteral("INITIATORREAD") : QStringLiteral("PERFORMERREAD");
    // The read flag comes from the field of the caller's own side, defaults to 1 when absent and
    // must be 0 or 1.
    const qint64 read = r.optionalInt(readField, 1, 0, 1);
    // Unknown statuses are refused before TaskMoves::judge sees them.
    static const QList<qint64> known = {NotRead,  WorkingOnIt, NeedMoreTime, Complete,
                                        Rejected, Closed,      Removed,      Confirmed};
    if (!known.contains(status))
        throw EOperationError::badRequest(QStringLiteral("Unknown TASKSTATUS"));
    if ((turn != task.initiatorId && turn != task.performerId) ||
        (modifiedBy != task.initiatorId && modifiedBy != task.performerId))
        throw EOperationError::badRequest(
            QStringLiteral("ACTIONBELONGSTO and MODIFIEDBY must be parties of the task"));
    // On a task to oneself the user is both sides; his read flag is both flags.
    const QString readSet = task.toOneself() ? QStringLiteral("INITIATORREAD = ?1, PERFORMERREAD = ?1")
                                             : readField + QStringLiteral(" = ?1");

    const TaskMoves::Outcome outcome = TaskMoves::judge(task, ctx.userId, int(status));
    if (outcome == TaskMoves::Outcome::Confirm) {
        const QString done = task.toOneself() ? QStringLiteral("INITIATORDONE = 1, PERFORMERDONE = 1")
                                              : (initiatorSide ? QStringLiteral("INITIATORDONE = 1")
                                                               : QStringLiteral("PERFORMERDONE = 1"));
        // readSet binds ?1 to the read flag and ?2 is the task id, matching the two-value list.
        // The status is not changed: only the caller's done flag and read flag are set.
        ctx.db.execute(QStringLiteral("UPDATE TASKS SET %1, %2 WHERE TASKID = ?2").arg(done, readSet),
                       {read, task.taskId});
        return stampAnswer(ctx, recordChange(ctx.db, task, ctx.userId, ctx.now, false));
    }
    // Even a late change still stores the caller's read flag before the task and caller get their
    // stamps.
    if (outcome == TaskMoves::Outcome::TooLate) {
        ctx.db.execute(QStringLiteral("UPDATE TASKS SET %1 WHERE TASKID = ?2").arg(readSet),
                       {read, task.taskId});
        return answerFinished(ctx, task);
    }

    auto current =
        ctx.db.query(QStringLiteral("SELECT ACTIONBELONGSTO, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, "
                                    "RESULTVALUE FROM TASKS WHERE TASKID = ?"),
                     {task.taskId});
    current->next();
    // Opening a task changes nothing but the reader's own flag; the other side is not told.
    const bool readMarkingOnly = outcome == TaskMoves::Outcome::Keep &&
                                 turn == current->integer(QStringLiteral("ACTIONBELONGSTO")) &&
                                 due == current->text(QStringLiteral("DUEDATE")) &&
                                 hours == current->integer(QStringLiteral("HOURSTOSPEND")) &&
                                 minutes == current->integer(QStringLiteral("MINUTESTOSPEND")) &&
                                 result == current->text(QStringLiteral("RESULTVALUE"));
    current.reset();
    // The full row is written on every path, read-only marking included; ?1 is the read flag
    // inside readSet and ?2 to ?9 follow the list order.
    ctx.db.execute(
        QStringLiteral("UPDATE TASKS SET TASKSTATUS = ?2, ACTIONBELONGSTO = ?3, DUEDATE = ?4, "
                       "HOURSTOSPEND = ?5, MINUTESTOSPEND = ?6, RESULTVALUE = ?7, MODIFIEDBY = ?8, %1 "
                       "WHERE TASKID = ?9")
            .arg(readSet),
        {read, status, turn, due, hours, minutes, result, modifiedBy, task.taskId});
    // Only the task's DTSTAMP and this user's stamp move here; recordChange is not called.
    if (readMarkingOnly) {
        const QString stamp = Stamps::next(ctx.db, ctx.now);
        ctx.db.execute(QStringLiteral("UPDATE TASKS SET DTSTAMP = ? WHERE TASKID = ?"), {stamp, task.taskId});
        Stamps::touchUser(ctx.db, ctx.userId, stamp);
        return stampAnswer(ctx, stamp);
    }
    return stampAnswer(ctx, recordChange(ctx.db, task, ctx.userId, ctx.now));
}

// All four operations require a session; savenewtask also carries Retry::AnswersFirst.
const OperationGroup taskOperations({
    {"getnewtasks", Access::Session, &getNewTasks},
    {"savenewtask", Access::Session, &saveNewTask, Retry::AnswersFirst},
    {"killtask", Access::Session, &killTask},
    {"updatetask", Access::Session, &updateTask},
});

} // namespace
