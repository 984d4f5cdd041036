#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The running client's single-instance channel, as the client and the Updater both name and speak
// it: a local socket in the user's runtime folder, named by the desktop user and the settings
// root, carrying QStringList messages (QDataStream, Qt 6.4) each after its quint32 size.
namespace InstanceChannel {

// "plomo-<user id>", with a digest of PLOMO_SETTINGS_ROOT when set, so that test runs and
// separate settings roots stay apart.
QString defaultKey();
// The user's private runtime folder (mode 0700); Qt makes one under /tmp when the session has none.
QString runtimeFolder();
// Where the instance listening under `key` has its socket.
QString socketPath(const QString& key);
// One message framed for the channel.
QByteArray encode(const QStringList& message);

} // namespace InstanceChannel
