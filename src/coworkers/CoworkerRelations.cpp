/*
 * Turns relation statuses into language-table texts and carries out the signed-in user's relation
 * requests. Service calls go through the shared ExchangeContext: most start with BeginUserRequest,
 * add form fields to the shared request, post it by name and read the answer rows from a
 * DataPacket. The local mirror's USERLIST table is read and updated through pooled queries bound
 * to the user's id. RelationExchange pulls the relation changes; ChangeRelation and InviteUser
 * trigger that after their request.
 */
#include "coworkers/CoworkerRelations.h"

#include "coworkers/RelationExchange.h"
#include "lang/LanguageTable.h"
#include "net/MultipartForm.h"
#include "net/ServiceRequests.h"
#include "protocol/DataPacket.h"
#include "session/ExchangeContext.h"
#include "session/Session.h"
#include "store/TADOQueryPool.h"
#include "util/LibStringUtils.h"

#include <QUrl>

namespace RelationStatus {

QString StatusKey(int own, int his)
{
    // Checks both sides: own 1 (Active) with his 2 (Blocked) gives stSTATUSYouareBlocked; every
    // other pair, deleted or banned ones included, falls through to stSTATUSActive.
    if (own == Active && his == Blocked)
        return QStringLiteral("stSTATUSYouareBlocked");
    if (own == Blocked && his == Active)
        return QStringLiteral("stSTATUSCoworkerisBlocked");
    if (own == Blocked && his == Blocked)
        return QStringLiteral("stSTATUSBothBlocked");
    return QStringLiteral("stSTATUSActive");
}

QString ChangeKey(int his, int last)
{
    switch (his) {
    case Active:
        // His Active after Deleted or Banned reads as reactivated, after Blocked as unlocked,
        // after anything else as a fresh add.
        if (last == Deleted || last == Banned)
            return QStringLiteral("stCwkActive");
        return last == Blocked ? QStringLiteral("stCwkUnlock") : QStringLiteral("stCwkAdd");
    case Blocked:
        return QStringLiteral("stCwkBlocked");
    case Deleted:
        return QStringLiteral("stCwkDelete");
    case Banned:
        return QStringLiteral("stCwkBanned");
    // An unknown status gives an empty key, which ChangeText turns into an empty text.
    default:
        return {};
    }
}

QString StatusText(int own, int his)
{
    return LanguageTable::text(Table, StatusKey(own, his));
}

QString ChangeText(int his, int last)
{
    const QString key = ChangeKey(his, last);
    // An empty key returns an empty text without a table lookup.
    return key.isEmpty() ? QString() : LanguageTable::text(Table, key);
}

} // namespace RelationStatus

bool SearchCriteria::isEmpty() const
{
    // Country is compared untrimmed; empty means every country.
    return firstName.trimmed().isEmpty() && lastName.trimmed().isEmpty() && company.trimmed().isEmpty() &&
           city.trimmed().isEmpty() && country.isEmpty() && webPage.trimmed().isEmpty();
}

CoworkerRelations::CoworkerRelations(ExchangeContext& context, RelationExchange& exchange)
    : m_ctx(context), m_exchange(exchange)
{
}

QString CoworkerRelations::ChangeRelation(const QString& email, int status, bool refresh, bool modify)
{
    m_ctx.BeginUserRequest();
    FormFieldList& fields = m_ctx.requests.FormFields();
    fields.add(QStringLiteral("email"), email);
    fields.add(QStringLiteral("MODIFY"), modify ? QStringLiteral("1") : QStringLiteral("0"));
    fields.add(QStringLiteral("STATUSID"), qint64(status));
    DataPacket rows;
    QString result;
    // The result is the first cell of the first row; a failed post, no rows or no fields leave it
    // empty.
    if (m_ctx.PostRows("searchuser", rows) && rows.rowCount() > 0 && !rows.fields().isEmpty())
        result = rows.cell(0, 0).toString();
    const bool refused = result == QLatin1String("IsCoworker") || result == QLatin1String("NotExist") ||
                         result == QLatin1String("Banned");
    // An empty result is no refusal, so with refresh it too downloads the changes.
    if (!refused && refresh)
        DownloadRelationChanges();
    return result;
}

void CoworkerRelations::DownloadRelationChanges()
{
    m_exchange.DownloadRelationChanges();
}

