/*
 * Wraps SQLite's C API in the storage interface. A connection opens a file and runs scripts and
 * transactions. A statement prepares, binds and steps, and it maps SQLite types to QVariant and
 * errors to EStorageError. ConnectionPool lends out connections: it reuses free ones or opens new
 * ones through SqlDialect::open, and each Lease hands its connection back when destroyed.
 */
#include "framework/SqliteStorage.h"

#include "framework/SqlDialect.h"

#include <sqlite3.h>

namespace {

QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

class SqliteStatement : public SqlStatement
{
public:
    SqliteStatement(sqlite3* db, const QString& sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        // Only the first statement in sql is compiled; because the tail pointer is not taken, any
        // text after it is ignored.
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
            throw EStorageError(QStringLiteral("Cannot prepare \"%1\": %2").arg(sql, lastError(db)));
    }
    ~SqliteStatement() override { sqlite3_finalize(m_statement); }

    void bind(int index, const QVariant& value) override
    {
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_statement, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                // Bool and every integer type bind as 64-bit integers, so a bool is stored as 0 or
                // 1.
                rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_statement, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text64(m_statement, index, text.constData(), sqlite3_uint64(text.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw EStorageError(
                QStringLiteral("Cannot bind parameter %1: %2").arg(index).arg(lastError(m_db)));
    }

    bool next() override
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // Any result other than ROW or DONE, such as busy or a constraint failure, is thrown with
        // the connection's message.
        throw EStorageError(lastError(m_db));
    }

    int columnCount() const override { return sqlite3_column_count(m_statement); }

    QString columnName(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_name(m_statement, column));
    }

    QVariant value(int column) const override
    {
        // Integers always come back as qint64; a NULL column falls to the default branch and gives
        // an invalid QVariant.
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qint64>(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                                     sqlite3_column_bytes(m_statement, column));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                              sqlite3_column_bytes(m_statement, column));
        default:
            return {};
        }
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace

SqliteConnection::SqliteConnection(const QString& fileName)
{
    // NOMUTEX drops SQLite's per-connection locking, so each connection must be used by only one
    // thread at a time.
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // On failure m_db may still hold a handle that must be closed; a null handle means SQLite
        // could not even allocate one.
        const QString message = m_db ? lastError(m_db) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        throw EStorageError(QStringLiteral("Cannot open %1: %2").arg(fileName, message));
    }
    // A statement waits up to 10 000 ms for another writer's lock before it fails as busy.
    sqlite3_busy_timeout(m_db, 10000);
    // WAL lets readers run beside one writer. Foreign keys are off by default in SQLite and must
    // be switched on for each connection.
    executeScript(
        QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON"));
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(m_db);
}

std::unique_ptr<SqlStatement> SqliteConnection::prepare(const QString& sql)
{
    return std::make_unique<SqliteStatement>(m_db, sql);
}

void SqliteConnection::executeScript(const QString& sql)
{
    char* error = nullptr;
    // sqlite3_exec runs each statement of the script in turn and stops at the first error.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw EStorageError(message);
    }
}

void SqliteConnection::begin()
{
    // IMMEDIATE takes the write lock at once, so two requests never deadlock upgrading a read.
    executeScript(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteConnection::commit()
{
    executeScript(QStringLiteral("COMMIT"));
}

void SqliteConnection::rollback()
{
    executeScript(QStringLiteral("ROLLBACK"));
}

qint64 SqliteConnection::lastInsertId()
{
    return sqlite3_last_insert_rowid(m_db);
}

qint64 SqliteConnection::changedRows()
{
    // Counts only the rows changed by the latest INSERT, UPDATE or DELETE on this connection.
    return sqlite3_changes(m_db);
}

ConnectionPool::Lease ConnectionPool::acquire()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_free.empty()) {
            auto connection = std::move(m_free.back());
            m_free.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // When none is free, a new connection is opened for this lease and joins the free list on
    // return, so the pool grows to the peak number of leases held at once.
    return Lease(*this, SqlDialect::open(m_fileName));
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection)
{
    if (!connection)
        return;
    std::lock_guard lock(m_mutex);
    m_free.push_back(std::move(connection));
}
