/*
 * Keeps one running client per key. The first start takes a lock file and listens on a local
 * socket. Later starts connect to it and send length-prefixed string-list messages. The primary
 * reassembles these per connection and turns each known command into a queued signal.
 * tryBecomePrimary must succeed before any message can arrive; forwardToPrimary, requestNewTask
 * and sendMessage are the sending side.
 */
#include "app/SingleInstance.h"

#include "app/AppLog.h"
#include "util/InstanceChannel.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QVariant>

namespace {

// A path is at most a few kilobytes; anything far larger is not one of our messages.
constexpr quint32 MaxMessageBytes = 64 * 1024;
// Name of the dynamic property on each socket that keeps the bytes of an incomplete message
// between readyRead calls.
constexpr char BufferProperty[] = "plomoPending";

// Queues the bytes, then waits until the socket has flushed them or the deadline passes. A short
// write or a timed-out wait gives false.
bool writeAll(QLocalSocket& socket, const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    if (socket.write(bytes) != bytes.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        // The wait is never given zero or a negative time, so an expired deadline still gets a 1
        // ms try.
        if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::defaultKey()
{
    return InstanceChannel::defaultKey();
}

QString SingleInstance::sendToPath(const QStringList& arguments)
{
    static const QString SendTo = QStringLiteral("/sendto:");
    // Accepts either "/sendto:FILE" in one argument, giving FILE, or "/sendto:" followed by FILE
    // as the next argument. The prefix must be the first argument after the program name and is
    // matched without regard to letter case.
    if (arguments.size() < 2 || !arguments.at(1).startsWith(SendTo, Qt::CaseInsensitive))
        return {};
    if (arguments.at(1).size() > SendTo.size())
        return arguments.at(1).mid(SendTo.size());
    return arguments.size() > 2 ? arguments.at(2) : QString();
}

QString SingleInstance::lockFilePath(const QString& key)
{
    return InstanceChannel::runtimeFolder() + QLatin1Char('/') + key + QStringLiteral(".lock");
}

QString SingleInstance::serverName(const QString& key)
{
    return InstanceChannel::socketPath(key);
}

QString SingleInstance::lockFilePath() const
{
    return lockFilePath(m_key);
}

QString SingleInstance::serverName() const
{
    return serverName(m_key);
}

bool SingleInstance::tryBecomePrimary()
{
    // Already primary: the lock and the server stay as they are.
    if (m_server)
        return true;
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a dead owner makes the lock stale: a client may run for weeks.
    lock->setStaleLockTime(0);
    // tryLock(0) does not wait. LockFailedError only means another instance holds the lock; other
    // errors are logged.
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            qCWarning(lcApp) << "cannot create the instance lock" << lockFilePath() << lock->error();
        return false;
    }

    auto* server = new QLocalServer(this);
    // Only this desktop user may talk to the running client.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left behind is from a crashed run.
    QLocalServer::removeServer(serverName());
    if (!server->listen(serverName())) {
        qCWarning(lcApp) << "cannot listen for other instances:" << server->errorString();
        delete server;
        // The lock has not been moved into m_lock yet, so it is released when this function
        // returns.
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    // The lock and the server are kept together; the destructor closes the server.
    m_lock = std::move(lock);
    m_server = server;
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessages(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Data may already be buffered when the connection is taken, so it is read at once instead
        // of waiting for readyRead.
        readMessages(socket);
    }
}

void SingleInstance::readMessages(QLocalSocket* socket)
{
    // Each frame is a big-endian quint32 length followed by that many bytes holding a serialised
    // QStringList. Several frames may arrive in one read, and one frame may be split over several
    // reads.
    QByteArray pending = socket->property(BufferProperty).toByteArray() + socket->readAll();
    while (pending.size() >= int(sizeof(quint32))) {
        quint32 size = 0;
        QDataStream(pending) >> size;
        // A length over 64 KiB drops the whole connection, since the rest of its stream can no
        // longer be framed.
        if (size > MaxMessageBytes) {
            qCWarning(lcApp) << "dropping an instance connection with an oversized message";
            socket->setProperty(BufferProperty, QVariant());
            socket->abort();
            return;
        }
        // Incomplete frame: the bytes are kept in the property for the next readyRead.
        if (pending.size() < qsizetype(sizeof(quint32) + size))
            break;
        QDataStream in(pending.mid(sizeof(quint32), size));
        in.setVersion(QDataStream::Qt_6_4);
        QStringList message;
        in >> message;
        // The frame is removed whether or not it parses, so a bad frame does not stop the ones
        // after it.
        pending.remove(0, sizeof(quint32) + size);
        if (in.status() == QDataStream::Ok && !message.isEmpty())
            dispatch(message);
        else
            qCWarning(lcApp) << "ignoring a malformed instance message";
    }
    socket->setProperty(BufferProperty, pending);
}

void SingleInstance::dispatch(const QStringList& message)
{
    const QString& command = message.first();
    if (command == SendToCommand && message.size() >= 2 && !message.at(1).isEmpty()) {
        const QString path = message.at(1);
        // The signals are emitted from the event loop after this read finishes, not inside the
        // parsing loop.
        QMetaObject::invokeMethod(
            this, [this, path] { emit fileForwarded(path); }, Qt::QueuedConnection);
    } else if (command == RaiseCommand) {
        QMetaObject::invokeMethod(
            this, [this] { emit raiseRequested(); }, Qt::QueuedConnection);
    } else if (command == NewTaskCommand) {
        QMetaObject::invokeMethod(
            this, [this] { emit newTaskRequested(); }, Qt::QueuedConnection);
    } else if (command == CloseCommand) {
        QMetaObject::invokeMethod(
            this, [this] { emit closeRequested(); }, Qt::QueuedConnection);
    } else if (command == IdentificationCommand) {
        QMetaObject::invokeMethod(
            this, [this] { emit identificationReceived(); }, Qt::QueuedConnection);
    } else {
        qCWarning(lcApp) << "ignoring an unknown instance command" << command;
    }
}

bool SingleInstance::forwardToPrimary(const QString& path, int timeoutMs) const
{
    QByteArray bytes;
    // The file goes first, then the raise request, both in one write.
    if (!path.isEmpty())
        bytes += InstanceChannel::encode({SendToCommand, path});
    bytes += InstanceChannel::encode({RaiseCommand});
    return deliver(bytes, timeoutMs);
}

bool SingleInstance::requestNewTask(int timeoutMs) const
{
    return deliver(InstanceChannel::encode({NewTaskCommand}), timeoutMs);
}

bool SingleInstance::deliver(const QByteArray& bytes, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The first instance may hold the lock but not listen yet: it is still starting.
    for (;;) {
        socket.connectToServer(serverName());
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired()) {
            qCWarning(lcApp) << "the running instance does not answer:" << socket.errorString();
            return false;
        }
        QThread::msleep(50);
    }
    const bool written = writeAll(socket, bytes, deadline);
    socket.disconnectFromServer();
    return written;
}

bool SingleInstance::sendMessage(const QString& key, const QStringList& message, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // Unlike deliver, this makes a single connection attempt with no retry.
    socket.connectToServer(serverName(key));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const bool written = writeAll(socket, InstanceChannel::encode(message), deadline);
    socket.disconnectFromServer();
    return written;
}
