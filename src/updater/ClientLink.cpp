/*
 * Talks to the running client over its local socket. isRunning only probes the socket, send writes
 * one encoded message and waits until it is flushed, and closeClient uses both.
 */
#include "updater/ClientLink.h"

#include "util/InstanceChannel.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace ClientLink {

QString serverName()
{
    return InstanceChannel::socketPath(InstanceChannel::defaultKey());
}

bool isRunning()
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    const bool connected = socket.waitForConnected(500);
    socket.abort();
    return connected;
}

bool send(const QStringList& message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(InstanceChannel::encode(message));
    // write may only buffer; the loop waits until every byte has been handed over, so
    // disconnecting does not drop part of the message.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

bool closeClient(int timeoutMs)
{
    if (!send({QStringLiteral("close")}))
        return false;
    // Said after the close request, as the client's window would have been told.
    send({QStringLiteral("Updater.identifiacion.message.for.Plomo"), QStringLiteral("6")}, 500);
    // Polls every 100 ms. When the deadline passes with the client still answering, true is
    // returned all the same.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && isRunning())
        QThread::msleep(100);
    return true;
}

} // namespace ClientLink
