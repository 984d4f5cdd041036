#include "session/SignIn.h"

#include "net/EDBSPServerException.h"
#include "net/FormFieldList.h"
#include "net/ServiceRequests.h"
#include "net/SessionEnd.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "session/Clock.h"
#include "session/ExchangeContext.h"
#include "session/PasswordVerifier.h"
#include "session/Session.h"
#include "session/SessionLog.h"
#include "settings/uRegistryInfo.h"
#include "store/LocalDataCleanup.h"
#include "store/TADOQueryPool.h"

#include <algorithm>

SignIn::SignIn(Session& session, TRegistryInfo& settings, TADOQueryPool& queries, ServiceRequests& requests,
               const Clock& clock)
    : m_session(session), m_settings(settings), m_queries(queries), m_requests(requests), m_clock(clock)
{
}

QString SignIn::ServiceAddressFor(const QString& email)
{
    if (!m_serviceUrl.isEmpty())
        return m_serviceUrl;
    if (email.isEmpty())
        return {};
    PooledQuery user = m_queries.AcquireQuery(
        QStringLiteral("SELECT USERID FROM USERLIST WHERE EMAIL = :EMAIL COLLATE NOCASE LIMIT 1"));
    user->bind(u"EMAIL", email);
    if (!user->next())
        return {};
    return m_settings.GetServerHostOfUser(static_cast<int>(user->integer(0)));
}

bool SignIn::Login(const QString& email, const QString& password)
{
    m_throttledSeconds = 0;
    try {
        if (const QString address = ServiceAddressFor(email); !address.isEmpty())
            m_session.BaseUrl = address;

        FormFieldList& fields = m_requests.FormFields();
        fields.clear();
        fields.add(QStringLiteral("email"), email);
        fields.add(QStringLiteral("password"), password);
        fields.add(QStringLiteral("APPVERSION"), m_session.AppVersion);
        fields.add(QStringLiteral("APPCRC"), m_session.AppCrc);
        // The token of this computer: with it, guesses from elsewhere cannot keep the user out.
        const QString deviceToken = m_settings.GetDeviceToken(email);
        if (!deviceToken.isEmpty())
            fields.add(QStringLiteral("DEVICETOKEN"), deviceToken);
        DataPacket answer;
        const bool loaded = m_requests.PostRows(Operations::path(QStringLiteral("login")), answer);
        // The password must not linger in the list that the next request may send.
        fields.clear();
        m_session.setOnline(true);
        if (!loaded || answer.isEmpty())
            return false;

        TUserProfile profile = m_session.Profile;
        profile.loadFrom(answer, 0);
        profile.password = password;
        SaveProfile(profile);
        m_session.GmtDelta = answer.number(0, u"GMTDELTA");
        m_session.Coworkers = coworkersOf(profile.userId);
        m_settings.SetUserId(profile.userId);
        m_settings.LoadUserSettings();
        if (!m_serviceUrl.isEmpty() && m_settings.user().serverHost != m_serviceUrl) {
            m_settings.user().serverHost = m_serviceUrl;
            m_settings.SaveUserSettings();
        }
        ExchangeContext::TakeAttachmentSpace(m_session, m_settings, answer);
        m_requests.setSessionToken(answer.text(0, u"SESSIONTOKEN"));
        if (answer.hasField(u"DEVICETOKEN") && !answer.text(0, u"DEVICETOKEN").isEmpty())
            m_settings.SetDeviceToken(email, answer.text(0, u"DEVICETOKEN"));
        m_settings.SetLastUserId(profile.userId);
        m_session.setProfile(profile);
        return true;
    } catch (const EDBSPServerException& e) {
        m_requests.FormFields().clear();
        if (e.httpStatus() != 429) {
            qCWarning(lcSession) << "sign-in failed:" << e.what();
            m_session.setOnline(false);
            return false;
        }
        // The service is there and has slowed down sign-ins of this address, account or device.
        qCInfo(lcSession) << "sign-in slowed down for" << e.retryAfterSeconds() << "s";
        m_session.setOnline(true);
        m_throttledSeconds = std::max(1, e.retryAfterSeconds());
        return false;
    } catch (const std::exception& e) {
        qCWarning(lcSession) << "sign-in failed:" << e.what();
        m_requests.FormFields().clear();
        m_session.setOnline(false);
        return false;
    }
}

