#pragma once

#include "lang/SyncProgress.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class AlertController;
class QAction;
class QWidget;
class SyncCycle;
class TdtmAppData;

// What the task list refresh reports for the alerts: the upper list's late tasks (not killed,
// whatever the view) and whether any of its tasks is unread.
struct TaskListAlertState
{
    int lateCount = 0;
    bool unread = false;
};

// The main window's synchronisation: the timer tmrSynchronize, actSynchronize and
// actTotalSynchronize around the cycle, the alert after each cycle and the status bar panes
// pnlGMT, pnlStatus and pnlAttSpace (found in the window by object name).
class SyncController : public QObject, public SyncProgress
{
    Q_OBJECT

public:
    // The window's parts that this controller drives but does not own.
    struct Hooks
    {
        std::function<void()> collapseQuickTask;
        // RefreshTaskLists of the window; reports the alert state of the upper list.
        std::function<TaskListAlertState()> refreshTaskLists;
        // Signs in on line and synchronises a session that was opened off line.
        std::function<void()> resumeOnline;
        // Opens the co-worker list changes window when relation changes wait to be shown.
        std::function<void()> showCoworkerChanges;
    };

    SyncController(TdtmAppData& data, SyncCycle& cycle, AlertController& alerts, QWidget* window,
                   QObject* parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Connects the window's actSynchronize and actTotalSynchronize (by object name) when present.
    void connectActions();

    // Starts the timer at sign-in with CHECKPERIOD minutes; stops it at sign-out.
    void StartTimer();
    void StopTimer();
    QTimer& timer() { return m_timer; }

    // A timer tick: synchronises unless a modal window other than the main window is active.
    void OnTimer();
    // actSynchronize. Errors reach the caller after the status pane and popup are restored.
    void Synchronize();
    // actTotalSynchronize: the user's rows and stamp are cleared, then a synchronisation rebuilds.
    void TotalSynchronize();
    void UpdateStatusBars();

    bool isSynchronizing() const { return m_running; }

    void SetWaitPopupText(const QString& text) override;

signals:
    void synchronized();

private:
    // The cycle's probe found the service again: synchronise at once.
    void serviceReachable();

    void setPane(const char* name, const QString& text);
    void applyInterval();

    TdtmAppData& m_data;
    SyncCycle& m_cycle;
    AlertController& m_alerts;
    QPointer<QWidget> m_window;
    Hooks m_hooks;
    QTimer m_timer;
    bool m_running = false;
};
