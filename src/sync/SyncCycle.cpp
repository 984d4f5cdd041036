/*
 * Runs one synchronisation of the user's local mirror against the service and offers single-task
 * entry points that share the same Session running flag. Synchronize starts a single liveness
 * probe when off line. It returns without work when signed out or when a cycle already runs.
 * Otherwise runSteps sends local work, downloads changes when the build matches, and stores the
 * change stamp. Afterwards the service's count of active tasks is compared with the local one. A
 * mismatch deletes the mirror and downloads it again, at most once until a download completes.
 * DepositNewTask and PushTask check isSyncRunning first, so they do not start while a cycle runs.
 */
#include "sync/SyncCycle.h"

#include "diagnostics/StoredErrors.h"
#include "net/uServerAlive.h"
#include "protocol/DataPacket.h"
#include "session/Session.h"
#include "settings/uRegistryInfo.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "sync/SyncLog.h"
#include "tasks/TaskWindowData.h"
#include "update/MandatoryUpdate.h"
#include "util/Errors.h"

#include <QScopeGuard>

namespace {

// As text it sorts below any other stamp of fourteen digits, so after a reset the next
// getlastchange answer counts as newer and everything is downloaded.
const QString ZeroStamp = QStringLiteral("00000000000000");

} // namespace

// Members are built in their header order: m_ctx first, then m_attachments before m_tasks, which
// is given a reference to it. Every exchange is given the cycle's own m_ctx, not the caller's
// context.
SyncCycle::SyncCycle(const ExchangeContext& context, LocalDatabase& database,
                     std::function<void()> reloadCoworkers, QObject* parent)
    : QObject(parent), m_ctx(context), m_database(database), m_reloadCoworkers(std::move(reloadCoworkers)),
      m_attachments(m_ctx), m_tasks(m_ctx, m_attachments), m_recurrences(m_ctx), m_relations(m_ctx, [this] {
          // The reload callback may be empty; coworkersChanged is emitted whether or not a reload
          // ran.
          if (m_reloadCoworkers)
              m_reloadCoworkers();
          emit coworkersChanged();
      })
{
}

SyncCycle::~SyncCycle() = default;

void SyncCycle::Synchronize(bool recursive)
{
    Session& session = m_ctx.session;
    // Off line no cycle runs; the probe watches for the service, and serviceReachable tells the
    // caller when to call again.
    if (!session.isOnline()) {
        startProbe();
        return;
    }
    // A call made while another cycle waits in its event loop returns here, before the guard, so
    // it emits no cycleEnded.
    if (!session.IsSignedIn() || session.isSyncRunning())
        return;
    // After the count check below too, which waits for the service as well.
    const auto ended = qScopeGuard([this] { emit cycleEnded(); });
    {
        // Scoped to the steps, so the running flag is off again before the count check and the
        // recursive call below, which would otherwise stop at the isSyncRunning test.
        Session::RunningCycle running(session);
        runSteps();
    }
    // The recursive call made for a rebuild skips the check, so one Synchronize rebuilds at most
    // once.
    if (recursive || TaskCountsAgree())
        return;
    if (hasRefusedTaskMoves()) {
        // A move the service refused keeps this copy's status until its owner decides, so the
        // counts may differ for that reason alone; a rebuild would repeat at every cycle.
        qCInfo(lcSync) << "active task counts differ while task moves wait in the refused list; no rebuild";
        return;
    }
    if (m_rebuiltSinceDownload) {
        qCWarning(lcSync) << "active task counts still differ; no second rebuild before a download completes";
        return;
    }
    qCInfo(lcSync) << "active task counts differ: rebuilding the mirror of user" << session.UserId();
    // Set before the delete: if the rebuilding cycle throws before a download completes, the flag
    // stays set and the next mismatch does not rebuild again.
    m_rebuiltSinceDownload = true;
    // Example: the service counts 12 active tasks and the local count is 11. Deposited rows
    // without local changes are deleted, the stamp becomes zeros, and the recursive call downloads
    // every task again.
    DeleteLocalData();
    ResetLastSynchro();
    Synchronize(true);
}

