#pragma once

#include "session/TUserContactItem.h"

#include <QList>
#include <QString>

class Clock;
class ServiceRequests;
class Session;
class TADOQueryPool;
class TRegistryInfo;
class DataPacket;
struct TUserProfile;

// Signing in and out: on line against the service, off line against the profile stored at an
// earlier on-line sign-in on this computer, and the user's profile and co-workers kept for it.
// Every change of the signed-in user is announced by the session.
class SignIn
{
public:
    SignIn(Session& session, TRegistryInfo& settings, TADOQueryPool& queries, ServiceRequests& requests,
           const Clock& clock);

    // True when the service knew the e-mail and password; false otherwise, with the session off
    // line when the service could not be reached. Never raises.
    bool Login(const QString& email, const QString& password);
    // After a Login that returned false: the seconds the service asked to wait because sign-ins were
    // slowed down (too many failures in a row); 0 when it refused the login or could not be reached.
    int throttledSeconds() const { return m_throttledSeconds; }
    bool LoginOffline(const QString& email, const QString& password);
    // Ends the session here and, when on line, at the service, waiting for it at most
    // `serviceWaitMs` (a log-out must not hang on a slow service).
    void Logout(int serviceWaitMs = LogoutWaitMs);
    static constexpr int LogoutWaitMs = 5000;
    static constexpr int ExitLogoutWaitMs = 1500;
    // Signs in again on line with the session's credentials; true when a new token is in place.
    bool SignInAgain();
    // A service chosen for this run (command line or environment): it wins over the address stored
    // for the user, and becomes that address (SERVERHOST) once a sign-in on line succeeds.
    void setServiceUrl(const QString& url) { m_serviceUrl = url; }
    // The service a sign-in with `email` goes to: the one chosen for this run, else the address
    // stored for that user at an earlier sign-in (SERVERHOST), else empty (the session's BaseUrl).
    QString ServiceAddressFor(const QString& email);

    // Inserts or updates the USERPROFILE row of the profile's user; the password is stored as a
    // verifier only.
    void SaveProfile(const TUserProfile& profile);
    // The signed-in user changed his own profile: the session takes it (without a password, the one
    // he signed in with), the time offset follows its time zone at once, and the co-workers are read again.
    void ApplyOwnProfile(const TUserProfile& profile);
    // Rebuilds Coworkers from the signed-in user's visible relations.
    void LoadCoworkers();
    // The machine's offset from UTC in whole hours, truncated toward zero.
    int MachineGmtDelta() const;

private:
    // GmtDelta from the GMT of the profile's time zone; unchanged when the zone is unknown.
    void LoadGmtDeltaFromTimeZone(int timeZoneId);
    QList<TUserContactItem> coworkersOf(int userId);

    Session& m_session;
    TRegistryInfo& m_settings;
    TADOQueryPool& m_queries;
    ServiceRequests& m_requests;
    const Clock& m_clock;
    QString m_serviceUrl;
    int m_throttledSeconds = 0;
};
