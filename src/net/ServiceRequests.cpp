/*
 * Carries each request to the service. send wraps one sendOnce, tries once more after a 401 when a
 * re-sign-in is installed, and turns an HTTP error status into EDBSPServerException. sendOnce
 * applies the proxy, adds the bearer token for the service's own origin, waits through
 * WaitForReply and raises the communication or unreadable-answer error. Row operations empty the
 * caller's packet first; toRows then parses only bodies over four bytes and reports the service as
 * reached. The form fields are state shared between BeginUserRequest, the callers that add fields
 * and PostRows.
 */
#include "net/ServiceRequests.h"

#include "net/EDBSPServerException.h"
#include "net/EServerCommError.h"
#include "net/EUnreadableAnswer.h"
#include "net/NetLog.h"
#include "net/ReplyWait.h"
#include "net/RequestSession.h"
#include "net/TProxySupport.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

// A row operation's answer of this size or less carries no rows.
constexpr qsizetype MaxEmptyAnswerBytes = 4;

// Qt refuses to inflate answers that grow past a ratio once they pass a threshold, to stop
// decompression bombs. A task body of one repeated character compresses far beyond that ratio, so
// answers up to this size are always inflated; a larger one fails as an unreadable answer.
constexpr qint64 DecompressionCheckThreshold = qint64(512) * 1024 * 1024;

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

ServiceRequests::ServiceRequests(RequestSession& session, TProxySupport& proxy, QObject* parent)
    : QObject(parent), m_session(session), m_proxy(proxy),
      m_network(std::make_unique<QNetworkAccessManager>())
{
}

ServiceRequests::~ServiceRequests() = default;

void ServiceRequests::BeginUserRequest()
{
    m_formFields.clear();
    m_formFields.add(QStringLiteral("userid"), qint64(m_session.signedInUserId()));
}

