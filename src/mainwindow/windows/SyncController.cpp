#include "mainwindow/windows/SyncController.h"

#include "lang/LanguageTable.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/MainWindowLog.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/StatusBarTexts.h"
#include "mainwindow/windows/AlertController.h"
#include "net/EServerCommError.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "sync/SyncCycle.h"
#include "ui/windows/WaitPopup.h"

#include <QAction>
#include <QApplication>
#include <QScopedValueRollback>
#include <QWidget>

using MainWindowTexts::text;

namespace {

// Restores the resting status pane and closes the wait popup however a synchronisation ends.
class StatusRestorer
{
public:
    explicit StatusRestorer(std::function<void()> restore) : m_restore(std::move(restore)) {}
    ~StatusRestorer() { m_restore(); }
    StatusRestorer(const StatusRestorer&) = delete;
    StatusRestorer& operator=(const StatusRestorer&) = delete;

private:
    std::function<void()> m_restore;
};

} // namespace

SyncController::SyncController(TdtmAppData& data, SyncCycle& cycle, AlertController& alerts, QWidget* window,
                               QObject* parent)
    : QObject(parent), m_data(data), m_cycle(cycle), m_alerts(alerts), m_window(window)
{
    m_timer.setObjectName(QStringLiteral("tmrSynchronize"));
    connect(&m_timer, &QTimer::timeout, this, &SyncController::OnTimer);
    m_cycle.setProgress(this);
    connect(&m_cycle, &SyncCycle::serviceReachable, this, &SyncController::serviceReachable);
    if (LanguageTable* language = LanguageTable::current())
        connect(language, &LanguageTable::languageChanged, this, [this] { UpdateStatusBars(); });
}

void SyncController::connectActions()
{
    if (!m_window)
        return;
    if (auto* action = m_window->findChild<QAction*>(QLatin1String(ActionNames::actSynchronize)))
        connect(action, &QAction::triggered, this, [this] { Synchronize(); });
    if (auto* action = m_window->findChild<QAction*>(QLatin1String(ActionNames::actTotalSynchronize)))
        connect(action, &QAction::triggered, this, [this] { TotalSynchronize(); });
}

void SyncController::applyInterval()
{
    m_timer.setInterval(StatusBarTexts::SyncIntervalMs(m_data.settings().user().checkPeriod));
}

void SyncController::StartTimer()
{
    applyInterval();
    m_timer.start();
}

void SyncController::StopTimer()
{
    m_timer.stop();
}

void SyncController::OnTimer()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != m_window)
        return;
    Synchronize();
}

void SyncController::Synchronize()
{
    // The cycle lets window messages run while it waits, so a click or tick can arrive meanwhile.
    if (m_running || !m_data.session().IsSignedIn())
        return;
    const QScopedValueRollback running(m_running, true);
    StatusRestorer restore([this] {
        setPane("pnlStatus", QString());
        CloseWaitPopup();
    });

    if (m_hooks.collapseQuickTask)
        m_hooks.collapseQuickTask();
    CloseWaitPopup();
    applyInterval();
    if (m_window && QApplication::activeWindow() == m_window)
        ShowWaitPopup(MessageKind::Progress, m_data.session().ProductTitle, text(u"stSync"),
                      text(u"stLookNewTask"));
    setPane("pnlStatus", text(u"stSYNCHRONIZING"));
    QCoreApplication::processEvents();

    const Session& session = m_data.session();
    if (session.isOpenedOffline() && session.isOnline() && m_hooks.resumeOnline)
        m_hooks.resumeOnline();
    else
        m_cycle.Synchronize(false);

    const TaskListAlertState state =
        m_hooks.refreshTaskLists ? m_hooks.refreshTaskLists() : TaskListAlertState{};
    m_alerts.ApplyAlert(state.lateCount, state.unread);
    UpdateStatusBars();
    setPane("pnlStatus", QString());
    CloseWaitPopup();
    if (m_hooks.showCoworkerChanges)
        m_hooks.showCoworkerChanges();
    emit synchronized();
}

void SyncController::serviceReachable()
{
    // An off-line sign-in resumes with its own login; a lost connection just synchronises (the
    // request layer signs in again when the service has forgotten the session).
    try {
        Synchronize();
    } catch (const EServerCommError& e) {
        qCInfo(lcMainWindow) << "the service answered the probe but not the cycle:" << e.what();
    }
}

void SyncController::TotalSynchronize()
{
    if (m_running || !m_data.session().IsSignedIn())
        return;
    StatusRestorer closePopup([] { CloseWaitPopup(); });
    ShowWaitPopup(MessageKind::Progress, m_data.session().ProductTitle, text(u"stCompleteSync"),
                  text(u"stDeleteLocalTaskWait"));
    m_cycle.DeleteLocalData();
    m_cycle.ResetLastSynchro();
    Synchronize();
    if (m_hooks.refreshTaskLists)
        m_hooks.refreshTaskLists();
}

void SyncController::UpdateStatusBars()
{
    const Session& session = m_data.session();
    if (!session.IsSignedIn())
        return;
    setPane("pnlAttSpace",
            StatusBarTexts::AttachmentSpacePaneText(text(u"stAVSPACE"), m_data.AttachmentSpaceText()));
    setPane("pnlGMT", StatusBarTexts::TimeZoneText(text(u"stTIMEZONE"), session.GmtDelta));
    if (!m_running)
        setPane("pnlStatus", QString());
}

void SyncController::SetWaitPopupText(const QString& message)
{
    ::SetWaitPopupText(message);
}

void SyncController::setPane(const char* name, const QString& paneText)
{
    if (!m_window)
        return;
    // The panes are labels in the window's status bar; any widget with a text property will do.
    if (QObject* pane = m_window->findChild<QObject*>(QString::fromLatin1(name)))
        pane->setProperty("text", paneText);
}
