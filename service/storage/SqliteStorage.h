#pragma once

#include "storage/Storage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class WalCheckpointer;

// One SQLite connection (WAL journal, foreign keys on, waits up to 10 s for a file busy in
// another process). Writers of one process queue on one mutex per database file; statements are
// prepared once per connection and kept by their text. A thread of the database file copies the
// WAL into the database every WalPagesToCheckpoint pages, beside the writers; the writer that
// grows it past WalPagesToRestart waits for that copy and starts the WAL again from its beginning.
class SqliteConnection : public SqlConnection
{
public:
    static constexpr int WalPagesToCheckpoint = 1000;
    static constexpr int WalPagesToRestart = 8000;

    explicit SqliteConnection(const QString& fileName);
    ~SqliteConnection() override;

    std::unique_ptr<SqlStatement> prepare(const QString& sql) override;
    void executeScript(const QString& sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    qint64 lastInsertId() override;
    qint64 changedRows() override;
    void beginWrite() override;

    // Statements kept prepared; used by the statements themselves.
    struct Prepared
    {
        sqlite3_stmt* statement = nullptr;
        QStringList columnNames; // filled at the first lookup by name
    };
    void statementDone(const QString& sql, Prepared prepared);
    // Called before the first step of a statement that changes the database.
    void aboutToChange();
    bool inTransaction() const { return m_state != State::None; }
    std::mutex& writeGate() { return *m_gate; }
    sqlite3* handle() const { return m_db; }

private:
    enum class State { None, Reading, Writing };
    void releaseGate();
    void checkpointIfLong();
    // Runs one of the transaction statements below, prepared at its first use.
    void control(sqlite3_stmt*& statement, const char* sql);
    static int walHook(void* self, sqlite3*, const char*, int pages);

    sqlite3* m_db = nullptr;
    std::shared_ptr<std::mutex> m_gate;
    std::shared_ptr<WalCheckpointer> m_checkpointer;
    bool m_holdsGate = false;
    State m_state = State::None;
    int m_walPages = 0;
    sqlite3_stmt* m_beginDeferred = nullptr;
    sqlite3_stmt* m_beginImmediate = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    QHash<QString, std::vector<Prepared>> m_prepared;
    int m_preparedCount = 0;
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
