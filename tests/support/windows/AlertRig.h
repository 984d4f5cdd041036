#pragma once

#include "mainwindow/windows/AlertController.h"
#include "mainwindow/windows/MainWindowWiring.h"
#include "mainwindow/windows/QuickTaskPanel.h"
#include "mainwindow/windows/SyncController.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "support/client/ClientCore.h"
#include "sync/SyncCycle.h"

#include <QList>
#include <QUrl>

using AlertClient = ClientCore;

// The real main window with its controllers wired by the program's own function; the sound is
// recorded instead of played.
class AlertRig
{
public:
    explicit AlertRig(AlertClient& client);
    // Hidden while still whole: an active window's destruction reports a focus change to
    // connections that would otherwise run on a half-destroyed window.
    ~AlertRig() { window.hide(); }

    TfrmPlomoMainWindow window;
    QObject controllers; // owns the alert and synchronisation controllers
    AlertController* alerts;
    SyncController* sync;
    QuickTaskPanel* panel;
    RefusedRowsNotice* refused;
    TaskWindows* taskWindows;
    TaskNotifier* taskNotifier;
    QList<QUrl> sounds;
};
