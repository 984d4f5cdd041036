#include "http/HttpFrontend.h"

#include "domain/ClientRequests.h"
#include "http/AnswerCompression.h"
#include "http/WebPages.h"
#include "requests/OperationError.h"
#include "requests/OperationPreludes.h"
#include "storage/ServiceLog.h"

#include <httplib.h>
#include <optional>

namespace {

const char* const OperationPattern = R"(/operations/([A-Za-z0-9_]+)\.dbsp)";
const char* const WebPagePattern = R"(/([A-Za-z0-9_]+)\.(?:dbsp|html))";
// A feed that programs subscribe to without signing in: the page's name, then the key in the path
// (calendar programs keep an address, not a form), "/calendar/<key>.ics".
const char* const FeedPattern = R"(/([A-Za-z0-9_]+)/([A-Za-z0-9]+)\.ics)";

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

void answerText(httplib::Response& response, int status, const QString& text)
{
    response.status = status;
    response.set_content(text.toStdString() + "\n", "text/plain; charset=utf-8");
}

// The request's Accept-Encoding, moved here before routing so that the library never compresses
// on its own (it would take Brotli quality 11); answerBody() reads it from here.
const char* const AcceptedCodings = "X-Plomo-Accepted-Codings";

void takeAcceptEncoding(httplib::Request& request)
{
    std::string accepted;
    for (auto [it, end] = request.headers.equal_range("Accept-Encoding"); it != end; ++it)
        accepted += (accepted.empty() ? "" : ", ") + it->second;
    request.headers.erase("Accept-Encoding");
    request.headers.erase(AcceptedCodings);
    request.headers.emplace(AcceptedCodings, accepted);
}

// Every value of the header, joined in their order as one list ("" when absent).
std::string headerList(const httplib::Request& request, const char* name)
{
    std::string joined;
    for (auto [it, end] = request.headers.equal_range(name); it != end; ++it)
        joined += (joined.empty() ? "" : ", ") + it->second;
    return joined;
}

bool forwarded(const httplib::Request& request)
{
    return request.has_header("Forwarded") || request.has_header("X-Forwarded-For");
}

// A client on this machine itself, not a proxy here that forwards someone else's request.
bool plainLoopback(const httplib::Request& request)
{
    const std::string& peer = request.remote_addr;
    const bool loopback = peer.rfind("127.", 0) == 0 || peer == "::1" || peer.rfind("::ffff:127.", 0) == 0;
    return loopback && !forwarded(request);
}

// An answer compressed by the service itself (AnswerCompression.h); the library sends it as it
// stands, as it never sees the client's Accept-Encoding.
void answerBody(const httplib::Request& request, httplib::Response& response, QByteArray body,
                const char* contentType)
{
    if (body.isEmpty()) {
        response.set_content(std::string(), contentType);
        return;
    }
    const AnswerCompression::Coding coding = AnswerCompression::choose(
        request.get_header_value(AcceptedCodings), body.size(), plainLoopback(request));
    if (coding != AnswerCompression::Coding::Identity) {
        if (std::optional<QByteArray> packed = AnswerCompression::encode(coding, body)) {
            body = std::move(*packed);
            response.set_header("Content-Encoding", AnswerCompression::name(coding));
        }
    }
    response.set_header("Vary", "Accept-Encoding");
    response.set_content(body.constData(), size_t(body.size()), contentType);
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

// The library's routing and answer writing, run on one request the front has read whole.
class RequestRouter : public httplib::Server
{
public:
    using httplib::Server::process_request;
};

HttpFrontend::HttpFrontend(ConnectionPool& pool, const ServiceConfig& config, Options options)
    : m_pool(pool), m_config(config), m_options(std::move(options))
{
    FrontDoor::Limits limits;
    limits.maxPayloadBytes = m_options.maxPayloadBytes;
    limits.maxConnections = m_options.maxConnections;
    limits.maxConnectionsPerAddress = m_options.maxConnectionsPerAddress;
    limits.headDeadline = m_options.requestTimeout;
    limits.stallTimeout = m_options.requestTimeout;
    // A trusted proxy carries the connections of many clients.
    if (!m_options.trustedProxies.isEmpty())
        limits.unboundedAddress = [this](const std::string& address) {
            return m_options.trustedProxies.contains(address);
        };
    m_router = std::make_unique<RequestRouter>();
    m_router->set_payload_max_length(m_options.maxPayloadBytes);
    // What the library announces in "Keep-Alive"; the front keeps these bounds.
    m_router->set_keep_alive_max_count(size_t(limits.maxRequestsPerConnection));
    m_router->set_keep_alive_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(limits.idleTimeout).count());
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    m_router->Get(OperationPattern, handler);
    m_router->Post(OperationPattern, handler);
    const auto pageHandler = [this](const httplib::Request& request, httplib::Response& response) {
        handlePage(request, response);
    };
    m_router->Get(WebPagePattern, pageHandler);
    m_router->Post(WebPagePattern, pageHandler);
    m_router->Get(FeedPattern, pageHandler);

    m_door = std::make_unique<FrontDoor>(limits, [this](httplib::Stream& stream, bool closeAfter) {
        bool closedByClient = false;
        const bool written =
            m_router->process_request(stream, closeAfter, closedByClient, takeAcceptEncoding);
        return written && !closedByClient;
    });
    if (isTls())
        m_door->useTls(m_options.certFile.toStdString(), m_options.keyFile.toStdString());
}

HttpFrontend::~HttpFrontend() = default;

void HttpFrontend::reloadTlsSoon()
{
    m_door->reloadTlsSoon();
}

bool HttpFrontend::isTls() const
{
    return !m_options.certFile.isEmpty() && !m_options.keyFile.isEmpty();
}

int HttpFrontend::bind()
{
    return m_door->bind(m_options.host.toStdString(), m_options.port);
}

bool HttpFrontend::run()
{
    return m_door->run();
}

void HttpFrontend::stop()
{
    m_door->stop();
}

QString HttpFrontend::clientAddress(const httplib::Request& request) const
{
    return QString::fromStdString(m_options.trustedProxies.clientAddress(
        request.remote_addr, headerList(request, "Forwarded"), headerList(request, "X-Forwarded-For")));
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
        // Another writer may change what this request read: it then runs again from the start.
        const QByteArray body = Storage::retrying([&] {
            // A creating operation writes for sure: holding the lock from the start spares it
            // the second wait of a reader that turns into a writer (on SQLite).
            Transaction transaction(*db, operation->retry == Retry::AnswersFirst ? TransactionStart::Writing
                                                                                 : TransactionStart::Reading);
            OperationContext context{*db, fields, m_config, QDateTime::currentDateTimeUtc(), 0, {}, {}, {}};
            context.peerAddress = clientAddress(request);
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
                context.sessionToken = bearerToken(request);
                checkUserField(fields, context.userId);
            }
            OperationPreludes::run(name, context);
            QByteArray answer = ClientRequests::run(*operation, context);
            transaction.commit();
            return answer;
        });
        response.status = 200;
        answerBody(request, response, body, body.isEmpty() ? "text/plain" : "text/xml; charset=utf-8");
    } catch (const EOperationError& e) {
        answerText(response, e.status(), e.message());
        if (e.retryAfterSeconds() > 0)
            response.set_header("Retry-After", std::to_string(e.retryAfterSeconds()));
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
        OperationRequest fields = toOperationRequest(request);
        if (request.matches.size() > 2)
            fields.addField(QStringLiteral("feedkey"), qs(request.matches[2].str()));
        auto db = m_pool.acquire();
        // Another writer changed what the page had read (a ticket, say): it runs again.
        const QByteArray body = Storage::retrying([&] {
            Transaction transaction(*db);
            OperationContext context{*db, fields, m_config, QDateTime::currentDateTimeUtc(), 0, {}, {}, {}};
            context.peerAddress = clientAddress(request);
            QByteArray answer = page->handler(context);
            transaction.commit();
            return answer;
        });
        response.status = 200;
        answerBody(request, response, body, page->contentType);
    } catch (const EOperationError& e) {
        answerText(response, e.status(), e.message());
    } catch (const std::exception& e) {
        qCWarning(lcService) << "Page" << name << "failed:" << e.what();
        answerText(response, 500, QStringLiteral("Internal error"));
    }
}
