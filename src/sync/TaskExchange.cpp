/*
 * Moves tasks, notes and proposals between the local database and the service. Downloads read the
 * service's new or changed rows and insert or update the owner's local copies, and a local change
 * not yet sent wins over the service's version. Sends select the rows the service has not accepted
 * yet (service id 0) or that are marked CHANGED, skipping refused ones, post each row, and write
 * back the service's id and stamp. Every send reads its rows into a list before posting, because
 * posts wait with the event loop running and windows may edit the tables meanwhile.
 */
#include "sync/TaskExchange.h"

#include "net/MultipartForm.h"
#include "net/ServiceRequests.h"
#include "protocol/AnswerColumns.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "protocol/PacketColumns.h"
#include "session/ExchangeContext.h"
#include "session/Session.h"
#include "settings/uRegistryInfo.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "sync/AttachmentExchange.h"
#include "sync/ChildRowDownload.h"
#include "sync/SyncLog.h"
#include "tasks/TaskStatus.h"
#include "util/DayCount.h"

#include <QHash>
#include <QSet>

namespace {

// Every date field goes to the service as text made from the stored day count.
QString dateText(double dayCount)
{
    return Operations::serverDateText(DayCount::toDateTime(dayCount));
}

// What the download needs of a local task: its stamp, to tell whether the service's row changed,
// and whether a local change is still waiting to be sent.
struct LocalTask
{
    QString stamp;
    bool changed = false;
};

} // namespace

TaskExchange::TaskExchange(ExchangeContext& context, AttachmentExchange& attachments)
    : m_ctx(context), m_attachments(attachments)
{
}

