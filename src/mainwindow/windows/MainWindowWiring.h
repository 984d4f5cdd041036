#pragma once

#include <QString>
#include <functional>

class AlertController;
class CoworkerActions;
class QObject;
class QuickTaskPanel;
class RefusedRowsNotice;
class SyncCycle;
class SyncController;
class TaskNotifier;
class TaskWindows;
class TdtmAppData;
class TfrmPlomoMainWindow;
class WebPageActions;

// The controllers that run the main window's synchronisation: alerts, the timer and its actions,
// and the quick task panel.
struct MainWindowControllers
{
    AlertController* alerts = nullptr;
    SyncController* sync = nullptr;
    QuickTaskPanel* quickTask = nullptr;
    RefusedRowsNotice* refused = nullptr;
    CoworkerActions* coworkers = nullptr;
    TaskWindows* taskWindows = nullptr;
    TaskNotifier* taskNotifier = nullptr;
    WebPageActions* webPages = nullptr;
    // Opens the new-task composer with one file attached.
    std::function<void(const QString&)> openNewTaskWithFile;
    // Opens an empty composer and brings it to the front.
    std::function<void()> openNewTask;
};

// Creates the controllers of the window around the cycle, owned by owner (the panel by the
// window), and wires them to each other and to the window as the program runs them.
// resumeOnline signs in on line a session that was opened off line.
MainWindowControllers WireMainWindow(TdtmAppData& data, TfrmPlomoMainWindow& window, SyncCycle& cycle,
                                     QObject* owner, std::function<void()> resumeOnline = {});
