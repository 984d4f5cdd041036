#pragma once

#include "net/ReplyWait.h"

#include <QNetworkProxy>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkRequest;
class TRegistryInfo;

// The proxy applied to every request of the client. A manual proxy comes from the settings
// (ApplyProxySettings); without one, the desktop's proxy (http_proxy, https_proxy, no_proxy as Qt's
// system proxy query sees them) is read when the first client is configured.
class TProxySupport
{
public:
    // Stores the values; the proxy counts as decided only when the server is not empty, so an
    // empty server lets the next ConfigureClient read the system proxy again.
    void SetProxy(const QString& server, const QString& userName, quint16 port, const QString& password);

    // Decides the proxy when nothing decided it yet, then puts it on the manager: the stored host
    // and port with basic authentication, or a direct connection when the host is empty.
    void ConfigureClient(QNetworkAccessManager& client);
    // The proxy that ConfigureClient puts on a client.
    QNetworkProxy clientProxy() const;

    // Reads the desktop's proxy for the URL (the service's base URL). A proxy with a host and a
    // port replaces the stored one; "no proxy" clears it; anything else changes nothing.
    void ReadSystemProxy(const QUrl& forUrl);
    // The rule of ReadSystemProxy applied to one answer of the system proxy query.
    void AdoptSystemProxy(const QNetworkProxy& proxy);

    // The URL whose proxy ReadSystemProxy asks for; the default base URL unless set.
    void setProbeUrl(const QUrl& url) { m_probeUrl = url; }

    const QString& server() const { return m_server; }
    quint16 port() const { return m_port; }
    const QString& userName() const { return m_userName; }
    const QString& password() const { return m_password; }
    bool configured() const { return m_configured; }

    // The time-outs of every request made with this proxy's settings.
    const RequestTimeouts& timeouts() const { return m_timeouts; }
    void setTimeouts(const RequestTimeouts& timeouts) { m_timeouts = timeouts; }

private:
    QString m_server;
    quint16 m_port = 0;
    QString m_userName;
    QString m_password;
    bool m_configured = false;
    QUrl m_probeUrl;
    RequestTimeouts m_timeouts;
};

// SetProxy from the stored proxy settings when PROXYCONFIGURED is set, else SetProxy with all four
// empty. A port that is not a number gives 0. The request time-outs come from the settings too.
void ApplyProxySettings(TProxySupport& proxy, const TRegistryInfo& settings);
