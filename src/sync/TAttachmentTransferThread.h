#pragma once

#include "lang/TransferNotifier.h"
#include "sync/AttachmentTransfer.h"

#include <QThread>
#include <atomic>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// One attachment's bytes on their own thread, with their own network manager carrying the
// endpoint's proxy and token. The thread reports through notifier(): begin with the file size,
// progress in bytes, then exactly one of done, error (with the code) and cancelled. The outcome
// is in result() once the thread has finished. The thread touches no window and no database.
class TAttachmentTransferThread : public QThread
{
    Q_OBJECT

public:
    ~TAttachmentTransferThread() override;

    TransferNotifier& notifier() { return m_notifier; }
    // Read it after the thread has finished.
    const TransferResult& result() const { return m_result; }

    // Asks the thread to stop; safe from any thread, before or during the run. A transfer stopped
    // before its end is Cancelled and keeps nothing, even when its last byte had arrived; one
    // stopped after the service accepted the bytes (or the file was stored) is Done.
    void Stop();
    bool isStopped() const { return m_stopped.load(); }

protected:
    TAttachmentTransferThread(TransferEndpoint endpoint, qint64 size);

    // The transfer itself, on the thread, after the begin notice; it checks isStopped() before
    // anything it cannot take back.
    virtual TransferResult transfer(QNetworkAccessManager& network) = 0;

    // A request to the endpoint: the token goes only to the endpoint's own base URL.
    QNetworkRequest request(const QString& path) const;
    // Waits for the reply; the result of a reply that ended without a usable answer (stopped,
    // timed out, network error, HTTP error status), or Done when it has one.
    TransferResult waitFor(QNetworkReply& reply);

    const TransferEndpoint m_endpoint;
    const qint64 m_size;

private:
    void run() override;

    TransferNotifier m_notifier;
    TransferResult m_result;
    std::atomic<bool> m_stopped = false;
};
