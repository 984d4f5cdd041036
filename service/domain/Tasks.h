#pragma once

#include "storage/Storage.h"
#include "taskflow/TaskStatusCodes.h"

#include <QDateTime>
#include <QString>

// The service's task tables (TASKS, TASKNOTES, TASKPROPOSALS) and the rules every operation that
// touches a task shares: who may see it, and what a change does to stamps and read flags.
//
// Read flags are per side (INITIATORREAD, PERFORMERREAD). A task closed or killed on the service
// has status 80; each side then confirms with 90 (INITIATORDONE, PERFORMERDONE), and a side that
// has confirmed downloads the task with status 90.
namespace Tasks {

// The status codes, shared with the client.
using namespace TaskStatus;

struct TaskParties
{
    qint64 taskId = 0;
    qint64 initiatorId = 0;
    qint64 performerId = 0;
    int status = 0;
    QString stamp;

    bool isInitiator(qint64 userId) const { return userId == initiatorId; }
    bool isPerformer(qint64 userId) const { return userId == performerId; }
    bool toOneself() const { return initiatorId == performerId; }
};

// SQL conditions on a TASKS row T for the user bound as ?1: he is a party, and the task is still
// live for him (not removed, not closed and confirmed by his side).
inline const QString PartySql = QStringLiteral("(T.INITIATORID = ?1 OR T.PERFORMERID = ?1)");
inline const QString LiveSql = QStringLiteral(
    "NOT (T.TASKSTATUS = 81 OR (T.TASKSTATUS = 80 AND ((T.INITIATORID = ?1 AND T.INITIATORDONE = 1) "
    "OR (T.PERFORMERID = ?1 AND T.PERFORMERDONE = 1))))");
// The status as the user bound as ?1 sees it: 90 once his side has confirmed a closed task.
inline const QString StatusSql =
    QStringLiteral("CASE WHEN T.TASKSTATUS = 80 AND ((T.INITIATORID = ?1 AND T.INITIATORDONE = 1) "
                   "OR (T.PERFORMERID = ?1 AND T.PERFORMERDONE = 1)) THEN 90 ELSE T.TASKSTATUS END");

// The task when the user is its initiator or performer; EOperationError 403 otherwise (also when
// there is no such task, so ids of others' tasks reveal nothing).
TaskParties requireParty(SqlConnection& db, qint64 taskId, qint64 userId);

// Records a change of the task by one side: a new task stamp, LASTCHANGETS of both sides, and,
// when otherSideUnread, the other side's read flag cleared. Returns the new stamp.
QString recordChange(SqlConnection& db, const TaskParties& task, qint64 actorId, const QDateTime& now,
                     bool otherSideUnread = true);

} // namespace Tasks
