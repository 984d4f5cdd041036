#pragma once

#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QString>
#include <memory>

// A started service with signed-in users: the fixture of the operation tests here.
class OpsWorld
{
public:
    struct User
    {
        qint64 id = 0;
        QString email;
        QString password;
        QString token;
        QString idText() const { return QString::number(id); }
    };

    // Adds users named by the e-mail prefixes (password "<prefix>-pw"), starts the service and
    // signs them in; false with the service output in `error` when anything failed.
    bool start(const QStringList& names, QString* error);
    // Stops and starts the service on the same data (a new port); sessions stay valid.
    bool restart();
    // Makes two users active co-workers; false when the service did not answer "Ok".
    bool relate(const User& a, const User& b);
    // A new task from initiator to performer due at `due` (request form); its id, or -status.
    qint64 newTask(const User& initiator, const User& performer, const QString& title,
                   const QString& due = QStringLiteral("2030/03/07 18:00:00"));

    // A session request with the user's "userid" field first, as the client sends it.
    ServiceClient::Answer call(const User& user, const QString& operation, ServiceClient::Fields fields = {});
    DataPacket tasksOf(const User& user);
    // What getlastchange answers the user: on PostgreSQL held back while a transaction anywhere
    // in the database is in flight, so it may trail what was written.
    QString lastChange(const User& user);
    // The user's newest change stamp as the database holds it, held back by nothing.
    QString writtenChange(const User& user);

    User& user(int index) { return m_users[index]; }
    ServiceClient& client() { return *m_client; }
    ServiceProcess& service() { return m_service; }

private:
    ServiceProcess m_service;
    std::unique_ptr<ServiceClient> m_client;
    QList<User> m_users;
};
