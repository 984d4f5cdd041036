#pragma once

#include <QString>

class LocalDatabase;

// A write transaction that rolls back unless commit() was called. Inside another transaction it
// becomes a savepoint, so a step that is one transaction on its own can also run inside a larger one.
class SqlTransaction
{
public:
    explicit SqlTransaction(LocalDatabase& db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit();
    void rollback();

private:
    LocalDatabase& m_db;
    QString m_savepoint; // empty for an outermost transaction
    bool m_open = true;
};
