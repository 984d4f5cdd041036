/*
 * Applies the workflow moves to tasks stored locally for the session's user. Each move loads the
 * task's facts by LOCALTASKID and asks TaskFlow whether the user's side may take that action in
 * the current status. It throws EBusinessRuleException when not, and otherwise updates the TASKS
 * row through the private move helper. That helper sets the new status and whose turn it is, flags
 * the row changed and marks the session as having something to send. The Can* predicates read the
 * same TaskFlow table, so what a window offers matches what the move accepts.
 */
#include "tasks/TaskRules.h"

#include "session/Session.h"
#include "store/LocalDataCleanup.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "taskflow/TaskFlow.h"
#include "tasks/TaskStatus.h"
#include "tasks/TasksLog.h"
#include "util/Errors.h"

using namespace TaskStatus;

TaskRules::TaskRules(TADOQueryPool& queries, Session& session) : m_queries(queries), m_session(session) {}

namespace {

// Whether the table of moves offers the action to the user in the task as loaded.
bool offers(const TaskFacts& task, int me, TaskFlow::Action action)
{
    // SideOf gives no side when the user is neither initiator nor performer, and then nothing is
    // offered.
    const std::optional<TaskFlow::Side> side = TaskFlow::SideOf(me, task.initiatorId, task.performerId);
    return side && TaskFlow::Allows(task.status, *side, action);
}

} // namespace

// The Can* predicates take the user id as given; the moves pass the session's user.
bool TaskRules::CanRequestMoreTime(const TaskFacts& task, int me)
{
    return offers(task, me, TaskFlow::Action::RequestMoreTime);
}

bool TaskRules::CanComplete(const TaskFacts& task, int me)
{
    return offers(task, me, TaskFlow::Action::Complete);
}

bool TaskRules::CanAcceptProposal(const TaskFacts& task, int me)
{
    return offers(task, me, TaskFlow::Action::AcceptProposal);
}

bool TaskRules::CanRedefine(const TaskFacts& task, int me)
{
    return offers(task, me, TaskFlow::Action::Redefine);
}

bool TaskRules::CanGrantTime(const TaskFacts& task, int me)
{
    return offers(task, me, TaskFlow::Action::GrantTime);
}

bool TaskRules::CanClose(const TaskFacts& task, int me)
{
    return offers(task, me, TaskFlow::Action::Close);
}

bool TaskRules::CanRejectCompletion(const TaskFacts& task, int me)
{
    return offers(task, me, TaskFlow::Action::RejectCompletion);
}

bool TaskRules::CanKill(const TaskFacts& task, int me)
{
    return offers(task, me, TaskFlow::Action::Kill);
}

int TaskRules::target(const TaskFacts& task, TaskFlow::Action action) const
{
    const std::optional<TaskFlow::Side> side = TaskFlow::SideOf(me(), task.initiatorId, task.performerId);
    // With no side, or no target in the table, the status stays as it is.
    return side ? TaskFlow::Target(task.status, *side, action).value_or(task.status) : task.status;
}

int TaskRules::me() const
{
    return m_session.UserId();
}

TaskFacts TaskRules::Load(int localTaskId)
{
    PooledQuery row = m_queries.AcquireQuery(QStringLiteral(
        "SELECT TASKID, INITIATORID, PERFORMERID, TASKSTATUS, READED, ACTIONBELONGSTO FROM TASKS "
        "WHERE LOCALTASKID = :LOCALTASKID AND OWNERID = :OWNERID"));
    row->bind(u"LOCALTASKID", localTaskId).bind(u"OWNERID", me());
    // Only rows owned by the session's user are found; any other LOCALTASKID throws.
    if (!row->next())
        throw EBusinessRuleException(QStringLiteral("Task %1 does not exist.").arg(localTaskId));
    TaskFacts task;
    task.taskId = int(row->integer(0));
    task.initiatorId = int(row->integer(1));
    task.performerId = int(row->integer(2));
    task.status = int(row->integer(3));
    // Any nonzero READED counts as read.
    task.read = row->integer(4) != 0;
    task.actionBelongsTo = int(row->integer(5));
    return task;
}

void TaskRules::refuse(const TaskFacts& task, const char* move)
{
    throw EBusinessRuleException(QStringLiteral("The move \"%1\" is not allowed for a task in status %2.")
                                     .arg(QLatin1String(move))
                                     .arg(task.status));
}

