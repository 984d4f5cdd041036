#pragma once

#include "mainwindow/TaskNotices.h"

#include <QHash>
#include <QObject>
#include <QTimer>

class DesktopNotifier;
class TaskWindows;
class TdtmAppData;
class TfrmPlomoMainWindow;

// Desktop notifications with actions about the tasks that wait for the signed-in user, where the
// notification server announces the "actions" capability: after each synchronisation, a new or
// changed task offers "Open" (its task window) and a late one also "Snooze" (it comes back ten
// minutes later); a click on a notification brings the main window to the front. They take the
// place of the tray's balloon then; the tray's images and the sound stay as they are.
class TaskNotifier : public QObject
{
    Q_OBJECT

public:
    static inline const QString OpenAction = QStringLiteral("open");
    static inline const QString SnoozeAction = QStringLiteral("snooze");

    TaskNotifier(TdtmAppData& data, TfrmPlomoMainWindow& window, TaskWindows& taskWindows,
                 QObject* parent = nullptr);

    // Whether the notices are shown: somebody signed in, task hints wanted (SHOWHINTSONTRAY) and a
    // notification server with actions.
    bool isActive();
    // Announces what the upper list holds that has not been announced (after a synchronisation,
    // and when a snooze ends).
    void AnnounceTasks();

    DesktopNotifier& notifier() { return *m_notifier; }
    QTimer& snoozeTimer() { return m_snoozeTimer; }

private:
    struct Shown
    {
        TaskNotice::Kind kind;
        int localTaskId;
    };

    void show(const TaskNotice& notice);
    void actionInvoked(uint id, const QString& key);
    void armSnoozeTimer();
    void bringMainWindowToFront();
    void forgetAll();

    TdtmAppData& m_data;
    TfrmPlomoMainWindow& m_window;
    TaskWindows& m_taskWindows;
    DesktopNotifier* m_notifier;
    TaskNoticeTracker m_tracker;
    QTimer m_snoozeTimer;
    QHash<uint, Shown> m_shown;  // by notification id
    QHash<int, uint> m_idOfTask; // the notification still shown for a task, replaced by the next
};
