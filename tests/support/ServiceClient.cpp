/*
 * Builds each request from the base URL and an operation path, adding a Bearer header when a token
 * is given. It sends the request through one QNetworkAccessManager and blocks in wait() until the
 * reply finishes or 30 seconds pass. post percent-encodes fields into a form body for postRaw, and
 * postMultipart builds a form that the reply owns. login posts the sign-in fields and reads the
 * token and user id from the first row of the answer packet.
 */
#include "support/ServiceClient.h"

#include "protocol/Operations.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

DataPacket ServiceClient::Answer::rows() const
{
    return body.isEmpty() ? DataPacket() : ReadDataPacket(body);
}

ServiceClient::ServiceClient(QUrl baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QNetworkRequest ServiceClient::request(const QString& operation, const QString& token) const
{
    QUrl url = m_baseUrl;
    // setPath replaces any path the base URL had with the operation's path.
    url.setPath(Operations::path(operation));
    QNetworkRequest request(url);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
    return request;
}

ServiceClient::Answer ServiceClient::post(const QString& operation, const Fields& fields,
                                          const QString& token)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Example: the field ("a b", "x&y") becomes a%20b=x%26y.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return postRaw(operation, body, "application/x-www-form-urlencoded", token);
}

ServiceClient::Answer ServiceClient::postMultipart(const QString& operation, const Fields& fields,
                                                   const QString& token)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        form->append(part);
    }
    QNetworkReply* reply = m_manager.post(request(operation, token), form);
    // The form must outlive the upload; parenting it to the reply deletes it with the reply.
    form->setParent(reply);
    return wait(reply);
}

ServiceClient::Answer ServiceClient::postRaw(const QString& operation, const QByteArray& body,
                                             const QByteArray& contentType, const QString& token)
{
    QNetworkRequest r = request(operation, token);
    r.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return wait(m_manager.post(r, body));
}

ServiceClient::Answer ServiceClient::get(const QString& operation, const QString& token)
{
    return wait(m_manager.get(request(operation, token)));
}

QString ServiceClient::login(const QString& email, const QString& password, qint64* userId)
{
    const Answer answer =
        post(QStringLiteral("login"), {{QStringLiteral("email"), email},
                                       {QStringLiteral("password"), password},
                                       {QStringLiteral("APPVERSION"), QStringLiteral("1.0.0.1")},
                                       {QStringLiteral("APPCRC"), QStringLiteral("EmptyKey")}});
    // A non-200 status or an empty body gives an empty token and leaves *userId untouched.
    if (answer.status != 200 || answer.body.isEmpty())
        return {};
    const DataPacket rows = answer.rows();
    if (userId)
        *userId = rows.integer(0, u"USERID");
    return rows.text(0, u"SESSIONTOKEN");
}

ServiceClient::Answer ServiceClient::wait(QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The guard timer ends the wait after 30 seconds; an unfinished reply then has no status
    // attribute, so status reads 0.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit finished again, so exec would only return on
    // the timer.
    if (!reply->isFinished())
        loop.exec();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // The reply is freed the next time an event loop runs.
    reply->deleteLater();
    return answer;
}
