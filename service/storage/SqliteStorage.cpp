#include "storage/SqliteStorage.h"

#include "storage/SqlDialect.h"

#include <QFileInfo>
#include <condition_variable>
#include <sqlite3.h>
#include <thread>

// Copies the WAL of one database file into the database on a thread of its own, with a passive
// checkpoint that waits for no reader and no writer: its two fsyncs (WAL, then database) no longer
// happen in a writer's commit while every other writer queues behind it. One per database file in
// this process, shared by its connections.
class WalCheckpointer
{
public:
    explicit WalCheckpointer(QString fileName) : m_fileName(std::move(fileName)), m_thread([this] { run(); })
    {
    }
    ~WalCheckpointer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Told by a writer after its commit: the WAL's length in pages (shorter than before when it
    // started again from its beginning).
    void walGrew(int pages)
    {
        std::lock_guard lock(m_mutex);
        if (pages < m_lastPages)
            m_checkpointedPages = 0;
        m_lastPages = pages;
        if (pages >= m_checkpointedPages + SqliteConnection::WalPagesToCheckpoint && !m_wanted) {
            m_wanted = true;
            m_checkpointedPages = pages;
            m_wake.notify_one();
        }
    }

private:
    void run()
    {
        sqlite3* db = nullptr;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
                if (m_stopping)
                    break;
                m_wanted = false;
            }
            if (!db && sqlite3_open_v2(m_fileName.toUtf8().constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK)
                sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr,
                             nullptr);
            // A failure (the file busy in another process's checkpoint) is left to the next one.
            if (db)
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        sqlite3_close(db);
    }

    const QString m_fileName;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wanted = false;
    bool m_stopping = false;
    int m_lastPages = 0;
    int m_checkpointedPages = 0;
    std::thread m_thread; // last: it starts in the constructor and uses the members above
};

namespace {

QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The write mutex of each database file, shared by every connection to it in this process.
std::shared_ptr<std::mutex> gateOf(const QString& fileName)
{
    static std::mutex guard;
    static QHash<QString, std::weak_ptr<std::mutex>> gates;
    const QString key = QFileInfo(fileName).absoluteFilePath();
    std::lock_guard lock(guard);
    std::shared_ptr<std::mutex> gate = gates.value(key).lock();
    if (!gate) {
        gate = std::make_shared<std::mutex>();
        gates.insert(key, gate);
    }
    return gate;
}

std::shared_ptr<WalCheckpointer> checkpointerOf(const QString& fileName)
{
    static std::mutex guard;
    static QHash<QString, std::weak_ptr<WalCheckpointer>> checkpointers;
    const QString key = QFileInfo(fileName).absoluteFilePath();
    std::lock_guard lock(guard);
    std::shared_ptr<WalCheckpointer> checkpointer = checkpointers.value(key).lock();
    if (!checkpointer) {
        checkpointer = std::make_shared<WalCheckpointer>(key);
        checkpointers.insert(key, checkpointer);
    }
    return checkpointer;
}

class SqliteStatement : public SqlStatement
{
public:
    SqliteStatement(SqliteConnection& connection, QString sql, SqliteConnection::Prepared prepared)
        : m_connection(connection), m_db(connection.handle()), m_sql(std::move(sql)),
          m_prepared(std::move(prepared)), m_statement(m_prepared.statement),
          m_changes(!sqlite3_stmt_readonly(m_statement))
    {
    }
    ~SqliteStatement() override
    {
        finishAutocommitWrite();
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_connection.statementDone(m_sql, std::move(m_prepared));
    }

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
        if (m_changes && !m_stepped) {
            if (m_connection.inTransaction()) {
                m_connection.aboutToChange();
            } else {
                // A change outside a transaction queues like any other writer.
                m_connection.writeGate().lock();
                m_autocommitGate = true;
            }
        }
        m_stepped = true;
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        finishAutocommitWrite();
        if (rc == SQLITE_DONE)
            return false;
        if ((rc & 0xff) == SQLITE_BUSY && m_connection.inTransaction())
            throw EStorageRetry(
                QStringLiteral("The rows read were changed meanwhile: %1").arg(lastError(m_db)));
        throw EStorageError(lastError(m_db));
    }

    int columnIndex(const QString& column) const override
    {
        QStringList& names = m_prepared.columnNames;
        if (names.isEmpty()) {
            for (int i = 0; i < columnCount(); ++i)
                names.append(columnName(i));
        }
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).compare(column, Qt::CaseInsensitive) == 0)
                return i;
        }
        throw EStorageError(QStringLiteral("No column %1 in the result").arg(column));
    }

    int columnCount() const override { return sqlite3_column_count(m_statement); }

    QString columnName(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_name(m_statement, column));
    }

    QVariant value(int column) const override
    {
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
    void finishAutocommitWrite()
    {
        if (m_autocommitGate) {
            m_autocommitGate = false;
            m_connection.writeGate().unlock();
        }
    }

    SqliteConnection& m_connection;
    sqlite3* m_db;
    QString m_sql;
    mutable SqliteConnection::Prepared m_prepared;
    sqlite3_stmt* m_statement;
    bool m_changes;
    bool m_stepped = false;
    bool m_autocommitGate = false;
};

constexpr int MostKeptStatements = 256;

} // namespace

