/*
 * Relays each accepted loopback connection through its own new socket to the service's port; a
 * Link pairs the two sockets. Client bytes gather in the link's pending buffer and are cut into
 * whole requests by requestLength. Each request is counted across all links, its path is recorded,
 * and it is either forwarded or turned into the planned fault. Service bytes go back to the client
 * unless the link drops its reply. failRequest resets the count, so it must be called before the
 * requests it targets are sent.
 */
#include "support/FaultRelay.h"

#include <QTcpSocket>

namespace {

// The length of the first whole request in buf (headers and body), or 0 while it is incomplete.
qsizetype requestLength(const QByteArray& buf)
{
    // The header name is matched case-insensitively, and mid(15) skips the 15 characters of
    // "content-length:". Example: headers ending at 50 with a body of 10 give 64; a 60-byte buffer
    // still gives 0.
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return 0;
    qsizetype body = 0;
    for (const QByteArray& line : buf.left(end).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.toLower().startsWith("content-length:"))
            body = trimmed.mid(15).trimmed().toLongLong();
    }
    const qsizetype total = end + 4 + body;
    return buf.size() >= total ? total : 0;
}

} // namespace

FaultRelay::FaultRelay(QUrl service, QObject* parent) : QTcpServer(parent), m_service(std::move(service))
{
    connect(this, &QTcpServer::newConnection, this, &FaultRelay::accept);
    listen(QHostAddress::LocalHost, 0);
}

FaultRelay::~FaultRelay()
{
    // Links live until the relay is destroyed; the sockets are aborted first so no signal reaches
    // a deleted Link.
    for (Link* link : m_links) {
        if (link->client)
            link->client->abort();
        if (link->service)
            link->service->abort();
        delete link;
    }
}

QUrl FaultRelay::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort()));
}

void FaultRelay::failRequest(int index, Fault fault)
{
    m_seen = 0;
    m_failAt = index;
    m_fault = fault;
    m_applied = false;
    m_paths.clear();
}

void FaultRelay::accept()
{
    while (QTcpSocket* client = nextPendingConnection()) {
        auto* link = new Link;
        link->client = client;
        // Parented to the relay; the Link's QPointers turn null if either socket is deleted, which
        // the handlers check.
        link->service = new QTcpSocket(this);
        m_links.append(link);
        connect(client, &QTcpSocket::readyRead, this, [this, link] { clientBytes(link); });
        connect(client, &QTcpSocket::disconnected, this, [this, link] { cut(link); });
        connect(link->service, &QTcpSocket::readyRead, this, [this, link] { serviceBytes(link); });
        connect(link->service, &QTcpSocket::disconnected, this, [this, link] {
            if (link->client)
                link->client->disconnectFromHost();
        });
        // Client bytes that arrive before the service connection is up stay in pending; this
        // replays them once connected.
        connect(link->service, &QTcpSocket::connected, this, [this, link] { clientBytes(link); });
        link->service->connectToHost(QHostAddress::LocalHost, quint16(m_service.port()));
    }
}

void FaultRelay::clientBytes(Link* link)
{
    if (!link->client || !link->service)
        return;
    link->pending += link->client->readAll();
    // A stalled link keeps buffering client bytes but never forwards any of them.
    if (link->service->state() != QAbstractSocket::ConnectedState || link->stalled)
        return;
    while (const qsizetype length = requestLength(link->pending)) {
        const QByteArray request = link->pending.left(length);
        link->pending.remove(0, length);
        // m_seen is shared by all links, so the index counts requests over every connection since
        // failRequest.
        const int index = m_seen++;
        const QList<QByteArray> firstLine = request.left(request.indexOf("\r\n")).split(' ');
        m_paths << QString::fromLatin1(firstLine.value(1));
        if (index == m_failAt && m_fault != Fault::None) {
            m_applied = true;
            switch (m_fault) {
            case Fault::Unreachable:
                // The request is never written, and cut aborts both sockets.
                cut(link);
                return;
            case Fault::Stall:
                // Returning leaves this request and every later one on this link unsent.
                link->stalled = true;
                return;
            case Fault::DropReply:
                // break falls through to the write, so the service receives and answers this
                // request.
                link->dropReply = true;
                break;
            case Fault::None:
                break;
            }
        }
        link->service->write(request);
    }
}

void FaultRelay::serviceBytes(Link* link)
{
    if (!link->service)
        return;
    const QByteArray bytes = link->service->readAll();
    // Any reply bytes that arrive once dropReply is set cut the link instead of being forwarded.
    if (link->dropReply) {
        // The service has answered, so it has written; the client never learns it.
        cut(link);
        return;
    }
    if (link->client)
        link->client->write(bytes);
}

void FaultRelay::cut(Link* link)
{
    if (link->client)
        link->client->abort();
    if (link->service)
        link->service->abort();
}
