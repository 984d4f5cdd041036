/*
 * Drives the client's session from start to end. StartSession runs the update check, then the
 * wizard or the sign-in loop. Start (with "/AL") or the first Activated then runs the first
 * synchronisation and opens any waiting composer. LogOut, EndSession and ResumeOnline change the
 * sign-in state, and Exit and DesktopSessionEnding end the run through terminate. Flags such as
 * m_startSessionRunning, m_firstCycleRan and m_terminating guard against re-entry from dialogs and
 * activations that arrive while an earlier step is still waiting.
 */
#include "app/SessionController.h"

#include "app/AppLog.h"
#include "app/SessionWindow.h"
#include "app/StartTiming.h"
#include "lang/LanguageTable.h"
#include "lang/UserQuestions.h"
#include "net/ServiceRequests.h"
#include "net/TProxySupport.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/WordIndex.h"
#include "sync/CatalogRefresh.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

constexpr int MinuteMs = 60000;

// OK and Yes both count as agreement; any other result is a refusal.
bool accepted(MessageResult result)
{
    return result == MessageResult::Ok || result == MessageResult::Yes;
}

} // namespace

SessionController::SessionController(TdtmAppData& data, SessionWindow& window, UserQuestions& questions,
                                     StartOptions options, QObject* parent)
    : QObject(parent), m_data(data), m_window(window), m_questions(questions), m_options(std::move(options))
{
    setObjectName(QStringLiteral("SessionController"));
    // A "--new-task" of this start is kept until someone is signed in.
    m_newTaskWaiting = m_options.newTask;
}

QString SessionController::text(const char* key) const
{
    return LanguageTable::text(QString::fromLatin1(Table), QString::fromLatin1(key));
}

QString SessionController::sharedText(const char* key) const
{
    return LanguageTable::text(u"dtmAppData", QString::fromLatin1(key));
}

void SessionController::Start()
{
    // Without "/AL" nothing happens here; the first Activated starts the session instead.
    if (!m_options.autoLogon)
        return;
    StartSession();
    if (m_terminating)
        return;
    if (m_data.session().IsSignedIn()) {
        m_firstCycleRan = true;
        firstSynchronize();
        openWaitingNewTask();
    } else {
        terminate();
    }
}

void SessionController::StartSession()
{
    if (m_startSessionRunning || m_terminating)
        return;
    // The flag is reset on every return, including the early ones below.
    const QScopedValueRollback running(m_startSessionRunning, true);
    const QString title = m_data.session().ProductTitle;

    // Loops while the check throws and the user accepts the connection options, with the proxy
    // applied before the next try. Cancelling the options leaves the start off line.
    for (;;) {
        const bool popup = !m_window.IsMinimised();
        if (popup)
            m_window.ShowWaitPopup(title, QString(), text("stSEARCHINGUPDATES"));
        try {
            if (m_updateCheck)
                m_updateCheck();
            // Only a check that returned clears the off-line mark, so a retry that succeeds starts
            // on line.
            m_startOffline = false;
            if (popup)
                m_window.CloseWaitPopup();
            break;
        } catch (const std::exception& e) {
            qCWarning(lcApp) << "start-up update check failed:" << e.what();
            m_startOffline = true;
            m_window.CloseWaitPopup();
            m_questions.ShowMessageDlg(MessageKind::Error, title, QString(), sharedText("stERRMSG005"));
            if (!m_window.RunConnectionOptions())
                break;
            ApplyProxySettings(m_data.proxy(), m_data.settings());
        }
    }
    if (updaterStarted() || m_terminating)
        return;

    // The introduction is for a first start: a remembered login (set up by an administrator or an
    // earlier program) means someone has signed in here, and "/AL" must not wait on a wizard.
    QString rememberedEmail, rememberedPassword;
    m_data.settings().GetDefaultLoginInfo(rememberedEmail, rememberedPassword);
    // Only the email decides below; the password copy is overwritten with spaces.
    rememberedPassword.fill(QLatin1Char(' '));
    const bool hasUserKeys = m_data.settings().HasUserKeys();
    bool wizardOk = false;
    // The wizard runs only when there are no user keys and no remembered email. Otherwise wizardOk
    // stays false and the sign-in loop below runs.
    if (!hasUserKeys && rememberedEmail.isEmpty())
        wizardOk = m_window.RunIntroductionWizard();
    const auto afterSignIn = [this] {
        m_window.ResetTaskListSorts();
        if (m_data.session().isOnline() && m_data.session().IsSignedIn())
            CatalogRefresh(m_data.requests(), m_data.queries(), m_data.database()).RefreshCatalogs();
        m_window.CloseWaitPopup();
        m_window.RefreshTaskLists();
        m_window.RestorePanels();
    };
    // The wizard signs the new user in itself.
    if (wizardOk && m_data.session().IsSignedIn())
        afterSignIn();
    if (hasUserKeys || !wizardOk) {
        // ShowSignInDialog returns true after a successful sign-in, or after one failed "/AL"
        // attempt. The loop asks again until someone is signed in, the updater has started, or the
        // program ends.
        while (!m_data.session().IsSignedIn() && !updaterStarted() && !m_terminating) {
            if (!ShowSignInDialog()) {
                terminate();
                return;
            }
            afterSignIn();
        }
    }
}

