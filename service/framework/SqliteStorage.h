#pragma once

#include "framework/Storage.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;

// One SQLite connection (WAL journal, foreign keys on, waits up to 10 s for a busy file).
class SqliteConnection : public SqlConnection
{
public:
    explicit SqliteConnection(const QString& fileName);
    ~SqliteConnection() override;

    std::unique_ptr<SqlStatement> prepare(const QString& sql) override;
    void executeScript(const QString& sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    qint64 lastInsertId() override;
    qint64 changedRows() override;

private:
    sqlite3* m_db = nullptr;
};

// Connections to one database file, lent to one request at a time and kept for reuse.
class ConnectionPool
{
public:
    explicit ConnectionPool(QString fileName) : m_fileName(std::move(fileName)) {}

    class Lease
    {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : m_pool(pool), m_connection(std::move(connection))
        {
        }
        ~Lease() { m_pool.giveBack(std::move(m_connection)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() const { return *m_connection; }
        SqlConnection* operator->() const { return m_connection.get(); }

    private:
        ConnectionPool& m_pool;
        std::unique_ptr<SqlConnection> m_connection;
    };

    Lease acquire();

private:
    void giveBack(std::unique_ptr<SqlConnection> connection);

    QString m_fileName;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<SqlConnection>> m_free;
};
