/*
 * Serves each loopback connection by buffering its bytes until the header block and the
 * Content-Length body have arrived. It then parses them into a Request, records it in m_requests,
 * asks the handler for a Response, writes that back with Connection: close, and disconnects.
 * setExtraHeaders and setDeclaredLength only affect answers built after they are called.
 */
#include "support/FakeHttpServer.h"

#include <QTcpSocket>

FakeHttpServer::FakeHttpServer(Handler handler) : m_handler(std::move(handler))
{
    // Port 0 lets the system choose a free port; baseUrl reads the chosen one back through
    // serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, &FakeHttpServer::serve);
}

QUrl FakeHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort()));
}

void FakeHttpServer::serve()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        // The buffer is shared with the readyRead lambda through a shared_ptr, so it lives as long
        // as that connection's handler and gathers partial reads.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            Request request;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.first().trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            // Waits for the whole body: with headerEnd 100 and Content-Length 20, it returns until
            // 124 bytes are buffered.
            if (buffer->size() < headerEnd + 4 + length)
                return;
            request.body = buffer->mid(headerEnd + 4, length);
            // Clearing prepares for a next request, though the connection is closed right after
            // the answer.
            buffer->clear();
            m_requests.append(request);
            const Response response = m_handler(request);
            QByteArray answer =
                "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
            // With -1 the true size is announced; otherwise a test can announce, say, 10 bytes for
            // a 4-byte body.
            const qint64 announced = m_declaredLength >= 0 ? m_declaredLength : response.body.size();
            answer += "Content-Type: text/xml\r\nConnection: close\r\n" + m_extraHeaders +
                      "Content-Length: " + QByteArray::number(announced) + "\r\n\r\n" + response.body;
            socket->write(answer);
            socket->disconnectFromHost();
        });
    }
}