void TaskExchange::DownloadTasks()
{
    DataPacket rows;
    m_ctx.BeginDownload();
    // A failed or empty answer leaves the tasks as they were.
    if (!m_ctx.PostRows("getnewtasks", rows) || rows.isEmpty())
        return;
    const int me = m_ctx.me();

    // The owner's deposited tasks, read once instead of one lookup per answer row.
    QHash<qint64, LocalTask> local;
    {
        // Keyed by service id; rows with TASKID 0 were never deposited and cannot match any answer
        // row.
        PooledQuery select = m_ctx.queries.AcquireQuery(QStringLiteral(
            "SELECT TASKID, DTSTAMP, CHANGED FROM TASKS WHERE OWNERID = :OWNERID AND TASKID <> 0"));
        select->bind(u"OWNERID", me);
        while (select->next())
            local.insert(select->integer(0), LocalTask{select->text(1), select->integer(2) > 0});
    }

    using namespace AnswerColumns::NewTasks;
    const PacketColumns<Count> col(rows, columns);

    // The wait popup's text is set before the transaction: setting it lets window events run, and a
    // move made by a window then must not meet a half-written download. The update below skips a row
    // changed here since it was read, so such a move is not overwritten either.
    bool anyNew = false;
    // Stops at the first row not known locally; the result only chooses the progress text.
    for (int r = 0; r < rows.rowCount() && !anyNew; ++r)
        anyNew = !local.contains(col.integer(r, TaskId));
    m_ctx.ShowProgress(anyNew ? "stMSG_DOWNLOADINGTASKS" : "stMSG_DOWNLOADINGCHANGES");

    // All inserts and updates of this download commit together.
    SqlTransaction transaction(*m_ctx.queries.connection());
    PooledQuery insert = m_ctx.queries.AcquireQuery(QStringLiteral(
        "INSERT INTO TASKS (TASKID, DTSTAMP, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, TITLE, "
        "DUEDATE, "
        "HOURSTOSPEND, MINUTESTOSPEND, BODY, RESULTCONTROL, RESULTACTION, RESULTNOTIFY, RESULTVALUE, "
        "CREATIONDT, "
        "MODIFIEDBY, OWNERID, CHANGED, READED) VALUES (:TASKID, :DTSTAMP, :INITIATORID, :PERFORMERID, "
        ":ACTIONBELONGSTO, :TASKSTATUS, :TITLE, :DUEDATE, :HOURSTOSPEND, :MINUTESTOSPEND, :BODY, "
        ":RESULTCONTROL, "
        ":RESULTACTION, :RESULTNOTIFY, :RESULTVALUE, :CREATIONDT, :MODIFIEDBY, :OWNERID, 0, :READED)"));
    PooledQuery update = m_ctx.queries.AcquireQuery(QStringLiteral(
        "UPDATE TASKS SET DTSTAMP = :DTSTAMP, ACTIONBELONGSTO = :ACTIONBELONGSTO, TASKSTATUS = :TASKSTATUS, "
        "DUEDATE = :DUEDATE, HOURSTOSPEND = :HOURSTOSPEND, MINUTESTOSPEND = :MINUTESTOSPEND, "
        "RESULTVALUE = :RESULTVALUE, MODIFIEDBY = :MODIFIEDBY, READED = :READED, CHANGED = :CHANGED "
        "WHERE TASKID = :TASKID AND OWNERID = :OWNERID AND IFNULL(CHANGED, 0) = 0"));

    for (int r = 0; r < rows.rowCount(); ++r) {
        const qint64 taskId = col.integer(r, TaskId);
        const QString stamp = col.text(r, Stamp);
        const int status = int(col.integer(r, Status));
        const auto found = local.find(taskId);
        // A task not known locally is inserted with CHANGED 0.
        if (found == local.end()) {
            // READED takes the performer's flag when this user is the performer and the status is
            // not read, need more time or complete; otherwise it takes the initiator's flag.
            const bool performerSide = (status == TaskStatus::NotRead || status == TaskStatus::NeedMoreTime ||
                                        status == TaskStatus::Complete) &&
                                       col.integer(r, Performer) == me;
            insert->bind(u"TASKID", taskId).bind(u"DTSTAMP", stamp);
            insert->bind(u"INITIATORID", col.cell(r, Initiator)).bind(u"PERFORMERID", col.cell(r, Performer));
            insert->bind(u"ACTIONBELONGSTO", col.cell(r, Turn)).bind(u"TASKSTATUS", status);
            insert->bind(u"TITLE", col.text(r, Title)).bind(u"DUEDATE", col.cell(r, Due));
            insert->bind(u"HOURSTOSPEND", col.cell(r, Hours)).bind(u"MINUTESTOSPEND", col.cell(r, Minutes));
            insert->bind(u"BODY", col.text(r, Body)).bind(u"RESULTCONTROL", col.cell(r, ResultControl));
            insert->bind(u"RESULTACTION", col.cell(r, ResultAction))
                .bind(u"RESULTNOTIFY", col.cell(r, ResultNotify));
            insert->bind(u"RESULTVALUE", col.text(r, ResultValue)).bind(u"CREATIONDT", col.cell(r, Created));
            insert->bind(u"MODIFIEDBY", col.cell(r, ModifiedBy)).bind(u"OWNERID", me);
            insert->bind(u"READED", col.integer(r, performerSide ? PerformerRead : InitiatorRead));
            insert->execute();
            insert->reset();
            // Recorded, so a second row with the same id in the answer is handled as an update
            // instead of a second insert.
            local.insert(taskId, LocalTask{stamp, false});
            continue;
        }
        // A local change not sent yet wins; the service's version comes with a later download.
        if (found->stamp == stamp || found->changed)
            continue;
        // A task closed on the service becomes 90 here, and that confirmation travels back.
        const bool closed = status == TaskStatus::Closed;
        // Unlike the insert, the flag here depends only on whether this user initiated the task.
        const bool initiatorSide = col.integer(r, Initiator) == me;
        update->bind(u"DTSTAMP", stamp).bind(u"ACTIONBELONGSTO", col.cell(r, Turn));
        // Example: a service status of Closed is stored as Confirmed with CHANGED 1, which puts
        // the row in SendTaskChanges' next select. Any other status is stored as it came, with
        // CHANGED 0.
        update->bind(u"TASKSTATUS", closed ? TaskStatus::Confirmed : status)
            .bind(u"DUEDATE", col.cell(r, Due));
        update->bind(u"HOURSTOSPEND", col.cell(r, Hours)).bind(u"MINUTESTOSPEND", col.cell(r, Minutes));
        update->bind(u"RESULTVALUE", col.text(r, ResultValue)).bind(u"MODIFIEDBY", col.cell(r, ModifiedBy));
        update->bind(u"READED", col.integer(r, initiatorSide ? InitiatorRead : PerformerRead));
        update->bind(u"CHANGED", closed ? 1 : 0).bind(u"TASKID", taskId).bind(u"OWNERID", me);
        update->execute();
        update->reset();
        *found = LocalTask{stamp, closed};
    }
    insert.release();
    update.release();
    transaction.commit();
}

