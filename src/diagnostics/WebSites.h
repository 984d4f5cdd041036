#pragma once

#include <QString>
#include <QUrl>

class CoworkerRelations;
class ServiceRequests;
struct Session;

// The service's web site as the client uses it: the addresses of its pages, the survey
// operations, the page tickets that open a page as the signed-in user, and the invitation to
// download the program.
//
// The service serves its own site, so every page lives under the session's BaseUrl. A page that
// acts for the user is opened with a ticket (short-lived, used once), never with a password.
class WebSites
{
public:
    WebSites(Session& session, ServiceRequests& requests);

    // The active language's number (1 English, 2 Spanish, 3 German).
    static int LanguageId();

    // BaseUrl + "/" + page, with "lanid" when languageId is not 0.
    QUrl PageUrl(const QString& page, int languageId = 0) const;

    // The product information site's what's-new page in the active language.
    QUrl WhatsNewUrl() const;
    // The feedback page, opened as the signed-in user.
    QUrl FeedbackUrl();
    // The on-line reports of the signed-in user.
    QUrl ReportsUrl();
    // "getactivesurvey": the survey page, or an empty address when there is no survey for him.
    QUrl ActiveSurveyLink();
    // The survey page opened as the signed-in user.
    QUrl SurveyUrl(const QUrl& link);
    // "notparticipatesurvey": the user does not want to take part.
    void NotParticipateSurvey();

    enum class InviteResult {
        Mailed,       // the invitation mail went out
        NoMail,       // the invitation page answered no body: nothing to send
        AddressTaken, // the address already has an account
        TooMany,      // the user's invitations of the last 24 hours are used up
    };
    // Invites a person without an account to download the program: the service records the
    // invitation (no account, no co-worker; the person signs up himself if he wants), the
    // invitation page of the active language gives the body, and the service relays the mail.
    // Request errors reach the caller.
    InviteResult InviteToDownload(CoworkerRelations& relations, const QString& address);

private:
    QString PageTicket(const QString& page);
    QUrl TicketPageUrl(QUrl page, const QString& ticketPage);

    Session& m_session;
    ServiceRequests& m_requests;
};
