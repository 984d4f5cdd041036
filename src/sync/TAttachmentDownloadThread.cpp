/*
 * Downloads one attachment on a transfer thread in two requests. A form POST naming the attachment
 * returns a one-time path, then a GET streams the bytes into a QSaveFile while counting and
 * hashing them. The target is committed only after the cancel, size, hash and final stop checks
 * pass in that order.
 */
#include "sync/TAttachmentDownloadThread.h"

#include "protocol/Operations.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrlQuery>
#include <memory>

// Lower-cased because toHex yields lower-case digits, so a hash registered in upper case still
// matches.
TAttachmentDownloadThread::TAttachmentDownloadThread(TransferEndpoint endpoint, int attachmentId,
                                                     QString targetPath, qint64 size, QString sha256)
    : TAttachmentTransferThread(std::move(endpoint), size), m_attachmentId(attachmentId),
      m_targetPath(std::move(targetPath)), m_sha256(std::move(sha256).toLower())
{
}

TransferResult TAttachmentDownloadThread::transfer(QNetworkAccessManager& network)
{
    QString ticketPath;
    {
        QNetworkRequest ask = request(Operations::path(QStringLiteral("downloadfile")));
        ask.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
        QUrlQuery fields;
        fields.addQueryItem(QStringLiteral("ATTACHMENTID"), QString::number(m_attachmentId));
        std::unique_ptr<QNetworkReply> reply(
            network.post(ask, fields.toString(QUrl::FullyEncoded).toLatin1()));
        const TransferResult asked = waitFor(*reply);
        if (!asked.done())
            return asked;
        // Only the answer's first line, trimmed, is the path; an empty one means the attachment
        // cannot be fetched yet.
        ticketPath = QString::fromUtf8(reply->readAll()).section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    if (ticketPath.isEmpty())
        return {TransferOutcome::Failed, 0,
                QStringLiteral("attachment %1 is not available").arg(m_attachmentId)};

    // QSaveFile writes beside the target and renames only at commit; without a commit the
    // temporary file is removed, so no partial file ever carries the target's name.
    QSaveFile file(m_targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return {TransferOutcome::Failed, 0, file.errorString()};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 received = 0;
    bool writeFailed = false;

    // The one-time path is an open operation: it carries no session token.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(m_endpoint.urlOf(ticketPath))));
    const auto take = [&] {
        // An error page is left in the reply for the error's reason.
        if (writeFailed || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
            return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        received += chunk.size();
        // More bytes than registered can never pass the check: stop at once.
        if (received > m_size) {
            reply->abort();
            return;
        }
        // A short write stops the transfer at once; the file's error text becomes the reason.
        if (file.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        hash.addData(chunk);
        // Progress is counted in received bytes, cast to int like the total the thread reported at
        // its start.
        emit notifier().progressStep(int(received));
    };
    // The reply is the context, so each chunk is written as it arrives instead of the whole file
    // being held in memory.
    connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    const TransferResult got = waitFor(*reply);
    // A cancel wins over every other result. Then a write failure or excess bytes are reported
    // before the wait's own failure, since the abort they caused would hide their reason.
    if (got.outcome == TransferOutcome::Cancelled)
        return got;
    if (writeFailed)
        return {TransferOutcome::Failed, 0, file.errorString()};
    if (received > m_size)
        return {TransferOutcome::Failed, 0,
                QStringLiteral("more than the %1 bytes registered arrived").arg(m_size)};
    if (!got.done())
        return got;
    // Drains bytes left after the last readyRead before the size is judged.
    take();
    // Example: 1000 bytes registered and 998 received fails here; the uncommitted QSaveFile leaves
    // the target untouched.
    if (received != m_size)
        return {TransferOutcome::Failed, 0,
                QStringLiteral("%1 bytes arrived; %2 were registered").arg(received).arg(m_size)};
    if (!m_sha256.isEmpty() && QString::fromLatin1(hash.result().toHex()) != m_sha256)
        return {TransferOutcome::Failed, 0, QStringLiteral("the bytes are not those registered (SHA-256)")};
    // The last stop check comes right before the commit, the one step that cannot be taken back.
    if (isStopped())
        return {TransferOutcome::Cancelled, 0, QStringLiteral("cancelled")};
    if (!file.commit())
        return {TransferOutcome::Failed, 0, file.errorString()};
    return {TransferOutcome::Done, 0, QString()};
}
