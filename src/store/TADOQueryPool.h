#pragma once

#include "store/SqlStatement.h"
#include "store/TDataSetPool.h"

#include <QHash>
#include <QList>

class LocalDatabase;

using PooledQuery = PoolLease<SqlStatement>;

// Prepared statements of the local database, kept by statement text so that each text is prepared
// once. AcquireQuery lends the idle statement of that text with the lowest index, or prepares one
// more; the statement comes back reset, with no parameters bound, when its lease ends.
class TADOQueryPool : public TDataSetPool<SqlStatement>
{
public:
    // Beyond this many prepared statements an idle one is replaced instead of adding another.
    static constexpr int DefaultCapacity = 256;

    explicit TADOQueryPool(LocalDatabase* connection = nullptr, int capacity = DefaultCapacity);
    ~TADOQueryPool() override;

    LocalDatabase* connection() const { return m_connection; }
    // Drops every prepared statement; raises EDatabaseError while any is lent.
    void setConnection(LocalDatabase* connection);

    // Raises EDatabaseError "The connection property is null!" without a connection, or the
    // database's error text when the statement does not compile.
    PooledQuery AcquireQuery(const QString& sql);
    // Gives the statement back and clears the caller's lease.
    void ReleaseQuery(PooledQuery& query) { query.release(); }

protected:
    void clean(SqlStatement& statement) noexcept override;

private:
    int slotFor(std::unique_ptr<SqlStatement> statement);

    LocalDatabase* m_connection;
    int m_capacity;
    QHash<QString, QList<int>> m_bySql; // statement text -> slot indices, ascending
};
