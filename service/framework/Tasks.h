#pragma once

#include "framework/Storage.h"

#include <QDateTime>
#include <QString>

// The service's task tables (TASKS, TASKNOTES, TASKPROPOSALS) and the rules every operation that
// touches a task shares: who may see it, and what a change does to stamps and read flags.
//
// Read flags are per side (INITIATORREAD, PERFORMERREAD). A task closed or killed on the service
// has status 80; each side then confirms with 90 (INITIATORDONE, PERFORMERDONE), and a side that
// has confirmed downloads the task with status 90.
namespace Tasks {

enum Status : int {
    NotRead = 10,
    WorkingOnIt = 30,
    NeedMoreTime = 40,
    Complete = 50,
    Rejected = 60,
    Killed = 75,
    Closed = 80,
    Removed = 81,
    Confirmed = 90,
};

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

// The task when the user is its initiator or performer; EOperationError 403 otherwise (also when
// there is no such task, so ids of others' tasks reveal nothing).
TaskParties requireParty(SqlConnection& db, qint64 taskId, qint64 userId);

// Records a change of the task by one side: a new task stamp, LASTCHANGETS of both sides, and,
// when otherSideUnread, the other side's read flag cleared. Returns the new stamp.
QString recordChange(SqlConnection& db, const TaskParties& task, qint64 actorId, const QDateTime& now,
                     bool otherSideUnread = true);

} // namespace Tasks
