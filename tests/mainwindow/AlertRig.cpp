/*
 * Builds the main window with its alert, sync and quick task parts linked for tests, and records
 * alert sounds instead of playing them.
 */
#include "AlertRig.h"

#include "net/ServiceRequests.h"
#include "session/SignIn.h"
#include "store/TADOQueryPool.h"
#include "sync/CatalogRefresh.h"
#include "sync/CycleWiring.h"

// The callbacks capture this, so they hold only while the rig lives. Each sound URL is appended to
// sounds. The sync refresh hook refreshes the window and returns its late count and unread flag.
AlertRig::AlertRig(AlertClient& client)
    : window(client.data()), alerts(client.data(), &window, window.trayIcon()),
      sync(client.data(), client.cycle(), alerts, &window),
      panel(new QuickTaskPanel(client.data(), client.cycle()))
{
    panel->attachTo(window.pnlQuickTask());
    panel->setRefreshTaskLists([this] { window.RefreshTaskLists(); });
    panel->setSynchronizing([this] { return sync.isSynchronizing(); });
    alerts.setSoundPlayer([this](const QUrl& url) { sounds.append(url); });
    SyncController::Hooks hooks;
    hooks.collapseQuickTask = [this] { panel->CollapseQuickTask(); };
    hooks.refreshTaskLists = [this] {
        window.RefreshTaskLists();
        return TaskListAlertState{window.lateCount(), window.hasUnread()};
    };
    sync.setHooks(std::move(hooks));
    sync.connectActions();
}