void TaskExchange::DownloadNotes()
{
    // Posts getnewtaskcomments; an empty result leaves TASKNOTES unchanged.
    ChildRowDownload download(m_ctx, "getnewtaskcomments", QStringLiteral("TASKNOTES"),
                              QStringLiteral("NOTEID"));
    if (download.isEmpty())
        return;
    const int me = m_ctx.me();
    using namespace AnswerColumns::NewNotes;
    const PacketColumns<Count> col(download.rows(), columns);
    PooledQuery insert = m_ctx.queries.AcquireQuery(
        QStringLiteral("INSERT INTO TASKNOTES (OWNERID, NOTEID, TASKID, USERID, DTSTAMP, NOTEDATE, TASKNOTE) "
                       "VALUES (:OWNERID, :NOTEID, :TASKID, :USERID, :DTSTAMP, :NOTEDATE, :TASKNOTE)"));
    // The first function gives a row's NOTEID; the second binds and runs the insert for that row.
    download.InsertNew(
        [&](int r) { return col.integer(r, NoteId); },
        [&](int r) {
            // The owner is always this user, never a column of the answer.
            insert->bind(u"OWNERID", me)
                .bind(u"NOTEID", col.integer(r, NoteId))
                .bind(u"TASKID", col.integer(r, TaskId));
            insert->bind(u"USERID", col.cell(r, UserId)).bind(u"DTSTAMP", col.text(r, Stamp));
            insert->bind(u"NOTEDATE", col.cell(r, NoteDate)).bind(u"TASKNOTE", col.text(r, Note));
            insert->execute();
            insert->reset();
        });
}

void TaskExchange::DownloadProposals()
{
    // Same pattern as the notes, on TASKPROPOSALS keyed by PROPOSALID.
    ChildRowDownload download(m_ctx, "getnewtaskproposals", QStringLiteral("TASKPROPOSALS"),
                              QStringLiteral("PROPOSALID"));
    if (download.isEmpty())
        return;
    const int me = m_ctx.me();
    using namespace AnswerColumns::NewProposals;
    const PacketColumns<Count> col(download.rows(), columns);
    PooledQuery insert = m_ctx.queries.AcquireQuery(QStringLiteral(
        "INSERT INTO TASKPROPOSALS (OWNERID, PROPOSALID, TASKID, USERID, DTSTAMP, DUEDATE, HOURSTOSPEND, "
        "MINUTESTOSPEND) VALUES (:OWNERID, :PROPOSALID, :TASKID, :USERID, :DTSTAMP, :DUEDATE, :HOURSTOSPEND, "
        ":MINUTESTOSPEND)"));
    download.InsertNew(
        [&](int r) { return col.integer(r, ProposalId); },
        [&](int r) {
            insert->bind(u"OWNERID", me)
                .bind(u"PROPOSALID", col.integer(r, ProposalId))
                .bind(u"TASKID", col.integer(r, TaskId));
            insert->bind(u"USERID", col.cell(r, UserId)).bind(u"DTSTAMP", col.text(r, Stamp));
            insert->bind(u"DUEDATE", col.cell(r, Due)).bind(u"HOURSTOSPEND", col.cell(r, Hours));
            insert->bind(u"MINUTESTOSPEND", col.integer(r, Minutes));
            insert->execute();
            insert->reset();
        });
}

