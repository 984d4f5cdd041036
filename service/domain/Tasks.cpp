/*
 * Creates the task tables and gives operations two shared steps. requireParty loads a task's
 * parties, status and stamp, and refuses anyone who is neither initiator nor performer.
 * recordChange, called after a change, writes one fresh stamp to the task and to the users who
 * must download it. TASKNOTES and TASKPROPOSALS refer to TASKS by TASKID and are indexed on it.
 */
#include "domain/Tasks.h"

#include "requests/OperationError.h"
#include "requests/Stamps.h"
#include "storage/Schema.h"

namespace {

const SchemaPart taskSchema(10, "tasks", R"(
CREATE TABLE IF NOT EXISTS TASKS (
    TASKID INTEGER PRIMARY KEY AUTOINCREMENT,
    DTSTAMP TEXT NOT NULL,
    INITIATORID INTEGER NOT NULL REFERENCES USERS (USERID),
    PERFORMERID INTEGER NOT NULL REFERENCES USERS (USERID),
    ACTIONBELONGSTO INTEGER NOT NULL,
    TASKSTATUS INTEGER NOT NULL,
    TITLE TEXT NOT NULL DEFAULT '',
    BODY TEXT NOT NULL DEFAULT '',
    DUEDATE TEXT,
    HOURSTOSPEND INTEGER NOT NULL DEFAULT 0,
    MINUTESTOSPEND INTEGER NOT NULL DEFAULT 0,
    RESULTCONTROL INTEGER NOT NULL DEFAULT 0,
    RESULTACTION INTEGER NOT NULL DEFAULT 0,
    RESULTNOTIFY INTEGER NOT NULL DEFAULT 0,
    NOTIFYEMAIL TEXT NOT NULL DEFAULT '',
    RESULTVALUE TEXT NOT NULL DEFAULT '',
    CREATIONDT TEXT,
    MODIFIEDBY INTEGER NOT NULL,
    SENDCOPYBYMAIL TEXT NOT NULL DEFAULT '',
    LANGID INTEGER NOT NULL DEFAULT 0,
    INITIATORREAD INTEGER NOT NULL DEFAULT 1,
    PERFORMERREAD INTEGER NOT NULL DEFAULT 0,
    INITIATORDONE INTEGER NOT NULL DEFAULT 0,
    PERFORMERDONE INTEGER NOT NULL DEFAULT 0,
    KILLED INTEGER NOT NULL DEFAULT 0,
    RECID INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS TASKS_BY_INITIATOR ON TASKS (INITIATORID, DTSTAMP);
CREATE INDEX IF NOT EXISTS TASKS_BY_PERFORMER ON TASKS (PERFORMERID, DTSTAMP);
CREATE TABLE IF NOT EXISTS TASKNOTES (
    NOTEID INTEGER PRIMARY KEY AUTOINCREMENT,
    TASKID INTEGER NOT NULL REFERENCES TASKS (TASKID),
    USERID INTEGER NOT NULL REFERENCES USERS (USERID),
    DTSTAMP TEXT NOT NULL,
    NOTEDATE TEXT NOT NULL,
    TASKNOTE TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS TASKNOTES_BY_TASK ON TASKNOTES (TASKID);
CREATE TABLE IF NOT EXISTS TASKPROPOSALS (
    PROPOSALID INTEGER PRIMARY KEY AUTOINCREMENT,
    TASKID INTEGER NOT NULL REFERENCES TASKS (TASKID),
    USERID INTEGER NOT NULL REFERENCES USERS (USERID),
    DTSTAMP TEXT NOT NULL,
    DUEDATE TEXT NOT NULL,
    HOURSTOSPEND INTEGER NOT NULL,
    MINUTESTOSPEND INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS TASKPROPOSALS_BY_TASK ON TASKPROPOSALS (TASKID);
)");

} // namespace

namespace Tasks {

TaskParties requireParty(SqlConnection& db, qint64 taskId, qint64 userId)
{
    // The party test is part of the WHERE clause, so a missing task and someone else's task both
    // return no row.
    auto row =
        db.query(QStringLiteral("SELECT TASKID, INITIATORID, PERFORMERID, TASKSTATUS, DTSTAMP FROM TASKS "
                                "WHERE TASKID = ? AND (INITIATORID = ? OR PERFORMERID = ?)"),
                 {taskId, userId, userId});
    if (!row->next())
        throw EOperationError::forbidden(QStringLiteral("Not your task"));
    return {row->integer(QStringLiteral("TASKID")), row->integer(QStringLiteral("INITIATORID")),
            row->integer(QStringLiteral("PERFORMERID")), int(row->integer(QStringLiteral("TASKSTATUS"))),
            row->text(QStringLiteral("DTSTAMP"))};
}

QString recordChange(SqlConnection& db, const TaskParties& task, qint64 actorId, const QDateTime& now,
                     bool otherSideUnread)
{
    // The stamp from Stamps::next goes on the task row and on every user touched below, so both
    // sides see the same value.
    const QString stamp = Stamps::next(db, now);
    db.execute(QStringLiteral("UPDATE TASKS SET DTSTAMP = ? WHERE TASKID = ?"), {stamp, task.taskId});
    // The actor's own flag stays as it is; only the other side's flag is set to 0. On a task to
    // oneself the one user is both sides, so no flag changes.
    if (otherSideUnread && !task.toOneself()) {
        const QString column =
            task.isInitiator(actorId) ? QStringLiteral("PERFORMERREAD") : QStringLiteral("INITIATORREAD");
        db.execute(QStringLiteral("UPDATE TASKS SET %1 = 0 WHERE TASKID = ?").arg(column), {task.taskId});
    }
    Stamps::touchUser(db, task.initiatorId, stamp);
    // On a task to oneself the initiator and the performer are the same user, so that user is
    // touched only once.
    if (!task.toOneself())
        Stamps::touchUser(db, task.performerId, stamp);
    return stamp;
}

} // namespace Tasks