bool TaskRules::MarkRead(int localTaskId)
{
    const TaskFacts task = Load(localTaskId);
    // Already read: nothing is written, and false tells the caller that nothing changed.
    if (task.read)
        return false;
    // The performer's side is looked at first, so a task to oneself follows it.
    const std::optional<TaskFlow::Side> side = TaskFlow::SideOf(me(), task.initiatorId, task.performerId);
    const std::optional<int> opened =
        side ? TaskFlow::Target(task.status, *side, TaskFlow::Action::Open) : std::nullopt;
    // When the table has an Open move for this side, the status changes together with the read
    // flag; this update is matched by LOCALTASKID alone.
    if (opened) {
        const int status = *opened;
        PooledQuery update = m_queries.AcquireQuery(
            QStringLiteral("UPDATE TASKS SET TASKSTATUS = %1, READED = 1, CHANGED = 1, MODIFIEDBY = :ME "
                           "WHERE LOCALTASKID = :LOCALTASKID")
                .arg(status));
        update->bind(u"ME", me()).bind(u"LOCALTASKID", localTaskId).execute();
        return true;
    }
    // A user on neither side gets no write.
    if (me() != task.performerId && me() != task.initiatorId)
        return false;
    // With a side but no Open move, only the flags change and the status stays.
    PooledQuery update = m_queries.AcquireQuery(QStringLiteral(
        "UPDATE TASKS SET READED = 1, CHANGED = 1 WHERE LOCALTASKID = :LOCALTASKID AND OWNERID = :OWNERID"));
    update->bind(u"LOCALTASKID", localTaskId).bind(u"OWNERID", me()).execute();
    return true;
}

// Status and turn are formatted into the text as integers, and extraSet is appended to the SET
// list, so it must start with a comma; the extra parameters are bound only when extraSet names
// them, and are ignored otherwise.
void TaskRules::move(int localTaskId, int status, int turn, const QString& extraSet, double dueDate,
                     int hours, int minutes, const QString& resultValue)
{
    PooledQuery update = m_queries.AcquireQuery(
        QStringLiteral(
            "UPDATE TASKS SET TASKSTATUS = %1, ACTIONBELONGSTO = %2, CHANGED = 1, MODIFIEDBY = :ME%3 "
            "WHERE LOCALTASKID = :LOCALTASKID")
            .arg(status)
            .arg(turn)
            .arg(extraSet));
    update->bind(u"ME", me()).bind(u"LOCALTASKID", localTaskId);
    if (extraSet.contains(QLatin1String(":DUEDATE")))
        update->bind(u"DUEDATE", dueDate).bind(u"HOURSTOSPEND", hours).bind(u"MINUTESTOSPEND", minutes);
    if (extraSet.contains(QLatin1String(":RESULTVALUE")))
        update->bind(u"RESULTVALUE", resultValue);
    update->execute();
    // Every move leaves the session pending so the change goes out.
    m_session.setPendingSend(true);
}

namespace {
const QString ScheduleSet =
    QStringLiteral(", DUEDATE = :DUEDATE, HOURSTOSPEND = :HOURSTOSPEND, MINUTESTOSPEND = :MINUTESTOSPEND");
// RescheduleSet also empties DTSTAMP; ScheduleSet, used when a proposal is accepted, leaves it as
// it is.
const QString RescheduleSet = ScheduleSet + QStringLiteral(", DTSTAMP = ''");
} // namespace

void TaskRules::RequestMoreTime(int localTaskId, double dueDate, int hours, int minutes)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanRequestMoreTime(task, me()))
        refuse(task, "More Time!");
    // The proposal row and the status change are committed together.
    SqlTransaction transaction(*m_queries.connection());
    {
        PooledQuery insert = m_queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKPROPOSALS (OWNERID, TASKID, USERID, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND) "
            "VALUES (:OWNERID, :TASKID, :USERID, :DUEDATE, :HOURSTOSPEND, :MINUTESTOSPEND)"));
        // The proposal is filed under the server TASKID, which is how AcceptProposal finds it
        // again.
        insert->bind(u"OWNERID", me()).bind(u"TASKID", task.taskId).bind(u"USERID", me());
        insert->bind(u"DUEDATE", dueDate)
            .bind(u"HOURSTOSPEND", hours)
            .bind(u"MINUTESTOSPEND", minutes)
            .execute();
    }
    // The turn passes to the initiator, who answers the proposal.
    move(localTaskId, target(task, TaskFlow::Action::RequestMoreTime), task.initiatorId);
    transaction.commit();
}