void SyncCycle::runSteps()
{
    Session& session = m_ctx.session;
    TRegistryInfo& settings = m_ctx.settings;

    m_recurrences.SendNewRecurrences();
    m_recurrences.SendChangedRecurrences();
    m_tasks.SendKills();

    const QString lastSynchro = settings.GetLastSynchro();
    // The stamp read before the exchange is the one lastChange is compared with, and the one the
    // download steps see through the shared context.
    m_ctx.downloadSince = lastSynchro;
    QString lastChange;
    QString currentBuild;
    {
        DataPacket answer;
        m_ctx.BeginUserRequest();
        // When the answer is empty, lastChange stays empty, which is never greater than
        // lastSynchro, so nothing is downloaded this cycle.
        if (m_ctx.PostRows("getlastchange", answer) && !answer.isEmpty()) {
            session.setOpenedOffline(false);
            lastChange = answer.text(0, u"LASTCHANGETS");
            currentBuild = answer.text(0, u"CURRENTAPPCRC");
            m_ctx.TakeAttachmentSpace(answer);
        }
    }
    // A plain string comparison; it follows time only while both stamps are digit strings of the
    // same width.
    const bool newer = lastChange > lastSynchro;
    bool downloaded = false;
    // Rows are downloaded only when the service's build is this one or the user declined the
    // update. Otherwise the mandatory update handler, if set, takes over and nothing is
    // downloaded.
    if (currentBuild == session.AppCrc || session.UpdateDeclined) {
        if (newer) {
            downloaded = true;
            m_tasks.DownloadTasks();
            m_tasks.DownloadNotes();
            m_tasks.DownloadProposals();
            m_attachments.ReceiveAttachmentList();
            m_recurrences.ReceiveRecurrences();
            m_relations.DownloadRelationChanges();
            // A completed download allows a later rebuild again.
            m_rebuiltSinceDownload = false;
        }
    } else if (m_mandatoryUpdate) {
        m_mandatoryUpdate->MandatoryUpdate();
    } else {
        qCWarning(lcSync) << "build" << session.AppCrc << "is not the current" << currentBuild
                          << "and nothing takes over the update";
    }

    // The sends run whatever the branch above chose, so local work still leaves while an update is
    // pending.
    m_tasks.SendNotes();
    m_tasks.SendTaskChanges();
    m_attachments.SendPendingAttachments();
    m_tasks.SendNewTasks();
    m_tasks.SendProposals();
    StoredErrors::SendStoredErrors(m_ctx);

    // Reached only when no step threw; an exception leaves PendingSend and LASTSYNCHRO as they
    // were.
    session.setPendingSend(false);
    // A cycle that handed over to the update instead of downloading must not pass the changes by.
    if (newer && downloaded)
        settings.SetLastSynchro(lastChange);
}

int SyncCycle::localActiveTasks()
{
    // A deposit that the service refused keeps TASKID 0; it must not count as active here, or the
    // count check would rebuild the mirror on every cycle.
    PooledQuery count =
        m_ctx.queries.AcquireQuery(QStringLiteral("SELECT COUNT(*) AS ACTIVETASKS FROM TASKS WHERE OWNERID = "
                                                  ":OWNERID AND TASKSTATUS < 75 AND TASKID <> 0 "
                                                  "AND (INITIATORID = :OWNERID OR PERFORMERID = :OWNERID)"));
    // Only statuses below 75 count; 75 is the status SendKills looks for, so killed tasks are
    // excluded.
    count->bind(u"OWNERID", m_ctx.me());
    // No row yields 0.
    return count->next() ? int(count->integer(0)) : 0;
}

bool SyncCycle::hasRefusedTaskMoves()
{
    // Only refused task changes and kills count here; refused new tasks, notes and proposals do
    // not stop a rebuild.
    PooledQuery refused = m_ctx.queries.AcquireQuery(
        QStringLiteral(
            "SELECT COUNT(*) FROM REFUSEDROWS WHERE OWNERID = :OWNERID AND ROWKIND IN ('%1', '%2')")
            .arg(RefusedRows::kindName(RowKind::TaskChange), RefusedRows::kindName(RowKind::Kill)));
    refused->bind(u"OWNERID", m_ctx.me());
    return refused->next() && refused->integer(0) > 0;
}

bool SyncCycle::TaskCountsAgree()
{
    DataPacket answer;
    m_ctx.BeginUserRequest();
    // A failed post, an empty answer or a missing column all return true, so a silent service
    // never starts a rebuild.
    if (!m_ctx.PostRows("getactivetasks", answer) || answer.isEmpty() || !answer.hasField(u"ACTIVETASKS")) {
        qCWarning(lcSync) << "the service answered no count of active tasks";
        return true;
    }
    return int(answer.integer(0, u"ACTIVETASKS")) == localActiveTasks();
}

