#include "sync/CycleWiring.h"

#include "net/ServiceRequests.h"
#include "session/ExchangeContext.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "sync/SyncCycle.h"

std::unique_ptr<SyncCycle> NewSyncCycle(TdtmAppData& data)
{
    const ExchangeContext context(data.session(), data.settings(), data.queries(), data.requests());
    return std::make_unique<SyncCycle>(context, data.database(), [&data] { data.signIn().LoadCoworkers(); });
}
