/*
 * Wraps the profile service calls and two local catalogue queries behind one object that borrows
 * the application data. Each service method fills the shared request's form fields, posts to a
 * named operation and reads rows from the answer packet. The catalogue methods run SQL through the
 * pooled query store instead. The field list belongs to the shared request object, so SaveUserInfo
 * clears it before and after posting, and KnowUsMethods clears it before posting.
 */
#include "coworkers/ProfileExchange.h"

#include "net/FormFieldList.h"
#include "net/ServiceRequests.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "store/TADOQueryPool.h"

bool IsValidAccountEmail(const QString& text)
{
    const QString e = text.trimmed();
    if (e.isEmpty() || e.count(QLatin1Char('@')) != 1 || !e.contains(QLatin1Char('.')))
        return false;
    for (const QChar c : e) {
        if (c.isSpace())
            return false;
    }
    const qsizetype at = e.indexOf(QLatin1Char('@'));
    if (at == 0 || at == e.size() - 1)
        return false;
    const qsizetype firstDot = e.indexOf(QLatin1Char('.'));
    if (firstDot == 0 || firstDot == at - 1 || firstDot == at + 1)
        return false;
    const qsizetype lastDot = e.lastIndexOf(QLatin1Char('.'));
    return lastDot > at + 1 && lastDot != e.size() - 1;
}

ProfileExchange::ProfileExchange(TdtmAppData& data) : m_data(data) {}

// Only the first answer row is read. A failed post or an empty answer leaves the profile untouched
// and returns false.
bool ProfileExchange::LoadUserInfo(TUserProfile& profile, const QString& email)
{
    ServiceRequests& requests = m_data.requests();
    requests.BeginUserRequest();
    requests.FormFields().add(QStringLiteral("UserMail"), email);
    DataPacket rows;
    if (!requests.PostRows(Operations::path(QStringLiteral("getuserinfo")), rows) || rows.rowCount() == 0)
        return false;
    profile.loadFrom(rows, 0);
    return true;
}

// Unlike SaveUserInfo, this method catches any std::exception, so a thrown error gives Unreachable
// just as a failed or empty answer does. The result is the raw ACCOUNTSTATUS integer of the first
// row, not checked against the Availability values.
int ProfileExchange::CheckEmailAvailability(const QString& email)
{
    try {
        ServiceRequests& requests = m_data.requests();
        requests.BeginUserRequest();
        requests.FormFields().add(QStringLiteral("Email"), email);
        DataPacket rows;
        if (!requests.PostRows(Operations::path(QStringLiteral("verifynewemail")), rows) ||
            rows.rowCount() == 0)
            return Unreachable;
        return int(rows.integer(0, u"ACCOUNTSTATUS"));
    } catch (const std::exception&) {
        return Unreachable;
    }
}

void ProfileExchange::SaveUserInfo(const TUserProfile& profile, const QString& knowUs,
                                   const QString& invitationCode)
{
    // A zero user id marks an account not yet created. Any other id selects the update operation
    // and first stores the profile through the sign-in object.
    const bool existing = profile.userId != 0;
    if (existing)
        m_data.signIn().SaveProfile(profile);
    ServiceRequests& requests = m_data.requests();
    FormFieldList& f = requests.FormFields();
    f.clear();
    f.add(QStringLiteral("USERID"), qint64(profile.userId));
    f.add(QStringLiteral("EMAIL"), profile.email);
    f.add(QStringLiteral("USERPASSWORD"), profile.password);
    f.add(QStringLiteral("FIRSTNAME"), profile.firstName);
    f.add(QStringLiteral("LASTNAME"), profile.lastName);
    f.add(QStringLiteral("INITIALS"), profile.initials);
    f.add(QStringLiteral("ADDRESS"), profile.address);
    f.add(QStringLiteral("CITY"), profile.city);
    f.add(QStringLiteral("COUNTRYID"), qint64(profile.countryId));
    f.add(QStringLiteral("CELLPHONE"), profile.cellPhone);
    f.add(QStringLiteral("TELEPHONE"), profile.telephone);
    f.add(QStringLiteral("COMPANY"), profile.company);
    f.add(QStringLiteral("WEBPAGE"), profile.webPage);
    f.add(QStringLiteral("DESCRIPTION"), knowUs);
    // BIRTHDATE and SEX are always sent with fixed values: an empty string and a single blank.
    f.add(QStringLiteral("BIRTHDATE"), QString());
    f.add(QStringLiteral("TIMEZONEID"), qint64(profile.timeZoneId));
    f.add(QStringLiteral("SEX"), QStringLiteral(" "));
    f.add(QStringLiteral("LISTMYPROFILE"), profile.listMyProfile);
    // The service changes a password only for someone who knows the current one: the session's.
    if (existing && profile.userId == m_data.session().UserId())
        f.add(QStringLiteral("CURRENTPASSWORD"), m_data.session().Profile.password);
    // An invitation code goes only with a new account, and only when one was given.
    if (!existing && !invitationCode.isEmpty())
        f.add(QStringLiteral("INVITATIONCODE"), invitationCode);
    DataPacket ignored;
    const QString operation = existing ? QStringLiteral("updateuserInfo") : QStringLiteral("savenewuser");
    // The answer packet is discarded and the result of the post is not checked.
    requests.PostRows(Operations::path(operation), ignored);
    f.clear(); // the password must not travel with a later request
    // Only the signed-in user's own profile is pushed back into the sign-in state after the post.
    if (existing && profile.userId == m_data.session().UserId())
        m_data.signIn().ApplyOwnProfile(profile);
}

// The fields are cleared because this operation takes no parameters. A failed post yields an empty
// list.
QStringList ProfileExchange::KnowUsMethods()
{
    ServiceRequests& requests = m_data.requests();
    requests.FormFields().clear();
    DataPacket rows;
    QStringList methods;
    if (requests.PostRows(Operations::path(QStringLiteral("getknowusmethod")), rows)) {
        for (int i = 0; i < rows.rowCount(); ++i)
            methods << rows.text(i, u"DESCRIPTION");
    }
    return methods;
}

// The gmt member stays 0 for countries.
QList<CatalogEntry> ProfileExchange::Countries()
{
    QList<CatalogEntry> list;
    PooledQuery rows = m_data.queries().AcquireQuery(
        QStringLiteral("SELECT COUNTRYID, COUNTRY FROM COUNTRIES ORDER BY ROWID"));
    while (rows->next())
        list.append({int(rows->integer(u"COUNTRYID")), rows->text(u"COUNTRY"), 0});
    return list;
}

QList<CatalogEntry> ProfileExchange::TimeZones()
{
    QList<CatalogEntry> list;
    PooledQuery rows = m_data.queries().AcquireQuery(
        QStringLiteral("SELECT TIMEZONEID, TIMEZONE, GMT FROM TIMEZONES ORDER BY ROWID"));
    while (rows->next())
        list.append({int(rows->integer(u"TIMEZONEID")), rows->text(u"TIMEZONE"), int(rows->number(u"GMT"))});
    return list;
}