void SyncCycle::DeleteLocalData()
{
    TADOQueryPool& queries = m_ctx.queries;
    // All six deletes commit together at the end, so the mirror is never left half cleared.
    SqlTransaction transaction(m_database);
    // Each delete keeps rows whose service id is 0. Tasks and recurrences also keep rows marked as
    // locally changed, so unsent edits survive the rebuild. Attachments, notes and proposals with
    // a service id go regardless, and so does the user's whole co-worker list.
    for (const char* sql : {
             "DELETE FROM TASKRECURRENCES WHERE OWNERID = :OWNERID AND RECID <> 0 AND IFNULL(MODIFIED, 0) = "
             "0",
             "DELETE FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID AND ATTACHMENTID <> 0",
             "DELETE FROM TASKNOTES WHERE OWNERID = :OWNERID AND NOTEID <> 0",
             "DELETE FROM TASKPROPOSALS WHERE OWNERID = :OWNERID AND PROPOSALID <> 0",
             "DELETE FROM TASKS WHERE OWNERID = :OWNERID AND TASKID <> 0 AND IFNULL(CHANGED, 0) = 0",
             "DELETE FROM USERLIST WHERE OWNERUSERID = :OWNERID",
         }) {
        PooledQuery remove = queries.AcquireQuery(QString::fromLatin1(sql));
        remove->bind(u"OWNERID", m_ctx.me()).execute();
    }
    transaction.commit();
}

void SyncCycle::ResetLastSynchro()
{
    m_ctx.settings.SetLastSynchro(ZeroStamp);
}

bool SyncCycle::DepositNewTask(int localTaskId)
{
    Session& session = m_ctx.session;
    // Off line or during a cycle only PendingSend is set. The row keeps TASKID 0, so SendNewTasks
    // of a later cycle selects it.
    if (!session.isOnline() || session.isSyncRunning()) {
        session.setPendingSend(true);
        return false;
    }
    Session::RunningCycle running(session);
    const TaskExchange::Deposit deposit = m_tasks.SendNewTask(localTaskId);
    // A Deposit with taskId 0 means the row was not found or the post did not succeed; the row
    // stays waiting for the next cycle.
    if (deposit.taskId == 0) {
        session.setPendingSend(true);
        return false;
    }
    // Attachments go only once the task has its service id and the stamp the service returned.
    m_attachments.SendNewAttachments(localTaskId, deposit.taskId, deposit.stamp);
    return true;
}

void SyncCycle::PushTask(int localTaskId)
{
    Session& session = m_ctx.session;
    if (!session.isOnline() || session.isSyncRunning())
        return; // the next cycle sends the task and its files
    // Only EPlomoError is caught here; any other exception leaves PushTask.
    try {
        Session::RunningCycle running(session);
        // These send every changed task and pending note of the user, not only this task's.
        m_tasks.SendTaskChanges();
        m_tasks.SendNotes();
        // Reloaded after the sends, so the stamp passed on is the one the updatetask answer just
        // stored.
        const TaskWindowRecord sent = TaskWindowData::Load(m_ctx.queries, session.UserId(), localTaskId);
        m_attachments.SendNewAttachments(localTaskId, sent.facts.taskId, sent.stamp);
    } catch (const EPlomoError& error) {
        // The move is stored; what could not be sent now goes with the next cycle.
        qCWarning(lcSync) << "task" << localTaskId << "not pushed:" << error.what();
        session.setPendingSend(true);
    }
}

bool SyncCycle::DownloadAttachment(int attachmentId, const QString& target)
{
    return m_attachments.DownloadAttachment(attachmentId, target).done();
}

void SyncCycle::WhenCoworkersChange(QObject* context, std::function<void()> handler)
{
    connect(this, &SyncCycle::coworkersChanged, context, std::move(handler));
}

void SyncCycle::startProbe()
{
    // m_probe is a QPointer and turns null once the thread object is destroyed; until then a
    // second off-line Synchronize starts no new probe.
    if (m_probe)
        return;
    m_probe = new TIsAliveThread(QUrl(m_ctx.session.BaseUrl));
    // Queued, so the slot runs on this object's thread. It checks again because the user may have
    // signed out, or another path may have set the session on line, since the probe began.
    connect(
        m_probe, &TIsAliveThread::serviceReachable, this,
        [this] {
            Session& session = m_ctx.session;
            if (!session.IsSignedIn() || session.isOnline())
                return;
            session.setOnline(true);
            emit serviceReachable();
        },
        Qt::QueuedConnection);
    m_probe->start();
}
