/*
 * Logs out by posting an empty form to `url` with the token as a bearer credential. It then blocks
 * in a local event loop until the reply finishes or the timer runs out; only a finished,
 * error-free reply with a 2xx status gives true.
 */
#include "net/SessionEnd.h"

#include "net/NetLog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

bool EndServiceSession(QNetworkAccessManager& network, const QUrl& url, const QString& token, int timeoutMs)
{
    // Without a token or a valid URL, no request is sent.
    if (token.isEmpty() || !url.isValid())
        return false;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // The transfer time-out only ends a transfer that has stalled; the single-shot timer below
    // bounds the whole wait.
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray()));
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    // The loop is skipped when the reply has already finished, since its finished signal would not
    // come again to quit the loop.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        reply->abort();
        qCInfo(lcNet) << "the service did not confirm the log-out in time";
        return false;
    }
    // A reply with no HTTP answer has status 0, so it fails here just as a 401 does.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        qCInfo(lcNet) << "the service did not confirm the log-out:" << status << reply->errorString();
        return false;
    }
    return true;
}
