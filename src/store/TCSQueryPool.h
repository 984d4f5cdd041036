#pragma once

#include "protocol/DataPacket.h"
#include "store/TDataSetPool.h"

using PooledRows = PoolLease<DataPacket>;

// Lends data packets that hold service answers, so that the many answers of one synchronisation
// reuse a few objects. A packet comes back empty when its lease ends.
class TCSQueryPool : public TDataSetPool<DataPacket>
{
public:
    // The idle packet with the lowest index, or a new one.
    PooledRows AcquireRows();
    // Gives the packet back and clears the caller's lease.
    void ReleaseRows(PooledRows& rows) { rows.release(); }

protected:
    void clean(DataPacket& packet) noexcept override { packet = DataPacket(); }
};
