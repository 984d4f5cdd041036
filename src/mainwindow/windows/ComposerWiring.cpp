/*
 * Turns on the main window's New Task and Forward actions, connects them to the new-task composer,
 * and returns two callables that open a composer from outside the menus. Both actions are marked
 * available before UpdateActions is called. Every lambda here captures data and cycle by
 * reference, so both must outlive the window's connections and the returned openers.
 */
#include "mainwindow/windows/ComposerWiring.h"

#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "sync/SyncCycle.h"
#include "tasks/windows/fTask.h"

#include <QAction>
#include <QTreeView>

ComposerOpeners WireComposer(TdtmAppData& data, TfrmPlomoMainWindow& window, SyncCycle& cycle)
{
    TfrmPlomoMainWindow* mainWindow = &window;
    for (const char* name : {ActionNames::actNewTask, ActionNames::actForward})
        window.setActionAvailable(QLatin1String(name), true);
    QObject::connect(window.action(QLatin1String(ActionNames::actNewTask)), &QAction::triggered, mainWindow,
                     [&data, &cycle] { TfrmNewTask::Open(data, cycle); });
    QObject::connect(window.action(QLatin1String(ActionNames::actForward)), &QAction::triggered, mainWindow,
                     [&data, &cycle, mainWindow] {
                         const QList<TaskListRow> rows =
                             mainWindow->selectedRows(mainWindow->focusedTaskList());
                         // Forwarding needs exactly one selected row in the focused list; with
                         // none or several selected, the action does nothing.
                         if (rows.size() == 1)
                             TfrmNewTask::OpenForward(data, cycle, rows.constFirst().localTaskId);
                     });
    window.UpdateActions();
    ComposerOpeners openers;
    openers.newTask = [&data, &cycle] {
        TfrmNewTask* composer = TfrmNewTask::Open(data, cycle);
        // Asked for from outside (a desktop shortcut): the composer comes up over other programs.
        composer->raise();
        composer->activateWindow();
    };
    openers.withFile = [&data, &cycle](const QString& path) { TfrmNewTask::OpenWithFile(data, cycle, path); };
    return openers;
}
