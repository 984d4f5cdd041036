#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QUrl>
#include <functional>

// A loopback HTTP/1.1 server for answers the real service never gives (a 4-byte body, an error
// page, a refused token). Each connection carries one request and is closed after the answer.
class FakeHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target;                     // path and query
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };
    struct Response
    {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit FakeHttpServer(Handler handler);

    QUrl baseUrl() const;
    // Header lines (each ending in "\r\n") added to every answer.
    void setExtraHeaders(QByteArray lines) { m_extraHeaders = std::move(lines); }
    // The Content-Length every answer announces; -1 (the default) for the body's true size.
    void setDeclaredLength(qint64 length) { m_declaredLength = length; }
    const QList<Request>& requests() const { return m_requests; }

private:
    void serve();

    Handler m_handler;
    QByteArray m_extraHeaders;
    qint64 m_declaredLength = -1;
    QList<Request> m_requests;
};
