#pragma once

#include <QString>
#include <functional>

class QObject;

// What the task windows ask of the synchronisation, which lives in a layer above theirs; the cycle
// implements it. Every call sends at once when the session is on line and no cycle runs, and
// otherwise leaves the work to the next cycle.
class TaskSending
{
public:
    virtual ~TaskSending() = default;

    // The deposit-now path of a new task: sent at once (with its attachments), else left for the
    // next cycle with PendingSend. True when it was sent.
    virtual bool DepositNewTask(int localTaskId) = 0;
    // Sends one task's stored moves and notes and its new attachments; what cannot be sent now is
    // marked for the next cycle.
    virtual void PushTask(int localTaskId) = 0;
    // Downloads an attachment to target, followed by the progress box. True only for a complete
    // file that matched its size and checksum.
    virtual bool DownloadAttachment(int attachmentId, const QString& target) = 0;
    // Calls handler whenever a download rebuilt the co-worker list, until context is destroyed.
    virtual void WhenCoworkersChange(QObject* context, std::function<void()> handler) = 0;
};