void SessionController::Activated()
{
    if (m_terminating)
        return;
    if (!m_placementRestored) {
        m_placementRestored = true;
        m_window.RestorePlacement();
    }
    // An activation while StartSession waits (a dialog, a request) belongs to that start.
    if (m_startSessionRunning || m_data.session().IsSignedIn())
        return;
    StartSession();
    const Session& session = m_data.session();
    if (m_terminating || !session.IsSignedIn())
        return;
    // An off-line sign-in skips the first cycle and its follow-ups, and m_firstCycleRan stays
    // false.
    if (!m_firstCycleRan && !session.isOpenedOffline()) {
        m_firstCycleRan = true;
        firstSynchronize();
        m_window.OfferWhatsNew();
        m_window.RunSurvey();
        if (!m_sendToDone && !m_options.sendToPath.isEmpty() && QFileInfo(m_options.sendToPath).isFile()) {
            m_sendToDone = true;
            m_window.OpenNewTaskWithAttachment(m_options.sendToPath);
        }
    }
    // An off-line sign-in gets its composer too: the task waits for the next synchronisation.
    if (!m_terminating && session.IsSignedIn())
        openWaitingNewTask();
}

void SessionController::firstSynchronize()
{
    m_window.Synchronize();
    StartTiming::Mark("lists");
    // The word index catches up after the first cycle, on its own thread.
    WordIndexer& indexer = m_data.wordIndexer();
    if (!indexer.isRunning()) {
        StartTiming::Mark("search");
        return;
    }
    // The helper object is the connection's context. Deleting it after the first caughtUp cuts the
    // connection, so the mark is set only once.
    auto* once = new QObject(this);
    connect(&indexer, &WordIndexer::caughtUp, once, [once] {
        StartTiming::Mark("search");
        once->deleteLater();
    });
}

bool SessionController::ShowSignInDialog()
{
    bool ok = false;
    for (;;) {
        m_window.CloseWaitPopup();
        QString email;
        QString password;
        m_data.settings().GetDefaultLoginInfo(email, password);
        // The remembered login is used without the dialog at most once per run. This needs "/AL"
        // for sign-in, both email and password present, and no log-out in this run.
        const bool autoAccept = m_options.autoLogonForSignIn && !m_data.session().LoggedOutThisRun &&
                                !m_autoAcceptTried && !email.isEmpty() && !password.isEmpty();
        if (autoAccept) {
            m_autoAcceptTried = true;
            ok = true;
        } else {
            ok = m_window.RunSignInDialog(email, password);
        }
        if (!ok)
            break;
        if (SignIn(email, password, m_options.autoLogon))
            break;
        // With "/AL" a single failed attempt ends the loop and ok stays true, since ok reports the
        // dialog, not the sign-in.
        if (m_options.autoLogon || m_terminating)
            break;
    }
    return ok;
}

bool SessionController::SignIn(const QString& email, const QString& password, bool automatic)
{
    if (m_startOffline) {
        const MessageResult answer = m_questions.ShowMessageDlg(
            MessageKind::Confirmation, text("stLogin"), text("stSEVERERROR"), sharedText("stERRMSG004"));
        // Declining the off-line sign-in falls through to the on-line attempt below.
        if (accepted(answer)) {
            m_window.CloseWaitPopup();
            if (m_data.signIn().LoginOffline(email, password)) {
                ApplySessionSettings();
                return true;
            }
            showInvalidLogin(true);
            return false;
        }
    }

    // The very first automatic sign-in shows no wait popup; every later attempt does.
    if (!(automatic && m_firstSignIn))
        m_window.ShowWaitPopup(m_data.session().ProductTitle, text("stLogIn"), text("stLogInSrvrWait"));
    StartTiming::Mark("signin");
    if (m_data.signIn().Login(email, password)) {
        StartTiming::Mark("signedin");
        ApplySessionSettings();
        m_firstSignIn = false;
        return true;
    }
    m_window.CloseWaitPopup();
    if (!m_data.session().isOnline()) {
        // Not a wrong password, nor a network that is down: the service's certificate is not
        // trusted here, and signing in again will not change that.
        if (m_data.requests().lastCommFailureIsUntrustedCertificate())
            m_questions.ShowMessageDlg(MessageKind::Error, text("stLogin"), QString(),
                                       m_data.requests().lastCommFailure());
        return false;
    }
    // Failures are told apart in this order: no service reached, sign-ins throttled, then a wrong
    // login.
    if (m_data.signIn().throttledSeconds() > 0) {
        showSignInsSlowedDown(m_data.signIn().throttledSeconds());
        return false;
    }
    showInvalidLogin(false);
    return false;
}