bool SignIn::SignInAgain()
{
    if (!m_session.IsSignedIn())
        return false;
    const QString email = m_session.Profile.email;
    const QString password = m_session.Profile.password;
    return Login(email, password);
}

bool SignIn::LoginOffline(const QString& email, const QString& password)
{
    TUserProfile found;
    bool matched = false;
    bool upgrade = false;
    {
        PooledQuery rows = m_queries.AcquireQuery(
            QStringLiteral("SELECT * FROM USERPROFILE WHERE EMAIL = :EMAIL COLLATE NOCASE ORDER BY USERID"));
        rows->bind(u"EMAIL", email);
        while (rows->next()) {
            const QString stored = rows->text(u"USERPASSWORD");
            if (PasswordVerifier::matches(stored, password)) {
                found = m_session.Profile;
                found.loadFrom(*rows);
                upgrade = !PasswordVerifier::isVerifier(stored);
                matched = true;
                break;
            }
        }
    }
    if (!matched)
        return false;
    if (upgrade) {
        PooledQuery update = m_queries.AcquireQuery(
            QStringLiteral("UPDATE USERPROFILE SET USERPASSWORD = :PASSWORD WHERE USERID = :USERID"));
        update->bind(u"PASSWORD", PasswordVerifier::make(password)).bind(u"USERID", found.userId).execute();
    }

    m_session.setOpenedOffline(true);
    found.password = password;
    m_session.Coworkers = coworkersOf(found.userId);
    m_settings.SetUserId(found.userId);
    m_settings.LoadUserSettings();
    m_session.GmtDelta = MachineGmtDelta();
    LoadGmtDeltaFromTimeZone(found.timeZoneId);
    m_session.AttachmentFreeSpace = m_settings.user().attachmentSpace;
    m_session.setOnline(false);
    m_requests.setSessionToken(QString());
    m_settings.SetLastUserId(found.userId);
    m_session.setProfile(found);
    return true;
}

void SignIn::Logout(int serviceWaitMs)
{
    // The token stops working at the service too, so a copy of it is of no use to anyone.
    if (!m_requests.sessionToken().isEmpty() && m_session.isOnline())
        EndServiceSession(m_requests.network(), m_requests.urlOf(Operations::path(QStringLiteral("logout"))),
                          m_requests.sessionToken(), serviceWaitMs);
    m_session.GmtDelta = MachineGmtDelta();
    if (m_session.IsSignedIn())
        RemoveClosedTasks(m_queries, m_session.UserId());
    if (m_settings.userId() != 0)
        m_settings.SaveUserSettings();
    m_session.Coworkers.clear();
    m_session.LoggedOutThisRun = true;
    m_requests.setSessionToken(QString());
    m_session.clearProfile();
}

