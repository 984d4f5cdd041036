#pragma once

#include "sync/AttachmentTransfer.h"

#include <memory>

class SyncCycle;
class TdtmAppData;

// The data module's synchronisation cycle: its session, settings, statements, requests and
// database, with the co-worker list reloaded by the sign-in after relations changed, and the
// attachment transfers going to the session's service with its token and proxy.
std::unique_ptr<SyncCycle> NewSyncCycle(TdtmAppData& data);

// The session's service, token, proxy and time-outs, as a transfer thread takes them.
TransferEndpoint TransferEndpointOf(TdtmAppData& data);
