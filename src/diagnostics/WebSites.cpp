/*
 * Builds the addresses of the service's pages under the session's BaseUrl and asks the service,
 * through ServiceRequests, for page tickets, the active survey and the invitation body. A page
 * opened as the user goes through TicketPageUrl: a ticket is requested for the page's name, then
 * the ticket and lanid are added to the address's query. Every service call starts with
 * BeginUserRequest before its fields are added and the post is made.
 */
#include "diagnostics/WebSites.h"

#include "coworkers/CoworkerRelations.h"
#include "lang/LanguageTable.h"
#include "net/MultipartForm.h"
#include "net/ServiceRequests.h"
#include "protocol/DataPacket.h"
#include "session/Session.h"

#include <QUrlQuery>

namespace {

QString text(const char* key)
{
    // Texts come from the language table's WebPages section.
    return LanguageTable::text(u"WebPages", QString::fromLatin1(key));
}

} // namespace

WebSites::WebSites(Session& session, ServiceRequests& requests) : m_session(session), m_requests(requests) {}

int WebSites::LanguageId()
{
    const LanguageTable* table = LanguageTable::current();
    // Without a current language table the number is 1.
    return table ? table->languageId() : 1;
}

QUrl WebSites::PageUrl(const QString& page, int languageId) const
{
    QUrl url(m_session.BaseUrl + QLatin1Char('/') + page);
    // With languageId 0, the default, the address gets no query at all.
    if (languageId) {
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("lanid"), QString::number(languageId));
        url.setQuery(query);
    }
    return url;
}

QUrl WebSites::WhatsNewUrl() const
{
    return PageUrl(QStringLiteral("whatsnewetc.html"), LanguageId());
}

QString WebSites::PageTicket(const QString& page)
{
    m_requests.BeginUserRequest();
    m_requests.FormFields().add(QStringLiteral("PAGE"), page);
    DataPacket rows;
    // A failed post or an answer without rows gives an empty ticket.
    if (!m_requests.PostRows(QStringLiteral("/operations/getpageticket.dbsp"), rows) || rows.rowCount() == 0)
        return {};
    return rows.text(0, u"TICKET");
}

QUrl WebSites::TicketPageUrl(QUrl page, const QString& ticketPage)
{
    const QString ticket = PageTicket(ticketPage);
    // Without a ticket the result is an empty QUrl, not the page without one.
    if (ticket.isEmpty())
        return {};
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("ticket"), ticket);
    // Feedback and reports build their page with languageId 0, so lanid is added only here. For
    // languageId 2, "usercomments.dbsp" ends with "?ticket=<ticket>&lanid=2".
    query.addQueryItem(QStringLiteral("lanid"), QString::number(LanguageId()));
    page.setQuery(query);
    return page;
}

QUrl WebSites::FeedbackUrl()
{
    return TicketPageUrl(PageUrl(QStringLiteral("usercomments.dbsp")), QStringLiteral("usercomments"));
}

QUrl WebSites::ReportsUrl()
{
    return TicketPageUrl(PageUrl(QStringLiteral("login.dbsp")), QStringLiteral("login"));
}

QUrl WebSites::ActiveSurveyLink()
{
    m_requests.BeginUserRequest();
    DataPacket rows;
    if (!m_requests.PostRows(QStringLiteral("/operations/getactivesurvey.dbsp"), rows) ||
        rows.rowCount() == 0)
        return {};
    // Trimming makes a link of only spaces count as no survey.
    const QString link = rows.text(0, u"LINK").trimmed();
    // The base ends in "/", so a relative link such as "survey.dbsp" resolves inside the base path
    // instead of replacing its last segment, while an absolute link stays as it is.
    if (link.isEmpty())
        return {};
    // The link may be relative to the site.
    return QUrl(m_session.BaseUrl + QLatin1Char('/')).resolved(QUrl(link));
}

QUrl WebSites::SurveyUrl(const QUrl& link)
{
    return TicketPageUrl(link, QStringLiteral("survey"));
}

void WebSites::NotParticipateSurvey()
{
    m_requests.BeginUserRequest();
    DataPacket ignored;
    // The answer is dropped, and the caller is not told whether the post worked.
    m_requests.PostRows(QStringLiteral("/operations/notparticipatesurvey.dbsp"), ignored);
}

WebSites::InviteResult WebSites::InviteToDownload(CoworkerRelations& relations, const QString& address)
{
    // Only a record at the service that lets this one mail through: no account, no co-worker.
    const int code = relations.InviteToDownload(address, LanguageId());
    // Only code 0 goes on to the mail. Code 2 means too many invitations, and any other nonzero
    // code counts as an address that is already taken.
    if (code == 2)
        return InviteResult::TooMany;
    if (code != 0)
        return InviteResult::AddressTaken;

    const TUserProfile& me = m_session.Profile;
    MultipartForm form;
    form.addField(QStringLiteral("REFERRER"), me.firstName + QLatin1Char(' ') + me.lastName);
    form.addField(QStringLiteral("email"), address);
    // The invitation page's own name is a language text, so each language has its own page.
    const QString body = m_requests.PostMultipartText(PageUrl(text("stINVITEFILE")), form);
    // A body of only whitespace counts as none, and no mail is relayed.
    if (body.trimmed().isEmpty())
        return InviteResult::NoMail;
    // The mail goes out under the user's own address and name, with the page's answer as its body.
    relations.SendRelayMail(me.email, me.firstName + QLatin1Char(' ') + me.lastName, address, body,
                            text("stINVITESUBJECT"));
    return InviteResult::Mailed;
}
