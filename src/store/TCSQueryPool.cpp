/*
 * Lends the lowest idle packet or appends one; clean() empties returned packets.
 */
#include "store/TCSQueryPool.h"

PooledRows TCSQueryPool::AcquireRows()
{
    for (int i = 0; i < count(); ++i) {
        if (!m_slots[static_cast<size_t>(i)].lent)
            return lend(i);
    }
    return lend(append(std::make_unique<DataPacket>()));
}
