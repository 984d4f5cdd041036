/*
 * Compares the service's catalogue stamps with those in CATALOGSTIMESTAMP and reloads each
 * catalogue whose local stamp is missing or differs. readStamps fetches the service's list and
 * attaches the local stamp for each id. RefreshCatalog accepts only a known catalogue table,
 * downloads it, and in one transaction deletes all its rows, inserts the answer's rows and
 * replaces the stamp row.
 */
#include "sync/CatalogRefresh.h"

#include "net/RequestLayer.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "protocol/PacketColumns.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "sync/SyncLog.h"

#include <QStringList>

CatalogRefresh::CatalogRefresh(RequestLayer& requests, TADOQueryPool& queries, LocalDatabase& db)
    : m_requests(requests), m_queries(queries), m_db(db)
{
}

bool CatalogRefresh::isCatalogTable(const QString& tableName)
{
    return tableName == QLatin1String("COUNTRIES") || tableName == QLatin1String("TIMEZONES");
}

QList<TCatalogTS> CatalogRefresh::readStamps()
{
    QList<TCatalogTS> catalogs;
    DataPacket rows;
    if (!m_requests.GetRows(Operations::path(QStringLiteral("catalogtimestamps")), rows))
        return catalogs;
    enum : size_t { Id, Stamp, Table };
    const PacketColumns<3> col(rows, {"CATALOGTSID", "CATALOGTS", "TABLENAME"});
    for (int i = 0; i < rows.rowCount(); ++i) {
        TCatalogTS entry;
        entry.catalogId = static_cast<int>(col.integer(i, Id));
        entry.serviceStamp = col.text(i, Stamp);
        entry.tableName = col.text(i, Table);
        catalogs.append(entry);
    }
    PooledQuery query =
        m_queries.AcquireQuery(QStringLiteral("SELECT CATALOGTSID, CATALOGTS FROM CATALOGSTIMESTAMP"));
    while (query->next()) {
        const qint64 id = query->integer(0);
        for (TCatalogTS& entry : catalogs) {
            // The isEmpty check keeps the first non-empty local row for an id; later rows with the
            // same id are ignored.
            if (entry.catalogId == id && entry.localStamp.isEmpty())
                entry.localStamp = query->text(1);
        }
    }
    return catalogs;
}

void CatalogRefresh::RefreshCatalogs()
{
    for (const TCatalogTS& entry : readStamps()) {
        // A stored stamp that is missing or unequal to the service's one triggers the reload; an
        // equal stamp skips it.
        if (entry.localStamp.isEmpty() || entry.localStamp != entry.serviceStamp)
            RefreshCatalog(entry.catalogId, entry.tableName, entry.serviceStamp);
    }
}

bool CatalogRefresh::RefreshCatalog(int catalogId, const QString& tableName, const QString& stamp)
{
    // This check comes before the name is pasted into SQL below.
    if (!isCatalogTable(tableName)) {
        qCWarning(lcSync) << "skipping catalogue with unknown table" << tableName;
        return false;
    }
    DataPacket rows;
    // An empty answer returns false before any transaction starts, so the table keeps its rows.
    if (!m_requests.GetRows(Operations::path(QStringLiteral("getcatalogtable")) +
                                QStringLiteral("?tablename=") + tableName,
                            rows) ||
        rows.isEmpty())
        return false;

    // The table name is one of the two above, so pasting it is safe; every value is bound by
    // position, as the answer's columns stand in the table's column order.
    QStringList parameters;
    // One positional placeholder for each answer field: three fields give ":P0, :P1, :P2".
    for (int i = 0; i < rows.fields().size(); ++i)
        parameters.append(QStringLiteral(":P%1").arg(i));
    const QString insertSql =
        QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tableName, parameters.join(QStringLiteral(", ")));

    // The new stamp is committed together with the new rows, in the same transaction.
    SqlTransaction transaction(m_db);
    {
        PooledQuery wipe = m_queries.AcquireQuery(QStringLiteral("DELETE FROM %1").arg(tableName));
        wipe->execute();
    }
    {
        PooledQuery insert = m_queries.AcquireQuery(insertSql);
        for (int row = 0; row < rows.rowCount(); ++row) {
            // The statement is reset before each row's values are bound.
            insert->reset();
            for (int column = 0; column < parameters.size(); ++column)
                insert->bind(parameters.at(column), rows.value(row, rows.fields().at(column).name));
            insert->execute();
        }
    }
    {
        // Deleting and then inserting, rather than updating, also gives a catalogue that had no
        // stamp row its first one.
        PooledQuery drop =
            m_queries.AcquireQuery(QStringLiteral("DELETE FROM CATALOGSTIMESTAMP WHERE CATALOGTSID = :ID"));
        drop->bind(u"ID", catalogId).execute();
    }
    {
        PooledQuery add = m_queries.AcquireQuery(
            QStringLiteral("INSERT INTO CATALOGSTIMESTAMP (CATALOGTSID, CATALOGTS) VALUES (:ID, :TS)"));
        add->bind(u"ID", catalogId).bind(u"TS", stamp).execute();
    }
    transaction.commit();
    return true;
}
