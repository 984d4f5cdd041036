#pragma once

#include "sync/AttachmentTransfer.h"

#include <QString>
#include <functional>

class ExchangeContext;

// Registration and upload of new attachments, the download of the list of attachments that others
// added, and the download of one attachment's bytes. The bytes travel on transfer threads,
// followed by the installed TransferFollower (the progress box in the program); the calling
// thread keeps handling events meanwhile.
class AttachmentExchange
{
public:
    explicit AttachmentExchange(ExchangeContext& context);

    // Where the transfer threads send their requests, read when each transfer starts.
    void setEndpoint(std::function<TransferEndpoint()> endpoint) { m_endpoint = std::move(endpoint); }
    // Without one, the calling thread waits in a local event loop.
    void setFollower(TransferFollower* follower) { m_follower = follower ? follower : &m_waiting; }

    // Every unsent attachment of one task: registered with its SHA-256 and a retry key
    // (CLIENTREQUESTID, the client instance and LOCALATTACHMENTID), then uploaded. Only an upload
    // the service accepted marks the row sent; any other row stays unsent, and the next call
    // registers it again under the same key, which the service answers with the same ATTACHMENTID.
    // A file that can no longer be read is not registered.
    void SendNewAttachments(int localTaskId, int taskId, const QString& taskStamp);
    // SendNewAttachments for every live deposited task that still has unsent attachments (their
    // upload failed or was cancelled in an earlier call).
    void SendPendingAttachments();
    // Inserts rows (without a local file) for attachment ids the owner does not have yet.
    void ReceiveAttachmentList();
    // Downloads the owner's attachment into targetPath (checked against the registered size and
    // SHA-256); when it is done, the row records the file's folder and name.
    TransferResult DownloadAttachment(int attachmentId, const QString& targetPath);

    // Lower-case hex of the file's SHA-256; empty when the file cannot be read.
    static QString FileSha256(const QString& path);

private:
    TransferEndpoint endpoint() const;

    ExchangeContext& m_ctx;
    std::function<TransferEndpoint()> m_endpoint;
    WaitingTransferFollower m_waiting;
    TransferFollower* m_follower = &m_waiting;
};
