// Finding people: which addresses have accounts, the directory of listed users, invitations of
// people without an account, and the mail the service relays for an invitation.
#include "domain/Accounts.h"
#include "domain/Mailer.h"
#include "domain/Relations.h"
#include "http/WebPages.h"
#include "operations/Invitations.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"
#include "util/EmailUtils.h"

#include <QRegularExpression>
#include <sodium.h>

namespace {

using namespace Relations;

// An account created for an invited person stays "invited" until he takes it over; MAILED tells
// that the service has already relayed his one invitation mail.
const SchemaPart invitationSchema(64, "invitations", R"(
CREATE TABLE IF NOT EXISTS INVITATIONS (
    USERID INTEGER PRIMARY KEY REFERENCES USERS (USERID),
    REFERRERID INTEGER NOT NULL REFERENCES USERS (USERID),
    EMAIL TEXT NOT NULL COLLATE NOCASE,
    LANGID INTEGER NOT NULL,
    CREATEDAT TEXT NOT NULL,
    MAILED INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS INVITATIONS_BY_REFERRER ON INVITATIONS (REFERRERID, CREATEDAT);
)");

constexpr int MaxAddresses = 200;
constexpr int SearchPageRows = 50;

// "'a@b.c','d@e.f'": quoted addresses joined by commas, nothing else.
QStringList parseQuotedList(const QString& text)
{
    if (text.isEmpty())
        throw EOperationError::badRequest(QStringLiteral("EMAIL holds no address"));
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','))) {
        if (part.size() < 3 || !part.startsWith(QLatin1Char('\'')) || !part.endsWith(QLatin1Char('\'')))
            throw EOperationError::badRequest(QStringLiteral("EMAIL is a list of quoted addresses"));
        const QString address = part.mid(1, part.size() - 2);
        if (address.contains(QLatin1Char('\'')) || !IsValidEmail(address))
            throw EOperationError::badRequest(QStringLiteral("Not a valid e-mail address in EMAIL"));
        out.append(address);
    }
    if (out.size() > MaxAddresses)
        throw EOperationError::badRequest(QStringLiteral("Too many addresses in EMAIL"));
    return out;
}

QByteArray getUserIdList(OperationContext& ctx)
{
    const QStringList addresses = parseQuotedList(ctx.request.requireText(QStringLiteral("EMAIL")));
    PacketBuilder packet({{QStringLiteral("USERID"), FieldType::Integer},
                          {QStringLiteral("ISMYCOWORKER"), FieldType::Integer},
                          {QStringLiteral("FIRSTNAME"), FieldType::Text},
                          {QStringLiteral("LASTNAME"), FieldType::Text},
                          {QStringLiteral("INITIALS"), FieldType::Text},
                          {QStringLiteral("EMAIL"), FieldType::Text}});
    int rows = 0;
    for (const QString& address : addresses) {
        auto row = ctx.db.query(
            QStringLiteral(
                "SELECT U.USERID, CASE WHEN COALESCE(M.STATUS, 0) IN (1, 2) AND COALESCE(H.STATUS, 0) IN (1, "
                "2) "
                "THEN 1 ELSE 0 END, U.FIRSTNAME, U.LASTNAME, U.INITIALS, U.EMAIL FROM USERS U "
                "LEFT JOIN RELATIONS M ON M.OWNERID = ?1 AND M.COWORKERID = U.USERID "
                "LEFT JOIN RELATIONS H ON H.OWNERID = U.USERID AND H.COWORKERID = ?1 WHERE U.EMAIL = ?2"),
            {ctx.userId, address});
        if (row->next()) {
            packet.addRow(
                {row->value(0), row->value(1), row->value(2), row->value(3), row->value(4), row->value(5)});
            ++rows;
        }
    }
    return rows == 0 ? QByteArray() : packet.write();
}

// A strict reader of the criteria fragment that the client builds:
//   { " AND " column " LIKE '%text%'" | " AND C.COUNTRY = 'name'" }
//   " AND U.USERID <> " id "AND COALESCE(U.LISTMYPROFILE, 'S') <> 'N'"
// Keywords ignore letter case and blanks may be repeated; anything else is refused. The texts
// become bound parameters; nothing of the fragment reaches the SQL text.
class CriteriaReader
{
public:
    explicit CriteriaReader(const QString& text) : m_text(text) {}

