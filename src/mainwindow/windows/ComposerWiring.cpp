#include "mainwindow/windows/ComposerWiring.h"

#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "sync/SyncCycle.h"
#include "tasks/windows/fTask.h"

#include <QAction>
#include <QTreeView>

std::function<void(const QString&)> WireComposer(TdtmAppData& data, TfrmPlomoMainWindow& window,
                                                 SyncCycle& cycle)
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
                         if (rows.size() == 1)
                             TfrmNewTask::OpenForward(data, cycle, rows.constFirst().localTaskId);
                     });
    window.UpdateActions();
    return [&data, &cycle](const QString& path) { TfrmNewTask::OpenWithFile(data, cycle, path); };
}
