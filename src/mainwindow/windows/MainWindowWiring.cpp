#include "mainwindow/windows/MainWindowWiring.h"

#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/AlertController.h"
#include "mainwindow/windows/ComposerWiring.h"
#include "mainwindow/windows/CoworkerActions.h"
#include "mainwindow/windows/ExportAction.h"
#include "mainwindow/windows/QuickTaskPanel.h"
#include "mainwindow/windows/RefusedRowsNotice.h"
#include "mainwindow/windows/SyncController.h"
#include "mainwindow/windows/TaskNotifier.h"
#include "mainwindow/windows/TaskWindows.h"
#include "mainwindow/windows/WebPageActions.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "mainwindow/windows/fPrintConfiguration.h"
#include "mainwindow/windows/fTaskSearch.h"
#include "net/ServiceRequests.h"
#include "recurrence/windows/RecurrenceWindows.h"
#include "session/dmData.h"
#include "ui/windows/WaitPopup.h"

MainWindowControllers WireMainWindow(TdtmAppData& data, TfrmPlomoMainWindow& window, SyncCycle& cycle,
                                     QObject* owner, std::function<void()> resumeOnline)
{
    MainWindowControllers c;
    c.alerts = new AlertController(data, &window, window.trayIcon(), owner);
    c.sync = new SyncController(data, cycle, *c.alerts, &window, owner);
    c.quickTask = new QuickTaskPanel(data, cycle);
    c.quickTask->attachTo(window.pnlQuickTask());

    SyncController* sync = c.sync;
    QuickTaskPanel* quickTask = c.quickTask;
    TfrmPlomoMainWindow* mainWindow = &window;
    c.refused = new RefusedRowsNotice(data, window.pnlRefused(),
                                      window.action(QLatin1String(ActionNames::actSynchronize)), owner);
    RefusedRowsNotice* refused = c.refused;
    // Every task a window writes (a move, a new task, a note) shows in the lists at once; one sent
    // at once may be refused at once.
    QObject::connect(&data.taskRows(), &TaskRows::taskChanged, mainWindow, [mainWindow, refused] {
        mainWindow->RefreshTaskLists();
        refused->Refresh();
    });
    quickTask->setSynchronizing([sync] { return sync->isSynchronizing(); });
    SyncController::Hooks hooks;
    hooks.collapseQuickTask = [quickTask] { quickTask->CollapseQuickTask(); };
    hooks.refreshTaskLists = [mainWindow] {
        mainWindow->RefreshTaskLists();
        return TaskListAlertState{mainWindow->lateCount(), mainWindow->hasUnread()};
    };
    hooks.resumeOnline = std::move(resumeOnline);
    c.coworkers = new CoworkerActions(data, window, cycle, owner);
    CoworkerActions* coworkers = c.coworkers;
    hooks.showCoworkerChanges = [coworkers] { coworkers->ShowCoworkerChanges(); };
    // A changed name or time zone shows at once: captions, due dates, time left, the status bar.
    coworkers->setOwnProfileChanged([mainWindow, sync] {
        mainWindow->RefreshTaskLists();
        sync->UpdateStatusBars();
    });
    // The service's web pages and the invitation box.
    c.webPages = new WebPageActions(data, window, *coworkers, owner);
    sync->setHooks(std::move(hooks));
    sync->connectActions();

    QObject::connect(sync, &SyncController::synchronized, refused, [refused] { refused->Refresh(); });
    QObject::connect(&window, &TfrmPlomoMainWindow::languageSwitched, refused,
                     [refused] { refused->Refresh(); });
    QObject::connect(refused, &RefusedRowsNotice::rowsChanged, mainWindow,
                     [mainWindow] { mainWindow->RefreshTaskLists(); });
    refused->Refresh();
    WireRecurrenceActions(data, &window, window.action(QLatin1String(ActionNames::actNewRecurrentTask)),
                          window.action(QLatin1String(ActionNames::actRecurrenceManager)));

    // Double click or Enter on a row opens its task window; a synchronisation refreshes the open ones.
    c.taskWindows = new TaskWindows(data, window, cycle, owner);
    TaskWindows* taskWindows = c.taskWindows;
    QObject::connect(sync, &SyncController::synchronized, taskWindows,
                     [taskWindows] { taskWindows->RefreshOpenWindows(); });
    // Notifications with actions after each synchronisation, where the desktop's server has them.
    c.taskNotifier = new TaskNotifier(data, window, *taskWindows, owner);
    TaskNotifier* notifier = c.taskNotifier;
    c.alerts->setBalloonReplaced([notifier] { return notifier->isActive(); });
    QObject::connect(sync, &SyncController::synchronized, notifier,
                     [notifier] { notifier->AnnounceTasks(); });
    WireTaskSearch(data, window, *taskWindows);
    WirePrintTaskList(data, window);
    WireTaskExport(data, window);
    // A request that finds the service unreachable puts the wait popup away before its error is
    // shown.
    QObject::connect(&data.requests(), &ServiceRequests::connectionLost, mainWindow,
                     [] { CloseWaitPopup(); });
    const ComposerOpeners composers = WireComposer(data, window, cycle);
    c.openNewTaskWithFile = composers.withFile;
    c.openNewTask = composers.newTask;
    return c;
}
