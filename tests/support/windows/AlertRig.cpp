/*
 * Builds the main window, wires its controllers through WireMainWindow under `controllers`, keeps
 * each returned pointer, and records sound URLs instead of playing them.
 */
#include "support/windows/AlertRig.h"

AlertRig::AlertRig(AlertClient& client) : window(client.data())
{
    const MainWindowControllers wired = WireMainWindow(client.data(), window, client.cycle(), &controllers);
    alerts = wired.alerts;
    sync = wired.sync;
    panel = wired.quickTask;
    refused = wired.refused;
    taskWindows = wired.taskWindows;
    taskNotifier = wired.taskNotifier;
    alerts->setSoundPlayer([this](const QUrl& url) { sounds.append(url); });
}