SqliteConnection::SqliteConnection(const QString& fileName)
    : m_gate(gateOf(fileName)), m_checkpointer(checkpointerOf(fileName))
{
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? lastError(m_db) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        throw EStorageError(QStringLiteral("Cannot open %1: %2").arg(fileName, message));
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 10000);
    executeScript(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
                                 "PRAGMA foreign_keys = ON; PRAGMA journal_size_limit = 67108864"));
    // Replaces SQLite's own checkpoint after commits: see checkpointIfLong().
    sqlite3_wal_hook(m_db, &SqliteConnection::walHook, this);
}

SqliteConnection::~SqliteConnection()
{
    try {
        if (m_state != State::None)
            rollback();
    } catch (const EStorageError&) {
        // Closing the connection undoes the transaction as well.
    }
    for (auto& kept : m_prepared) {
        for (Prepared& prepared : kept)
            sqlite3_finalize(prepared.statement);
    }
    for (sqlite3_stmt* statement : {m_beginDeferred, m_beginImmediate, m_commit, m_rollback})
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

std::unique_ptr<SqlStatement> SqliteConnection::prepare(const QString& sql)
{
    Prepared prepared;
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end() && !it->empty()) {
        prepared = std::move(it->back());
        it->pop_back();
        --m_preparedCount;
    } else {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                               &prepared.statement, nullptr) != SQLITE_OK)
            throw EStorageError(QStringLiteral("Cannot prepare \"%1\": %2").arg(sql, lastError(m_db)));
        if (!prepared.statement)
            throw EStorageError(QStringLiteral("No statement in \"%1\"").arg(sql));
    }
    return std::make_unique<SqliteStatement>(*this, sql, std::move(prepared));
}

void SqliteConnection::statementDone(const QString& sql, Prepared prepared)
{
    if (m_preparedCount >= MostKeptStatements) {
        sqlite3_finalize(prepared.statement);
        return;
    }
    m_prepared[sql].push_back(std::move(prepared));
    ++m_preparedCount;
}

void SqliteConnection::executeScript(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw EStorageError(message);
    }
}

// Every request runs these: kept prepared, as sqlite3_exec would compile them each time.
void SqliteConnection::control(sqlite3_stmt*& statement, const char* sql)
{
    if (!statement &&
        sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw EStorageError(
            QStringLiteral("Cannot prepare \"%1\": %2").arg(QLatin1String(sql), lastError(m_db)));
    const int rc = sqlite3_step(statement);
    const QString error = rc == SQLITE_DONE ? QString() : lastError(m_db);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        throw EStorageError(error);
}

void SqliteConnection::begin()
{
    if (m_state != State::None)
        throw EStorageError(QStringLiteral("A transaction is already open"));
    // DEFERRED: no lock until the first read; the write lock at the first change (aboutToChange).
    control(m_beginDeferred, "BEGIN DEFERRED");
    m_state = State::Reading;
}

void SqliteConnection::beginWrite()
{
    if (m_state == State::Writing)
        return;
    // Nothing changed yet: the reads are let go before waiting, so that no snapshot is held (and
    // no WAL page kept from the checkpoint) while queued.
    if (m_state == State::Reading)
        control(m_rollback, "ROLLBACK");
    m_state = State::None;
    m_gate->lock();
    m_holdsGate = true;
    try {
        // Only another process can hold the file's write lock now; the busy timeout waits for it.
        control(m_beginImmediate, "BEGIN IMMEDIATE");
        m_state = State::Writing;
    } catch (...) {
        releaseGate();
        throw;
    }
}

void SqliteConnection::aboutToChange()
{
    if (m_state != State::Reading)
        return;
    // The first change of a transaction that has read: queue for the write lock. SQLite grants
    // it unless another writer committed since this transaction's first read (SQLITE_BUSY_SNAPSHOT,
    // turned into EStorageRetry by the statement).
    m_gate->lock();
    m_holdsGate = true;
    m_state = State::Writing;
}

void SqliteConnection::commit()
{
    if (m_state == State::None)
        throw EStorageError(QStringLiteral("No transaction to commit"));
    control(m_commit, "COMMIT");
    const bool wrote = m_state == State::Writing;
    m_state = State::None;
    if (wrote)
        checkpointIfLong();
    releaseGate();
}

void SqliteConnection::rollback()
{
    if (!sqlite3_get_autocommit(m_db)) {
        try {
            control(m_rollback, "ROLLBACK");
        } catch (...) {
            m_state = State::None;
            releaseGate();
            throw;
        }
    }
    m_state = State::None;
    releaseGate();
}

void SqliteConnection::releaseGate()
{
    if (m_holdsGate) {
        m_holdsGate = false;
        m_gate->unlock();
    }
}

int SqliteConnection::walHook(void* self, sqlite3*, const char*, int pages)
{
    static_cast<SqliteConnection*>(self)->m_walPages = pages;
    return SQLITE_OK;
}

// Called by a writer after its commit, still holding the write mutex. The checkpointer thread
// copies the WAL every WalPagesToCheckpoint pages; past WalPagesToRestart this writer waits for
// the readers of old pages (short: every request reads in milliseconds) and has the WAL start again
// from its beginning, so it stays bounded however busy the readers are (the file is cut back to
// journal_size_limit at the next commit).
void SqliteConnection::checkpointIfLong()
{
    if (m_walPages >= WalPagesToRestart) {
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        m_walPages = 0;
    }
    m_checkpointer->walGrew(m_walPages);
}

qint64 SqliteConnection::lastInsertId()
{
    return sqlite3_last_insert_rowid(m_db);
}

qint64 SqliteConnection::changedRows()
{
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
    return Lease(*this, SqlDialect::open(m_fileName));
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection)
{
    if (!connection)
        return;
    std::lock_guard lock(m_mutex);
    m_free.push_back(std::move(connection));
}
