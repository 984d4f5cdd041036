#pragma once

#include "sync/TAttachmentTransferThread.h"

// Asks "/operations/downloadfile.dbsp" for a one-time path, then GETs the bytes from there into a
// temporary file beside the target. The file takes the target's name only when the bytes are
// complete: as many as registered and, when the registration had one, with the same SHA-256.
// Anything else (an attachment not available yet, an error, a cancel) leaves the target as it was.
class TAttachmentDownloadThread : public TAttachmentTransferThread
{
    Q_OBJECT

public:
    // sha256 in lower-case hex, or empty when the registration gave none.
    TAttachmentDownloadThread(TransferEndpoint endpoint, int attachmentId, QString targetPath, qint64 size,
                              QString sha256);

private:
    TransferResult transfer(QNetworkAccessManager& network) override;

    const int m_attachmentId;
    const QString m_targetPath;
    const QString m_sha256;
};
