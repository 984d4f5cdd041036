/*
 * Implements the SessionWindow interface over the main window. The constructor creates the
 * synchronisation cycle with its upload progress box, the SessionController (a child of the
 * window), the controllers returned by WireMainWindow and a set of std::function hooks, which the
 * interface methods then call; an empty hook makes its dialog return false and its action do
 * nothing. Event filters on the window and on the whole application turn each activation of the
 * window into a queued SessionController::Activated and swallow tool tips while hints are off. The
 * destructor deletes the controller before anything else, because the controller calls back into
 * this object.
 */
#include "app/windows/MainWindowSession.h"

#include "app/AppLog.h"
#include "app/SessionController.h"
#include "app/SingleInstance.h"
#include "app/windows/OptionsHelpActions.h"
#include "app/windows/fPassword.h"
#include "coworkers/windows/fProfile.h"
#include "coworkers/windows/fStartWizard.h"
#include "diagnostics/uExceptionsManager.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/AlertController.h"
#include "mainwindow/windows/CoworkerActions.h"
#include "mainwindow/windows/MainWindowWiring.h"
#include "mainwindow/windows/QuickTaskPanel.h"
#include "mainwindow/windows/RefusedRowsNotice.h"
#include "mainwindow/windows/SyncController.h"
#include "mainwindow/windows/WebPageActions.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "net/ServiceRequests.h"
#include "session/AppInfo.h"
#include "session/dmData.h"
#include "settings/WindowPlacement.h"
#include "settings/uRegistryInfo.h"
#include "sync/CatalogRefresh.h"
#include "sync/CycleWiring.h"
#include "sync/SyncCycle.h"
#include "sync/windows/AttachmentProgressBox.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/fFilm.h"
#include "ui/windows/fHelp.h"
#include "update/UpdateCheck.h"
#include "update/windows/UpdateWindows.h"
#include "util/Errors.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// The settings section under which RestorePlacement and SavePlacement read and write the main
// window's placement.
const QString MainWindowSection = QStringLiteral("MainWnd");

} // namespace

