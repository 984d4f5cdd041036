/*
 * Holds the state one run shares: the settings store, the local database with its pooled queries,
 * the proxy, the request layer and the Session they all read. Sign-in fills the session either
 * from the service's answer (Login) or from the stored USERPROFILE row (LoginOffline). Both paths
 * then load coworkers and per-user settings and emit sessionChanged. Logout reverses this. The
 * request layer can call signInAgain to repeat an on-line sign-in with the stored credentials. The
 * time helpers shift day counts and date-times by the session's whole-hour GmtDelta.
 */
#include "app/dmData.h"

#include "BuildConfig.h"
#include "app/AppInfo.h"
#include "app/AppLog.h"
#include "app/PasswordVerifier.h"
#include "protocol/Operations.h"
#include "settings/uRegistryInfo.h"
#include "store/DayCount.h"
#include "store/LocalDataCleanup.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "store/TCSQueryPool.h"
#include "sync/CatalogRefresh.h"
#include "sync/ServiceRequests.h"
#include "sync/TProxySupport.h"
#include "ui/LanguageTable.h"

#include <QCoreApplication>
#include <QLocale>

#include <array>

TdtmAppData::TdtmAppData(const QString& dataFolder, std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : Clock::system())
{
    // The settings store is created before anything else, because the checksum, the language and
    // later the proxy come from it.
    m_session.Profile.clear();
    m_settings = std::make_unique<TRegistryInfo>();

    // An empty checksum is replaced by a fixed text, so APPCRC is never sent empty at sign-in.
    m_session.AppCrc = m_settings->GetCheckSum();
    if (m_session.AppCrc.isEmpty())
        m_session.AppCrc = QStringLiteral("EmptyKey");
    if (LanguageTable* language = LanguageTable::current())
        language->setLanguage(m_settings->GetLanguageId());

    m_session.ProductTitle = AppInfo::productTitle();
    m_session.AppCaption = AppInfo::appCaption();
    m_session.AppVersion = AppInfo::appVersion();
    m_session.BaseUrl = QString::fromUtf8(BuildConfig::DefaultBaseUrl);
    m_session.ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    m_database = std::make_unique<LocalDatabase>(dataFolder);
    m_session.GmtDelta = MachineGmtDelta();
    m_queries = std::make_unique<TADOQueryPool>(m_database.get());
    m_rows = std::make_unique<TCSQueryPool>();

    m_proxy = std::make_unique<TProxySupport>();
    // The request layer keeps the session and the proxy it is given, which is why both are created
    // before it. The re-sign-in callback captures this object.
    m_requests = std::make_unique<ServiceRequests>(m_session, *m_proxy);
    m_requests->setReSignIn([this] { return signInAgain(); });
    // Proxy settings are loaded and applied after the request layer exists, so it starts with the
    // configured proxy.
    m_settings->LoadProxySettings();
    ApplyProxySettings();
}

TdtmAppData::~TdtmAppData()
{
    // Signing out writes the user's settings and removes closed tasks. An exception must not leave
    // the destructor, so it is only logged.
    if (m_session.IsSignedIn()) {
        try {
            Logout();
        } catch (const std::exception& e) {
            qCWarning(lcApp) << "sign-out at shutdown failed:" << e.what();
        }
    }
}

// These forward to the request layer unchanged, so callers need no direct access to it.
FormFieldList& TdtmAppData::FormFields()
{
    return m_requests->FormFields();
}

void TdtmAppData::BeginUserRequest()
{
    m_requests->BeginUserRequest();
}

bool TdtmAppData::GetRows(const QString& path, DataPacket& rows)
{
    return m_requests->GetRows(path, rows);
}

bool TdtmAppData::PostRows(const QString& path, DataPacket& rows)
{
    return m_requests->PostRows(path, rows);
}

bool TdtmAppData::PostMultipartRows(const QString& path, const MultipartForm& form, DataPacket& rows)
{
    return m_requests->PostMultipartRows(path, form, rows);
}