void TaskExchange::SendKills()
{
    struct Kill
    {
        qint64 localId, taskId, status, modifiedBy;
    };
    QList<Kill> kills;
    {
        // A kill needs the service's id; a task never deposited is not killed there.
        PooledQuery select = m_ctx.queries.AcquireQuery(
            QStringLiteral(
                "SELECT LOCALTASKID, TASKID, TASKSTATUS, MODIFIEDBY FROM TASKS WHERE OWNERID = :OWNERID "
                "AND TASKSTATUS = 75 AND CHANGED = 1 AND TASKID <> 0 AND %1 ORDER BY LOCALTASKID")
                .arg(RefusedRows::notRefused(RowKind::Kill, QStringLiteral("LOCALTASKID"))));
        select->bind(u"OWNERID", m_ctx.me());
        while (select->next())
            kills.append({select->integer(0), select->integer(1), select->integer(2), select->integer(3)});
    }
    // Each kill is a request of its own. One whose post does not succeed keeps status 75 and
    // CHANGED 1, so the next cycle selects it again unless it has been listed as refused.
    for (const Kill& kill : kills) {
        m_ctx.BeginUserRequest();
        m_ctx.requests.FormFields().add(QStringLiteral("TASKID"), kill.taskId);
        m_ctx.requests.FormFields().add(QStringLiteral("TASKSTATUS"), kill.status);
        m_ctx.requests.FormFields().add(QStringLiteral("MODIFIEDBY"), kill.modifiedBy);
        DataPacket answer;
        if (!m_ctx.PostRow(RowKind::Kill, kill.localId, "killtask", answer))
            continue;
        // The answer also carries the user's attachment space, as the other task operations'
        // answers do.
        m_ctx.TakeAttachmentSpace(answer);
        // On success the task becomes 80 with the service's stamp and CHANGED 0, so it leaves both
        // the kill select and the count of active tasks.
        PooledQuery update =
            m_ctx.queries.AcquireQuery(QStringLiteral("UPDATE TASKS SET TASKSTATUS = 80, DTSTAMP = :DTSTAMP, "
                                                      "CHANGED = 0 WHERE LOCALTASKID = :LOCALTASKID"));
        update->bind(u"DTSTAMP", answer.text(0, u"DTSTAMP")).bind(u"LOCALTASKID", kill.localId).execute();
    }
}

void TaskExchange::SendNotes()
{
    struct Note
    {
        qint64 localId, taskId, userId;
        QString text;
    };
    QList<Note> notes;
    {
        // A note on a task the service does not know yet waits until the task has its id.
        PooledQuery select = m_ctx.queries.AcquireQuery(
            QStringLiteral(
                "SELECT LOCALNOTEID, TASKID, USERID, TASKNOTE FROM TASKNOTES WHERE OWNERID = :OWNERID "
                "AND NOTEID = 0 AND TASKID <> 0 AND %1 ORDER BY LOCALNOTEID")
                .arg(RefusedRows::notRefused(RowKind::Note, QStringLiteral("LOCALNOTEID"))));
        select->bind(u"OWNERID", m_ctx.me());
        while (select->next())
            notes.append({select->integer(0), select->integer(1), select->integer(2), select->text(3)});
    }
    // No progress text is shown when nothing waits.
    if (notes.isEmpty())
        return;
    m_ctx.ShowProgress("stMSG_UPLOADINGNOTES");
    for (const Note& note : notes) {
        MultipartForm form;
        form.addField(QStringLiteral("TASKID"), note.taskId);
        form.addField(QStringLiteral("USERID"), note.userId);
        form.addField(QStringLiteral("TASKNOTE"), note.text);
        form.addField(QStringLiteral("CLIENTREQUESTID"), m_ctx.ClientRequestId(note.localId));
        DataPacket answer;
        if (!m_ctx.PostRow(RowKind::Note, note.localId, "savenewnote", answer, &form))
            continue;
        m_ctx.DropDownloadedCopy("TASKNOTES", "NOTEID", answer.integer(0, u"NOTEID"), "LOCALNOTEID",
                                 note.localId);
        // A non-zero NOTEID keeps the note out of the next send's select; the service's stamp and
        // note date replace the local ones.
        PooledQuery update = m_ctx.queries.AcquireQuery(
            QStringLiteral("UPDATE TASKNOTES SET NOTEID = :NOTEID, DTSTAMP = :DTSTAMP, NOTEDATE = :NOTEDATE "
                           "WHERE LOCALNOTEID = :LOCALNOTEID"));
        update->bind(u"NOTEID", answer.integer(0, u"NOTEID")).bind(u"DTSTAMP", answer.text(0, u"DTSTAMP"));
        update->bind(u"NOTEDATE", answer.value(0, u"NOTEDATE")).bind(u"LOCALNOTEID", note.localId).execute();
    }
}

