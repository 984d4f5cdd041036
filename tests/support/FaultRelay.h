#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A loopback TCP relay between a client and the service that counts the HTTP requests passing
// through it and can fail one of them, the way networks fail:
//   Unreachable  the request never reaches the service (the connection is cut before it);
//   DropReply    the request reaches the service, which answers (so it has committed), and the
//                answer is lost (the connection is cut before any byte of it reaches the client);
//   Stall        the request is held and nothing ever answers (the client must time out).
// Every other request passes unchanged. Requests are told apart by their headers and
// Content-Length (the client never sends chunked bodies).
class FaultRelay : public QTcpServer
{
    Q_OBJECT

public:
    enum class Fault { None, Unreachable, DropReply, Stall };

    explicit FaultRelay(QUrl service, QObject* parent = nullptr);
    ~FaultRelay() override;

    QUrl baseUrl() const;

    // Fails the request number `index` (0-based, counted from now on) with the fault; None lets
    // every request pass.
    void failRequest(int index, Fault fault);
    // Requests counted since the last failRequest, and their paths in arrival order.
    int requestsSeen() const { return m_seen; }
    const QStringList& paths() const { return m_paths; }
    // True once the planned fault was applied.
    bool faultApplied() const { return m_applied; }

private:
    struct Link
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> service;
        QByteArray pending; // client bytes not yet cut into requests
        bool dropReply = false;
        bool stalled = false;
    };

    void accept();
    void clientBytes(Link* link);
    void serviceBytes(Link* link);
    void cut(Link* link);

    QUrl m_service;
    QList<Link*> m_links;
    int m_seen = 0;
    int m_failAt = -1;
    Fault m_fault = Fault::None;
    bool m_applied = false;
    QStringList m_paths;
};
