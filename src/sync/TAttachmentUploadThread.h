#pragma once

#include "sync/TAttachmentTransferThread.h"

// One multipart POST of "/operations/uploadattachment.dbsp": ATTACHMENTID, SERVERFILENAME
// "att<id>.dat" and the file part ATTACHMENT with the file's bytes, read from disk as they are
// sent. Done only when the service accepted them; it refuses bytes whose size or SHA-256 differ
// from the registration.
class TAttachmentUploadThread : public TAttachmentTransferThread
{
    Q_OBJECT

public:
    TAttachmentUploadThread(TransferEndpoint endpoint, QString fullPath, qint64 size, int attachmentId);

private:
    TransferResult transfer(QNetworkAccessManager& network) override;

    const QString m_fullPath;
    const int m_attachmentId;
};
