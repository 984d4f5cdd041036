/*
 * Sets up Ana and Bob as co-workers on a running service, then gives each a signed-in ClientCore.
 * The steps run in order: add both users, log in through ServiceClient, link them with Ana's
 * token, clear both users' "shown" state, and sign in the two cores. Any failed step ends the test
 * program with qFatal.
 */
#include "support/client/ClientPair.h"

#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

const QString ClientPair::Password = QStringLiteral("pass-word-1");

ClientPair ClientPair::create(ServiceProcess& service, const QString& tag, const QUrl& clientUrl)
{
    const QString ana = QStringLiteral("a%1@pair.plomo").arg(tag);
    const QString bob = QStringLiteral("b%1@pair.plomo").arg(tag);
    if (service.addUser(ana, Password, QStringLiteral("Ana"), QStringLiteral("A") + tag) <= 0 ||
        service.addUser(bob, Password, QStringLiteral("Bob"), QStringLiteral("B") + tag) <= 0)
        qFatal("users could not be added");
    ServiceClient client(service.baseUrl());
    qint64 anaId = 0;
    const QString token = client.login(ana, Password, &anaId);
    // Ana's session sends searchuser with Bob's e-mail, her own id and STATUSID 1, and that
    // creates the relation.
    const ServiceClient::Answer added = client.post(QStringLiteral("searchuser"),
                                                    {{QStringLiteral("userid"), QString::number(anaId)},
                                                     {QStringLiteral("email"), bob},
                                                     {QStringLiteral("MODIFY"), QStringLiteral("0")},
                                                     {QStringLiteral("STATUSID"), QStringLiteral("1")}},
                                                    token);
    if (added.status != 200)
        qFatal("the users could not become co-workers");
    // The pair starts as old acquaintances: neither side is told of the relation as news, so the
    // co-worker notice of a synchronisation shows only what a test changes afterwards.
    const QString bobToken = client.login(bob, Password);
    // Each user clears their own state with their own token; Bob is logged in only for this step.
    if (client.post(QStringLiteral("resetusershowns"), {}, token).status != 200 ||
        client.post(QStringLiteral("resetusershowns"), {}, bobToken).status != 200)
        qFatal("the relation could not be marked as seen");
    // The service's own address is used when no relay URL is given.
    const QString base = (clientUrl.isEmpty() ? service.baseUrl() : clientUrl).toString();
    ClientPair pair;
    pair.ana = std::make_unique<ClientCore>(base, ana, Password);
    pair.bob = std::make_unique<ClientCore>(base, bob, Password);
    return pair;
}
