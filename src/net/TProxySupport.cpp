/*
 * Decides which proxy the client's network managers use. The settings call SetProxy;
 * ConfigureClient falls back to the desktop's proxy when no server was set, and the outcome then
 * stays fixed for later clients. An HTTP proxy with the stored credentials or a direct connection
 * is the only result.
 */
#include "net/TProxySupport.h"

#include "BuildConfig.h"
#include "net/NetLog.h"
#include "settings/uRegistryInfo.h"
#include "util/LibStringUtils.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

void TProxySupport::SetProxy(const QString& server, const QString& userName, quint16 port,
                             const QString& password)
{
    m_server = server;
    m_userName = userName;
    m_port = port;
    m_password = password;
    // An empty server leaves the proxy undecided, so a later ConfigureClient queries the system
    // proxy.
    m_configured = !server.isEmpty();
}

void TProxySupport::ConfigureClient(QNetworkAccessManager& client)
{
    if (!m_configured) {
        // The system query runs at most once per decision, because the flag is set even when the
        // query found nothing usable.
        ReadSystemProxy(m_probeUrl.isValid() ? m_probeUrl
                                             : QUrl(QString::fromUtf8(BuildConfig::DefaultBaseUrl)));
        m_configured = true;
    }
    client.setProxy(clientProxy());
}

QNetworkProxy TProxySupport::clientProxy() const
{
    // Returns an explicit direct connection rather than the application's default proxy.
    if (m_server.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, m_server, m_port, m_userName, m_password);
    return proxy;
}

void TProxySupport::ReadSystemProxy(const QUrl& forUrl)
{
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(forUrl));
    if (!proxies.isEmpty())
        AdoptSystemProxy(proxies.first());
}

void TProxySupport::AdoptSystemProxy(const QNetworkProxy& proxy)
{
    // Both "no proxy" and "default" answers mean no usable proxy, so a stored host is dropped.
    if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::DefaultProxy) {
        m_server.clear();
        m_port = 0;
        return;
    }
    // SOCKS proxies and answers lacking a host or port leave the stored proxy as it was.
    if (proxy.type() != QNetworkProxy::HttpProxy || proxy.hostName().isEmpty() || proxy.port() == 0)
        return;
    m_server = proxy.hostName();
    m_port = proxy.port();
    qCDebug(lcNet) << "system proxy" << m_server << m_port;
}

void ApplyProxySettings(TProxySupport& proxy, const TRegistryInfo& settings)
{
    const ProxySettings& stored = settings.proxy();
    if (stored.configured) {
        const int port = IntOrZero(stored.port);
        // Ports outside 1 to 65535 become 0, so for example "70000" or "-1" gives port 0.
        proxy.SetProxy(stored.server, stored.userName,
                       port > 0 && port <= 65535 ? static_cast<quint16>(port) : quint16(0), stored.password);
    } else {
        proxy.SetProxy(QString(), QString(), 0, QString());
    }
    proxy.setTimeouts(RequestTimeouts{stored.connectTimeoutSeconds, stored.transferTimeoutSeconds});
}