QString TdtmAppData::PostMultipartText(const QUrl& url, const MultipartForm& form)
{
    return m_requests->PostMultipartText(url, form);
}

void TdtmAppData::ApplyProxySettings()
{
    ::ApplyProxySettings(*m_proxy, *m_settings);
}

bool TdtmAppData::Login(const QString& email, const QString& password)
{
    try {
        qint64 knownUserId = 0;
        {
            // A user already known on this computer may have a stored server host. That host
            // replaces BaseUrl before the sign-in request, so the request goes to that user's
            // server.
            PooledQuery user = m_queries->AcquireQuery(
                QStringLiteral("SELECT USERID FROM USERLIST WHERE EMAIL = :EMAIL COLLATE NOCASE LIMIT 1"));
            user->bind(u"EMAIL", email);
            if (user->next())
                knownUserId = user->integer(0);
        }
        if (knownUserId != 0) {
            const QString host = m_settings->GetServerHostOfUser(static_cast<int>(knownUserId));
            if (!host.isEmpty())
                m_session.BaseUrl = host;
        }

        FormFieldList& fields = m_requests->FormFields();
        fields.clear();
        fields.add(QStringLiteral("email"), email);
        fields.add(QStringLiteral("password"), password);
        fields.add(QStringLiteral("APPVERSION"), m_session.AppVersion);
        fields.add(QStringLiteral("APPCRC"), m_session.AppCrc);
        DataPacket answer;
        // The password is cleared from the shared field list right after the post, whatever the
        // result. The catch clears it too, when the post throws.
        const bool loaded = m_requests->PostRows(Operations::path(QStringLiteral("login")), answer);
        // The password must not linger in the list that the next request may send.
        fields.clear();
        // Reaching this point means the post returned without throwing. An empty or refused answer
        // therefore still counts as on-line, and only the catch sets Online false.
        m_session.Online = true;
        if (!loaded || answer.isEmpty())
            return false;

        TUserProfile& profile = m_session.Profile;
        // The first answer row fills the profile. The password is kept in memory for signInAgain,
        // while SaveProfile stores only a verifier of it.
        profile.loadFrom(answer, 0);
        profile.password = password;
        SaveProfile(profile);
        m_session.GmtDelta = answer.number(0, u"GMTDELTA");
        LoadCoworkers();
        // SetUserId comes before LoadUserSettings, so the settings load for this user and not for
        // the previous one.
        m_settings->SetUserId(profile.userId);
        m_settings->LoadUserSettings();
        m_session.AttachmentFreeSpace = answer.number(0, u"ATTFREESPACE");
        m_settings->SetAttachmentSpace(m_session.AttachmentFreeSpace);
        // The session token is set last, after all local state is ready, and just before listeners
        // hear of the change.
        m_requests->setSessionToken(answer.text(0, u"SESSIONTOKEN"));
        emit sessionChanged();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "sign-in failed:" << e.what();
        m_requests->FormFields().clear();
        m_session.Online = false;
        return false;
    }
}

bool TdtmAppData::signInAgain()
{
    if (!m_session.IsSignedIn())
        return false;
    // These are copies, because Login overwrites m_session.Profile while it still reads its
    // arguments.
    const QString email = m_session.Profile.email;
    const QString password = m_session.Profile.password;
    return Login(email, password);
}

