#include "sync/TAttachmentTransferThread.h"

#include "sync/SyncLog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

TAttachmentTransferThread::TAttachmentTransferThread(TransferEndpoint endpoint, qint64 size)
    : m_endpoint(std::move(endpoint)), m_size(size)
{
}

TAttachmentTransferThread::~TAttachmentTransferThread()
{
    Stop();
    wait();
}

void TAttachmentTransferThread::Stop()
{
    m_stopped = true;
    // Ends whatever event loop the thread waits in (and one it is about to enter), so the wait
    // returns and the run sees the flag.
    exit(1);
}

QNetworkRequest TAttachmentTransferThread::request(const QString& path) const
{
    QNetworkRequest request(m_endpoint.urlOf(path));
    if (!m_endpoint.sessionToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_endpoint.sessionToken.toUtf8());
    return request;
}

TransferResult TAttachmentTransferThread::waitFor(QNetworkReply& reply)
{
    const WaitOutcome waited = WaitForReply(reply, m_endpoint.timeouts);
    // A reply that ended before the stop is judged as it ended; the caller checks the stop again
    // before anything it cannot take back.
    if (m_stopped && !reply.isFinished()) {
        reply.abort();
        return {TransferOutcome::Cancelled, 0, QStringLiteral("cancelled")};
    }
    if (waited == WaitOutcome::TimedOut)
        return {TransferOutcome::Failed, int(QNetworkReply::TimeoutError), QStringLiteral("timed out")};
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        return {TransferOutcome::Failed, status,
                QStringLiteral("HTTP %1: %2").arg(status).arg(QString::fromUtf8(reply.readAll()))};
    }
    if (reply.error() != QNetworkReply::NoError)
        return {TransferOutcome::Failed, int(reply.error()), reply.errorString()};
    return {TransferOutcome::Done, 0, QString()};
}

void TAttachmentTransferThread::run()
{
    emit m_notifier.progressTotal(int(m_size));
    if (m_stopped) {
        m_result = {TransferOutcome::Cancelled, 0, QStringLiteral("cancelled")};
    } else {
        QNetworkAccessManager network;
        network.setProxy(m_endpoint.proxy);
        m_result = transfer(network);
    }
    switch (m_result.outcome) {
    case TransferOutcome::Done:
        emit m_notifier.progressDone();
        break;
    case TransferOutcome::Failed:
        qCWarning(lcSync) << "attachment transfer failed:" << m_result.errorCode << m_result.reason;
        emit m_notifier.progressError(m_result.errorCode);
        break;
    case TransferOutcome::Cancelled:
        emit m_notifier.progressCancelled();
        break;
    }
}
