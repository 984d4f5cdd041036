#pragma once

#include <memory>

class SyncCycle;
class TdtmAppData;

// The data module's synchronisation cycle: its session, settings, statements, requests and
// database, with the co-worker list reloaded by the sign-in after relations changed.
std::unique_ptr<SyncCycle> NewSyncCycle(TdtmAppData& data);