void TaskExchange::SendTaskChanges()
{
    struct Change
    {
        qint64 localId;
        QList<QPair<QString, QString>> fields;
        QVariantList sent; // the row's values as read, to tell whether it moved during the request
    };
    QList<Change> changes;
    const int me = m_ctx.me();
    {
        // Kills travel by their own operation; a task without a service id is deposited first.
        PooledQuery select = m_ctx.queries.AcquireQuery(
            QStringLiteral("SELECT LOCALTASKID, TASKID, ACTIONBELONGSTO, TASKSTATUS, DUEDATE, HOURSTOSPEND, "
                           "MINUTESTOSPEND, "
                           "RESULTVALUE, MODIFIEDBY, INITIATORID, READED FROM TASKS WHERE OWNERID = :OWNERID "
                           "AND CHANGED = 1 "
                           "AND TASKID <> 0 AND TASKSTATUS <> 75 AND %1 ORDER BY LOCALTASKID")
                .arg(RefusedRows::notRefused(RowKind::TaskChange, QStringLiteral("LOCALTASKID"))));
        select->bind(u"OWNERID", me);
        while (select->next()) {
            Change change{select->integer(0), {}, {}};
            // Columns 2 to 10, nine values in select order, become S0 to S8 in the update below:
            // ACTIONBELONGSTO, TASKSTATUS, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, RESULTVALUE,
            // MODIFIEDBY, INITIATORID, READED.
            for (int column = 2; column <= 10; ++column)
                change.sent.append(select->value(column));
            auto& f = change.fields;
            f.append({QStringLiteral("TASKID"), select->text(1)});
            f.append({QStringLiteral("ACTIONBELONGSTO"), select->text(2)});
            f.append({QStringLiteral("TASKSTATUS"), select->text(3)});
            f.append({QStringLiteral("DUEDATE"), dateText(select->number(4))});
            f.append({QStringLiteral("HOURSTOSPEND"), select->text(5)});
            f.append({QStringLiteral("MINUTESTOSPEND"), select->text(6)});
            f.append({QStringLiteral("RESULTVALUE"), select->text(7)});
            f.append({QStringLiteral("MODIFIEDBY"), select->text(8)});
            // The read flag goes under the initiator's name when this user initiated the task,
            // else under the performer's.
            f.append(
                {select->integer(9) == me ? QStringLiteral("INITIATORREAD") : QStringLiteral("PERFORMERREAD"),
                 QString::number(select->integer(10))});
            changes.append(change);
        }
    }
    for (const Change& change : changes) {
        // A result may be long: a multipart form carries any length, where url-encoded bodies are limited.
        MultipartForm form;
        form.addField(QStringLiteral("userid"), me);
        for (const auto& field : change.fields)
            form.addField(field.first, field.second);
        DataPacket answer;
        // A post that does not succeed leaves CHANGED 1, so the change is tried again next cycle
        // unless it is listed as refused.
        if (!m_ctx.PostRow(RowKind::TaskChange, change.localId, "updatetask", answer, &form))
            continue;
        m_ctx.TakeAttachmentSpace(answer);
        // The request waits with the event loop running, so a window may have moved the task
        // meanwhile; that newer change keeps CHANGED = 1 and goes out with the next cycle.
        PooledQuery update = m_ctx.queries.AcquireQuery(QStringLiteral(
            "UPDATE TASKS SET DTSTAMP = :DTSTAMP, CHANGED = CASE WHEN ACTIONBELONGSTO IS :S0 AND "
            "TASKSTATUS IS :S1 AND DUEDATE IS :S2 AND HOURSTOSPEND IS :S3 AND MINUTESTOSPEND IS :S4 AND "
            "RESULTVALUE IS :S5 AND MODIFIEDBY IS :S6 AND INITIATORID IS :S7 AND READED IS :S8 "
            "THEN 0 ELSE CHANGED END WHERE LOCALTASKID = :LOCALTASKID"));
        // DTSTAMP takes the answer's stamp in every case. IS instead of = lets a NULL that was
        // read match a NULL still stored. Example: DUEDATE read and still stored as the same value
        // clears CHANGED; if a window changed it meanwhile, CHANGED stays 1.
        update->bind(u"DTSTAMP", answer.text(0, u"DTSTAMP")).bind(u"LOCALTASKID", change.localId);
        for (int i = 0; i < change.sent.size(); ++i)
            update->bind(QStringLiteral("S%1").arg(i), change.sent.at(i));
        update->execute();
    }
}

