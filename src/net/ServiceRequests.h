#pragma once

#include "net/FormFieldList.h"
#include "net/MultipartForm.h"
#include "net/RequestLayer.h"
#include "protocol/DataPacket.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class TProxySupport;
class RequestSession;

// The request layer: every conversation of the user-interface thread with the service. A request
// waits in a local event loop, so timers and clicks are handled meanwhile (callers guard their own
// re-entry). Row operations answer a DataPacket and return true when the answer carried one (a
// body of 4 bytes or less means no rows and leaves Online as it was).
//
// Errors: a connection that fails raises EServerCommError and clears Online (GetRows also clears
// OpenedOffline); an HTTP error status raises EDBSPServerException; an answer that was not received
// whole (broken off, not decompressed) raises EUnreadableAnswer; a malformed packet raises
// EDataPacketError. Only a whole, empty answer reads as no rows.
//
// Session token: once set (by the sign-in), every request to the service's base URL carries
// "Authorization: Bearer <token>". An HTTP 401 runs the installed re-sign-in once and sends the
// request again.
class ServiceRequests : public QObject, public RequestLayer
{
    Q_OBJECT

public:
    // Reads the base URL and the signed-in user, and reports reached and lost service, through
    // the session.
    ServiceRequests(RequestSession& session, TProxySupport& proxy, QObject* parent = nullptr);
    ~ServiceRequests() override;

    FormFieldList& FormFields() override { return m_formFields; }
    const FormFieldList& FormFields() const { return m_formFields; }
    void BeginUserRequest() override;

    // GET of BaseUrl + path (the path may carry a query).
    bool GetRows(const QString& path, DataPacket& rows) override;
    // POST of FormFields to BaseUrl + path.
    bool PostRows(const QString& path, DataPacket& rows) override;
    bool PostMultipartRows(const QString& path, const MultipartForm& form, DataPacket& rows) override;
    // POST of a multipart form to a complete URL; the answer body as text. An HTTP error status
    // raises EDBSPServerException here too.
    QString PostMultipartText(const QUrl& url, const MultipartForm& form);

    // The full URL of an operation path under the session's base URL.
    QUrl urlOf(const QString& path) const override;

    const QString& sessionToken() const { return m_sessionToken; }
    void setSessionToken(const QString& token) { m_sessionToken = token; }

    // Signs in again on line with the session's credentials; true when a new token is in place.
    using ReSignIn = std::function<bool()>;
    void setReSignIn(ReSignIn reSignIn) { m_reSignIn = std::move(reSignIn); }

    QNetworkAccessManager& network() { return *m_network; }

    // What the user is told about the last request when it found the service unreachable (the
    // message of its EServerCommError), empty after a request that reached it. For callers that
    // report an unreachable service in words of their own: an untrusted certificate must be named.
    const QString& lastCommFailure() const { return m_lastCommFailure; }
    bool lastCommFailureIsUntrustedCertificate() const { return m_lastCommFailureUntrusted; }

signals:
    // Emitted when a request finds the service unreachable, before the error is raised (the main
    // window closes its wait popup here).
    void connectionLost();

private:
    enum class Kind { Get, PostForm, PostMultipart };
    struct Answer
    {
        int httpStatus = 0;
        QString reason;
        QByteArray body;
        int retryAfterSeconds = 0; // "Retry-After" in seconds (its date form is not used by the service)
    };

    Answer send(Kind kind, const QUrl& url, const QByteArray& formBody, const MultipartForm* form,
                bool clearsOpenedOffline);
    Answer sendOnce(Kind kind, const QUrl& url, const QByteArray& formBody, const MultipartForm* form,
                    bool clearsOpenedOffline);
    QNetworkRequest makeRequest(const QUrl& url) const;
    bool toRows(const Answer& answer, DataPacket& rows);
    [[noreturn]] void raiseCommError(int errorCode, const QUrl& url, bool clearsOpenedOffline);

    RequestSession& m_session;
    TProxySupport& m_proxy;
    std::unique_ptr<QNetworkAccessManager> m_network;
    FormFieldList m_formFields;
    QString m_sessionToken;
    ReSignIn m_reSignIn;
    bool m_reSigningIn = false;
    QString m_lastCommFailure;
    bool m_lastCommFailureUntrusted = false;
};
