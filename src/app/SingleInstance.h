#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running client per desktop user. The first start holds a lock file and listens on a local
// socket; a later start finds the lock taken and hands its request to the first one over that
// socket. The updater uses the same socket to ask the client to close.
//
// Wire format: each message is a QDataStream (Qt 6.4) of a QStringList, preceded by its size as a
// quint32; the list is the command followed by its arguments (see the command constants).
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static inline const QString SendToCommand = QStringLiteral("sendto");
    static inline const QString RaiseCommand = QStringLiteral("raise");
    static inline const QString CloseCommand = QStringLiteral("close");
    // "plomo --new-task" from a second start: the running client opens the composer.
    static inline const QString NewTaskCommand = QStringLiteral("newtask");
    // Sent by the updater to say who is talking; the client takes no action on it.
    static inline const QString IdentificationCommand =
        QStringLiteral("Updater.identifiacion.message.for.Plomo");

    // `key` names the lock file and the socket; tests pass their own to stay apart.
    explicit SingleInstance(const QString& key = defaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // "plomo-<user id>", plus a digest of PLOMO_SETTINGS_ROOT when that is set.
    static QString defaultKey();
    // The path of "/sendto: <file>" (two arguments) or "/sendto:<file>" (one); empty otherwise.
    // `arguments` includes the program name, as QCoreApplication::arguments() does.
    static QString sendToPath(const QStringList& arguments);

    // Takes the lock (a lock left by a process that no longer runs is taken over) and listens.
    // False when another live instance holds the lock, or when listening failed.
    bool tryBecomePrimary();
    bool isPrimary() const { return m_server != nullptr; }

    // From a second start: forwards `path` (when not empty) and asks the first instance to come
    // to the front. Retries while the first instance is still starting, until `timeoutMs`.
    bool forwardToPrimary(const QString& path, int timeoutMs = 5000) const;
    // From a second start with "--new-task": asks the first instance for a new-task composer
    // (which comes to the front by itself), with the same retries.
    bool requestNewTask(int timeoutMs = 5000) const;
    // Sends one message to the instance listening under `key`; false when nobody answered.
    static bool sendMessage(const QString& key, const QStringList& message, int timeoutMs = 5000);

    QString lockFilePath() const;
    QString serverName() const;
    static QString lockFilePath(const QString& key);
    static QString serverName(const QString& key);

signals:
    // All five are emitted through the event loop, never from inside the socket's handlers.
    void fileForwarded(const QString& path);
    void raiseRequested();
    void newTaskRequested();
    void closeRequested();
    void identificationReceived();

private:
    void acceptConnections();
    void readMessages(QLocalSocket* socket);
    void dispatch(const QStringList& message);
    bool deliver(const QByteArray& bytes, int timeoutMs) const;

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