void TaskExchange::SendNewTasks()
{
    QList<int> pending;
    {
        // A task finished or killed before it was ever deposited has nothing to tell the service.
        PooledQuery select = m_ctx.queries.AcquireQuery(
            QStringLiteral(
                "SELECT LOCALTASKID FROM TASKS WHERE OWNERID = :OWNERID AND TASKID = 0 AND TASKSTATUS < 75 "
                "AND %1 ORDER BY LOCALTASKID")
                .arg(RefusedRows::notRefused(RowKind::NewTask, QStringLiteral("LOCALTASKID"))));
        select->bind(u"OWNERID", m_ctx.me());
        while (select->next())
            pending.append(int(select->integer(0)));
    }
    for (int localId : pending) {
        const Deposit deposit = SendNewTask(localId);
        // A failed deposit sends no attachments; the row keeps TASKID 0 and is selected again next
        // cycle.
        if (deposit.taskId != 0)
            m_attachments.SendNewAttachments(localId, deposit.taskId, deposit.stamp);
    }
}

TaskExchange::Deposit TaskExchange::SendNewTask(int localTaskId)
{
    const int me = m_ctx.me();
    MultipartForm form;
    int statusSent = 0;
    {
        PooledQuery row = m_ctx.queries.AcquireQuery(QStringLiteral(
            "SELECT INITIATORID, PERFORMERID, ACTIONBELONGSTO, TITLE, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, "
            "BODY, "
            "RESULTCONTROL, RESULTACTION, RESULTNOTIFY, NOTIFYEMAIL, CREATIONDT, SENDCOPYBYMAIL, LANGID "
            "FROM TASKS WHERE LOCALTASKID = :LOCALTASKID AND OWNERID = :OWNERID"));
        row->bind(u"LOCALTASKID", localTaskId).bind(u"OWNERID", me);
        // A local id that is unknown or belongs to another owner returns an empty Deposit without
        // posting.
        if (!row->next())
            return {};
        // The status sent is chosen here, not read: WorkingOnIt when this user is also the
        // performer, else NotRead. The same value is stored locally after the deposit.
        statusSent = row->integer(1) == me ? TaskStatus::WorkingOnIt : TaskStatus::NotRead;
        form.addField(QStringLiteral("INITIATORID"), row->text(0));
        form.addField(QStringLiteral("PERFORMERID"), row->text(1));
        form.addField(QStringLiteral("ACTIONBELONGSTO"), row->text(2));
        form.addField(QStringLiteral("TASKSTATUS"), statusSent);
        form.addField(QStringLiteral("TITLE"), row->text(3));
        form.addField(QStringLiteral("DUEDATE"), dateText(row->number(4)));
        form.addField(QStringLiteral("HOURSTOSPEND"), row->text(5));
        form.addField(QStringLiteral("MINUTESTOSPEND"), row->text(6));
        form.addField(QStringLiteral("BODY"), row->text(7));
        form.addField(QStringLiteral("RESULTCONTROL"), row->text(8));
        form.addField(QStringLiteral("RESULTACTION"), row->text(9));
        form.addField(QStringLiteral("RESULTNOTIFY"), row->text(10));
        form.addField(QStringLiteral("NOTIFYEMAIL"), row->text(11));
        form.addField(QStringLiteral("CREATIONDT"), dateText(row->number(12)));
        // MODIFIEDBY is the initiator's id.
        form.addField(QStringLiteral("MODIFIEDBY"), row->text(0));
        form.addField(QStringLiteral("SENDCOPYBYMAIL"), row->text(13));
        form.addField(QStringLiteral("LANGID"), row->text(14));
        form.addField(QStringLiteral("CLIENTREQUESTID"), m_ctx.ClientRequestId(localTaskId));
    }
    DataPacket answer;
    // When the post does not succeed, the row keeps TASKID 0 and its status.
    if (!m_ctx.PostRow(RowKind::NewTask, localTaskId, "savenewtask", answer, &form))
        return {};
    const Deposit deposit{int(answer.integer(0, u"NEWID")), answer.text(0, u"DTSTAMP")};
    // The id, stamp and status, together with the merge of any downloaded copy, commit together.
    SqlTransaction transaction(*m_ctx.queries.connection());
    {
        PooledQuery update = m_ctx.queries.AcquireQuery(
            QStringLiteral(
                "UPDATE TASKS SET TASKID = :TASKID, DTSTAMP = :DTSTAMP, TASKSTATUS = %1, CHANGED = 0 "
                "WHERE LOCALTASKID = :LOCALTASKID")
                .arg(statusSent));
        update->bind(u"TASKID", deposit.taskId)
            .bind(u"DTSTAMP", deposit.stamp)
            .bind(u"LOCALTASKID", localTaskId);
        update->execute();
        // A download during the post may already have inserted this service id under another local
        // id; merging keeps exactly one row per service task.
        TakeOverDownloadedCopy(localTaskId, deposit.taskId);
    }
    transaction.commit();
    qCDebug(lcSync) << "deposited task" << localTaskId << "as" << deposit.taskId;
    return deposit;
}

