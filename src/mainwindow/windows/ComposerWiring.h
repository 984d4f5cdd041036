#pragma once

#include <QString>
#include <functional>

class SyncCycle;
class TdtmAppData;
class TfrmPlomoMainWindow;

// Makes "New Task" and "Forward Task" of the main window open the new-task composer (forwarding
// the selected task of the focused list). Returns what opens a composer with one file attached ("/sendto:", a
// second start).
std::function<void(const QString&)> WireComposer(TdtmAppData& data, TfrmPlomoMainWindow& window,
                                                 SyncCycle& cycle);
