/*
 * Drives a ServiceProcess and a ServiceClient as one fixture. start creates the accounts before
 * the service runs, launches it and signs each account in, keeping the tokens in m_users. The
 * other methods build requests on that client with a user's token; start and restart create the
 * client anew because it is bound to the service's base URL. writtenChange reads the database
 * through the process instead of the service.
 */
#include "OpsWorld.h"

bool OpsWorld::start(const QStringList& names, QString* error)
{
    for (const QString& name : names) {
        // The token stays empty until the service has started and this user's login succeeds.
        User user{0, name + QStringLiteral("@ops.plomo"), name + QStringLiteral("-pw"), {}};
        // addUser returns the new id, and any value not above zero counts as failure; `error` must
        // point somewhere whenever a failure can happen.
        user.id = m_service.addUser(user.email, user.password, name, QStringLiteral("Tester"));
        if (user.id <= 0) {
            *error = QStringLiteral("adduser %1 failed").arg(name);
            return false;
        }
        m_users.append(user);
    }
    if (!m_service.start()) {
        *error = m_service.output();
        return false;
    }
    m_client = std::make_unique<ServiceClient>(m_service.baseUrl());
    for (User& user : m_users) {
        user.token = m_client->login(user.email, user.password);
        if (user.token.isEmpty()) {
            *error = QStringLiteral("%1 cannot sign in").arg(user.email);
            return false;
        }
    }
    return true;
}

bool OpsWorld::restart()
{
    m_service.stop();
    if (!m_service.start())
        return false;
    // A new client is needed because the restarted service listens on a new port.
    m_client = std::make_unique<ServiceClient>(m_service.baseUrl());
    return true;
}

ServiceClient::Answer OpsWorld::call(const User& user, const QString& operation, ServiceClient::Fields fields)
{
    // userid goes first, ahead of the operation's own fields.
    fields.prepend({QStringLiteral("userid"), user.idText()});
    return m_client->post(operation, fields, user.token);
}

bool OpsWorld::relate(const User& a, const User& b)
{
    return call(a, QStringLiteral("searchuser"),
                {{QStringLiteral("email"), b.email},
                 {QStringLiteral("MODIFY"), QStringLiteral("0")},
                 {QStringLiteral("STATUSID"), QStringLiteral("1")}})
               .rows()
               .text(0, u"RESULT") == QLatin1String("Ok");
}

qint64 OpsWorld::newTask(const User& initiator, const User& performer, const QString& title,
                         const QString& due)
{
    // A task to oneself is created with status 30, one to someone else with 10.
    const bool self = initiator.id == performer.id;
    // Posted directly on the client rather than through call, so no userid field is sent.
    const auto answer =
        m_client->post(QStringLiteral("savenewtask"),
                       {{QStringLiteral("INITIATORID"), initiator.idText()},
                        {QStringLiteral("PERFORMERID"), performer.idText()},
                        {QStringLiteral("ACTIONBELONGSTO"), performer.idText()},
                        {QStringLiteral("TASKSTATUS"), self ? QStringLiteral("30") : QStringLiteral("10")},
                        {QStringLiteral("TITLE"), title},
                        {QStringLiteral("DUEDATE"), due},
                        {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
                        {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                        {QStringLiteral("BODY"), QString()},
                        {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
                        {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
                        {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
                        {QStringLiteral("MODIFIEDBY"), initiator.idText()}},
                       initiator.token);
    // A failure comes back as the negated HTTP status, so callers treat any value not above zero
    // as an error.
    if (answer.status != 200)
        return -answer.status;
    return answer.rows().integer(0, u"NEWID");
}

DataPacket OpsWorld::tasksOf(const User& user)
{
    return call(user, QStringLiteral("getnewtasks")).rows();
}

QString OpsWorld::lastChange(const User& user)
{
    return call(user, QStringLiteral("getlastchange")).rows().text(0, u"LASTCHANGETS");
}

QString OpsWorld::writtenChange(const User& user)
{
    // Takes the newest USERSTAMPS entry when the user has one, else the USERCHANGES value, else an
    // empty string; the CAST gives both branches text.
    return m_service.sqlValue(
        QStringLiteral("SELECT COALESCE(CAST((SELECT MAX(STAMP) FROM USERSTAMPS WHERE USERID = %1) AS TEXT), "
                       "(SELECT LASTCHANGETS FROM USERCHANGES WHERE USERID = %1), '')")
            .arg(user.id));
}
