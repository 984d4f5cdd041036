/*
 * Downloads a task's child rows and inserts only those whose service id the owner's table lacks.
 * The constructor posts the operation and then loads the ids already known; InsertNew filters the
 * answer against that set and adds each inserted id to it.
 */
#include "sync/ChildRowDownload.h"

#include "session/ExchangeContext.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"

ChildRowDownload::ChildRowDownload(ExchangeContext& context, const char* operation, const QString& table,
                                   const QString& idColumn)
    : m_ctx(context)
{
    m_ctx.BeginDownload();
    if (!m_ctx.PostRows(operation, m_rows) || m_rows.isEmpty()) {
        // After a failed post the packet is reset, so isEmpty() reports true.
        m_rows = DataPacket();
        return;
    }
    m_ctx.ShowProgress("stMSG_DOWNLOADINGCHANGES");
    // Table and column names come from the program, never from the service.
    PooledQuery select = m_ctx.queries.AcquireQuery(
        QStringLiteral("SELECT %2 FROM %1 WHERE OWNERID = :OWNERID AND %2 <> 0").arg(table, idColumn));
    select->bind(u"OWNERID", m_ctx.me());
    while (select->next())
        m_known.insert(select->integer(0));
}

void ChildRowDownload::InsertNew(const std::function<qint64(int)>& idOf,
                                 const std::function<void(int)>& insert)
{
    SqlTransaction transaction(*m_ctx.queries.connection());
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        const qint64 id = idOf(r);
        if (m_known.contains(id))
            continue;
        insert(r);
        // The id is added after its insert, so a later answer row with the same id is skipped.
        m_known.insert(id);
    }
    transaction.commit();
}