    struct Criteria
    {
        QList<QPair<QString, QString>> likes; // column, pattern
        QString country;
        bool hasCountry = false;
        qint64 excludedUser = -1;
    };

    Criteria read()
    {
        Criteria c;
        for (;;) {
            blanks();
            word(QStringLiteral("AND"));
            blanks(true);
            if (tryWord(QStringLiteral("U.USERID"))) {
                blanks();
                word(QStringLiteral("<>"));
                blanks();
                c.excludedUser = number();
                blanks();
                word(QStringLiteral("AND"));
                blanks(true);
                word(QStringLiteral("COALESCE(U.LISTMYPROFILE,"));
                blanks();
                word(QStringLiteral("'S')"));
                blanks();
                word(QStringLiteral("<>"));
                blanks();
                word(QStringLiteral("'N'"));
                blanks();
                if (m_pos != m_text.size())
                    fail();
                return c;
            }
            if (tryWord(QStringLiteral("C.COUNTRY"))) {
                if (c.hasCountry)
                    fail();
                blanks();
                word(QStringLiteral("="));
                blanks();
                c.country = quoted();
                c.hasCountry = true;
                continue;
            }
            QString column;
            for (const char* name : {"FIRSTNAME", "LASTNAME", "COMPANY", "CITY", "WEBPAGE"}) {
                if (tryWord(QString::fromLatin1(name))) {
                    column = QString::fromLatin1(name);
                    break;
                }
            }
            if (column.isEmpty())
                fail();
            for (const auto& like : std::as_const(c.likes)) {
                if (like.first == column)
                    fail();
            }
            blanks(true);
            word(QStringLiteral("LIKE"));
            blanks(true);
            const QString pattern = quoted();
            if (pattern.size() < 2 || !pattern.startsWith(QLatin1Char('%')) ||
                !pattern.endsWith(QLatin1Char('%')))
                fail();
            c.likes.append({column, pattern});
        }
    }

private:
    [[noreturn]] void fail() const
    {
        throw EOperationError::badRequest(QStringLiteral("CRITERIA is not in the expected form"));
    }
    void blanks(bool required = false)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
        if (required && m_pos == start)
            fail();
    }
    bool tryWord(const QString& w)
    {
        if (QStringView(m_text).mid(m_pos).startsWith(w, Qt::CaseInsensitive)) {
            m_pos += w.size();
            return true;
        }
        return false;
    }
    void word(const QString& w)
    {
        if (!tryWord(w))
            fail();
    }
    qint64 number()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos).isDigit() && m_pos - start < 18)
            ++m_pos;
        if (m_pos == start)
            fail();
        return m_text.mid(start, m_pos - start).toLongLong();
    }
    // A single-quoted text in which a doubled quote stands for one quote.
    QString quoted()
    {
        if (m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char('\''))
            fail();
        ++m_pos;
        QString out;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c != QLatin1Char('\'')) {
                out += c;
                continue;
            }
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                out += c;
                ++m_pos;
                continue;
            }
            return out;
        }
        fail();
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

