#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QDBusServiceWatcher;

// The desktop's notification service (org.freedesktop.Notifications on the session bus): in place
// of the tray balloon when the desktop has no tray, and for the task notices with actions where
// the server announces the "actions" capability. Showing never waits for an answer; without a
// session bus or without the service, nothing is shown.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    // An action of a notification: the key reported back and the button's label. The key
    // "default" is the click on the notification itself.
    struct Action
    {
        QString key;
        QString label;
    };
    static inline const QString DefaultAction = QStringLiteral("default");

    explicit DesktopNotifier(QObject* parent = nullptr);
    ~DesktopNotifier() override;

    static bool isAvailable();
    // Replaces the notification shown before, if any. iconName is a freedesktop icon name.
    void show(const QString& appName, const QString& title, const QString& text, const QString& iconName,
              int timeoutMs);
    void close();

    // What the running server announced (GetCapabilities: "actions", "body-markup", ...), asked
    // once and again when another server takes the name. Empty without a server.
    QStringList capabilities();
    bool supportsActions() { return capabilities().contains(QStringLiteral("actions")); }

    // A notification with actions, replacing the one with replacesId when that is still shown.
    // shown receives its id once the server has answered.
    void notify(const QString& appName, uint replacesId, const QString& iconName, const QString& summary,
                const QString& body, const QList<Action>& actions, const QVariantMap& hints,
                std::function<void(uint)> shown);
    void closeNotification(uint id);

signals:
    // The user chose an action of a notification shown by notify().
    void actionInvoked(uint id, const QString& key);
    // The notification went away (expired, dismissed, closed, or after an action).
    void notificationClosed(uint id);

private slots:
    void onActionInvoked(uint id, const QString& key);
    void onNotificationClosed(uint id, uint reason);

private:
    uint m_lastId = 0;
    std::optional<QStringList> m_capabilities;
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_listening = false;
};
