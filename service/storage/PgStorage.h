#pragma once

#include "storage/Storage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

struct pg_conn;
struct pg_result;

// One PostgreSQL connection (libpq), opened from a postgresql:// URL. Statements are prepared
// once per connection and kept by their text.
//
// Every transaction runs SERIALIZABLE (the connection's default, so a statement outside a
// transaction is one as well): writers of every service process sharing the database run side
// by side, taking row locks only on the rows they change, and PostgreSQL proves the outcome the
// same as some order of one after another. Where it cannot (two transactions read what the other
// changed), one of them fails with a serialization failure, thrown as EStorageRetry, and runs
// again from the start. beginExclusive() queues behind one advisory lock (a session lock taken
// before BEGIN, so that the transaction's snapshot is taken after it is granted): schema steps
// and the periodic jobs, which no second process should run at the same time. BEGIN travels in
// one pipeline with the transaction's first statement, so a transaction of one read costs the
// round trips of that read and of COMMIT, and one that runs nothing costs none.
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
    void beginExclusive() override;
    void commit() override;
    void rollback() override;
    qint64 lastInsertId() override;
    qint64 changedRows() override;

    // The advisory lock key of beginExclusive().
    static constexpr qint64 ExclusiveLockKey = 0x506c6f6d6f; // "Plomo"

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
    void configure();
    void openTransaction(State state);
    void sendPendingBegin();
    // PQexecPrepared, sending a pending BEGIN in the same round trip.
    pg_result* execPrepared(const QByteArray& name, int count, const char* const* values, const int* lengths,
                            const int* formats);
    void releaseExclusive();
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
    bool m_beginPending = false; // begun, BEGIN not sent yet
    bool m_exclusive = false;    // the session holds the advisory lock of beginExclusive()
};