void SessionController::showSignInsSlowedDown(int seconds)
{
    // One second has its own text; e.g. 30 seconds gives stTOOMANYSIGNINS with 30 filled in.
    const QString message = seconds == 1 ? text("stTOOMANYSIGNINS1") : text("stTOOMANYSIGNINS").arg(seconds);
    m_questions.ShowMessageDlg(MessageKind::Error, text("stLogin"), text("stSIGNINPAUSED"), message);
}

void SessionController::showInvalidLogin(bool offline)
{
    QString message = sharedText("stERRMSG001");
    if (offline)
        message += sharedText("stERRMSG003");
    message += QLatin1Char('\n') + text("stPLEASETRYAGAIN");
    m_questions.ShowMessageDlg(MessageKind::Error, text("stPassword"), text("stInvalidMailPwd"), message);
}

void SessionController::ResumeOnline()
{
    const QString email = m_data.session().Profile.email;
    const QString password = m_data.session().Profile.password;
    // Uses the login held in the session profile, not the remembered one.
    if (m_data.signIn().Login(email, password)) {
        m_window.RunSyncCycle();
        return;
    }
    // Unreachable, or sign-ins slowed down for a while: the password is not known to be wrong, and
    // the session stays as it is until the next try.
    if (!m_data.session().isOnline() || m_data.signIn().throttledSeconds() > 0)
        return;
    m_window.CloseWaitPopup();
    showInvalidLogin(false);
    EndSession();
}

void SessionController::EndSession()
{
    m_window.ShowWaitPopup(m_data.session().ProductTitle, text("stENDINGSESSION"), text("stLOGGINGOUT"));
    m_data.signIn().Logout();
    m_window.CloseTaskWindows();
    clearSession();
    m_window.CloseWaitPopup();
}

void SessionController::ApplySessionSettings()
{
    const TRegistryInfo& settings = m_data.settings();
    // checkPeriod is in minutes, with one minute as the floor: 0 gives 60000 ms, 5 gives 300000
    // ms.
    const int interval = std::max(MinuteMs, settings.user().checkPeriod * MinuteMs);
    m_window.ApplySessionView(interval, settings.user().filterIndex, settings.GetLanguageId(),
                              settings.user().showHints);
}

void SessionController::LogOut()
{
    const MessageResult answer = m_questions.ShowMessageDlg(MessageKind::Confirmation, text("stCONFIRM"),
                                                            text("stLOGOUT"), text("stASKCLOSESESSION"));
    if (!accepted(answer))
        return;
    m_window.ShowWaitPopup(m_data.session().ProductTitle, text("stENDINGSESSION"), text("stLOGGINGOUT"));
    // Unlike EndSession, this closes the task windows before signing out.
    m_window.CloseTaskWindows();
    m_data.signIn().Logout();
    clearSession();
    m_window.CloseWaitPopup();
    m_window.ProcessEvents();
    // Nobody is signed in now, so this runs StartSession again, as a first activation does.
    Activated();
}

void SessionController::clearSession()
{
    m_window.ClearSessionView();
    // Lets the next sign-in run its first cycle again.
    m_firstCycleRan = false;
}

void SessionController::Exit()
{
    // A second request (the close box, a signal, the updater) while the end is under way.
    if (m_exiting || m_terminating)
        return;
    // Set before the synchronisation, which may wait for the service, so a second request during
    // it returns at once.
    m_exiting = true;
    qCInfo(lcApp) << "closing the application";
    m_window.SavePlacement();
    const Session& session = m_data.session();
    if (session.IsSignedIn() && session.isPendingSend() && session.isOnline()) {
        // The change stays marked in the local database when this fails, and goes with the
        // next run's first cycle; exit must not be refused over it.
        try {
            m_window.Synchronize();
        } catch (const std::exception& e) {
            qCWarning(lcApp) << "synchronisation before exit failed:" << e.what();
        }
    }
    m_window.CloseHelpWindows();
    terminate();
}

void SessionController::DesktopSessionEnding()
{
    m_window.HideTrayIcon();
    terminate();
}

void SessionController::FileForwarded(const QString& path)
{
    if (m_data.session().IsSignedIn() && !path.isEmpty())
        m_window.OpenNewTaskWithAttachment(path);
}

void SessionController::NewTaskRequested()
{
    m_newTaskWaiting = true;
    // While StartSession runs (a sign-in dialog is open), its end opens the composer.
    if (!m_startSessionRunning && m_data.session().IsSignedIn())
        openWaitingNewTask();
}

void SessionController::openWaitingNewTask()
{
    if (!m_newTaskWaiting || !m_data.session().IsSignedIn())
        return;
    m_newTaskWaiting = false;
    m_window.OpenNewTask();
}

void SessionController::terminate()
{
    // Set before the window ends the loop, so calls made during the shutdown see that the end is
    // under way.
    m_terminating = true;
    m_window.Terminate();
}
