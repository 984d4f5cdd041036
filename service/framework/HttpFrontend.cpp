/*
 * Serves the client operations and the web pages over HTTP or HTTPS with cpp-httplib. A request
 * that matches one of the two URL patterns is looked up by the name in its path and turned into an
 * OperationRequest. It is then handled on a pooled connection inside one transaction, which
 * commits only when the handler returns, and session operations first check the bearer token.
 * Errors become plain-text answers carrying the EOperationError status, or 500. Bodies go out
 * through answerBody.
 */
#include "framework/HttpFrontend.h"

#include "framework/ClientRequests.h"
#include "framework/OperationError.h"
#include "framework/OperationPreludes.h"
#include "framework/ServiceLog.h"
#include "framework/WebPages.h"

#include <httplib.h>
#include <memory>
#include <optional>
#include <zlib.h>

namespace {

// Group 1 of each pattern is the name that handle and handlePage look up; for example,
// /operations/gettasks.dbsp gives gettasks.
const char* const OperationPattern = R"(/operations/([A-Za-z0-9_]+)\.dbsp)";
const char* const WebPagePattern = R"(/([A-Za-z0-9_]+)\.(?:dbsp|html))";

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

void answerText(httplib::Response& response, int status, const QString& text)
{
    response.status = status;
    response.set_content(text.toStdString() + "\n", "text/plain; charset=utf-8");
}

// Bodies below this size go out as they are: compressing them gains less than a packet.
constexpr qsizetype MinCompressedBytes = 1024;

std::optional<QByteArray> gzipFast(const QByteArray& data)
{
    z_stream stream{};
    // 15 + 16: the largest window with a gzip wrapper.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound sizes the buffer for the worst case, so a single Z_FINISH call can write the
    // whole stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    // total_out is the number of bytes deflate wrote. The buffer shrinks to it before rc is
    // checked, and an unfinished stream returns nothing.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

bool fromThisMachine(const httplib::Request& request)
{
    const std::string& peer = request.remote_addr;
    // Loopback peers are any 127.x IPv4 address, ::1, and a 127.x address written as IPv4-mapped
    // IPv6.
    return peer.rfind("127.", 0) == 0 || peer == "::1" || peer.rfind("::ffff:127.", 0) == 0;
}

// An answer compressed by the service itself: gzip at the fastest level for a client that takes
// it, nothing on this machine. cpp-httplib would otherwise choose Brotli at its slowest quality,
// about 14 s of one core for the 2.4 MB packet of 5,000 tasks; it leaves alone a body given with
// its length through a content provider.
void answerBody(const httplib::Request& request, httplib::Response& response, QByteArray body,
                const char* contentType)
{
    if (body.isEmpty()) {
        response.set_content(std::string(), contentType);
        return;
    }
    // Compression needs all three conditions: at least 1024 bytes, a peer not on loopback, and
    // gzip anywhere in Accept-Encoding. If gzipFast fails, the body goes out as it is.
    if (body.size() >= MinCompressedBytes && !fromThisMachine(request) &&
        request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos) {
        if (std::optional<QByteArray> zipped = gzipFast(body)) {
            body = std::move(*zipped);
            response.set_header("Content-Encoding", "gzip");
        }
    }
    // The provider lambda shares ownership of the bytes, so they outlive this function while
    // cpp-httplib asks for pieces at its own offsets.
    auto shared = std::make_shared<const QByteArray>(std::move(body));
    response.set_content_provider(size_t(shared->size()), contentType,
                                  [shared](size_t offset, size_t length, httplib::DataSink& sink) {
                                      sink.write(shared->constData() + offset, length);
                                      return true;
                                  });
}

OperationRequest toOperationRequest(const httplib::Request& request)
{
    OperationRequest result;
    for (const auto& [name, value] : request.params)
        result.addField(qs(name), qs(value));
    // A multipart form holds plain fields and files alike; a part without a file name is a field.
    for (const auto& [name, part] : request.files) {
        if (part.filename.empty())
            result.addField(qs(name), qs(part.content));
        else
            result.addFile(qs(name), {qs(part.filename), QByteArray::fromStdString(part.content)});
    }
    return result;
}

QString bearerToken(const httplib::Request& request)
{
    // The scheme is matched without regard to case, and the token is trimmed. A missing header or
    // another scheme gives an empty token, which Sessions::check refuses.
    const QString header = qs(request.get_header_value("Authorization")).trimmed();
    const QString prefix = QStringLiteral("Bearer ");
    if (!header.startsWith(prefix, Qt::CaseInsensitive))
        return {};
    return header.mid(prefix.size()).trimmed();
}

// "userid" (or "USERID", one field) names the caller; anyone else's id is refused.
void checkUserField(const OperationRequest& request, qint64 userId)
{
    if (!request.has(QStringLiteral("userid")))
        return;
    if (request.requireInt(QStringLiteral("userid")) != userId)
        throw EOperationError::forbidden(QStringLiteral("userid names another user"));
}

} // namespace

HttpFrontend::HttpFrontend(ConnectionPool& pool, const ServiceConfig& config, Options options)
    : m_pool(pool), m_config(config), m_options(std::move(options))
{
    // TLS needs both files, the same test that isTls makes. If either is missing, the server
    // speaks plain HTTP.
    if (!m_options.certFile.isEmpty() && !m_options.keyFile.isEmpty()) {
        m_server = std::make_unique<httplib::SSLServer>(m_options.certFile.toLocal8Bit().constData(),
                                                        m_options.keyFile.toLocal8Bit().constData());
        if (!m_server->is_valid())
            throw EPlomoError(QStringLiteral("Cannot load the TLS certificate or key"));
    } else {
        m_server = std::make_unique<httplib::Server>();
    }
    // Without TCP_NODELAY a keep-alive connection waits for delayed ACKs between requests.
    m_server->set_tcp_nodelay(true);
    m_server->set_payload_max_length(m_options.maxPayloadBytes);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    // GET and POST reach the same handler, so an operation's fields may arrive in the query string
    // or in the body.
    m_server->Get(OperationPattern, handler);
    m_server->Post(OperationPattern, handler);
    const auto pageHandler = [this](const httplib::Request& request, httplib::Response& response) {
        handlePage(request, response);
    };
    m_server->Get(WebPagePattern, pageHandler);
    m_server->Post(WebPagePattern, pageHandler);
}

HttpFrontend::~HttpFrontend() = default;

bool HttpFrontend::isTls() const
{
    return !m_options.certFile.isEmpty() && !m_options.keyFile.isEmpty();
}

int HttpFrontend::bind()
{
    const std::string host = m_options.host.toStdString();
    int port = m_options.port;
    // Port 0 asks for any free port, and the port chosen is returned. A failed bind in either
    // branch ends in the exception below, which names the configured port.
    if (port == 0) {
        port = m_server->bind_to_any_port(host);
    } else if (!m_server->bind_to_port(host, port)) {
        port = -1;
    }
    if (port < 0)
        throw EPlomoError(QStringLiteral("Cannot listen on %1:%2").arg(m_options.host).arg(m_options.port));
    return port;
}

bool HttpFrontend::run()
{
    // Blocks while serving requests until stop is called; bind must have succeeded first.
    return m_server->listen_after_bind();
}

void HttpFrontend::stop()
{
    m_server->stop();
}

void HttpFrontend::handle(const httplib::Request& request, httplib::Response& response)
{
    const QString name = qs(request.matches[1].str());
    const OperationSpec* operation = OperationRegistry::find(name);
    if (!operation) {
        answerText(response, 404, QStringLiteral("No operation %1").arg(name));
        return;
    }
    try {
        const OperationRequest fields = toOperationRequest(request);
        auto db = m_pool.acquire();
        // One transaction spans the session check, the prelude and the operation; a throw from any
        // of them skips the commit at the end.
        Transaction transaction(*db);
        OperationContext context{*db, fields, m_config, QDateTime::currentDateTimeUtc(), 0, {}};
        if (operation->access == Access::Session) {
            const auto session =
                Sessions::check(*db, bearerToken(request), context.now, m_options.sessionLimits);
            if (!session) {
                // The sweep of expired sessions is kept even though the request is refused.
                transaction.commit();
                throw EOperationError::unauthorized();
            }
            context.userId = session->userId;
            context.appCrc = session->appCrc;
            // In a session operation, a userid field that names anyone else is refused before any
            // prelude or operation runs.
            checkUserField(fields, context.userId);
        }
        // Preludes are chosen by the operation's name and run before the operation itself, in the
        // same transaction.
        OperationPreludes::run(name, context);
        const QByteArray body = ClientRequests::run(*operation, context);
        transaction.commit();
        response.status = 200;
        answerBody(request, response, body, body.isEmpty() ? "text/plain" : "text/xml; charset=utf-8");
    } catch (const EOperationError& e) {
        // An EOperationError carries its own status and message to the client. Any other exception
        // is logged, and the client gets only a 500.
        answerText(response, e.status(), e.message());
    } catch (const std::exception& e) {
        qCWarning(lcService) << "Operation" << name << "failed:" << e.what();
        answerText(response, 500, QStringLiteral("Internal error"));
    }
}

void HttpFrontend::handlePage(const httplib::Request& request, httplib::Response& response)
{
    const QString name = qs(request.matches[1].str());
    const WebPageSpec* page = WebPageRegistry::find(name);
    if (!page) {
        answerText(response, 404, QStringLiteral("No page %1").arg(name));
        return;
    }
    try {
        const OperationRequest fields = toOperationRequest(request);
        auto db = m_pool.acquire();
        // Pages skip the session check and the preludes: the handler gets a context with user id 0
        // and runs in its own transaction.
        Transaction transaction(*db);
        OperationContext context{*db, fields, m_config, QDateTime::currentDateTimeUtc(), 0, {}};
        const QByteArray body = page->handler(context);
        transaction.commit();
        response.status = 200;
        // The page chooses its own content type, and the body goes through the same compression
        // rules as operations.
        answerBody(request, response, body, page->contentType);
    } catch (const EOperationError& e) {
        answerText(response, e.status(), e.message());
    } catch (const std::exception& e) {
        qCWarning(lcService) << "Page" << name << "failed:" << e.what();
        answerText(response, 500, QStringLiteral("Internal error"));
    }
}
