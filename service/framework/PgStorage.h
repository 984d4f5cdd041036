#pragma once

#include "framework/Storage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

struct pg_conn;

// One PostgreSQL connection (libpq), opened from a postgresql:// URL. Statements are prepared
// once per connection and kept by their text. A write transaction takes one advisory lock that
// every service process sharing the database takes as well, so writers follow one another as
// they do on SQLite's single file, while reads outside transactions run side by side.
class PgConnection : public SqlConnection
{
public:
    explicit PgConnection(const QString& url);
    ~PgConnection() override;

    std::unique_ptr<SqlStatement> prepare(const QString& sql) override;
    void executeScript(const QString& sql) override;
    // Every transaction takes the writers' lock at once, so beginWrite() is begin() outside one
    // and nothing inside one.
    void begin() override;
    void beginWrite() override;
    void commit() override;
    void rollback() override;
    qint64 lastInsertId() override;
    qint64 changedRows() override;

    // The advisory lock key that begin() takes.
    static constexpr qint64 WriterLockKey = 0x506c6f6d6f; // "Plomo"

    struct Prepared
    {
        QByteArray name;
        QStringList columns;
    };

private:
    friend class PgStatement;
    Prepared prepared(const QString& sql);
    // Forgets a kept statement whose plan no longer fits the tables (another service process
    // added a column); the next use prepares it again.
    void forget(const QString& sql) { m_prepared.remove(sql); }
    void reconnectIfLost();

    pg_conn* m_conn = nullptr;
    QHash<QString, Prepared> m_prepared;
    qint64 m_changed = 0;
    qint64 m_names = 0;
    bool m_inTransaction = false;
};