MainWindowSession::MainWindowSession(TdtmAppData& data, TfrmPlomoMainWindow& window, UserQuestions& questions,
                                     StartOptions options, QObject* parent)
    : QObject(parent), m_data(data), m_window(window),
      m_transferBox(std::make_unique<AttachmentProgressBox>(&window)), m_cycle(NewSyncCycle(data))
{
    // m_cycle is declared after m_transferBox, so it is built after the box and destroyed before
    // it, and never holds a pointer to a box that is gone.
    m_cycle->setTransferFollower(m_transferBox.get());
    // Parented to the window rather than to this object, so the destructor has to delete it
    // explicitly before this object's members go.
    m_controller = new SessionController(data, *this, questions, std::move(options), &window);
    // The callback reads m_controller when it is called, and lets the wired parts take the session
    // back on line through the controller.
    const MainWindowControllers controllers =
        WireMainWindow(data, window, *m_cycle, this, [this] { m_controller->ResumeOnline(); });
    m_alerts = controllers.alerts;
    m_sync = controllers.sync;
    m_quickTask = controllers.quickTask;
    m_refused = controllers.refused;
    m_newTaskOpener = controllers.openNewTaskWithFile;
    m_emptyNewTaskOpener = controllers.openNewTask;
    m_webPages = controllers.webPages;
    m_coworkers = controllers.coworkers;

    // A child of this object; the hook below keeps only the raw pointer, and the hook member is
    // destroyed before QObject deletes the children.
    auto* optionsHelp = new OptionsHelpActions(data, window, *m_controller, this);
    m_connectionOptions = [optionsHelp] { return optionsHelp->ShowConnectionOptions(); };
    // The introduction wizard: at start when nobody has signed in here yet, and from the menu at
    // its invitation step.
    CoworkerActions* coworkers = controllers.coworkers;
    // Builds a fresh Openers set on each call; both wizard paths below capture this builder by
    // value and call it for every run.
    const auto wizardOpeners = [this, coworkers] {
        TfrmStartWizard::Openers openers;
        openers.refreshCatalogs = [this] {
            // A new CatalogRefresh over the data module's requests, queries and database is made
            // for each refresh.
            CatalogRefresh(m_data.requests(), m_data.queries(), m_data.database()).RefreshCatalogs();
        };
        openers.addCoworker = [coworkers](QWidget* owner) { return coworkers->AddCoworker(owner); };
        openers.switchLanguage = [this](int languageId) { m_window.SwitchLanguage(languageId); };
        openers.playFilm = [](QWidget* owner, const QString& caption) {
            TfrmFilm film(caption, owner);
            film.exec();
        };
        return openers;
    };
    // Counts as done only when the wizard is accepted and someone is signed in afterwards; an
    // accepted wizard without a signed-in user still returns false.
    m_introductionWizard = [this, wizardOpeners] {
        TfrmStartWizard wizard(m_data, wizardOpeners(), &m_window);
        return wizard.exec() == QDialog::Accepted && m_data.session().IsSignedIn();
    };
    if (QAction* runWizard = m_window.action(QLatin1String(ActionNames::actRunWizard))) {
        connect(runWizard, &QAction::triggered, this, [this, wizardOpeners] {
            TfrmStartWizard wizard(m_data, wizardOpeners(), &m_window);
            // From the menu the wizard opens at step 3 and its result is ignored.
            wizard.GoToStep(3);
            wizard.exec();
        });
    }

    if (QAction* exit = m_window.action(QLatin1String(ActionNames::actExit)))
        connect(exit, &QAction::triggered, m_controller, &SessionController::Exit);
    if (QAction* logOut = m_window.action(QLatin1String(ActionNames::actLogOut)))
        connect(logOut, &QAction::triggered, m_controller, &SessionController::LogOut);
    // Qt emits commitDataRequest when the desktop's session manager ends the session, so the
    // controller gets its chance before the program is stopped.
    connect(qApp, &QGuiApplication::commitDataRequest, m_controller,
            &SessionController::DesktopSessionEnding);
    m_window.installEventFilter(this);
    // The application-wide filter lets eventFilter see the tool tips of every widget; both filters
    // are removed again in the destructor.
    qApp->installEventFilter(this);
}

MainWindowSession::~MainWindowSession()
{
    // The controller lives among the window's children (so other parts find it by name), but it
    // talks to this object, so it goes first.
    delete m_controller;
    qApp->removeEventFilter(this);
    m_window.removeEventFilter(this);
}

void MainWindowSession::installExceptionManager(TExceptionManager& manager)
{
    // The lambda keeps a reference to manager, which is why manager has to outlive this object.
    m_coworkers->setErrorRecorder([&manager](const std::exception& error) { manager.RecordError(error); });
}

void MainWindowSession::installUpdateCheck(UpdateCheck& check)
{
    InstallUpdateWindows(check, m_data, &m_window);
    // The cycle gets a raw pointer to check, and the controller's two hooks keep references to it.
    m_cycle->setMandatoryUpdate(&check);
    m_controller->setStartupUpdateCheck([&check] { check.StartupUpdateCheck(); });
    m_controller->setUpdaterStarted([&check] { return check.updaterStarted(); });
}

bool MainWindowSession::eventFilter(QObject* watched, QEvent* event)
{
    // ActivationChange is delivered both when the window gains activation and when it loses it;
    // the isActiveWindow test keeps only the gain.
    if (watched == &m_window && event->type() == QEvent::ActivationChange && m_window.isActiveWindow()) {
        // StartSession opens modal windows; it must not run inside the activation's delivery.
        QTimer::singleShot(0, m_controller, &SessionController::Activated);
    } else if (event->type() == QEvent::ToolTip && !m_showHints) {
        // SHOWHINTS holds for every window of the program, not only the main one.
        if (qobject_cast<QWidget*>(watched))
            return true;
    }
    // All other events, and tool tips while hints are on or aimed at non-widgets, continue to
    // their normal handling.
    return QObject::eventFilter(watched, event);
}

bool MainWindowSession::IsMinimised() const
{
    // A window hidden in the tray counts as minimised just as an iconified one does.
    return m_window.isMinimized() || !m_window.isVisible();
}