// The directory: listed users only (invited accounts not yet taken over are never listed), 50
// rows a page (PAGE counts from 0).
QByteArray searchUserCriteria(OperationContext& ctx)
{
    const QString text = ctx.request.requireText(QStringLiteral("CRITERIA"));
    if (text.size() > 2000)
        throw EOperationError::badRequest(QStringLiteral("CRITERIA is too long"));
    const CriteriaReader::Criteria c = CriteriaReader(text).read();
    if (c.excludedUser != ctx.userId)
        throw EOperationError::badRequest(QStringLiteral("CRITERIA names another user"));
    const qint64 page = ctx.request.optionalInt(QStringLiteral("PAGE"), 0, 0, 100000);
    QString sql = QStringLiteral(
        "SELECT U.EMAIL, U.FIRSTNAME, U.LASTNAME, U.COMPANY, COALESCE(C.COUNTRY, '') AS COUNTRY FROM USERS U "
        "LEFT JOIN COUNTRIES C ON C.COUNTRYID = U.COUNTRYID WHERE U.USERID <> ? AND U.LISTMYPROFILE <> 'N' "
        "AND NOT EXISTS (SELECT 1 FROM INVITATIONS I WHERE I.USERID = U.USERID)");
    QVariantList values{ctx.userId};
    for (const auto& like : c.likes) {
        // A column name from the fixed list; letter case does not matter, on either database.
        sql += QStringLiteral(" AND U.%1 %2 ?").arg(like.first, SqlDialect::caseInsensitiveLike(ctx.db));
        values.append(like.second);
    }
    if (c.hasCountry) {
        sql += QStringLiteral(" AND C.COUNTRY = ?");
        values.append(c.country);
    }
    sql += QStringLiteral(" ORDER BY U.LASTNAME, U.FIRSTNAME, U.USERID LIMIT ? OFFSET ?");
    values << SearchPageRows << page * SearchPageRows;
    auto rows = ctx.db.query(sql, values);
    return PacketBuilder({{QStringLiteral("EMAIL"), FieldType::Text},
                          {QStringLiteral("FIRSTNAME"), FieldType::Text},
                          {QStringLiteral("LASTNAME"), FieldType::Text},
                          {QStringLiteral("COMPANY"), FieldType::Text},
                          {QStringLiteral("COUNTRY"), FieldType::Text}})
        .addRows(*rows)
        .write();
}

enum InviteResult { Invited = 0, AddressTaken = 1, TooManyInvitations = 2 };

QByteArray inviteAnswer(qint64 userId, int code)
{
    return PacketBuilder({{QStringLiteral("USERID"), FieldType::Integer},
                          {QStringLiteral("ERRORCODE"), FieldType::Integer}})
        .addRow({userId, code})
        .write();
}

