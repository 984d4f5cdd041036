#include "mainwindow/windows/TaskWindows.h"

#include "mainwindow/MainWindowLog.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "sync/SyncCycle.h"
#include "tasks/windows/fEditTask.h"
#include "ui/windows/WindowPlacementKeeper.h"

TaskWindows::TaskWindows(TdtmAppData& data, TfrmPlomoMainWindow& window, SyncCycle& cycle, QObject* parent)
    : QObject(parent), m_data(data), m_window(window), m_cycle(cycle)
{
    connect(&window, &TfrmPlomoMainWindow::openTaskRequested, this,
            [this](int localTaskId) { OpenTaskWindow(localTaskId); });
}

TfrmEditTask* TaskWindows::find(int localTaskId) const
{
    // A closed window waits for its deletion hidden; it no longer counts as open.
    const QPointer<TfrmEditTask> open = m_open.value(localTaskId);
    return open && open->isVisible() ? open.data() : nullptr;
}

TfrmEditTask* TaskWindows::OpenTaskWindow(int localTaskId)
{
    if (localTaskId <= 0)
        return nullptr;
    if (TfrmEditTask* open = find(localTaskId)) {
        if (open->isMinimized())
            open->showNormal();
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    // A top-level window of its own (no parent), so it stays apart from the main window's
    // minimising; the session closes it by class at log-out.
    auto* window = new TfrmEditTask(m_data, localTaskId, &m_cycle);
    m_open.insert(localTaskId, window);
    connect(window, &QObject::destroyed, this, [this, localTaskId](QObject* gone) {
        const auto entry = m_open.constFind(localTaskId);
        if (entry != m_open.cend() && (entry->isNull() || entry->data() == gone))
            m_open.remove(localTaskId);
    });
    window->Wire();
    WindowPlacementKeeper::Keep(window, m_data.settings().store(), QStringLiteral("EditTask"));
    window->show();
    qCDebug(lcMainWindow) << "task window opened for" << localTaskId;
    return window;
}

void TaskWindows::RefreshOpenWindows()
{
    for (const QPointer<TfrmEditTask>& window : std::as_const(m_open)) {
        if (window)
            window->RefreshIfChanged();
    }
}