QList<RelationRow> CoworkerRelations::rowsOf(const QString& sql)
{
    QList<RelationRow> out;
    PooledQuery rows = m_ctx.queries.AcquireQuery(sql);
    rows->bind(u"OWNER", m_ctx.me());
    while (rows->next()) {
        RelationRow r;
        // The ids are narrowed to int here, though InviteUser returns qint64 ids.
        r.userId = int(rows->integer(u"USERID"));
        r.email = rows->text(u"EMAIL");
        r.firstName = rows->text(u"FIRSTNAME");
        r.lastName = rows->text(u"LASTNAME");
        r.initials = rows->text(u"INITIALS");
        r.ownStatus = int(rows->integer(u"OWNSTATUS"));
        r.hisStatus = int(rows->integer(u"HISSTATUS"));
        r.lastStatus = int(rows->integer(u"LASTSTATUSID"));
        out.append(r);
    }
    return out;
}

QList<RelationRow> CoworkerRelations::PendingRelationChanges()
{
    // SHOW = 1 marks changes not yet shown; the row where USERID equals OWNERUSERID, the user's
    // own, is left out.
    return rowsOf(QStringLiteral(
        "SELECT * FROM USERLIST WHERE SHOW = 1 AND OWNERUSERID = :OWNER AND USERID <> OWNERUSERID"));
}

bool CoworkerRelations::HasPendingRelationChanges()
{
    // Runs the whole query and builds every row only to test whether one exists.
    return !PendingRelationChanges().isEmpty();
}

void CoworkerRelations::ResetShownChanges()
{
    // Clears SHOW on every row of the user, his own included, so PendingRelationChanges comes back
    // empty afterwards.
    PooledQuery reset =
        m_ctx.queries.AcquireQuery(QStringLiteral("UPDATE USERLIST SET SHOW = 0 WHERE OWNERUSERID = :OWNER"));
    reset->bind(u"OWNER", m_ctx.me());
    reset->execute();
}

QList<RelationRow> CoworkerRelations::VisibleRelations()
{
    // Status 3 is Deleted and 4 Banned, so below 3 keeps Active and Blocked on both sides.
    return rowsOf(QStringLiteral(
        "SELECT * FROM USERLIST WHERE OWNERUSERID = :OWNER AND HISSTATUS < 3 AND OWNSTATUS < 3"));
}

DataPacket CoworkerRelations::LoadProfile(const QString& email)
{
    m_ctx.BeginUserRequest();
    m_ctx.requests.FormFields().add(QStringLiteral("UserMail"), email);
    DataPacket rows;
    m_ctx.PostRows("getuserinfo", rows);
    return rows;
}

DataPacket CoworkerRelations::AccountsOf(const QStringList& addresses)
{
    QStringList quoted;
    // Each address is wrapped in single quotes and all are joined with commas, so a and b become
    // 'a','b'.
    for (const QString& address : addresses)
        quoted.append(QLatin1Char('\'') + address + QLatin1Char('\''));
    m_ctx.BeginUserRequest();
    m_ctx.requests.FormFields().add(QStringLiteral("EMAIL"), quoted.join(QLatin1Char(',')));
    DataPacket rows;
    m_ctx.PostRows("getuseridlist", rows);
    return rows;
}

namespace {

// Single quotes are doubled, so it's becomes 'it''s'.
QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

} // namespace

QString CoworkerRelations::CriteriaFragment(const SearchCriteria& c, int userId)
{
    QString fragment;
    // Each non-blank field adds a contains test on its trimmed text: a company of " north " adds
    // AND COMPANY LIKE '%north%'.
    const auto like = [&fragment](const char* column, const QString& text) {
        if (!text.trimmed().isEmpty())
            fragment +=
                QStringLiteral(" AND %1 LIKE %2")
                    .arg(QLatin1String(column), quoted(QLatin1Char('%') + text.trimmed() + QLatin1Char('%')));
    };
    like("FIRSTNAME", c.firstName);
    like("LASTNAME", c.lastName);
    like("COMPANY", c.company);
    like("CITY", c.city);
    if (!c.country.isEmpty())
        fragment += QStringLiteral(" AND C.COUNTRY = ") + quoted(c.country);
    like("WEBPAGE", c.webPage);
    // The user himself is left out, and so are profiles whose LISTMYPROFILE is 'N'; COALESCE
    // counts a null value as listed.
    fragment += QStringLiteral(" AND U.USERID <> %1").arg(userId);
    fragment += QStringLiteral("AND COALESCE(U.LISTMYPROFILE, 'S') <> 'N'");
    return fragment;
}

