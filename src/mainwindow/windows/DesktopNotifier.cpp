#include "mainwindow/windows/DesktopNotifier.h"

#ifdef PLOMO_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#endif

namespace {

#ifdef PLOMO_HAVE_QTDBUS
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
#endif

} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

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
    call << appName << m_lastId << iconName << title << text << QStringList() << QVariantMap() << timeoutMs;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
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
    if (m_lastId == 0 || !isAvailable())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("CloseNotification"));
    call << m_lastId;
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
    m_lastId = 0;
#endif
}
