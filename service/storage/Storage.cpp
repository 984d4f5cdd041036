/*
 * Shared statement helpers over each backend's prepare, bind, next and changedRows, a transaction
 * guard that rolls back unless committed, and randomised back-off between retries.
 */
#include "storage/Storage.h"

#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <thread>

int SqlStatement::columnIndex(const QString& column) const
{
    // Linear, case-insensitive search; SqliteStatement overrides it with a list of names kept per
    // prepared statement.
    for (int i = 0; i < columnCount(); ++i) {
        if (columnName(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw EStorageError(QStringLiteral("No column %1 in the result").arg(column));
}

QVariant SqlStatement::value(const QString& column) const
{
    return value(columnIndex(column));
}

std::unique_ptr<SqlStatement> SqlConnection::query(const QString& sql, const QVariantList& params)
{
    auto statement = prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        statement->bind(i + 1, params.at(i));
    return statement;
}

qint64 SqlConnection::execute(const QString& sql, const QVariantList& params)
{
    auto statement = query(sql, params);
    // Steps through every row so the statement runs to its end before changedRows is read.
    while (statement->next()) {
    }
    return changedRows();
}

QVariant SqlConnection::scalar(const QString& sql, const QVariantList& params)
{
    auto statement = query(sql, params);
    return statement->next() ? statement->value(0) : QVariant();
}

Transaction::~Transaction()
{
    if (m_open) {
        try {
            m_db.rollback();
        } catch (const EStorageError&) {
            // A failed rollback leaves SQLite to undo the transaction when the connection closes.
        }
    }
}

void Transaction::commit()
{
    m_db.commit();
    // m_open is cleared only after commit returns, so a commit that throws is still rolled back by
    // the destructor.
    m_open = false;
}

namespace Storage {

void pauseBeforeRetry(int attempt)
{
    // The ceiling doubles per attempt up to 100 ms: attempt 3 waits under 8 ms, attempt 7 or more
    // under 100.
    const int ceiling = std::min(100, 1 << std::min(attempt, 7)); // milliseconds
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::global()->bounded(ceiling * 1000)));
}

} // namespace Storage