QUrl ServiceRequests::urlOf(const QString& path) const
{
    QString base = m_session.serviceBaseUrl();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

bool ServiceRequests::GetRows(const QString& path, DataPacket& rows)
{
    // The packet is emptied first, so a false return or a thrown error leaves the caller no stale
    // rows.
    rows = DataPacket();
    // Only GET passes true, so only a failed download also clears OpenedOffline.
    return toRows(send(Kind::Get, urlOf(path), {}, nullptr, true), rows);
}

bool ServiceRequests::PostRows(const QString& path, DataPacket& rows)
{
    rows = DataPacket();
    // The fields are encoded once here, so a retry after re-sign-in sends the same bytes even
    // though the sign-in posts fields of its own.
    return toRows(send(Kind::PostForm, urlOf(path), m_formFields.encoded(), nullptr, false), rows);
}

bool ServiceRequests::PostMultipartRows(const QString& path, const MultipartForm& form, DataPacket& rows)
{
    rows = DataPacket();
    return toRows(send(Kind::PostMultipart, urlOf(path), {}, &form, false), rows);
}

QString ServiceRequests::PostMultipartText(const QUrl& url, const MultipartForm& form)
{
    // The body is returned whatever its size and, unlike the row operations, does not report the
    // service as reached.
    return QString::fromUtf8(send(Kind::PostMultipart, url, {}, &form, false).body);
}

bool ServiceRequests::toRows(const Answer& answer, DataPacket& rows)
{
    // Four bytes or less means no rows: rows stay empty, false is returned and serviceAnswered is
    // not called.
    if (answer.body.size() <= MaxEmptyAnswerBytes)
        return false;
    // Parsing comes before serviceAnswered, so a malformed packet throws without reporting the
    // service as reached.
    rows = ReadDataPacket(answer.body);
    m_session.serviceAnswered();
    return true;
}

ServiceRequests::Answer ServiceRequests::send(Kind kind, const QUrl& url, const QByteArray& formBody,
                                              const MultipartForm* form, bool clearsOpenedOffline)
{
    Answer answer = sendOnce(kind, url, formBody, form, clearsOpenedOffline);
    // The retry needs a stored token, an installed re-sign-in, a request to the service's own
    // origin and no re-sign-in already running. That last check keeps a 401 during the sign-in
    // itself from recursing.
    if (answer.httpStatus == 401 && m_reSignIn && !m_reSigningIn && !m_sessionToken.isEmpty() &&
        sameOrigin(url, urlOf(QString()))) {
        // The sign-in posts its own fields; the caller's fields stay as they were for its next steps.
        bool signedIn = false;
        {
            // Both rollbacks undo on leaving the block, even if the re-sign-in throws: the flag
            // returns to false and the caller's fields come back.
            const QScopedValueRollback reSigningIn(m_reSigningIn, true);
            const QScopedValueRollback fields(m_formFields);
            signedIn = m_reSignIn();
        }
        qCInfo(lcNet) << "session expired; signed in again:" << signedIn;
        // A failed re-sign-in keeps the first 401 answer, which the check below then raises.
        if (signedIn)
            answer = sendOnce(kind, url, formBody, form, clearsOpenedOffline);
    }
    // Any status of 400 or more raises here, after the possible retry, with the reply body as the
    // detail.
    if (answer.httpStatus >= 400) {
        throw EDBSPServerException(QStringLiteral("HTTP/1.1 %1 %2 URL: %3")
                                       .arg(answer.httpStatus)
                                       .arg(answer.reason, url.toString()),
                                   QString::fromUtf8(answer.body), answer.httpStatus,
                                   answer.retryAfterSeconds);
    }
    return answer;
}

QNetworkRequest ServiceRequests::makeRequest(const QUrl& url) const
{
    QNetworkRequest request(url);
    request.setDecompressedSafetyCheckThreshold(DecompressionCheckThreshold);
    // A complete URL on another origin, as PostMultipartText may receive, is sent without the
    // token.
    if (!m_sessionToken.isEmpty() && sameOrigin(url, urlOf(QString())))
        request.setRawHeader("Authorization", "Bearer " + m_sessionToken.toUtf8());
    return request;
}

ServiceRequests::Answer ServiceRequests::sendOnce(Kind kind, const QUrl& url, const QByteArray& formBody,
                                                  const MultipartForm* form, bool clearsOpenedOffline)
{
    // The proxy is applied to the manager anew before every request.
    m_proxy.ConfigureClient(*m_network);
    // Cleared first, so the failure record is empty unless this request fails to reach the
    // service.
    m_lastCommFailure.clear();
    m_lastCommFailureUntrusted = false;
    QNetworkRequest request = makeRequest(url);
    QNetworkReply* reply = nullptr;
    switch (kind) {
    case Kind::Get:
        reply = m_network->get(request);
        break;
    case Kind::PostForm:
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = m_network->post(request, formBody);
        break;
    case Kind::PostMultipart: {
        // Built without a parent and then parented to the reply, so the form lives as long as the
        // upload; a build that throws does so before any reply exists.
        QHttpMultiPart* multi = form->build(nullptr);
        reply = m_network->post(request, multi);
        multi->setParent(reply);
        break;
    }
    }
    // The owner releases the reply with deleteLater on every exit, including the errors thrown
    // below.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });

    if (WaitForReply(*reply, m_proxy.timeouts()) == WaitOutcome::TimedOut) {
        qCWarning(lcNet) << "request timed out" << url.toString(QUrl::RemoveQuery);
        // A time-out is reported as QNetworkReply::TimeoutError and handled like any other
        // connection failure.
        raiseCommError(static_cast<int>(QNetworkReply::TimeoutError), url, clearsOpenedOffline);
    }

    Answer answer;
    // A status of 0 means no HTTP status line arrived.
    answer.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    answer.body = reply->readAll();
    // Only the seconds form is read; a missing or non-numeric header reads as 0, and a negative
    // value is clamped to 0.
    answer.retryAfterSeconds = std::max(0, reply->rawHeader("Retry-After").trimmed().toInt());
    // A network error with no status means the service was not reached, so it counts as a
    // connection failure.
    if (reply->error() != QNetworkReply::NoError && answer.httpStatus == 0) {
        qCWarning(lcNet) << "request failed" << url.toString(QUrl::RemoveQuery) << reply->errorString();
        raiseCommError(static_cast<int>(reply->error()), url, clearsOpenedOffline);
    }
    // An error status is the service's word and is raised by send(); any other network error means
    // the body is not the whole answer.
    if (reply->error() != QNetworkReply::NoError && answer.httpStatus < 400) {
        qCWarning(lcNet) << "unreadable answer" << url.toString(QUrl::RemoveQuery) << reply->errorString();
        // Example: a transfer that breaks off after a 200 status ends here instead of being read
        // as a short or empty answer.
        throw EUnreadableAnswer(QStringLiteral("The answer of %1 could not be read whole: %2")
                                    .arg(url.toString(QUrl::RemoveQuery), reply->errorString()));
    }
    return answer;
}

void ServiceRequests::raiseCommError(int errorCode, const QUrl& url, bool clearsOpenedOffline)
{
    // The failure is recorded, and the session and listeners are told, before the throw, so
    // handlers already see the updated state.
    EServerCommError error(errorCode, url.host());
    m_lastCommFailure = error.message();
    m_lastCommFailureUntrusted = error.untrustedCertificate();
    m_session.serviceLost(clearsOpenedOffline);
    emit connectionLost();
    throw error;
}
