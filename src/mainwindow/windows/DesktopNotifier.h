#pragma once

#include <QObject>
#include <QString>

// The desktop's notification service (org.freedesktop.Notifications on the session bus), used in
// place of the tray balloon when the desktop has no tray. Calls never wait for an answer; without a
// session bus or without the service, nothing is shown.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    static bool isAvailable();
    // Replaces the notification shown before, if any. iconName is a freedesktop icon name.
    void show(const QString& appName, const QString& title, const QString& text, const QString& iconName,
              int timeoutMs);
    void close();

private:
    uint m_lastId = 0;
};
