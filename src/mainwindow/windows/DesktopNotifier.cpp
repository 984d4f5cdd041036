/*
 * Talks to the freedesktop notification server over the session bus when built with QtDBus;
 * without it every method does nothing, isAvailable is false and capabilities is empty. show and
 * notify send Notify asynchronously and learn the id from the reply: show keeps it in m_lastId so
 * the next show replaces, and close withdraws, that notification, while notify hands the id to its
 * callback. Capabilities are fetched once with a blocking call and cached until the service owner
 * changes. The server's ActionInvoked and NotificationClosed signals are subscribed on the first
 * notify and forwarded as this object's signals.
 */
#include "mainwindow/windows/DesktopNotifier.h"

#include "mainwindow/MainWindowLog.h"

#ifdef PLOMO_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#endif

namespace {

#ifdef PLOMO_HAVE_QTDBUS
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
// A server that does not answer this soon counts as none; the question is asked once.
constexpr int CapabilitiesTimeoutMs = 2000;
#endif

} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::isAvailable()
{
#ifdef PLOMO_HAVE_QTDBUS
    // The service may be started on demand by the bus, so a connected bus is all that is asked.
    return QDBusConnection::sessionBus().isConnected();
#else
    return false;
#endif
}

void DesktopNotifier::show(const QString& appName, const QString& title, const QString& text,
                           const QString& iconName, int timeoutMs)
{
#ifdef PLOMO_HAVE_QTDBUS
    if (!isAvailable())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
    // Arguments follow the Notify method's order: app name, id to replace (0 for a new one), icon,
    // summary, body, actions, hints, time-out; no actions are sent here.
    call << appName << m_lastId << iconName << title << text << QStringList() << QVariantMap() << timeoutMs;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
        // A failed call leaves m_lastId as it was, so the next show still tries to replace the
        // earlier notification.
        if (!reply.isError())
            m_lastId = reply.value();
        done->deleteLater();
    });
#else
    Q_UNUSED(appName)
    Q_UNUSED(title)
    Q_UNUSED(text)
    Q_UNUSED(iconName)
    Q_UNUSED(timeoutMs)
#endif
}

void DesktopNotifier::close()
{
#ifdef PLOMO_HAVE_QTDBUS
    // Nothing shown yet, or close already ran: no call is made.
    if (m_lastId == 0 || !isAvailable())
        return;
    closeNotification(m_lastId);
    // Reset so a second close does nothing and the next show asks for a new notification.
    m_lastId = 0;
#endif
}

QStringList DesktopNotifier::capabilities()
{
#ifdef PLOMO_HAVE_QTDBUS
    // A cached empty list also counts: a server that did not answer is not asked again until the
    // owner changes.
    if (m_capabilities)
        return *m_capabilities;
    if (!isAvailable())
        return {};
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_watcher) {
        // Another server (or none) may take the name while the program runs: ask again then.
        m_watcher = new QDBusServiceWatcher(Service, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this] { m_capabilities.reset(); });
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("GetCapabilities"));
    // Blocks the caller for up to CapabilitiesTimeoutMs; an invalid reply (time-out, no server)
    // caches an empty list.
    const QDBusReply<QStringList> reply = bus.call(call, QDBus::Block, CapabilitiesTimeoutMs);
    m_capabilities = reply.isValid() ? reply.value() : QStringList();
    qCDebug(lcMainWindow) << "notification server capabilities:" << *m_capabilities;
    return *m_capabilities;
#else
    return {};
#endif
}

void DesktopNotifier::notify(const QString& appName, uint replacesId, const QString& iconName,
                             const QString& summary, const QString& body, const QList<Action>& actions,
                             const QVariantMap& hints, std::function<void(uint)> shown)
{
#ifdef PLOMO_HAVE_QTDBUS
    if (!isAvailable())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // If either connection fails m_listening stays false, so the next notify tries both again.
    if (!m_listening) {
        m_listening = bus.connect(Service, Path, Service, QStringLiteral("ActionInvoked"), this,
                                  SLOT(onActionInvoked(uint, QString))) &&
                      bus.connect(Service, Path, Service, QStringLiteral("NotificationClosed"), this,
                                  SLOT(onNotificationClosed(uint, uint)));
    }
    QStringList flatActions;
    // Actions go out as one flat list alternating key and label, e.g. {default, Open} and {done,
    // Mark done} become default, Open, done, Mark done.
    for (const Action& action : actions)
        flatActions << action.key << action.label;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
    // -1: the server's own time-out for a notification.
    call << appName << replacesId << iconName << summary << body << flatActions << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [shown = std::move(shown)](QDBusPendingCallWatcher* done) {
                const QDBusPendingReply<uint> reply = *done;
                if (reply.isError())
                    qCInfo(lcMainWindow) << "the notification was not shown:" << reply.error().message();
                else if (shown)
                    shown(reply.value());
                done->deleteLater();
            });
#else
    Q_UNUSED(appName)
    Q_UNUSED(replacesId)
    Q_UNUSED(iconName)
    Q_UNUSED(summary)
    Q_UNUSED(body)
    Q_UNUSED(actions)
    Q_UNUSED(hints)
    Q_UNUSED(shown)
#endif
}

void DesktopNotifier::closeNotification(uint id)
{
#ifdef PLOMO_HAVE_QTDBUS
    if (id == 0 || !isAvailable())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("CloseNotification"));
    call << id;
    // NoBlock: the reply is neither awaited nor checked.
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
#else
    Q_UNUSED(id)
#endif
}

void DesktopNotifier::onActionInvoked(uint id, const QString& key)
{
    emit actionInvoked(id, key);
}

void DesktopNotifier::onNotificationClosed(uint id, uint reason)
{
    // The close reason is dropped; listeners learn only which notification went away.
    Q_UNUSED(reason)
    emit notificationClosed(id);
}