QList<DirectoryUser> CoworkerRelations::SearchUsers(const SearchCriteria& criteria)
{
    m_ctx.BeginUserRequest();
    m_ctx.requests.FormFields().add(QStringLiteral("CRITERIA"), CriteriaFragment(criteria, m_ctx.me()));
    DataPacket rows;
    QList<DirectoryUser> out;
    if (!m_ctx.PostRows("searchusercriteria", rows))
        return out;
    // Each answer row becomes one DirectoryUser; a failed post returns an empty list, just like no
    // match.
    for (int r = 0; r < rows.rowCount(); ++r)
        out.append({rows.text(r, u"EMAIL"), rows.text(r, u"FIRSTNAME"), rows.text(r, u"LASTNAME"),
                    rows.text(r, u"COMPANY"), rows.text(r, u"COUNTRY")});
    return out;
}

qint64 CoworkerRelations::InviteUser(const QString& email, const QString& firstName, const QString& lastName,
                                     const QString& initials, int languageId, int* errorCode)
{
    const TUserProfile& me = m_ctx.session.Profile;
    FormFieldList& fields = m_ctx.requests.FormFields();
    // Clears the shared fields itself instead of calling BeginUserRequest.
    fields.clear();
    fields.add(QStringLiteral("EMAIL"), email);
    fields.add(QStringLiteral("FIRSTNAME"), firstName);
    fields.add(QStringLiteral("LASTNAME"), lastName);
    fields.add(QStringLiteral("INITIALS"), initials);
    // Time zone and country come from the inviting user's profile, and his id is sent as the
    // referrer.
    fields.add(QStringLiteral("TIMEZONEID"), qint64(me.timeZoneId));
    fields.add(QStringLiteral("COUNTRYID"), qint64(me.countryId));
    fields.add(QStringLiteral("REFERRERID"), qint64(me.userId));
    fields.add(QStringLiteral("LANGID"), qint64(languageId));
    DataPacket rows;
    const bool answered = m_ctx.PostRows("inviteuser", rows) && rows.rowCount() > 0;
    // Without an answered row the id is 0 and the code -1.
    const qint64 id = answered ? rows.integer(0, u"USERID") : 0;
    const int code = answered ? int(rows.integer(0, u"ERRORCODE")) : -1;
    if (errorCode)
        *errorCode = code;
    // Every answered row downloads the relation changes, even one that carries an error code.
    if (answered)
        DownloadRelationChanges();
    // Needs both a positive id and code 0: id 42 with code 2 returns 0, and the caller reads 2
    // from *errorCode.
    return id > 0 && code == 0 ? id : 0;
}

int CoworkerRelations::InviteToDownload(const QString& email, int languageId)
{
    m_ctx.BeginUserRequest();
    FormFieldList& fields = m_ctx.requests.FormFields();
    fields.add(QStringLiteral("EMAIL"), email);
    fields.add(QStringLiteral("LANGID"), qint64(languageId));
    DataPacket rows;
    // A failed post or an answer without rows gives -1.
    if (!m_ctx.PostRows("invitetodownload", rows) || rows.rowCount() == 0)
        return -1;
    return int(rows.integer(0, u"ERRORCODE"));
}

QString CoworkerRelations::InvitationBody(ServiceRequests& requests, const QString& email,
                                          const QString& introduction)
{
    MultipartForm form;
    form.addField(QStringLiteral("FULLNAME"), m_ctx.session.Profile.fullName());
    form.addField(QStringLiteral("EMAIL"), email);
    // The plain-text introduction goes through TextToHtml before it is posted.
    form.addField(QStringLiteral("INTRODUCTION"), TextToHtml(introduction));
    // Posted to the session's base URL, and the page's text answer is returned as it came.
    return requests.PostMultipartText(QUrl(m_ctx.session.BaseUrl + QStringLiteral("/invitation.dbsp")), form);
}

void CoworkerRelations::SendRelayMail(const QString& fromAddress, const QString& fromName,
                                      const QString& toAddress, const QString& body, const QString& subject)
{
    MultipartForm form;
    form.addField(QStringLiteral("APPID"), QStringLiteral("2"));
    form.addField(QStringLiteral("FROMADDRESS"), fromAddress);
    form.addField(QStringLiteral("FROMNAME"), fromName);
    form.addField(QStringLiteral("TOADDRESS"), toAddress);
    // The body is sent hex-encoded from its UTF-8 bytes, while the subject and names go as plain
    // fields.
    form.addField(QStringLiteral("BODY"), HexEncode(body.toUtf8()));
    form.addField(QStringLiteral("SUBJECT"), subject);
    DataPacket ignored;
    // The answer is read into a packet that is then dropped, so none of it reaches the caller.
    m_ctx.PostMultipartRows("communicateuser", form, ignored);
}
