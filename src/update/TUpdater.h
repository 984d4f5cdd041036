#pragma once

#include <QString>
#include <QUrl>

class SettingsStore;
class TProxySupport;

// The client's question to the update server: is the installed build (CheckSum) still current for
// product SOFTWAREID? Reads UpdateURL, SOFTWAREID and CheckSum from the machine scope when created;
// a missing, unreadable or empty value gives its default.
class TUpdater
{
public:
    static constexpr int DefaultSoftwareId = 3;
    // Seconds a check may take before it counts as failed.
    static constexpr int CheckTimeoutSeconds = 30;

    // defaultUrl: the update server's "verifyupdate.dbsp" page, used when UpdateURL is not set.
    TUpdater(const SettingsStore& store, TProxySupport& proxy, const QString& defaultUrl);

    const QString& updateUrl() const { return m_updateUrl; }
    int softwareId() const { return m_softwareId; }
    const QString& checkSum() const { return m_checkSum; }

    // UpdateURL + "?softid=" + SOFTWAREID + "&CHCKSUM=" + CheckSum.
    QUrl checkUrl() const;
    // The trimmed answer of a GET of checkUrl(); "," (no update) after any error.
    QString Check();

    // The machine key that holds the three values.
    static QString machineKeyPath();

private:
    TProxySupport& m_proxy;
    QString m_updateUrl;
    int m_softwareId = DefaultSoftwareId;
    QString m_checkSum;
};