// An account for a person without one, in the invited state, already in the inviting user's
// network on both sides. At most invitationsPerDay a day per inviting user.
QByteArray inviteUser(OperationContext& ctx)
{
    const OperationRequest& r = ctx.request;
    const QString email = r.requireText(QStringLiteral("EMAIL")).trimmed();
    const QString first = r.requireText(QStringLiteral("FIRSTNAME")).trimmed().left(64);
    const QString last = r.requireText(QStringLiteral("LASTNAME")).trimmed().left(128);
    const QString initials = r.requireText(QStringLiteral("INITIALS")).trimmed().left(5);
    const qint64 timeZone = r.requireInt(QStringLiteral("TIMEZONEID"), 1);
    const qint64 country = r.optionalInt(QStringLiteral("COUNTRYID"), 0, 0);
    const qint64 referrer = r.requireInt(QStringLiteral("REFERRERID"), 1, INT64_MAX);
    const qint64 language = r.optionalInt(QStringLiteral("LANGID"), 1, 1, 3);
    if (referrer != ctx.userId)
        throw EOperationError::forbidden(QStringLiteral("Invitations are made in one's own name"));
    if (!IsValidEmail(email))
        throw EOperationError::badRequest(QStringLiteral("Not a valid e-mail address"));
    if (first.isEmpty() || last.isEmpty() || initials.isEmpty())
        throw EOperationError::badRequest(QStringLiteral("First name, last name and initials are required"));
    if (Accounts::userIdOfEmail(ctx.db, email))
        return inviteAnswer(0, AddressTaken);
    if (Invitations::invitationsSince(ctx.db, ctx.userId, ctx.now.addDays(-1)) >=
        ctx.config.invitationsPerDay)
        return inviteAnswer(0, TooManyInvitations);

    // Nobody knows this password; the invited person sets his own when he takes the account over.
    unsigned char secret[24];
    randombytes_buf(secret, sizeof secret);
    const QString password =
        QString::fromLatin1(QByteArray(reinterpret_cast<char*>(secret), sizeof secret).toHex());
    const qint64 id = Accounts::createUser(ctx.db, {email, password, first, last, int(timeZone)}, ctx.now);
    ctx.db.execute(QStringLiteral("UPDATE USERS SET INITIALS = ?, COUNTRYID = ?, LISTMYPROFILE = 'N' WHERE "
                                  "USERID = ?"),
                   {initials, country, id});
    ctx.db.execute(QStringLiteral("INSERT INTO INVITATIONS (USERID, REFERRERID, EMAIL, LANGID, CREATEDAT) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {id, ctx.userId, email, language, ctx.now.toString(Qt::ISODate)});
    const QString stamp = Stamps::next(ctx.db, ctx.now);
    for (const auto& [owner, coworker] : {std::pair{ctx.userId, id}, std::pair{id, ctx.userId}}) {
        ctx.db.execute(
            QStringLiteral("INSERT INTO RELATIONS (OWNERID, COWORKERID, STATUS, PREVSTATUS, SHOW, STAMP) "
                           "VALUES (?, ?, 1, 0, 0, ?) ON CONFLICT (OWNERID, COWORKERID) DO UPDATE SET "
                           "STATUS = 1, PREVSTATUS = 0, SHOW = 0, STAMP = excluded.STAMP"),
            {owner, coworker, stamp});
        Stamps::touchUser(ctx.db, owner, stamp);
    }
    return inviteAnswer(id, Invited);
}

// "No thanks. Just send the invitation e-mail.": a person without an account is invited to download
// the program. Nothing is made but the record that lets the user's one mail to the address through
// (communicateuser); no account, no relation. The same daily limit as inviteuser. Answers ERRORCODE
// 0 (invited), 1 (the address has an account) or 2 (too many invitations today).
QByteArray inviteToDownload(OperationContext& ctx)
{
    const QString email = ctx.request.requireText(QStringLiteral("EMAIL")).trimmed();
    const qint64 language = ctx.request.optionalInt(QStringLiteral("LANGID"), 1, 1, 3);
    if (!IsValidEmail(email))
        throw EOperationError::badRequest(QStringLiteral("Not a valid e-mail address"));
    PacketBuilder answer({{QStringLiteral("ERRORCODE"), FieldType::Integer}});
    if (Accounts::userIdOfEmail(ctx.db, email))
        return answer.addRow({int(AddressTaken)}).write();
    if (Invitations::invitationsSince(ctx.db, ctx.userId, ctx.now.addDays(-1)) >=
        ctx.config.invitationsPerDay)
        return answer.addRow({int(TooManyInvitations)}).write();
    Invitations::addDownloadInvitation(ctx.db, ctx.userId, email, int(language), ctx.now);
    return answer.addRow({int(Invited)}).write();
}

QString fromHex(const QString& hex)
{
    static const QRegularExpression digits(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    if (!digits.match(hex).hasMatch())
        throw EOperationError::badRequest(QStringLiteral("BODY is not hexadecimal"));
    return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

struct Text
{
    const char* en;
    const char* es;
    const char* de;
};

QString tr(const Text& text, qint64 language)
{
    return QString::fromUtf8(language == 2 ? text.es : language == 3 ? text.de : text.en);
}

const Text CodeParagraph{
    "Your invitation code: <b>%1</b><br>Tarvix™ asks for it when you take over the account prepared for %2.",
    "Su código de invitación: <b>%1</b><br>Tarvix™ se lo pide cuando usted toma la cuenta preparada para %2.",
    "Ihr Einladungscode: <b>%1</b><br>Tarvix™ fragt danach, wenn Sie das für %2 vorbereitete Konto "
    "übernehmen."};

// The relayed body as one HTML document: a paragraph the service adds goes inside its body, never
// after "</html>"; a bare fragment becomes the body of a document of its own.
QString withParagraph(const QString& body, const QString& paragraph)
{
    static const QRegularExpression bodyEnd(QStringLiteral("</body\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString html = body;
    qsizetype at = -1;
    for (auto it = bodyEnd.globalMatch(html); it.hasNext();)
        at = it.next().capturedStart();
    if (at < 0) {
        html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tarvix™</title>"
                              "</head><body>\n%1\n</body></html>\n")
                   .arg(html.trimmed());
        at = html.lastIndexOf(QStringLiteral("</body>"));
    }
    if (!paragraph.isEmpty())
        html.insert(at, QStringLiteral("<p>%1</p>\n").arg(paragraph));
    return html;
}

// Relays the mail of one invitation, once, for the user who made it: from the service's own
// sender, with the user in Reply-To. Any other recipient is refused, so the service cannot be made
// to mail arbitrary addresses. The mail of an invited account carries the code that takes it over;
// a download invitation's mail carries nothing but the body.
QByteArray communicateUser(OperationContext& ctx)
{
    const OperationRequest& r = ctx.request;
    const QString to = r.requireText(QStringLiteral("TOADDRESS")).trimmed();
    const QString subject = r.requireText(QStringLiteral("SUBJECT")).left(200);
    const QString body = fromHex(r.requireText(QStringLiteral("BODY")));
    if (body.size() > 200000)
        throw EOperationError::badRequest(QStringLiteral("BODY is too long"));
    auto account = ctx.db.query(QStringLiteral("SELECT USERID, LANGID FROM INVITATIONS WHERE EMAIL = ? AND "
                                               "REFERRERID = ? AND MAILED = 0"),
                                {to, ctx.userId});
    qint64 invited = 0;
    qint64 language = 1;
    if (account->next()) {
        invited = account->value(0).toLongLong();
        language = account->value(1).toLongLong();
    }
    const qint64 download = invited ? 0 : Invitations::unmailedDownloadInvitation(ctx.db, ctx.userId, to);
    if (invited == 0 && download == 0)
        throw EOperationError::forbidden(QStringLiteral("Mail goes only to an address one has just invited"));
    auto me = ctx.db.query(QStringLiteral("SELECT EMAIL, FIRSTNAME, LASTNAME FROM USERS WHERE USERID = ?"),
                           {ctx.userId});
    if (!me->next())
        throw EOperationError::unauthorized();
    Mailer::Mail mail;
    mail.to = to;
    mail.replyTo = me->value(0).toString();
    mail.replyToName = (me->value(1).toString() + QLatin1Char(' ') + me->value(2).toString()).trimmed();
    mail.subject = subject;
    if (invited) {
        ctx.db.execute(QStringLiteral("UPDATE INVITATIONS SET MAILED = 1 WHERE USERID = ?"), {invited});
        // The code that lets the invited person, and nobody else, take the account over.
        const QString code = Invitations::newCode(ctx.db, invited);
        mail.html = withParagraph(body, tr(CodeParagraph, language).arg(code, to.toHtmlEscaped()));
    } else {
        Invitations::markDownloadInvitationMailed(ctx.db, download);
        mail.html = withParagraph(body, QString());
    }
    Mailer::send(ctx.config, mail);
    return {};
}

QString escapeHtml(const QString& text)
{
    return text.toHtmlEscaped();
}

// The body of an invitation mail (and its preview): the inviting user's name, the invited address
// and the introduction he wrote (already HTML; its tags other than line breaks and paragraphs are
// shown as text).
QByteArray invitationPage(OperationContext& ctx)
{
    const QString name = escapeHtml(ctx.request.text(QStringLiteral("FULLNAME")).left(200));
    const QString email = escapeHtml(ctx.request.text(QStringLiteral("EMAIL")).left(128));
    QString intro = escapeHtml(ctx.request.text(QStringLiteral("INTRODUCTION")).left(20000));
    static const QRegularExpression allowed(QStringLiteral("&lt;(/?p|br ?/?)&gt;"),
                                            QRegularExpression::CaseInsensitiveOption);
    intro.replace(allowed, QStringLiteral("<\\1>"));
    static const QRegularExpression entity(QStringLiteral("&amp;(#[0-9]{1,6}|[a-zA-Z]{2,8});"));
    intro.replace(entity, QStringLiteral("&\\1;"));
    const QString page =
        QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tarvix™</title></head><body>\n"
            "<h2>%1 invites you to Tarvix™</h2>\n<div>%2</div>\n"
            "<p>An account has been prepared for <b>%3</b>. Install Tarvix™, start it, enter this "
            "address and the invitation code of this mail to take your account over and choose your "
            "password.</p>\n</body></html>\n")
            .arg(name, intro, email);
    return page.toUtf8();
}

const OperationGroup directoryOperations({
    {"getuseridlist", Access::Session, &getUserIdList},
    {"searchusercriteria", Access::Session, &searchUserCriteria},
    {"inviteuser", Access::Session, &inviteUser, Retry::AnswersFirst},
    {"invitetodownload", Access::Session, &inviteToDownload, Retry::AnswersFirst},
    {"communicateuser", Access::Session, &communicateUser},
});

const WebPageGroup invitationPages({
    {"invitation", "text/html; charset=utf-8", &invitationPage},
});

} // namespace
