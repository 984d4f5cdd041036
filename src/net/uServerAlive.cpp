/*
 * Checks once, in the background, whether the service answers at all. It runs on its own thread,
 * bypasses any proxy, and reports only success.
 */
#include "net/uServerAlive.h"

#include "BuildConfig.h"
#include "net/ReplyWait.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <memory>

TIsAliveThread::TIsAliveThread(QUrl url, QObject* parent)
    : QThread(parent),
      m_url(url.isValid() ? std::move(url) : QUrl(QString::fromUtf8(BuildConfig::DefaultBaseUrl)))
{
    // Ends the object's life when run returns, so creators must not keep or delete it.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TIsAliveThread::run()
{
    QNetworkAccessManager network;
    // Bypasses any proxy, so the probe tests the direct route.
    network.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(m_url)));
    WaitForReply(*reply, RequestTimeouts{});
    // Any HTTP answer, even an error status for the bare address, shows that the service is there.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 0;
    if (reply->error() == QNetworkReply::NoError || answered)
        emit serviceReachable();
}