bool TdtmAppData::LoginOffline(const QString& email, const QString& password)
{
    TUserProfile found;
    bool matched = false;
    bool upgrade = false;
    {
        // Rows come in USERID order, and the first stored password that matches wins when several
        // profiles share the e-mail.
        PooledQuery rows = m_queries->AcquireQuery(
            QStringLiteral("SELECT * FROM USERPROFILE WHERE EMAIL = :EMAIL COLLATE NOCASE ORDER BY USERID"));
        rows->bind(u"EMAIL", email);
        while (rows->next()) {
            const QString stored = rows->text(u"USERPASSWORD");
            if (PasswordVerifier::matches(stored, password)) {
                // The stored row is laid over a copy of the current profile, so fields the row
                // lacks keep their current values.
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
    // A stored value that matches but is not yet a verifier is rewritten as a verifier of the same
    // password.
    if (upgrade) {
        PooledQuery update = m_queries->AcquireQuery(
            QStringLiteral("UPDATE USERPROFILE SET USERPASSWORD = :PASSWORD WHERE USERID = :USERID"));
        update->bind(u"PASSWORD", PasswordVerifier::make(password)).bind(u"USERID", found.userId).execute();
    }

    m_session.OpenedOffline = true;
    m_session.Profile = found;
    m_session.Profile.password = password;
    LoadCoworkers();
    m_settings->SetUserId(found.userId);
    m_settings->LoadUserSettings();
    // The machine's offset is the fallback; the next call replaces it when the profile's time zone
    // is in TIMEZONES.
    m_session.GmtDelta = MachineGmtDelta();
    LoadGmtDeltaFromTimeZone();
    m_session.AttachmentFreeSpace = m_settings->user().attachmentSpace;
    m_session.Online = false;
    m_requests->setSessionToken(QString());
    emit sessionChanged();
    return true;
}

void TdtmAppData::Logout()
{
    m_session.GmtDelta = MachineGmtDelta();
    // Closed tasks are removed while the profile still names the user, before Profile.clear()
    // drops the id.
    if (m_session.IsSignedIn())
        RemoveClosedTasks(*m_queries, m_session.UserId());
    if (m_settings->userId() != 0)
        m_settings->SaveUserSettings();
    m_session.Coworkers.clear();
    m_session.Profile.clear();
    m_session.LoggedOutThisRun = true;
    m_requests->setSessionToken(QString());
    emit sessionChanged();
}

void TdtmAppData::SaveProfile(const TUserProfile& profile)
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
    PooledQuery update = m_queries->AcquireQuery(QStringLiteral(
        "UPDATE USERPROFILE SET EMAIL = :EMAIL, USERPASSWORD = :USERPASSWORD, FIRSTNAME = :FIRSTNAME, "
        "LASTNAME = :LASTNAME, INITIALS = :INITIALS, COMPANY = :COMPANY, CITY = :CITY, COUNTRYID = :COUNTRYID, "
        "TELEPHONE = :TELEPHONE, CELLPHONE = :CELLPHONE, WEBPAGE = :WEBPAGE, ADDRESS = :ADDRESS, "
        "TIMEZONEID = :TIMEZONEID WHERE USERID = :USERID"));
    bindValues(*update);
    // The UPDATE changes nothing when the user has no row yet. Only then is the row inserted, with
    // the same bound values.
    if (update->execute() > 0)
        return;
    PooledQuery insert = m_queries->AcquireQuery(QStringLiteral(
        "INSERT INTO USERPROFILE (EMAIL, USERPASSWORD, FIRSTNAME, LASTNAME, INITIALS, COMPANY, CITY, COUNTRYID, "
        "TELEPHONE, CELLPHONE, WEBPAGE, ADDRESS, TIMEZONEID, USERID) VALUES (:EMAIL, :USERPASSWORD, :FIRSTNAME, "
        ":LASTNAME, :INITIALS, :COMPANY, :CITY, :COUNTRYID, :TELEPHONE, :CELLPHONE, :WEBPAGE, :ADDRESS, "
        ":TIMEZONEID, :USERID)"));
    bindValues(*insert);
    insert->execute();
}

void TdtmAppData::LoadCoworkers()
{
    m_session.Coworkers.clear();
    // The inner join leaves out contacts whose time zone is missing from TIMEZONES. Only relations
    // with both status values below 3 count.
    PooledQuery rows = m_queries->AcquireQuery(QStringLiteral(
        "SELECT U.*, TZ.TIMEZONE, TZ.GMT FROM USERLIST U, TIMEZONES TZ WHERE U.OWNERUSERID = :OWNER "
        "AND U.TIMEZONEID = TZ.TIMEZONEID AND U.OWNSTATUS < 3 AND U.HISSTATUS < 3"));
    rows->bind(u"OWNER", m_session.UserId());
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
        m_session.Coworkers.append(item);
    }
}

void TdtmAppData::LoadGmtDeltaFromTimeZone()
{
    PooledQuery zone =
        m_queries->AcquireQuery(QStringLiteral("SELECT GMT FROM TIMEZONES WHERE TIMEZONEID = :ID ORDER BY rowid LIMIT 1"));
    zone->bind(u"ID", m_session.Profile.timeZoneId);
    if (zone->next())
        m_session.GmtDelta = zone->number(0);
}

void TdtmAppData::RefreshCatalogs()
{
    CatalogRefresh(*m_requests, *m_queries, *m_database).RefreshCatalogs();
}

int TdtmAppData::MachineGmtDelta() const
{
    // Example: +5:30 is 19800 s, then 330 min, then 5 hours; -3:30 gives -210 min, then -3 hours.
    const int offsetMinutes = m_clock->utcOffsetSeconds() / 60;
    return offsetMinutes / 60; // integer division truncates toward zero
}

double TdtmAppData::ToLocalTime(double t) const
{
    // Day counts are in days, so a GmtDelta of 2 adds 2/24, about 0.0833 of a day.
    return t + m_session.GmtDelta / 24.0;
}

double TdtmAppData::ToServerTime(double t) const
{
    return t - m_session.GmtDelta / 24.0;
}

QDateTime TdtmAppData::ToLocalTime(const QDateTime& t) const
{
    // A GmtDelta of 2 adds 7,200,000 ms; the rounding keeps the product a whole number of
    // milliseconds.
    return t.addMSecs(qRound64(m_session.GmtDelta * 3600000.0));
}

QDateTime TdtmAppData::ToServerTime(const QDateTime& t) const
{
    return t.addMSecs(-qRound64(m_session.GmtDelta * 3600000.0));
}

QString TdtmAppData::ServerDateText(const QDateTime& t) const
{
    return Operations::serverDateText(t);
}

QString TdtmAppData::ServerDateText(double t) const
{
    return Operations::serverDateText(DayCount::toDateTime(t));
}

QString TdtmAppData::LocalDateText(const QDateTime& t) const
{
    const QDateTime local = ToLocalTime(t);
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(local.time(), QLocale::ShortFormat);
}

QString TdtmAppData::AttachmentSpaceText() const
{
    return AttachmentSpaceText(m_session.AttachmentFreeSpace);
}

QString TdtmAppData::AttachmentSpaceText(double bytes)
{
    static const std::array<const char*, 5> units{"b", "Kb", "Mb", "Gb", "Tb"};
    // Example: 1,500,000 bytes becomes 1500 Kb, then 1.5 Mb, and prints as "2 Mb". Exactly 1000
    // stays "1000 b", because the test is strict.
    double value = bytes;
    size_t step = 0;
    // The step stops at 4, so sizes beyond terabytes stay in "Tb" with a large number.
    while (value > 1000 && step < 4) {
        value /= 1000;
        ++step;
    }
    return QLocale().toString(value, 'f', 0) + QLatin1Char(' ') + QLatin1String(units[step]);
}

QString TdtmAppData::TimeZoneNameOfGmt(int hours)
{
    PooledQuery zone = m_queries->AcquireQuery(
        QStringLiteral("SELECT TIMEZONE FROM TIMEZONES WHERE GMT = :GMT ORDER BY rowid LIMIT 1"));
    // The hours are bound as a double to match the numeric GMT column. With several zones of one
    // offset, the lowest rowid is used.
    zone->bind(u"GMT", double(hours));
    return zone->next() ? zone->text(0) : QString();
}
