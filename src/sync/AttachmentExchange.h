#pragma once

#include <QString>

class AttachmentTransfer;
class ExchangeContext;

// Registration of new attachments with the service (their bytes go through an AttachmentTransfer)
// and the download of the list of attachments that others added.
class AttachmentExchange
{
public:
    explicit AttachmentExchange(ExchangeContext& context);

    void setTransfer(AttachmentTransfer* transfer) { m_transfer = transfer; }

    // Every unsent attachment of one task. A registration that fails or answers no row leaves its
    // row unsent for a later call and goes on with the next.
    void SendNewAttachments(int localTaskId, int taskId, const QString& taskStamp);
    // Inserts rows (without a local file) for attachment ids the owner does not have yet.
    void ReceiveAttachmentList();

private:
    ExchangeContext& m_ctx;
    AttachmentTransfer* m_transfer = nullptr;
};
