#pragma once

#include <QList>
#include <QString>

class LocalDatabase;
class RequestLayer;
class TADOQueryPool;

// One catalogue during a refresh: its id, the stamp stored locally (empty without a row), the
// service's stamp and the local table that holds it.
struct TCatalogTS
{
    int catalogId = 0;
    QString localStamp;
    QString serviceStamp;
    QString tableName;
};

// Keeps the catalogue tables (COUNTRIES, TIMEZONES) equal to the service's: a table whose stamp
// differs from the stored one is downloaded and replaced, with its new stamp, in one transaction.
// Request and statement errors propagate; catalogues already replaced stay replaced.
class CatalogRefresh
{
public:
    CatalogRefresh(RequestLayer& requests, TADOQueryPool& queries, LocalDatabase& db);

    void RefreshCatalogs();
    // False when nothing changed (a table name that is not a catalogue, or an empty answer).
    bool RefreshCatalog(int catalogId, const QString& tableName, const QString& stamp);

    static bool isCatalogTable(const QString& tableName);

private:
    QList<TCatalogTS> readStamps();

    RequestLayer& m_requests;
    TADOQueryPool& m_queries;
    LocalDatabase& m_db;
};
