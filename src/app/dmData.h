#pragma once

#include "app/Clock.h"
#include "app/Session.h"
#include "protocol/DataPacket.h"
#include "sync/FormFieldList.h"
#include "sync/MultipartForm.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class LocalDatabase;
class ServiceRequests;
class TADOQueryPool;
class TCSQueryPool;
class TProxySupport;
class TRegistryInfo;

// The application data module: the one object every window receives. It owns, created in this
// order and destroyed in reverse, the settings, the local database with its statement cache and
// answer pool, the proxy and the request layer, and the session. Destroying it signs a signed-in
// user out first.
class TdtmAppData : public QObject
{
    Q_OBJECT

public:
    // dataFolder holds Plomo.db (created when missing). The settings store is the one the
    // environment names. Without a clock the system clock is used.
    explicit TdtmAppData(const QString& dataFolder, std::shared_ptr<const Clock> clock = {},
                         QObject* parent = nullptr);
    ~TdtmAppData() override;

    Session& session() { return m_session; }
    const Session& session() const { return m_session; }
    TRegistryInfo& settings() { return *m_settings; }
    LocalDatabase& database() { return *m_database; }
    TADOQueryPool& queries() { return *m_queries; }
    TCSQueryPool& rowsPool() { return *m_rows; }
    TProxySupport& proxy() { return *m_proxy; }
    ServiceRequests& requests() { return *m_requests; }
    const Clock& clock() const { return *m_clock; }

    // The request layer's operations, as the rest of the program calls them.
    FormFieldList& FormFields();
    void BeginUserRequest();
    bool GetRows(const QString& path, DataPacket& rows);
    bool PostRows(const QString& path, DataPacket& rows);
    bool PostMultipartRows(const QString& path, const MultipartForm& form, DataPacket& rows);
    QString PostMultipartText(const QUrl& url, const MultipartForm& form);
    void ApplyProxySettings();

    // On-line sign-in against the service. True when the service knew the e-mail and password;
    // false otherwise, with Online false when the service could not be reached. Never raises.
    bool Login(const QString& email, const QString& password);
    // Sign-in against the profile stored at an earlier on-line sign-in on this computer.
    bool LoginOffline(const QString& email, const QString& password);
    void Logout();
    // Inserts or updates the USERPROFILE row of the profile's user; the password is stored as a
    // verifier only.
    void SaveProfile(const TUserProfile& profile);
    // Rebuilds Coworkers from the signed-in user's visible relations.
    void LoadCoworkers();
    // GmtDelta from the GMT of the profile's time zone; unchanged when the zone is unknown.
    void LoadGmtDeltaFromTimeZone();
    void RefreshCatalogs();

    // The machine's offset from UTC in whole hours, truncated toward zero.
    int MachineGmtDelta() const;

    // Day counts and date-times: t + GmtDelta/24 days, t - GmtDelta/24 days.
    double ToLocalTime(double t) const;
    double ToServerTime(double t) const;
    QDateTime ToLocalTime(const QDateTime& t) const;
    QDateTime ToServerTime(const QDateTime& t) const;
    // "yyyy/MM/dd hh:mm:ss" as the service expects in request fields.
    QString ServerDateText(const QDateTime& t) const;
    QString ServerDateText(double t) const;
    // ToLocalTime of t in the locale's short date and short time formats.
    QString LocalDateText(const QDateTime& t) const;

    // AttachmentFreeSpace as "1 Mb": thousands steps from "b" up to "Tb", no decimals.
    QString AttachmentSpaceText() const;
    static QString AttachmentSpaceText(double bytes);
    // The TIMEZONE text of the first TIMEZONES row with that GMT; empty when none.
    QString TimeZoneNameOfGmt(int hours);

signals:
    // The signed-in user changed (signed in or out).
    void sessionChanged();

private:
    bool signInAgain();
    void applySignIn(const DataPacket& answer);

    std::shared_ptr<const Clock> m_clock;
    Session m_session;
    std::unique_ptr<TRegistryInfo> m_settings;
    std::unique_ptr<LocalDatabase> m_database;
    std::unique_ptr<TADOQueryPool> m_queries;
    std::unique_ptr<TCSQueryPool> m_rows;
    std::unique_ptr<TProxySupport> m_proxy;
    std::unique_ptr<ServiceRequests> m_requests;
};