void MainWindowSession::ShowWaitPopup(const QString& title, const QString& subtitle, const QString& text)
{
    ::ShowWaitPopup(MessageKind::Information, title, subtitle, text);
}

void MainWindowSession::CloseWaitPopup()
{
    ::CloseWaitPopup();
}

bool MainWindowSession::RunSignInDialog(QString& email, QString& password)
{
    TfrmPassword dialog(m_data, &m_window);
    // "New user" in the sign-in dialog opens a profile dialog that is a child of the sign-in
    // dialog, and hands it a callback that refreshes the catalogs.
    dialog.setNewUserHandler([this, &dialog] {
        TfrmProfile profile(
            m_data, false, QString(),
            [this] {
                CatalogRefresh(m_data.requests(), m_data.queries(), m_data.database()).RefreshCatalogs();
            },
            &dialog);
        profile.exec();
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The out parameters are written only after acceptance; on cancel the caller's strings keep
    // whatever they held.
    email = dialog.email();
    password = dialog.password();
    return true;
}

bool MainWindowSession::RunConnectionOptions()
{
    // Without a hook the options dialog counts as cancelled.
    return m_connectionOptions && m_connectionOptions();
}

bool MainWindowSession::RunIntroductionWizard()
{
    return m_introductionWizard && m_introductionWizard();
}

void MainWindowSession::ResetTaskListSorts()
{
    m_window.ResetTaskListSort();
}

void MainWindowSession::RefreshTaskLists()
{
    m_window.RefreshTaskLists();
}

void MainWindowSession::RestorePanels()
{
    m_window.ApplyUserSettings();
}

// filterIndex and languageId go unused here because the window reads them from the settings
// itself.
void MainWindowSession::ApplySessionView(int syncIntervalMs, int, int, bool showHints)
{
    // The window reads the view (FILTERINDEX) and the language's check mark from the settings.
    m_window.ApplyUserSettings();
    m_sync->StartTimer();
    // The interval is set after the timer has started; QTimer::setInterval on a running timer
    // restarts it with the new interval.
    m_sync->timer().setInterval(syncIntervalMs);
    m_sync->UpdateStatusBars();
    m_refused->Refresh();
    m_quickTask->FillQuickTaskPerformers();
    m_quickTask->ApplyQuickTaskDefaults();
    // eventFilter reads this flag for every tool tip in the program.
    m_showHints = showHints;
    m_window.UpdateActions();
}

void MainWindowSession::ClearSessionView()
{
    m_sync->StopTimer();
    m_quickTask->CollapseQuickTask();
    // The title falls back to AppInfo::appCaption() when the session has no caption of its own.
    m_window.ClearTaskLists();
    // The caption keeps the version; only the signed-in user's name goes.
    m_window.setWindowTitle(m_data.session().AppCaption.isEmpty() ? AppInfo::appCaption()
                                                                  : m_data.session().AppCaption);
    // Empties the three status panes, which are taken from the window.
    for (QLabel* pane : {m_window.pnlGMT(), m_window.pnlAttSpace(), m_window.pnlStatus()})
        pane->clear();
    m_window.pnlRefused()->hide();
    m_alerts->QuietAlert();
    m_window.UpdateActions();
}

void MainWindowSession::CloseTaskWindows()
{
    // The composer and the task window are modeless top-level windows that free themselves.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        const QByteArray className = widget->metaObject()->className();
        // Matching uses the exact class name, so a subclass of either window would not be closed
        // here.
        if (className == "TfrmNewTask" || className == "TfrmEditTask") {
            // The dynamic property is set before close(); what it changes is up to the window that
            // reads it.
            widget->setProperty("discardChanges", true);
            widget->close();
        }
    }
}

void MainWindowSession::Synchronize()
{
    // Triggers the menu action, so this takes the same path as the user's own Synchronize;
    // RunSyncCycle calls the cycle directly.
    if (QAction* action = m_window.action(QLatin1String(ActionNames::actSynchronize)))
        action->trigger();
}

void MainWindowSession::RunSyncCycle()
{
    m_cycle->Synchronize(false);
}

void MainWindowSession::OpenNewTaskWithAttachment(const QString& path)
{
    // Without an opener the request is only logged and the path is dropped.
    if (m_newTaskOpener)
        m_newTaskOpener(path);
    else
        qCInfo(lcApp) << "no new-task window in this build for" << path;
}

void MainWindowSession::OpenNewTask()
{
    // Without an opener the request is dropped silently.
    if (m_emptyNewTaskOpener)
        m_emptyNewTaskOpener();
}

void MainWindowSession::listenTo(SingleInstance& instance)
{
    // The updater's close request ends the run the same way actExit does.
    connect(&instance, &SingleInstance::fileForwarded, m_controller, &SessionController::FileForwarded);
    connect(&instance, &SingleInstance::raiseRequested, this, [this] { BringToFront(); });
    connect(&instance, &SingleInstance::newTaskRequested, m_controller, &SessionController::NewTaskRequested);
    connect(&instance, &SingleInstance::closeRequested, m_controller, &SessionController::Exit);
}

void MainWindowSession::installStartOffers()
{
    WebPageActions* webPages = m_webPages;
    // Both hooks keep the m_webPages pointer set by the constructor; until this method runs,
    // OfferWhatsNew and RunSurvey do nothing.
    m_whatsNew = [webPages] { webPages->OfferWhatsNew(); };
    // A service that cannot be asked now only costs the survey of this start.
    m_survey = [webPages] {
        // Only EPlomoError is caught; any other exception still reaches the caller.
        try {
            webPages->RunSurvey();
        } catch (const EPlomoError& error) {
            qCInfo(lcApp) << "no survey this time:" << error.message();
        }
    };
}

void MainWindowSession::OfferWhatsNew()
{
    if (m_whatsNew)
        m_whatsNew();
}

void MainWindowSession::RunSurvey()
{
    if (m_survey)
        m_survey();
}

void MainWindowSession::RestorePlacement()
{
    const WindowPlacement placement = WindowPlacementStore(m_data.settings().store()).Read(MainWindowSection);
    // With nothing saved, the window keeps whatever geometry it already has.
    if (!placement.saved)
        return;
    QRect geometry = m_window.normalGeometry();
    // Each corner is applied only when both of its coordinates were saved. Moving the top-left
    // keeps the size, and the bottom-right then sets it; for example, saved 100, 50, 899, 649
    // gives 800 by 600, since QRect's right is left + width - 1.
    if (placement.left && placement.top)
        geometry.moveTopLeft(QPoint(*placement.left, *placement.top));
    if (placement.right && placement.bottom)
        geometry.setBottomRight(QPoint(*placement.right, *placement.bottom));
    m_window.setGeometry(geometry);
    // A saved maximised state is not applied while the window is minimised, so it stays minimised.
    if (placement.maximized.value_or(false) && !m_window.isMinimized())
        m_window.showMaximized();
}

void MainWindowSession::SavePlacement()
{
    // normalGeometry is the restored rectangle, so a maximised window saves the size it goes back
    // to.
    const QRect geometry = m_window.normalGeometry();
    WindowPlacement placement;
    placement.maximized = m_window.isMaximized();
    placement.left = geometry.left();
    placement.top = geometry.top();
    placement.right = geometry.right();
    placement.bottom = geometry.bottom();
    WindowPlacementStore(m_data.settings().store()).Write(MainWindowSection, placement);
}

void MainWindowSession::CloseHelpWindows()
{
    // Pages in the desktop's browser are the browser's; the help window is the program's.
    if (TfrmHelp* help = TfrmHelp::current())
        help->close();
}

void MainWindowSession::HideTrayIcon()
{
    if (QSystemTrayIcon* tray = m_window.trayIcon())
        tray->hide();
}

void MainWindowSession::BringToFront()
{
    // Only a minimised or hidden window is shown again first; a visible one is just raised and
    // activated.
    if (m_window.isMinimized() || !m_window.isVisible())
        m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

void MainWindowSession::ProcessEvents()
{
    QCoreApplication::processEvents();
}

void MainWindowSession::Terminate()
{
    // Queued, so that an end asked before the event loop runs still ends it. exit(), not quit():
    // quit() first asks every window to close, and the main window refuses (it goes to the tray).
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
