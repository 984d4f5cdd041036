#pragma once

#include "storage/Storage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

struct pg_conn;

// One PostgreSQL connection (libpq), opened from a postgresql:// URL. Statements are prepared
// once per connection and kept by their text. Writers take one advisory lock that every service
// process sharing the database takes as well, so they follow one another as on SQLite's single
// file; readers take no lock and run beside them.
//
// Transactions run at READ COMMITTED, where every statement sees the newest committed state. A
// transaction that began reading stays consistent because every write transaction bumps the one
// row of WRITECOMMITS before it commits (under the lock): begin() reads that count with BEGIN, and
// the first change takes the lock and reads it again. Unmoved, no writer committed since the
// first read, so every read saw one state and the change goes on; moved, it throws EStorageRetry.
class PgConnection : public SqlConnection
{
public:
    explicit PgConnection(const QString& url);
    ~PgConnection() override;

    std::unique_ptr<SqlStatement> prepare(const QString& sql) override;
    // A script changes the database: inside a reading transaction it is a first change, outside
    // any it runs in a write transaction of its own.
    void executeScript(const QString& sql) override;
    void begin() override;
    void beginWrite() override;
    void commit() override;
    void rollback() override;
    qint64 lastInsertId() override;
    qint64 changedRows() override;

    // The advisory lock key of the writers.
    static constexpr qint64 WriterLockKey = 0x506c6f6d6f; // "Plomo"

    struct Prepared
    {
        QByteArray name;
        QStringList columns;
        bool changes = false; // not SqlDialect::isReadOnly()
    };

private:
    friend class PgStatement;
    enum class State { None, Reading, Writing };
    Prepared prepared(const QString& sql);
    // Forgets a kept statement whose plan no longer fits the tables (another service process
    // added a column); the next use prepares it again.
    void forget(const QString& sql) { m_prepared.remove(sql); }
    void reconnectIfLost();
    void makeCommitCount();
    // Runs SQL as it is (several statements in one round trip); the result of the last one.
    QByteArray run(const QString& sql, const QString& what, qint64* changed = nullptr);
    // Called before a statement that changes the database runs inside a transaction.
    void aboutToChange();
    void rollbackQuietly();

    pg_conn* m_conn = nullptr;
    QHash<QString, Prepared> m_prepared;
    qint64 m_changed = 0;
    qint64 m_names = 0;
    State m_state = State::None;
    bool m_wrote = false;         // a change ran in this transaction: commit() bumps the count
    qint64 m_commitsAtBegin = -1; // WRITECOMMITS as begin() read it
};
