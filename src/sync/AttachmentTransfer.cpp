/*
 * Builds request URLs from a TransferEndpoint, and runs a transfer thread to its end in a local
 * event loop.
 */
#include "sync/AttachmentTransfer.h"

#include "sync/TAttachmentTransferThread.h"

#include <QEventLoop>

QUrl TransferEndpoint::urlOf(const QString& path) const
{
    QString base = baseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

void WaitingTransferFollower::Follow(TAttachmentTransferThread& thread, Direction, const QString&)
{
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread.start();
    // The loop is skipped when the thread has already ended; wait() then joins it.
    if (!thread.isFinished())
        loop.exec();
    thread.wait();
}
