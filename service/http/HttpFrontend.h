#pragma once

#include "domain/Sessions.h"
#include "http/FrontDoor.h"
#include "http/TrustedProxies.h"
#include "requests/OperationRegistry.h"
#include "storage/SqliteStorage.h"

#include <QString>
#include <memory>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

class RequestRouter;

// The HTTP side of the service: "/operations/<name>.dbsp" by GET or POST, each request one
// transaction of the operation found in the registry; "/<name>.dbsp" the web pages (WebPages.h).
// Connections are taken by the service's own front (FrontDoor.h), which hands each whole request
// to the HTTP library for routing and the answer.
class HttpFrontend
{
public:
    struct Options
    {
        QString host = QStringLiteral("127.0.0.1");
        int port = 8417;  // 0 picks a free port
        QString certFile; // both set: HTTPS
        QString keyFile;
        size_t maxPayloadBytes = 64 * 1024 * 1024; // larger bodies are answered with 413
        int maxConnections = FrontDoor::Limits{}.maxConnections;
        int maxConnectionsPerAddress = FrontDoor::Limits{}.maxConnectionsPerAddress;
        // A request's head must come whole within this, and a body or answer never stall longer.
        std::chrono::milliseconds requestTimeout = FrontDoor::Limits{}.headDeadline;
        Sessions::Limits sessionLimits;
        // Peers whose Forwarded / X-Forwarded-For name the client (TrustedProxies.h).
        TrustedProxies trustedProxies;
    };

    HttpFrontend(ConnectionPool& pool, const ServiceConfig& config, Options options);
    ~HttpFrontend();

    // Binds the socket; the port actually bound. Throws EPlomoError when that fails.
    int bind();
    // Serves until stop(); false when the server failed.
    bool run();
    void stop();
    // Safe from a signal handler: reads the TLS certificate and key again (SIGHUP).
    void reloadTlsSoon();
    bool isTls() const;

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void handlePage(const httplib::Request& request, httplib::Response& response);
    // The client's address: the peer's, or the one a trusted proxy names.
    QString clientAddress(const httplib::Request& request) const;

    ConnectionPool& m_pool;
    const ServiceConfig& m_config;
    Options m_options;
    std::unique_ptr<RequestRouter> m_router;
    std::unique_ptr<FrontDoor> m_door;
};
