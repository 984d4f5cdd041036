/*
 * Builds a SyncCycle from the app data's session, settings, queries, requests and database, and
 * connects it to the rest of the program. Relation changes reload the sign-in's co-worker list.
 * Each attachment transfer asks for its endpoint through a function. The word indexer is scheduled
 * each time a cycle ends.
 */
#include "sync/CycleWiring.h"

#include "net/ServiceRequests.h"
#include "net/TProxySupport.h"
#include "session/ExchangeContext.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "store/WordIndex.h"
#include "sync/SyncCycle.h"

std::unique_ptr<SyncCycle> NewSyncCycle(TdtmAppData& data)
{
    const ExchangeContext context(data.session(), data.settings(), data.queries(), data.requests());
    auto cycle =
        std::make_unique<SyncCycle>(context, data.database(), [&data] { data.signIn().LoadCoworkers(); });
    // A function, not a stored value: each call reads the session's current base URL, token, proxy
    // and time-outs. It captures data by reference, so data must outlive the cycle.
    cycle->attachments().setEndpoint([&data] { return TransferEndpointOf(data); });
    QObject::connect(cycle.get(), &SyncCycle::cycleEnded, &data.wordIndexer(), &WordIndexer::schedule);
    return cycle;
}

TransferEndpoint TransferEndpointOf(TdtmAppData& data)
{
    // The first client configured decides the desktop's proxy; the threads copy what it decided.
    data.proxy().ConfigureClient(data.requests().network());
    return {data.session().BaseUrl, data.requests().sessionToken(), data.proxy().clientProxy(),
            data.proxy().timeouts()};
}
