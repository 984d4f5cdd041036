/*
 * Builds the main-window alert fixtures: an AlertClient owns a data module in its own temporary
 * folder and a sync cycle that records the name of each operation it posts. AlertRig then wires
 * the real window, alert, sync and quick-task controllers to that client's data and cycle, in the
 * way the program connects them.
 */
#include "AlertRig.h"

#include "store/TADOQueryPool.h"

AlertClient::AlertClient(std::shared_ptr<const Clock> clock)
{
    m_data = std::make_unique<TdtmAppData>(m_dir.path(), std::move(clock));
    m_cycle = std::make_unique<SyncCycle>(*m_data);
    m_cycle->setRequestObserver([this](const QString& path) {
        // Keeps only the bare operation name: the last '/' segment up to its first '.', so
        // "/operations/login.dbsp" is recorded as "login".
        operations << path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    });
}

bool AlertClient::signIn(const QString& baseUrl, const QString& email, const QString& password)
{
    m_data->session().BaseUrl = baseUrl;
    if (!m_data->Login(email, password))
        return false;
    // Co-workers are listed with their time zones, which come with the catalogues.
    m_data->RefreshCatalogs();
    return true;
}

QVariant AlertClient::value(const QString& sql)
{
    // The SQL is copied before "%ME" is replaced by the signed-in user's id, so the caller's
    // string is left as it was.
    PooledQuery query =
        m_data->queries().AcquireQuery(QString(sql).replace(QLatin1String("%ME"), QString::number(me())));
    // Only the first column of the first row is read; a query with no rows gives an invalid
    // QVariant.
    return query->next() ? query->value(0) : QVariant();
}

int AlertClient::coworkerId(const QString& firstName) const
{
    for (const TUserContactItem& coworker : m_data->session().Coworkers) {
        if (coworker.firstName == firstName)
            return coworker.userId;
    }
    // 0 means no co-worker has that first name; if several share it, the first in the session's
    // list wins.
    return 0;
}

AlertRig::AlertRig(AlertClient& client)
    : window(client.data()), alerts(client.data(), &window, window.trayIcon()),
      sync(client.data(), client.cycle(), alerts, &window),
      panel(new QuickTaskPanel(client.data(), client.cycle()))
{
    panel->attachTo(window.pnlQuickTask());
    panel->setRefreshTaskLists([this] { window.RefreshTaskLists(); });
    panel->setSynchronizing([this] { return sync.isSynchronizing(); });
    // Each alert sound is recorded as its URL, so tests can count and inspect sounds without
    // playing them.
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
