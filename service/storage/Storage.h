#pragma once

#include "util/Errors.h"

#include <QString>
#include <QVariant>
#include <memory>

// The service's storage, kept to what a second backend (PostgreSQL) can provide as well:
// connections, prepared statements with positional "?" parameters, and transactions.
// Values are QVariant: null, qint64, double, QString or QByteArray.

class EStorageError : public EPlomoError
{
public:
    using EPlomoError::EPlomoError;
};

// A change found that the rows its transaction had read were changed meanwhile by another
// writer: nothing of the transaction stands; run it again from the start (beginWrite() first, so
// the second run cannot meet the same conflict).
class EStorageRetry : public EStorageError
{
public:
    using EStorageError::EStorageError;
};

class SqlStatement
{
public:
    virtual ~SqlStatement() = default;

    // Binds the 1-based parameter; a null QVariant binds SQL NULL.
    virtual void bind(int index, const QVariant& value) = 0;
    // Runs the statement up to its next row; false when there is none (or for a statement without rows).
    virtual bool next() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0;

    // The index of the column of that name (letter case ignored); throws EStorageError.
    virtual int columnIndex(const QString& column) const;
    QVariant value(const QString& column) const;
    qint64 integer(const QString& column) const { return value(column).toLongLong(); }
    QString text(const QString& column) const { return value(column).toString(); }
};

class SqlConnection
{
public:
    virtual ~SqlConnection() = default;

    // A statement of that text; a backend may keep the prepared form and hand it out again once
    // the statement returned here is destroyed (destroy statements before the connection).
    virtual std::unique_ptr<SqlStatement> prepare(const QString& sql) = 0;
    // Runs statements separated by ";" without parameters (schema scripts).
    virtual void executeScript(const QString& sql) = 0;
    // Transactions. begin() opens one that reads without blocking anyone: its reads see one
    // consistent state. On SQLite it waits for the write lock only at its first change (writers
    // of one process queue for it, they do not spin); on PostgreSQL writers run side by side.
    // When another writer changed what the transaction read, a change or the commit throws
    // EStorageRetry: nothing of the transaction stands, run it again from the start.
    // beginWrite() marks work that changes for sure: on SQLite it takes the write lock at once
    // (it opens a transaction holding it or, inside one that has not changed anything yet, lets
    // its reads go and takes it; the caller vouches that what it read so far still holds), so
    // that the work need not run twice. Inside a transaction that already writes it does nothing.
    // beginExclusive() opens a write transaction that also excludes every other exclusive one
    // of any process on the database (schema steps, periodic jobs).
    virtual void begin() = 0;
    virtual void beginWrite() = 0;
    virtual void beginExclusive() { beginWrite(); }
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual qint64 lastInsertId() = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual qint64 changedRows() = 0;

    // Prepares, binds the parameters in order and returns the statement before its first row.
    std::unique_ptr<SqlStatement> query(const QString& sql, const QVariantList& params = {});
    // Runs a statement that returns no rows; the number of rows it changed.
    qint64 execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
};

// Commits when commit() is called, rolls back when it goes out of scope without that. Opened
// with TransactionStart::Writing, it is begun by beginWrite(): for work that changes for sure;
// with TransactionStart::Exclusive by beginExclusive().
enum class TransactionStart { Reading, Writing, Exclusive };

class Transaction
{
public:
    explicit Transaction(SqlConnection& db, TransactionStart start = TransactionStart::Reading) : m_db(db)
    {
        if (start == TransactionStart::Exclusive)
            m_db.beginExclusive();
        else if (start == TransactionStart::Writing)
            m_db.beginWrite();
        else
            m_db.begin();
    }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    SqlConnection& m_db;
    bool m_open = true;
};

namespace Storage {

// How often retrying() runs work that keeps meeting other writers before giving up.
constexpr int RetryAttempts = 30;

// A short pause before the attempt-th run again, random and growing, so that writers that met
// once do not meet again in step.
void pauseBeforeRetry(int attempt);

// Runs work (which opens and commits its own transaction) again from the start while it throws
// EStorageRetry, at most RetryAttempts times; the last failure is thrown on.
template <typename Work> auto retrying(Work&& work) -> decltype(work())
{
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const EStorageRetry&) {
            if (attempt >= RetryAttempts)
                throw;
        }
        pauseBeforeRetry(attempt);
    }
}

} // namespace Storage
