/*
 * Names the single-instance channel and frames its messages: defaultKey gives the key, socketPath
 * places it in runtimeFolder, and encode frames one message. A sender and a listener find each
 * other only when they build the same key in the same folder and use the same stream version.
 */
#include "util/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QStandardPaths>
#include <unistd.h>

namespace InstanceChannel {

QString defaultKey()
{
    QString key = QStringLiteral("plomo-%1").arg(::getuid());
    const QByteArray root = qgetenv("PLOMO_SETTINGS_ROOT");
    // When the root is set, the key gets the first 16 hex digits (8 bytes) of the SHA-256 of the
    // root's raw bytes.
    if (!root.isEmpty())
        key +=
            QLatin1Char('-') +
            QString::fromLatin1(QCryptographicHash::hash(root, QCryptographicHash::Sha256).toHex().left(16));
    return key;
}

QString runtimeFolder()
{
    // Worked out once per process, so later changes to the environment do not move the socket.
    static const QString folder = [] {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        return runtime.isEmpty() ? QDir::tempPath() : runtime;
    }();
    return folder;
}

QString socketPath(const QString& key)
{
    return runtimeFolder() + QLatin1Char('/') + key + QStringLiteral(".socket");
}

QByteArray encode(const QStringList& message)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << message;
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    // A fresh stream with default settings writes a 4-byte big-endian count of the payload bytes,
    // and that count does not include itself.
    frame << quint32(payload.size());
    return framed + payload;
}

} // namespace InstanceChannel
