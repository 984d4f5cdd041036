#pragma once

#include "coworkers/RelationExchange.h"
#include "recurrence/RecurrenceExchange.h"
#include "session/ExchangeContext.h"
#include "sync/AttachmentExchange.h"
#include "sync/TaskExchange.h"
#include "tasks/TaskSending.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class LocalDatabase;
class MandatoryUpdateHandler;
class TIsAliveThread;

// One synchronisation cycle of the data module: send recurrences and kills, ask the change stamp
// and the current build, download what changed (or hand over to the mandatory update), send notes,
// changes, new tasks, proposals and stored errors, store the stamp, and rebuild the mirror when
// the service counts another number of active tasks. Runs on the user-interface thread; requests
// wait in a local event loop, so SyncRunning refuses a cycle started meanwhile.
class SyncCycle : public QObject, public TaskSending
{
    Q_OBJECT

public:
    // The steps work through the context; reloadCoworkers rebuilds the session's co-worker list
    // after a download changed relations.
    SyncCycle(const ExchangeContext& context, LocalDatabase& database, std::function<void()> reloadCoworkers,
              QObject* parent = nullptr);
    ~SyncCycle() override;

    void setProgress(SyncProgress* progress) { m_ctx.progress = progress; }
    void setMandatoryUpdate(MandatoryUpdateHandler* handler) { m_mandatoryUpdate = handler; }
    // How the cycle follows an attachment's upload (the progress box in the program).
    void setTransferFollower(TransferFollower* follower) { m_attachments.setFollower(follower); }
    // Sees the path of every operation that the cycle's steps post, before it is sent.
    void setRequestObserver(std::function<void(const QString&)> observer)
    {
        m_ctx.onRequest = std::move(observer);
    }

    // Any error of a step ends the cycle there: SyncRunning is cleared, LASTSYNCHRO and the rows not
    // yet sent stay as they were, and the error reaches the caller. Callers pass recursive = false.
    void Synchronize(bool recursive = false);
    // False only when the service answered its count of the user's active tasks and that count is
    // not the local count of deposited ones; an answer without a count proves nothing.
    bool TaskCountsAgree();
    // Clears the signed-in user's mirror for a rebuild, keeping local work the service has not
    // accepted yet (rows without a service id, changed tasks and recurrences).
    void DeleteLocalData();
    void ResetLastSynchro();
    // The deposit-now path of a new task: sent at once (with its attachments) when on line and no
    // cycle runs, else left for the next cycle with PendingSend. True when it was sent.
    bool DepositNewTask(int localTaskId) override;
    void PushTask(int localTaskId) override;
    bool DownloadAttachment(int attachmentId, const QString& target) override;
    void WhenCoworkersChange(QObject* context, std::function<void()> handler) override;

    TaskExchange& tasks() { return m_tasks; }
    AttachmentExchange& attachments() { return m_attachments; }
    RecurrenceExchange& recurrences() { return m_recurrences; }
    RelationExchange& relations() { return m_relations; }
    ExchangeContext& context() { return m_ctx; }

    // True while a liveness probe started by an off-line Synchronize waits for the service.
    bool isProbing() const { return !m_probe.isNull(); }

signals:
    // The co-worker list was rebuilt (the windows' 11035).
    void coworkersChanged();
    // While off line, Synchronize only probes the service (one probe at a time). When the service
    // answers, the session is on line again and this is emitted, so the caller synchronises.
    void serviceReachable();
    // A cycle ran (rows may have arrived): the word index has work (WordIndex.h).
    void cycleEnded();

private:
    void runSteps();
    void startProbe();
    int localActiveTasks();
    bool hasRefusedTaskMoves();

    ExchangeContext m_ctx;
    LocalDatabase& m_database;
    std::function<void()> m_reloadCoworkers;
    AttachmentExchange m_attachments;
    TaskExchange m_tasks;
    RecurrenceExchange m_recurrences;
    RelationExchange m_relations;
    MandatoryUpdateHandler* m_mandatoryUpdate = nullptr;
    QPointer<TIsAliveThread> m_probe;
    // Set by a rebuild of the mirror, cleared by the next download that completes: a second rebuild
    // waits until the service's rows were read once in between.
    bool m_rebuiltSinceDownload = false;
};
