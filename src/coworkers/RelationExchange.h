#pragma once

#include <functional>

class DataPacket;
class ExchangeContext;

// The download of co-worker relation changes. Relations are never deleted locally: a deleted or
// banned relation arrives with status 3 or 4 and stays stored.
class RelationExchange
{
public:
    // reloadAndNotify rebuilds the session's co-worker list and tells the windows (11035).
    RelationExchange(ExchangeContext& context, std::function<void()> reloadAndNotify);

    // "getcoworkerlistchanges": when the service answers a packet, its rows are stored, the
    // service is told they arrived ("resetusershowns") and the co-worker list is rebuilt.
    void DownloadRelationChanges();
    // Inserts or updates one USERLIST row per answer row, in one transaction, then posts
    // "resetusershowns" (whose answer is not read).
    void StoreRelationChanges(const DataPacket& rows);

private:
    ExchangeContext& m_ctx;
    std::function<void()> m_reloadAndNotify;
};
