/*
 * Keeps prepared statements in the pool's slots and finds them again through m_bySql, keyed by
 * exact statement text. AcquireQuery reuses an idle slot of that text, or prepares a statement and
 * hands it to slotFor, which appends a slot or, at capacity, replaces the idle slot lent longest
 * ago. Returned statements pass through clean().
 */
#include "store/TADOQueryPool.h"

#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "store/StoreLog.h"

#include <algorithm>

// A capacity below 1 is raised to 1.
TADOQueryPool::TADOQueryPool(LocalDatabase* connection, int capacity)
    : m_connection(connection), m_capacity(std::max(1, capacity))
{
}

TADOQueryPool::~TADOQueryPool()
{
    if (inUse() > 0)
        qCWarning(lcStore) << "Query pool destroyed with" << inUse() << "statements still lent";
}

void TADOQueryPool::setConnection(LocalDatabase* connection)
{
    if (connection == m_connection)
        return;
    if (inUse() > 0)
        throw EDatabaseError(QStringLiteral("The connection cannot change while statements are lent."));
    // Statements are prepared on a connection's handle, so every slot goes with the old
    // connection.
    m_slots.clear();
    m_bySql.clear();
    m_connection = connection;
}

PooledQuery TADOQueryPool::AcquireQuery(const QString& sql)
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("The connection property is null!"));

    const auto found = m_bySql.constFind(sql);
    if (found != m_bySql.cend()) {
        // The indices are ascending, so the first idle one is the lowest.
        for (const int index : *found) {
            const Slot& slot = m_slots[static_cast<size_t>(index)];
            if (!slot.lent)
                return lend(index);
        }
    }
    // Preparing comes before any slot changes, so a statement that does not compile leaves the
    // pool as it was.
    return lend(slotFor(std::make_unique<SqlStatement>(m_connection->handle(), sql)));
}

int TADOQueryPool::slotFor(std::unique_ptr<SqlStatement> statement)
{
    int index = -1;
    if (count() >= m_capacity) {
        // Replace the idle statement that waited longest; when all are lent the pool grows.
        quint64 oldest = 0;
        for (int i = 0; i < count(); ++i) {
            const Slot& slot = m_slots[static_cast<size_t>(i)];
            // lastUse comes from the lend clock: with idle slots last lent at ticks 3 and 5, the
            // one at 3 is replaced.
            if (!slot.lent && (index < 0 || slot.lastUse < oldest)) {
                index = i;
                oldest = slot.lastUse;
            }
        }
    }
    // The text is copied before the statement is moved away.
    const QString sql = statement->sql();
    if (index < 0) {
        index = append(std::move(statement));
    } else {
        Slot& slot = m_slots[static_cast<size_t>(index)];
        // The old text is read before slot.item is overwritten, and an emptied list is removed, so
        // m_bySql keeps no text without slots.
        QList<int>& old = m_bySql[slot.item->sql()];
        old.removeOne(index);
        if (old.isEmpty())
            m_bySql.remove(slot.item->sql());
        slot.item = std::move(statement);
    }
    QList<int>& indices = m_bySql[sql];
    // lower_bound keeps each list ascending, which AcquireQuery relies on.
    indices.insert(std::lower_bound(indices.begin(), indices.end(), index), index);
    return index;
}

void TADOQueryPool::clean(SqlStatement& statement) noexcept
{
    // Clearing the bindings keeps one borrower's values from reaching the next.
    statement.reset();
}
