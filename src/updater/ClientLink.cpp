#include "updater/ClientLink.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace ClientLink {

namespace {

// The client's own naming: "plomo-<user id>", with a digest of PLOMO_SETTINGS_ROOT when set, in
// the user's runtime folder.
QString key()
{
    QString name = QStringLiteral("plomo-%1").arg(::getuid());
    const QByteArray root = qgetenv("PLOMO_SETTINGS_ROOT");
    if (!root.isEmpty())
        name +=
            QLatin1Char('-') +
            QString::fromLatin1(QCryptographicHash::hash(root, QCryptographicHash::Sha256).toHex().left(16));
    return name;
}

QString runtimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QByteArray encode(const QStringList& message)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << message;
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    frame << quint32(payload.size());
    return framed + payload;
}

bool reachable()
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    const bool connected = socket.waitForConnected(500);
    socket.abort();
    return connected;
}

} // namespace

QString serverName()
{
    return runtimeFolder() + QLatin1Char('/') + key() + QStringLiteral(".socket");
}

bool send(const QStringList& message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encode(message));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

bool closeClient(int timeoutMs)
{
    if (!send({QStringLiteral("close")}))
        return false;
    // Said after the close request, as the client's window would have been told.
    send({QStringLiteral("Updater.identifiacion.message.for.Plomo"), QStringLiteral("6")}, 500);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && reachable())
        QThread::msleep(100);
    return true;
}

} // namespace ClientLink
