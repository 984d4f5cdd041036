/*
 * Connects four main-window actions to the service's web pages and runs the dialogs around them.
 * Each method asks the WebSites object, which this class owns and deletes, for an address. Slow
 * requests run under a BusyCursor, and an empty address ends the method. The page opens in an
 * in-program TfrmWebPage when TfrmWebPage::HasBrowser says it can, otherwise in the desktop's
 * browser. Feedback and survey pages that end accepted show a thank-you message, and an invitation
 * goes through the coworker actions first.
 */
#include "mainwindow/windows/WebPageActions.h"

#include "diagnostics/WebSites.h"
#include "diagnostics/windows/fInviteFriend.h"
#include "diagnostics/windows/fWebPage.h"
#include "lang/LanguageTable.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/CoworkerActions.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/OpenInBrowser.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>

namespace {

// The busy cursor while the service is asked.
struct BusyCursor
{
    // The destructor restores the cursor, so a scope around a request restores it even when the
    // request throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

WebPageActions::WebPageActions(TdtmAppData& data, TfrmPlomoMainWindow& window, CoworkerActions& coworkers,
                               QObject* owner)
    : QObject(owner), m_data(data), m_window(window), m_coworkers(coworkers),
      m_sites(new WebSites(data.session(), data.requests()))
{
    // An action the window doesn't have is skipped instead of connected.
    const auto on = [this](const char* name, auto slot) {
        if (QAction* action = m_window.action(QLatin1String(name)))
            connect(action, &QAction::triggered, this, slot);
    };
    on(ActionNames::actWhatsNew, [this] { ShowWhatsNew(); });
    on(ActionNames::actComments, [this] { ShowFeedback(); });
    on(ActionNames::actOnlineReports, [this] { ShowOnlineReports(); });
    on(ActionNames::actInviteCoworker, [this] { InviteFromBox(); });
}

WebPageActions::~WebPageActions()
{
    delete m_sites;
}

QString WebPageActions::text(const char* key) const
{
    // Every text of this class comes from the WebPages section of the language table, looked up by
    // its key.
    return LanguageTable::text(u"WebPages", QString::fromLatin1(key));
}

void WebPageActions::thanks(const QString& caption)
{
    const QString product = m_data.session().ProductTitle.trimmed();
    ShowMessageDlg(MessageKind::Information, product, caption, text("stSURVEYTHANKS").arg(product));
}

void WebPageActions::OfferWhatsNew()
{
    UserPreferences& user = m_data.settings().user();
    // Once the user has ticked the don't-show box, the offer is not made again. The box's state is
    // stored whatever button is pressed.
    if (user.confirmWhatsNew)
        return;
    bool dontShow = false;
    const MessageResult answer = ConfirmWithDontShow(
        MessageKind::Confirmation, m_data.session().ProductTitle.trimmed(), text("stNEWFEATURES"), dontShow,
        text("stWHATSNEW").arg(m_data.session().AppCaption));
    user.confirmWhatsNew = dontShow;
    if (answer == MessageResult::Yes || answer == MessageResult::Ok)
        ShowWhatsNew();
}

void WebPageActions::ShowWhatsNew()
{
    const QUrl page = m_sites->WhatsNewUrl();
    if (!TfrmWebPage::HasBrowser()) {
        OpenInBrowser(page);
        return;
    }
    // The window is not run with exec here, and WA_DeleteOnClose makes it free itself when it is
    // closed.
    auto* window = new TfrmWebPage(TfrmWebPage::Kind::WhatsNew, page, &m_window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(true);
    window->Load();
}

void WebPageActions::ShowFeedback()
{
    QUrl page;
    {
        BusyCursor busy;
        // Fetching the address is a request to the service, hence the busy cursor. An empty result
        // means there is no page to show.
        page = m_sites->FeedbackUrl();
    }
    if (page.isEmpty())
        return;
    if (!TfrmWebPage::HasBrowser()) {
        OpenInBrowser(page);
        return;
    }
    auto* window = new TfrmWebPage(TfrmWebPage::Kind::UserComments, page, &m_window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(true);
    // The thank-you message uses the web window's title as its caption.
    connect(window, &QDialog::accepted, this, [this, window] { thanks(window->windowTitle()); });
    window->Load();
}

void WebPageActions::RunSurvey()
{
    QUrl link;
    {
        BusyCursor busy;
        link = m_sites->ActiveSurveyLink();
    }
    if (link.isEmpty())
        return;
    const QString caption = text("stSURVEYCAPTION");
    const QString product = m_data.session().ProductTitle.trimmed();
    bool dontShow = false;
    const MessageResult answer = ConfirmWithDontShow(MessageKind::Confirmation, product, caption, dontShow,
                                                     text("stSURVEY").arg(product, product));
    // Declining with the don't-show box ticked tells the service that this user won't take part.
    // Declining without it asks nothing of the service.
    if (answer != MessageResult::Yes && answer != MessageResult::Ok) {
        if (dontShow)
            m_sites->NotParticipateSurvey();
        return;
    }
    const QUrl page = m_sites->SurveyUrl(link);
    if (page.isEmpty())
        return;
    if (!TfrmWebPage::HasBrowser()) {
        OpenInBrowser(page);
        return;
    }
    // Unlike the other pages, the survey is a local dialog run through exec, so the thank-you
    // follows only an accepted survey, and the window is destroyed when the method returns.
    TfrmWebPage survey(TfrmWebPage::Kind::Survey, page, &m_window);
    survey.Load();
    if (survey.exec() == QDialog::Accepted)
        thanks(caption);
}

void WebPageActions::ShowOnlineReports()
{
    QUrl page;
    {
        BusyCursor busy;
        page = m_sites->ReportsUrl();
    }
    // The page opens signed in by a ticket that works once, for a few minutes.
    if (!page.isEmpty())
        OpenInBrowser(page);
}

void WebPageActions::InviteFromBox()
{
    QLineEdit* edit = m_window.edtInvite();
    const QString address = edit->text().trimmed();
    TfrmInviteFriend question(&m_window);
    question.exec();
    // A person who should get an account is added as a coworker. Only if that fails is a download
    // invitation sent instead, and its result is not shown. Either way the box is cleared.
    if (question.wantsAccount()) {
        if (!m_coworkers.AddCoworker(&m_window, address, true, true)) {
            BusyCursor busy;
            m_sites->InviteToDownload(m_coworkers.relations(), address);
        }
        edit->clear();
        return;
    }
    WebSites::InviteResult result;
    {
        BusyCursor busy;
        result = m_sites->InviteToDownload(m_coworkers.relations(), address);
    }
    const QString product = m_data.session().ProductTitle.trimmed();
    // Mailed and NoMail both report success. An address that already has an account, and too many
    // invitations, are errors. Any other result shows nothing, but the box is still cleared.
    switch (result) {
    case WebSites::InviteResult::Mailed:
    case WebSites::InviteResult::NoMail:
        ShowMessageDlg(MessageKind::Information, product, text("stINVITE"),
                       text("stINVITECONFIRM").arg(address));
        break;
    case WebSites::InviteResult::AddressTaken:
        ShowMessageDlg(MessageKind::Error, product, text("stINVITE"),
                       text("stINVITEHASACCOUNT").arg(address));
        break;
    case WebSites::InviteResult::TooMany:
        ShowMessageDlg(MessageKind::Error, product, text("stINVITE"), text("stINVITELIMIT"));
        break;
    }
    edit->clear();
}
