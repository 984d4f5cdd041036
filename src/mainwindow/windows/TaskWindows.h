#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class SyncCycle;
class TdtmAppData;
class TfrmEditTask;
class TfrmPlomoMainWindow;

// The main window's open task windows: one per task (opening it again brings the open one to
// the front), each wired to the lists' refresh, and reloaded after a synchronisation that
// changed its task while it holds nothing typed.
class TaskWindows : public QObject
{
    Q_OBJECT

public:
    TaskWindows(TdtmAppData& data, TfrmPlomoMainWindow& window, SyncCycle& cycle, QObject* parent = nullptr);

    // OpenTaskWindow: the task's window, created, wired and shown, or the open one raised.
    TfrmEditTask* OpenTaskWindow(int localTaskId);
    // The open window of a task; nullptr when none.
    TfrmEditTask* find(int localTaskId) const;
    // After a synchronisation: each open window whose task changed reloads.
    void RefreshOpenWindows();

private:
    TdtmAppData& m_data;
    TfrmPlomoMainWindow& m_window;
    SyncCycle& m_cycle;
    QHash<int, QPointer<TfrmEditTask>> m_open;
};