void TaskExchange::TakeOverDownloadedCopy(int localTaskId, int taskId)
{
    const int me = m_ctx.me();
    int copy = 0;
    {
        PooledQuery select = m_ctx.queries.AcquireQuery(
            QStringLiteral("SELECT LOCALTASKID FROM TASKS WHERE OWNERID = :OWNERID AND TASKID = :TASKID AND "
                           "LOCALTASKID <> :LOCAL"));
        select->bind(u"OWNERID", me).bind(u"TASKID", taskId).bind(u"LOCAL", localTaskId);
        // No other row carries this service id, so there is nothing to merge.
        if (!select->next())
            return;
        copy = int(select->integer(0));
    }
    qCInfo(lcSync) << "task" << taskId << "was downloaded before its deposit was answered; keeping one row";
    // The copy holds the service's latest state of the task; the sent row keeps its local id, so the
    // windows and the attachments that point to it stay valid.
    PooledQuery take = m_ctx.queries.AcquireQuery(QStringLiteral(
        "UPDATE TASKS SET (DTSTAMP, ACTIONBELONGSTO, TASKSTATUS, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, "
        "RESULTVALUE, MODIFIEDBY, READED, CHANGED) = (SELECT DTSTAMP, ACTIONBELONGSTO, TASKSTATUS, DUEDATE, "
        "HOURSTOSPEND, MINUTESTOSPEND, RESULTVALUE, MODIFIEDBY, READED, CHANGED FROM TASKS WHERE LOCALTASKID "
        "= "
        ":COPY) WHERE LOCALTASKID = :LOCAL"));
    // CHANGED is copied too, so a confirmation flagged by the download still goes out.
    take->bind(u"COPY", copy).bind(u"LOCAL", localTaskId).execute();
    PooledQuery files = m_ctx.queries.AcquireQuery(QStringLiteral(
        "UPDATE TASKATTACHMENTS SET LOCALTASKID = :LOCAL WHERE OWNERID = :OWNERID AND LOCALTASKID = :COPY"));
    // Attachments that point to the copy move to the kept row before the copy is deleted; deleting
    // first would leave them pointing at a missing local id.
    files->bind(u"LOCAL", localTaskId).bind(u"OWNERID", me).bind(u"COPY", copy).execute();
    PooledQuery remove =
        m_ctx.queries.AcquireQuery(QStringLiteral("DELETE FROM TASKS WHERE LOCALTASKID = :COPY"));
    remove->bind(u"COPY", copy).execute();
}