void SignIn::SaveProfile(const TUserProfile& profile)
{
    const QString verifier = PasswordVerifier::make(profile.password);
    auto bindValues = [&](SqlStatement& statement) {
        statement.bind(u"EMAIL", profile.email)
            .bind(u"USERPASSWORD", verifier)
            .bind(u"FIRSTNAME", profile.firstName)
            .bind(u"LASTNAME", profile.lastName)
            .bind(u"INITIALS", profile.initials)
            .bind(u"COMPANY", profile.company)
            .bind(u"CITY", profile.city)
            .bind(u"COUNTRYID", profile.countryId)
            .bind(u"TELEPHONE", profile.telephone)
            .bind(u"CELLPHONE", profile.cellPhone)
            .bind(u"WEBPAGE", profile.webPage)
            .bind(u"ADDRESS", profile.address)
            .bind(u"TIMEZONEID", profile.timeZoneId)
            .bind(u"USERID", profile.userId);
    };
    PooledQuery update = m_queries.AcquireQuery(QStringLiteral(
        "UPDATE USERPROFILE SET EMAIL = :EMAIL, USERPASSWORD = :USERPASSWORD, FIRSTNAME = :FIRSTNAME, "
        "LASTNAME = :LASTNAME, INITIALS = :INITIALS, COMPANY = :COMPANY, CITY = :CITY, COUNTRYID = "
        ":COUNTRYID, "
        "TELEPHONE = :TELEPHONE, CELLPHONE = :CELLPHONE, WEBPAGE = :WEBPAGE, ADDRESS = :ADDRESS, "
        "TIMEZONEID = :TIMEZONEID WHERE USERID = :USERID"));
    bindValues(*update);
    if (update->execute() > 0)
        return;
    PooledQuery insert = m_queries.AcquireQuery(QStringLiteral(
        "INSERT INTO USERPROFILE (EMAIL, USERPASSWORD, FIRSTNAME, LASTNAME, INITIALS, COMPANY, CITY, "
        "COUNTRYID, "
        "TELEPHONE, CELLPHONE, WEBPAGE, ADDRESS, TIMEZONEID, USERID) VALUES (:EMAIL, :USERPASSWORD, "
        ":FIRSTNAME, "
        ":LASTNAME, :INITIALS, :COMPANY, :CITY, :COUNTRYID, :TELEPHONE, :CELLPHONE, :WEBPAGE, :ADDRESS, "
        ":TIMEZONEID, :USERID)"));
    bindValues(*insert);
    insert->execute();
}

void SignIn::ApplyOwnProfile(const TUserProfile& profile)
{
    if (!m_session.IsSignedIn() || profile.userId != m_session.UserId())
        return;
    TUserProfile own = profile;
    if (own.password.isEmpty())
        own.password = m_session.Profile.password;
    LoadGmtDeltaFromTimeZone(own.timeZoneId);
    m_session.Coworkers = coworkersOf(own.userId);
    m_session.setProfile(own);
}

void SignIn::LoadCoworkers()
{
    m_session.Coworkers = coworkersOf(m_session.UserId());
}

QList<TUserContactItem> SignIn::coworkersOf(int userId)
{
    QList<TUserContactItem> coworkers;
    PooledQuery rows = m_queries.AcquireQuery(QStringLiteral(
        "SELECT U.*, TZ.TIMEZONE, TZ.GMT FROM USERLIST U, TIMEZONES TZ WHERE U.OWNERUSERID = :OWNER "
        "AND U.TIMEZONEID = TZ.TIMEZONEID AND U.OWNSTATUS < 3 AND U.HISSTATUS < 3"));
    rows->bind(u"OWNER", userId);
    while (rows->next()) {
        TUserContactItem item;
        item.timeZoneId = static_cast<int>(rows->integer(u"TIMEZONEID"));
        item.gmt = static_cast<int>(rows->number(u"GMT"));
        item.firstName = rows->text(u"FIRSTNAME");
        item.timeZone = rows->text(u"TIMEZONE");
        item.email = rows->text(u"EMAIL");
        item.lastName = rows->text(u"LASTNAME");
        item.initials = rows->text(u"INITIALS");
        item.userId = static_cast<int>(rows->integer(u"USERID"));
        coworkers.append(item);
    }
    return coworkers;
}

void SignIn::LoadGmtDeltaFromTimeZone(int timeZoneId)
{
    PooledQuery zone = m_queries.AcquireQuery(
        QStringLiteral("SELECT GMT FROM TIMEZONES WHERE TIMEZONEID = :ID ORDER BY rowid LIMIT 1"));
    zone->bind(u"ID", timeZoneId);
    if (zone->next())
        m_session.GmtDelta = zone->number(0);
}

int SignIn::MachineGmtDelta() const
{
    const int offsetMinutes = m_clock.utcOffsetSeconds() / 60;
    return offsetMinutes / 60; // integer division truncates toward zero
}
