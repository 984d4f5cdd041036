/*
 * Builds and sends the update check. The constructor reads three machine-scope settings over
 * built-in defaults, and checkUrl() appends them to the update address as query fields. Check()
 * fetches that address through the proxy setup and reduces any failure to the same "," answer.
 */
#include "update/TUpdater.h"

#include "net/ReplyWait.h"
#include "net/TProxySupport.h"
#include "settings/SettingsStore.h"
#include "update/UpdateLog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

TUpdater::TUpdater(const SettingsStore& store, TProxySupport& proxy, const QString& defaultUrl)
    : m_proxy(proxy), m_updateUrl(defaultUrl), m_checkSum(QStringLiteral("EmptyKey"))
{
    const auto key = store.openKey(SettingsScope::Machine, machineKeyPath(), KeyAccess::Read);
    // Without the key all three defaults stay; each value below is taken only when present and,
    // for strings, not empty.
    if (!key)
        return;
    if (const auto url = key->readString(QStringLiteral("UpdateURL")); url && !url->isEmpty())
        m_updateUrl = *url;
    if (const auto id = key->readInteger(QStringLiteral("SOFTWAREID")))
        m_softwareId = *id;
    if (const auto sum = key->readString(QStringLiteral("CheckSum")); sum && !sum->isEmpty())
        m_checkSum = *sum;
}

QString TUpdater::machineKeyPath()
{
    return QStringLiteral("SOFTWARE\\Quennel\\Plomo");
}

QUrl TUpdater::checkUrl() const
{
    QUrl url(m_updateUrl);
    // The check's own fields come last, so an UpdateURL carrying a query keeps it.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("softid"), QString::number(m_softwareId));
    // The checksum is percent-encoded first, so characters such as & or = cannot break the query.
    query.addQueryItem(QStringLiteral("CHCKSUM"), QString::fromLatin1(QUrl::toPercentEncoding(m_checkSum)));
    url.setQuery(query);
    return url;
}

QString TUpdater::Check()
{
    const QUrl url = checkUrl();
    // An unparseable address, or one without a scheme, fails without touching the network.
    if (!url.isValid() || url.scheme().isEmpty()) {
        qCWarning(lcUpdate) << "update check address is not usable:" << m_updateUrl;
        return QStringLiteral(",");
    }
    QNetworkAccessManager client;
    m_proxy.ConfigureClient(client);
    QNetworkRequest request(url);
    QNetworkReply* reply = client.get(request);
    RequestTimeouts timeouts = m_proxy.timeouts();
    // Only the transfer limit is replaced; the other proxy timeouts stay as they are.
    timeouts.transferSeconds = CheckTimeoutSeconds;
    // User input is held back during the wait, so the window cannot be used while the check runs.
    WaitForReply(*reply, timeouts, QEventLoop::ExcludeUserInputEvents);
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QString answer = QString::fromUtf8(reply->readAll()).trimmed();
    if (failed)
        qCInfo(lcUpdate) << "update check failed:" << reply->errorString();
    reply->deleteLater();
    // A failed request answers "," even when the body held text.
    return failed ? QStringLiteral(",") : answer;
}
