/*
 * Reads one task for the task window from the local database and writes the notes and attachments
 * the user adds there. Load takes the owner's task row with the parties' names and initials, and,
 * only at status 40, the newest time proposal. Notes lists the history of a deposited task.
 * SaveNote and StoreAttachment each insert one row and raise the session's PendingSend, so the
 * next synchronisation cycle sends what they stored.
 */
#include "tasks/TaskWindowData.h"

#include "session/Clock.h"
#include "session/Session.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskCreation.h"
#include "tasks/TaskStatus.h"
#include "util/DayCount.h"
#include "util/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace TaskWindowData {

TaskWindowRecord Load(TADOQueryPool& queries, int me, int localTaskId)
{
    // The columns are read below by position, 0 to 19, in this select order; adding or moving a
    // column shifts every index after it. Each name and initials subselect takes one USERLIST row
    // through LIMIT 1.
    PooledQuery row = queries.AcquireQuery(QStringLiteral(
        "SELECT T.TASKID, T.INITIATORID, T.PERFORMERID, T.TASKSTATUS, T.READED, T.ACTIONBELONGSTO, "
        "T.TITLE, T.BODY, T.DUEDATE, T.CREATIONDT, T.HOURSTOSPEND, T.MINUTESTOSPEND, T.RESULTCONTROL, "
        "T.RESULTACTION, T.RESULTNOTIFY, T.RESULTVALUE, T.DTSTAMP, "
        "(SELECT FIRSTNAME || ' ' || LASTNAME FROM USERLIST WHERE USERID = T.INITIATORID LIMIT 1), "
        "(SELECT FIRSTNAME || ' ' || LASTNAME FROM USERLIST WHERE USERID = T.PERFORMERID LIMIT 1), "
        "(SELECT INITIALS FROM USERLIST WHERE USERID = T.INITIATORID LIMIT 1) "
        "FROM TASKS T WHERE T.LOCALTASKID = :LOCALTASKID AND T.OWNERID = :OWNERID"));
    row->bind(u"LOCALTASKID", localTaskId).bind(u"OWNERID", me);
    // The OWNERID condition restricts the match to the signed-in owner's copy, so another owner's
    // row with the same LOCALTASKID is never loaded.
    if (!row->next())
        throw EBusinessRuleException(QStringLiteral("Task %1 does not exist.").arg(localTaskId));
    TaskWindowRecord task;
    task.localTaskId = localTaskId;
    task.facts.taskId = int(row->integer(0));
    task.facts.initiatorId = int(row->integer(1));
    task.facts.performerId = int(row->integer(2));
    task.facts.status = int(row->integer(3));
    // Any nonzero READED counts as read.
    task.facts.read = row->integer(4) != 0;
    task.facts.actionBelongsTo = int(row->integer(5));
    task.title = row->text(6);
    task.body = row->text(7);
    task.dueDate = row->number(8);
    task.creationDate = row->number(9);
    task.hours = int(row->integer(10));
    task.minutes = int(row->integer(11));
    task.resultControl = int(row->integer(12));
    task.resultAction = int(row->integer(13));
    task.resultNotify = int(row->integer(14));
    task.resultValue = row->text(15);
    task.stamp = row->text(16);
    task.initiatorName = row->text(17);
    task.performerName = row->text(18);
    task.initiatorInitials = row->text(19);
    // The row query is released before the proposal query is acquired from the same pool.
    row.release();

    // Only status 40 reads a proposal; at every other status hasProposal stays false and the
    // proposal fields stay 0.
    if (task.facts.status == TaskStatus::NeedMoreTime) {
        // The service's id orders proposals once sent; a local one not sent yet is the newest.
        PooledQuery latest = queries.AcquireQuery(QStringLiteral(
            "SELECT DUEDATE, HOURSTOSPEND, MINUTESTOSPEND FROM TASKPROPOSALS WHERE OWNERID = :OWNERID "
            "AND TASKID = :TASKID ORDER BY LOCALPROPOSALID DESC LIMIT 1"));
        latest->bind(u"OWNERID", me).bind(u"TASKID", task.facts.taskId);
        // With no proposal row the record keeps hasProposal false, even at status 40.
        if (latest->next()) {
            task.hasProposal = true;
            task.proposalDue = latest->number(0);
            task.proposalHours = int(latest->integer(1));
            task.proposalMinutes = int(latest->integer(2));
        }
    }
    return task;
}

