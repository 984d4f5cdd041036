#pragma once

#include <QString>
#include <functional>

class SyncCycle;
class TdtmAppData;
class TfrmPlomoMainWindow;

// What opens a composer from outside the main window's menus.
struct ComposerOpeners
{
    // An empty composer, brought to the front ("plomo --new-task", here or from a second start).
    std::function<void()> newTask;
    // A composer with one file attached ("/sendto:", a second start).
    std::function<void(const QString&)> withFile;
};

// Makes "New Task" and "Forward Task" of the main window open the new-task composer (forwarding
// the selected task of the focused list).
ComposerOpeners WireComposer(TdtmAppData& data, TfrmPlomoMainWindow& window, SyncCycle& cycle);