void TaskExchange::SendProposals()
{
    struct Proposal
    {
        qint64 localId;
        QString taskId, due, hours, minutes;
    };
    QList<Proposal> proposals;
    {
        // Like a note, a proposal waits until its task has a service id.
        PooledQuery select = m_ctx.queries.AcquireQuery(
            QStringLiteral(
                "SELECT LOCALPROPOSALID, TASKID, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND FROM TASKPROPOSALS "
                "WHERE OWNERID = :OWNERID AND PROPOSALID = 0 AND TASKID <> 0 AND %1 "
                "ORDER BY LOCALPROPOSALID")
                .arg(RefusedRows::notRefused(RowKind::Proposal, QStringLiteral("LOCALPROPOSALID"))));
        select->bind(u"OWNERID", m_ctx.me());
        while (select->next())
            proposals.append({select->integer(0), select->text(1), dateText(select->number(2)),
                              select->text(3), select->text(4)});
    }
    // No progress text is shown when nothing waits.
    if (proposals.isEmpty())
        return;
    m_ctx.ShowProgress("stMSG_UPLOADINGTASKPROPOSALS");
    for (const Proposal& proposal : proposals) {
        m_ctx.BeginUserRequest();
        FormFieldList& fields = m_ctx.requests.FormFields();
        fields.add(QStringLiteral("TASKID"), proposal.taskId);
        fields.add(QStringLiteral("DUEDATE"), proposal.due);
        fields.add(QStringLiteral("HOURSTOSPEND"), proposal.hours);
        fields.add(QStringLiteral("MINUTESTOSPEND"), proposal.minutes);
        fields.add(QStringLiteral("CLIENTREQUESTID"), m_ctx.ClientRequestId(proposal.localId));
        DataPacket answer;
        // A post that does not succeed leaves PROPOSALID 0, so the proposal is tried again next
        // cycle unless it is listed as refused.
        if (!m_ctx.PostRow(RowKind::Proposal, proposal.localId, "savenewproposal", answer))
            continue;
        m_ctx.DropDownloadedCopy("TASKPROPOSALS", "PROPOSALID", answer.integer(0, u"PROPOSALID"),
                                 "LOCALPROPOSALID", proposal.localId);
        PooledQuery update =
            m_ctx.queries.AcquireQuery(QStringLiteral("UPDATE TASKPROPOSALS SET PROPOSALID = :PROPOSALID, "
                                                      "DTSTAMP = :DTSTAMP WHERE LOCALPROPOSALID = :ID"));
        // A non-zero PROPOSALID keeps the proposal out of the next send's select.
        update->bind(u"PROPOSALID", answer.integer(0, u"PROPOSALID"))
            .bind(u"DTSTAMP", answer.text(0, u"DTSTAMP"));
        update->bind(u"ID", proposal.localId).execute();
    }
}
