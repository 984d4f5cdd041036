#include "tasks/TaskRules.h"

#include "session/Session.h"
#include "store/LocalDataCleanup.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskStatus.h"
#include "tasks/TasksLog.h"
#include "util/Errors.h"

using namespace TaskStatus;

TaskRules::TaskRules(TADOQueryPool& queries, Session& session) : m_queries(queries), m_session(session) {}

bool TaskRules::CanRequestMoreTime(const TaskFacts& task, int me)
{
    return me == task.performerId && !task.toOneself() &&
           (task.status == NotRead || task.status == WorkingOnIt || task.status == Rejected);
}

bool TaskRules::CanComplete(const TaskFacts& task, int me)
{
    return me == task.performerId && (task.status == WorkingOnIt || task.status == Rejected);
}

bool TaskRules::CanAcceptProposal(const TaskFacts& task, int me)
{
    return me == task.initiatorId && task.status == NeedMoreTime;
}

bool TaskRules::CanRedefine(const TaskFacts& task, int me)
{
    return CanAcceptProposal(task, me);
}

bool TaskRules::CanGrantTime(const TaskFacts& task, int me)
{
    return me == task.initiatorId && task.toOneself() && task.status == WorkingOnIt;
}

bool TaskRules::CanClose(const TaskFacts& task, int me)
{
    return me == task.initiatorId && task.status == TaskStatus::Complete;
}

bool TaskRules::CanRejectCompletion(const TaskFacts& task, int me)
{
    return me == task.initiatorId && !task.toOneself() && task.status == TaskStatus::Complete;
}

bool TaskRules::CanKill(const TaskFacts& task, int me)
{
    return me == task.initiatorId;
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
    if (!row->next())
        throw EBusinessRuleException(QStringLiteral("Task %1 does not exist.").arg(localTaskId));
    TaskFacts task;
    task.taskId = int(row->integer(0));
    task.initiatorId = int(row->integer(1));
    task.performerId = int(row->integer(2));
    task.status = int(row->integer(3));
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
    if (task.read)
        return false;
    if (me() == task.performerId && (task.status == NotRead || task.status == Killed)) {
        const int status = task.status == NotRead ? WorkingOnIt : Closed;
        PooledQuery update = m_queries.AcquireQuery(
            QStringLiteral("UPDATE TASKS SET TASKSTATUS = %1, READED = 1, CHANGED = 1, MODIFIEDBY = :ME "
                           "WHERE LOCALTASKID = :LOCALTASKID")
                .arg(status));
        update->bind(u"ME", me()).bind(u"LOCALTASKID", localTaskId).execute();
        return true;
    }
    if (me() != task.performerId && me() != task.initiatorId)
        return false;
    PooledQuery update = m_queries.AcquireQuery(QStringLiteral(
        "UPDATE TASKS SET READED = 1, CHANGED = 1 WHERE LOCALTASKID = :LOCALTASKID AND OWNERID = :OWNERID"));
    update->bind(u"LOCALTASKID", localTaskId).bind(u"OWNERID", me()).execute();
    return true;
}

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
    m_session.setPendingSend(true);
}

namespace {
const QString ScheduleSet =
    QStringLiteral(", DUEDATE = :DUEDATE, HOURSTOSPEND = :HOURSTOSPEND, MINUTESTOSPEND = :MINUTESTOSPEND");
const QString RescheduleSet = ScheduleSet + QStringLiteral(", DTSTAMP = ''");
} // namespace

void TaskRules::RequestMoreTime(int localTaskId, double dueDate, int hours, int minutes)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanRequestMoreTime(task, me()))
        refuse(task, "More Time!");
    SqlTransaction transaction(*m_queries.connection());
    {
        PooledQuery insert = m_queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKPROPOSALS (OWNERID, TASKID, USERID, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND) "
            "VALUES (:OWNERID, :TASKID, :USERID, :DUEDATE, :HOURSTOSPEND, :MINUTESTOSPEND)"));
        insert->bind(u"OWNERID", me()).bind(u"TASKID", task.taskId).bind(u"USERID", me());
        insert->bind(u"DUEDATE", dueDate)
            .bind(u"HOURSTOSPEND", hours)
            .bind(u"MINUTESTOSPEND", minutes)
            .execute();
    }
    move(localTaskId, NeedMoreTime, task.initiatorId);
    transaction.commit();
}

void TaskRules::Complete(int localTaskId, const std::optional<QString>& resultValue)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanComplete(task, me()))
        refuse(task, "Complete!");
    // Nobody else has to accept a task to oneself, so completing it closes it.
    const int status = task.toOneself() ? Closed : TaskStatus::Complete;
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
    latest.release();
    move(localTaskId, WorkingOnIt, task.performerId, ScheduleSet, due, hours, minutes);
}

void TaskRules::Redefine(int localTaskId, double dueDate, int hours, int minutes)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanRedefine(task, me()))
        refuse(task, "Reject");
    move(localTaskId, Rejected, task.performerId, RescheduleSet, dueDate, hours, minutes);
}

void TaskRules::GrantTime(int localTaskId, double dueDate, int hours, int minutes)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanGrantTime(task, me()))
        refuse(task, "Grant Time");
    move(localTaskId, WorkingOnIt, task.performerId, RescheduleSet, dueDate, hours, minutes);
}

void TaskRules::Close(int localTaskId)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanClose(task, me()))
        refuse(task, "Close");
    move(localTaskId, Closed, task.initiatorId);
}

void TaskRules::RejectCompletion(int localTaskId)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanRejectCompletion(task, me()))
        refuse(task, "Reject");
    move(localTaskId, Rejected, task.performerId);
}

void TaskRules::Kill(int localTaskId)
{
    const TaskFacts task = Load(localTaskId);
    if (!CanKill(task, me()))
        refuse(task, "Kill Task");
    if (task.taskId == 0) {
        PooledQuery update =
            m_queries.AcquireQuery(QStringLiteral("UPDATE TASKS SET TASKSTATUS = %1, CHANGED = 0, MODIFIEDBY "
                                                  "= :ME WHERE LOCALTASKID = :LOCALTASKID")
                                       .arg(Removed));
        update->bind(u"ME", me()).bind(u"LOCALTASKID", localTaskId).execute();
        qCDebug(lcTasks) << "undeposited task" << localTaskId << "removed";
        return;
    }
    move(localTaskId, task.toOneself() ? Removed : Killed, task.actionBelongsTo);
}

void TaskRules::Purge()
{
    RemoveClosedTasks(m_queries, me());
}
