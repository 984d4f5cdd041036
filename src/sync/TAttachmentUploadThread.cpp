/*
 * Uploads one attachment as a multipart POST whose file part is read from disk while it is sent,
 * reporting sent bytes as progress. A form that cannot be built fails before any request is made.
 */
#include "sync/TAttachmentUploadThread.h"

#include "net/MultipartForm.h"
#include "protocol/Operations.h"
#include "util/Errors.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

TAttachmentUploadThread::TAttachmentUploadThread(TransferEndpoint endpoint, QString fullPath, qint64 size,
                                                 int attachmentId)
    : TAttachmentTransferThread(std::move(endpoint), size), m_fullPath(std::move(fullPath)),
      m_attachmentId(attachmentId)
{
}

TransferResult TAttachmentUploadThread::transfer(QNetworkAccessManager& network)
{
    MultipartForm form;
    form.addField(QStringLiteral("ATTACHMENTID"), m_attachmentId);
    form.addField(QStringLiteral("SERVERFILENAME"), QStringLiteral("att%1.dat").arg(m_attachmentId));
    form.addFile(QStringLiteral("ATTACHMENT"), m_fullPath);
    QHttpMultiPart* multi = nullptr;
    try {
        // build throws EPlomoError when the form cannot be made; it becomes a Failed result with
        // its message instead of escaping the thread.
        multi = form.build(nullptr);
    } catch (const EPlomoError& error) {
        return {TransferOutcome::Failed, 0, error.message()};
    }
    std::unique_ptr<QNetworkReply> reply(
        network.post(request(Operations::path(QStringLiteral("uploadattachment"))), multi));
    // The reply becomes the multipart's parent, so the form is deleted with the reply when the
    // unique_ptr goes out of scope.
    multi->setParent(reply.get());
    connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
            [this](qint64 sent, qint64) { emit notifier().progressStep(int(sent)); });
    return waitFor(*reply);
}