QList<TaskNoteLine> Notes(TADOQueryPool& queries, int me, int taskId)
{
    QList<TaskNoteLine> notes;
    // Notes are keyed by the service's task id, so a task not deposited yet (id 0 or below) gets
    // an empty list without a query.
    if (taskId <= 0)
        return notes;
    PooledQuery rows = queries.AcquireQuery(QStringLiteral(
        "SELECT (SELECT INITIALS FROM USERLIST WHERE USERID = TN.USERID LIMIT 1), TN.NOTEDATE, TN.TASKNOTE "
        "FROM TASKNOTES TN WHERE TN.OWNERID = :OWNERID AND TN.TASKID = :TASKID "
        "ORDER BY TN.NOTEDATE, TN.NOTEID"));
    rows->bind(u"OWNERID", me).bind(u"TASKID", taskId);
    while (rows->next())
        notes.append({rows->text(0), rows->number(1), rows->text(2)});
    return notes;
}

bool SaveNote(TADOQueryPool& queries, Session& session, const Clock& clock, int taskId, const QString& text)
{
    // Both refusals return before anything is written, so PendingSend is left as it was.
    if (text.isEmpty() || taskId <= 0)
        return false;
    const QDateTime localNow = clock.now();
    // The clock's wall-clock fields are rebuilt as UTC so the day count carries them unchanged,
    // then GmtDelta hours are taken off as a fraction of a day. With GmtDelta 2, a note typed at
    // 14:00 local time is dated 12:00, that is 2/24 ≈ 0.083 day earlier.
    const double now = DayCount::fromDateTime(QDateTime(localNow.date(), localNow.time(), Qt::UTC)) -
                       session.GmtDelta / 24.0;
    PooledQuery insert = queries.AcquireQuery(
        QStringLiteral("INSERT INTO TASKNOTES (OWNERID, TASKID, USERID, NOTEDATE, TASKNOTE) "
                       "VALUES (:OWNERID, :TASKID, :USERID, :NOTEDATE, :TASKNOTE)"));
    // The owner and the note's author are both the signed-in user.
    insert->bind(u"OWNERID", session.UserId())
        .bind(u"TASKID", taskId)
        .bind(u"USERID", session.UserId())
        .bind(u"NOTEDATE", now)
        .bind(u"TASKNOTE", RemoveMailHeaders(text))
        .execute();
    // Raised only after the insert ran, so the next cycle finds the note to send.
    session.setPendingSend(true);
    return true;
}

} // namespace TaskWindowData

namespace TaskWindowData {

int StoreAttachment(TADOQueryPool& queries, Session& session, int localTaskId, const QString& path)
{
    // The file's name, folder, size and modification time are all read from this one QFileInfo.
    const QFileInfo file(path);
    PooledQuery insert = queries.AcquireQuery(QStringLiteral(
        "INSERT INTO TASKATTACHMENTS (OWNERID, LOCALTASKID, USERID, ORIGINALFILENAME, LOCALFILENAME, "
        "LOCALPATH, "
        "FILESIZE, LASTMODIFIED) VALUES (:OWNERID, :LOCALTASKID, :USERID, :ORIGINALFILENAME, :LOCALFILENAME, "
        ":LOCALPATH, :FILESIZE, :LASTMODIFIED)"));
    // The modification time is stored as its wall-clock fields read as UTC, without the GmtDelta
    // shift that SaveNote applies.
    const QDateTime modified = file.lastModified();
    insert->bind(u"OWNERID", session.UserId())
        .bind(u"LOCALTASKID", localTaskId)
        .bind(u"USERID", session.UserId())
        .bind(u"ORIGINALFILENAME", file.fileName())
        .bind(u"LOCALFILENAME", file.fileName())
        .bind(u"LOCALPATH", QDir::fromNativeSeparators(file.absolutePath()) + QLatin1Char('/'))
        .bind(u"FILESIZE", qint64(file.size()))
        .bind(u"LASTMODIFIED", DayCount::fromDateTime(QDateTime(modified.date(), modified.time(), Qt::UTC)))
        .execute();
    session.setPendingSend(true);
    // The connection's last insert id, read right after this insert, is the new LOCALATTACHMENTID;
    // another insert on the connection in between would change it.
    return int(queries.connection()->lastInsertId());
}

} // namespace TaskWindowData
