#pragma once

#include "support/client/ClientCore.h"

#include <QUrl>
#include <memory>

class ServiceProcess;

// Two users of a running service who are each other's co-workers, Ana and Bob, each with a
// signed-in client core.
struct ClientPair
{
    std::unique_ptr<ClientCore> ana;
    std::unique_ptr<ClientCore> bob;

    // Adds the users "a<tag>@pair.plomo" and "b<tag>@pair.plomo" to the service and signs them in
    // at clientUrl (the service's own address when empty, or a relay's in front of it).
    static ClientPair create(ServiceProcess& service, const QString& tag, const QUrl& clientUrl = {});
    static const QString Password;
};