void TaskRules::Complete(int localTaskId, const std::optional<QString>& resultValue)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanComplete(task, me()))
        refuse(task, "Complete!");
    const int status = target(task, TaskFlow::Action::Complete);
    // With a result value, RESULTVALUE is set too; without one, that column is left unchanged.
    if (resultValue)
        move(localTaskId, status, task.initiatorId, QStringLiteral(", RESULTVALUE = :RESULTVALUE"), 0, 0, 0,
             *resultValue);
    else
        move(localTaskId, status, task.initiatorId);
}

void TaskRules::AcceptProposal(int localTaskId)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanAcceptProposal(task, me()))
        refuse(task, "Ok");
    // Only the newest proposal by LOCALPROPOSALID is accepted.
    PooledQuery latest =
        m_queries.AcquireQuery(QStringLiteral("SELECT DUEDATE, HOURSTOSPEND, MINUTESTOSPEND FROM "
                                              "TASKPROPOSALS WHERE OWNERID = :OWNERID AND TASKID = :TASKID "
                                              "ORDER BY LOCALPROPOSALID DESC LIMIT 1"));
    latest->bind(u"OWNERID", me()).bind(u"TASKID", task.taskId);
    if (!latest->next())
        throw EBusinessRuleException(QStringLiteral("The task has no time proposal to accept."));
    const double due = latest->number(0);
    const int hours = int(latest->integer(1));
    const int minutes = int(latest->integer(2));
    // The read query is released before move runs its update.
    latest.release();
    // The proposal's due date and estimate become the task's, and the turn goes back to the
    // performer.
    move(localTaskId, target(task, TaskFlow::Action::AcceptProposal), task.performerId, ScheduleSet, due,
         hours, minutes);
}

void TaskRules::Redefine(int localTaskId, double dueDate, int hours, int minutes)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanRedefine(task, me()))
        refuse(task, "Reject");
    // Redefine and GrantTime both set the new schedule and hand the turn to the performer.
    move(localTaskId, target(task, TaskFlow::Action::Redefine), task.performerId, RescheduleSet, dueDate,
         hours, minutes);
}

void TaskRules::GrantTime(int localTaskId, double dueDate, int hours, int minutes)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanGrantTime(task, me()))
        refuse(task, "Grant Time");
    move(localTaskId, target(task, TaskFlow::Action::GrantTime), task.performerId, RescheduleSet, dueDate,
         hours, minutes);
}

void TaskRules::Close(int localTaskId)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanClose(task, me()))
        refuse(task, "Close");
    move(localTaskId, target(task, TaskFlow::Action::Close), task.initiatorId);
}

void TaskRules::RejectCompletion(int localTaskId)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanRejectCompletion(task, me()))
        refuse(task, "Reject");
    move(localTaskId, target(task, TaskFlow::Action::RejectCompletion), task.performerId);
}

void TaskRules::Kill(int localTaskId)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanKill(task, me()))
        refuse(task, "Kill Task");
    // A task never deposited (TASKID 0) becomes Removed with CHANGED 0, so it is not flagged for
    // sending and the session is not marked pending.
    if (task.taskId == 0) {
        PooledQuery update =
            m_queries.AcquireQuery(QStringLiteral("UPDATE TASKS SET TASKSTATUS = %1, CHANGED = 0, MODIFIEDBY "
                                                  "= :ME WHERE LOCALTASKID = :LOCALTASKID")
                                       .arg(Removed));
        update->bind(u"ME", me()).bind(u"LOCALTASKID", localTaskId).execute();
        qCDebug(lcTasks) << "undeposited task" << localTaskId << "removed";
        return;
    }
    // A deposited task moves by the table, and the turn stays with whoever held it.
    move(localTaskId, target(task, TaskFlow::Action::Kill), task.actionBelongsTo);
}

void TaskRules::Purge()
{
    // Purge makes no TaskFlow check; it goes straight to RemoveClosedTasks for the session's user.
    RemoveClosedTasks(m_queries, me());
}
