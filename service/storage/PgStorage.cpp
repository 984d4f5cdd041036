/*
 * Implements SqlConnection and SqlStatement over libpq. PgConnection owns the session and prepares
 * each distinct SQL text once, caching its name, its column names and whether it changes data.
 * PgStatement collects bound values, runs the prepared statement on its first next(), and converts
 * each cell by its column's type OID. Transactions are tracked in m_state and opened lazily:
 * openTransaction only sets m_beginPending, and the first statement sends BEGIN, pipelined with it
 * when possible. commit, rollback and rollbackQuietly reset the state and release the session-held
 * advisory lock of beginExclusive.
 */
#include "storage/PgStorage.h"

#include "storage/SqlDialect.h"

#include <libpq-fe.h>
#include <vector>

namespace {

// Type numbers of the built-in types the service reads and binds (pg_type.oid).
constexpr Oid BoolOid = 16;
constexpr Oid ByteaOid = 17;
constexpr Oid Int8Oid = 20;
constexpr Oid Int2Oid = 21;
constexpr Oid Int4Oid = 23;
constexpr Oid OidOid = 26;
constexpr Oid Float4Oid = 700;
constexpr Oid Float8Oid = 701;
constexpr Oid NumericOid = 1700;

// Trimmed because libpq messages end in a newline, and callers embed them in one-line texts.
QString errorOf(PGconn* conn)
{
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

// Owns a PGresult and checks its status.
struct Result
{
    PGresult* result = nullptr;
    explicit Result(PGresult* r) : result(r) {}
    // PQclear accepts a null result, so a Result made from a failed call still cleans up.
    ~Result() { PQclear(result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    void check(PGconn* conn, const QString& what) const
    {
        // A null PGresult counts as a fatal error, and its message then comes from the connection
        // instead.
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return;
        const QString message =
            result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : errorOf(conn);
        // A deadlock (a reader queued for the writers' lock while a writer's schema change waits
        // for that reader's tables) or a serialization failure undoes the whole transaction.
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        if (state && (qstrcmp(state, "40P01") == 0 || qstrcmp(state, "40001") == 0))
            throw EStorageRetry(QStringLiteral("%1: %2").arg(what, message));
        throw EStorageError(QStringLiteral("%1: %2").arg(what, message));
    }
};

// Installed by configure so that server notices are dropped rather than printed by libpq's default
// processor.
void ignoreNotice(void*, const char*) {}

// What a statement that only reads must not report having done.
bool changedRowsTag(const char* tag)
{
    // Matches by prefix because a command tag carries counts after the verb, e.g. "UPDATE 3" or
    // "INSERT 0 1".
    for (const char* change : {"INSERT", "UPDATE", "DELETE", "MERGE"}) {
        if (qstrncmp(tag, change, qstrlen(change)) == 0)
            return true;
    }
    return false;
}

} // namespace

class PgStatement : public SqlStatement
{
public:
    // Preparing happens at construction, so a lost connection is reset, and a statement the server
    // rejects throws, before any bind.
    PgStatement(PgConnection& connection, const QString& sql)
        : m_connection(connection), m_sql(sql), m_prepared(connection.prepared(sql))
    {
    }

    void bind(int index, const QVariant& value) override
    {
        // Parameters are 1-based like ?1. Binding index 3 first grows the list to three and leaves
        // 1 and 2 null, which execute sends as SQL NULL.
        if (index < 1)
            throw EStorageError(QStringLiteral("Cannot bind parameter %1").arg(index));
        if (m_values.size() < size_t(index))
            m_values.resize(size_t(index));
        m_values[size_t(index - 1)] = value;
    }

    bool next() override
    {
        // The statement runs once, on the first call; each later call moves to the next row of the
        // same result.
        if (!m_result)
            run();
        ++m_row;
        return m_row < PQntuples(m_result->result);
    }

    // Column names come from describing the prepared statement, so they are known before it runs.
    int columnCount() const override { return int(m_prepared.columns.size()); }

    QString columnName(int column) const override { return m_prepared.columns.value(column); }

    QVariant value(int column) const override
    {
        PGresult* r = m_result ? m_result->result : nullptr;
        if (!r || m_row < 0 || m_row >= PQntuples(r) || column < 0 || column >= PQnfields(r) ||
            PQgetisnull(r, m_row, column))
            return {};
        const char* text = PQgetvalue(r, m_row, column);
        const int length = PQgetlength(r, m_row, column);
        switch (PQftype(r, column)) {
        case Int8Oid:
        case Int4Oid:
        case Int2Oid:
        case OidOid:
            // Results come in text format, so every integer width is parsed from its decimal text
            // into a qint64.
            return QVariant::fromValue<qint64>(QByteArray(text, length).toLongLong());
        case BoolOid:
            // Booleans arrive as "t" or "f" and become 1 or 0.
            return QVariant::fromValue<qint64>(text[0] == 't' ? 1 : 0);
        case Float4Oid:
        case Float8Oid:
            return QByteArray(text, length).toDouble();
        case NumericOid: {
            const QByteArray number(text, length);
            bool whole = false;
            // A NUMERIC that parses as a whole qint64, e.g. "12", stays an integer; "12.5", or one
            // beyond the 64-bit range, becomes a double.
            const qint64 integer = number.toLongLong(&whole);
            return whole ? QVariant::fromValue<qint64>(integer) : QVariant(number.toDouble());
        }
        case ByteaOid: {
            size_t size = 0;
            // The text is in bytea escape form. It is decoded into a libpq buffer that must be
            // freed with PQfreemem once copied.
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            if (!bytes)
                throw EStorageError(QStringLiteral("Cannot read a BYTEA value"));
            QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
            PQfreemem(bytes);
            return data;
        }
        default:
            // Every other type, such as texts and timestamps, is returned as its UTF-8 text.
            return QString::fromUtf8(text, length);
        }
    }

private:
    void run()
    {
        // Outside a transaction a statement is a serializable transaction of its own.
        if (m_prepared.changes && m_connection.m_state != PgConnection::State::None)
            m_connection.aboutToChange();
        execute();
        // A statement classed as read-only that still reports INSERT, UPDATE, DELETE or MERGE
        // inside a reading transaction throws once it has run.
        if (!m_prepared.changes && m_connection.m_state == PgConnection::State::Reading &&
            changedRowsTag(PQcmdStatus(m_result->result)))
            throw EStorageError(QStringLiteral("\"%1\" changed rows in a reading transaction").arg(m_sql));
    }

    void execute()
    {
        PGconn* conn = m_connection.m_conn;
        const int count = int(m_values.size());
        // Each converted value lives in storage until the call returns, because values holds only
        // pointers into those arrays.
        std::vector<QByteArray> storage(static_cast<size_t>(count));
        std::vector<const char*> values(size_t(count), nullptr);
        std::vector<int> lengths(size_t(count), 0);
        std::vector<int> formats(size_t(count), 0);
        for (int i = 0; i < count; ++i) {
            const QVariant& v = m_values[size_t(i)];
            // A null pointer in values sends SQL NULL for that parameter.
            if (v.isNull())
                continue;
            QByteArray& bytes = storage[size_t(i)];
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                bytes = QByteArray::number(v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                // 17 significant digits let a double travel as text without losing precision.
                bytes = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            case QMetaType::QByteArray:
                bytes = v.toByteArray();
                formats[size_t(i)] = 1; // binary: the bytes as they are
                break;
            default:
                // Texts and any other types go as UTF-8 text, for the server to read as the type
                // it inferred for that parameter.
                bytes = v.toString().toUtf8();
                break;
            }
            values[size_t(i)] = bytes.constData();
            lengths[size_t(i)] = int(bytes.size());
        }
        m_result = std::make_unique<Result>(
            m_connection.execPrepared(m_prepared.name, count, values.data(), lengths.data(), formats.data()));
        const char* state = PQresultErrorField(m_result->result, PG_DIAG_SQLSTATE);
        // The cached entry is dropped before check throws, so the next use of this text prepares a
        // fresh statement.
        if (state && qstrcmp(state, "0A000") == 0) // "cached plan must not change result type"
            m_connection.forget(m_sql);
        m_result->check(conn, QStringLiteral("Cannot run \"%1\"").arg(m_sql));
        // Only commands without rows update the changed count. PQcmdTuples gives the affected rows
        // as text, and its empty text reads as 0.
        if (PQresultStatus(m_result->result) == PGRES_COMMAND_OK)
            m_connection.m_changed = QByteArray(PQcmdTuples(m_result->result)).toLongLong();
    }

    PgConnection& m_connection;
    QString m_sql;
    PgConnection::Prepared m_prepared;
    std::vector<QVariant> m_values;
    std::unique_ptr<Result> m_result;
    int m_row = -1;
};

PgConnection::PgConnection(const QString& url)
{
    m_conn = PQconnectdb(url.toUtf8().constData());
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        // The URL may hold a password: name only the error.
        const QString message = m_conn ? errorOf(m_conn) : QStringLiteral("out of memory");
        // A connection object that failed to connect is still allocated by libpq and must be
        // finished.
        PQfinish(m_conn);
        m_conn = nullptr;
        throw EStorageError(QStringLiteral("Cannot connect to PostgreSQL: %1").arg(message));
    }
    // A throwing constructor never reaches the destructor, so the connection is closed here before
    // rethrowing.
    try {
        configure();
    } catch (...) {
        PQfinish(m_conn);
        throw;
    }
}

PgConnection::~PgConnection()
{
    PQfinish(m_conn);
}

void PgConnection::configure()
{
    PQsetNoticeProcessor(m_conn, &ignoreNotice, nullptr);
    PQsetClientEncoding(m_conn, "UTF8");
    // Set per session, so every BEGIN and every lone statement runs serializable; reconnectIfLost
    // repeats this after a reset.
    run(QStringLiteral("SET default_transaction_isolation = 'serializable'"),
        QStringLiteral("Cannot set the isolation level"));
}

void PgConnection::reconnectIfLost()
{
    if (PQstatus(m_conn) == CONNECTION_OK)
        return;
    // A reset inside a transaction would lose that transaction's work, so the loss is reported
    // instead.
    if (m_state != State::None)
        throw EStorageError(QStringLiteral("The PostgreSQL connection was lost: %1").arg(errorOf(m_conn)));
    PQreset(m_conn);
    // Prepared statements belong to the session, so the cache is cleared and each text is prepared
    // again on its next use.
    m_prepared.clear();
    m_exclusive = false; // a session lock ends with its session
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw EStorageError(QStringLiteral("Cannot reconnect to PostgreSQL: %1").arg(errorOf(m_conn)));
    configure();
}

PgConnection::Prepared PgConnection::prepared(const QString& sql)
{
    reconnectIfLost();
    // The cache is keyed by exact SQL text, so two texts that differ only in spacing are prepared
    // separately.
    auto found = m_prepared.constFind(sql);
    if (found != m_prepared.constEnd())
        return *found;
    Prepared statement;
    // The counter is never reset, so names stay unique across the session's lifetime, even after a
    // reset.
    statement.name = "plomo_" + QByteArray::number(++m_names);
    statement.changes = !SqlDialect::isReadOnly(sql);
    const QByteArray text = SqlDialect::numberedPlaceholders(sql).toUtf8();
    // No parameter types are given, so the server infers them.
    Result made(PQprepare(m_conn, statement.name.constData(), text.constData(), 0, nullptr));
    made.check(m_conn, QStringLiteral("Cannot prepare \"%1\"").arg(sql));
    Result described(PQdescribePrepared(m_conn, statement.name.constData()));
    described.check(m_conn, QStringLiteral("Cannot describe \"%1\"").arg(sql));
    for (int i = 0; i < PQnfields(described.result); ++i)
        statement.columns.append(QString::fromUtf8(PQfname(described.result, i)));
    return *m_prepared.insert(sql, statement);
}

std::unique_ptr<SqlStatement> PgConnection::prepare(const QString& sql)
{
    return std::make_unique<PgStatement>(*this, sql);
}

QByteArray PgConnection::run(const QString& sql, const QString& what, qint64* changed)
{
    sendPendingBegin();
    Result result(PQexec(m_conn, sql.toUtf8().constData()));
    result.check(m_conn, what);
    if (changed && PQresultStatus(result.result) == PGRES_COMMAND_OK)
        *changed = QByteArray(PQcmdTuples(result.result)).toLongLong();
    // Only the first column of the first row comes back. The result is an empty array when the
    // last statement gave no rows or no columns.
    if (PQresultStatus(result.result) != PGRES_TUPLES_OK || PQntuples(result.result) == 0 ||
        PQnfields(result.result) == 0)
        return {};
    return QByteArray(PQgetvalue(result.result, 0, 0), PQgetlength(result.result, 0, 0));
}

void PgConnection::executeScript(const QString& sql)
{
    reconnectIfLost();
    if (m_state == State::None) {
        // A script of several statements is one transaction of its own.
        beginWrite();
        try {
            run(sql, QStringLiteral("Cannot run the script"), &m_changed);
            commit();
        } catch (...) {
            // Rolling back also returns the state to None, so the connection can open the next
            // transaction.
            rollbackQuietly();
            throw;
        }
        return;
    }
    // Inside a transaction the script only marks it Writing and runs within it; committing is left
    // to the caller.
    aboutToChange();
    run(sql, QStringLiteral("Cannot run the script"), &m_changed);
}

void PgConnection::openTransaction(State state)
{
    if (m_state != State::None)
        throw EStorageError(QStringLiteral("A transaction is already open"));
    reconnectIfLost(); // a lost connection is only replaced between transactions
    m_state = state;
    // BEGIN goes with the first statement, in its round trip; a transaction that runs none
    // costs nothing.
    m_beginPending = true;
}

void PgConnection::sendPendingBegin()
{
    if (!m_beginPending)
        return;
    // Cleared before running, since run itself calls sendPendingBegin and would otherwise recurse.
    m_beginPending = false;
    try {
        run(QStringLiteral("BEGIN"), QStringLiteral("Cannot begin"));
    } catch (const EStorageError&) {
        // A failed BEGIN leaves no transaction to keep, so the state returns to None and any
        // exclusive lock is released.
        rollbackQuietly();
        throw;
    }
}

PGresult* PgConnection::execPrepared(const QByteArray& name, int count, const char* const* values,
                                     const int* lengths, const int* formats)
{
    // Once BEGIN has gone out, statements run as plain single round trips.
    if (!m_beginPending)
        return PQexecPrepared(m_conn, name.constData(), count, values, lengths, formats, 0);
    // BEGIN and the statement in one pipeline: one round trip.
    m_beginPending = false;
    // If pipeline mode cannot be entered, BEGIN and the statement go as two separate round trips.
    if (PQenterPipelineMode(m_conn) != 1) {
        m_beginPending = true;
        sendPendingBegin();
        return PQexecPrepared(m_conn, name.constData(), count, values, lengths, formats, 0);
    }
    if (PQsendQueryParams(m_conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1 ||
        PQsendQueryPrepared(m_conn, name.constData(), count, values, lengths, formats, 0) != 1 ||
        PQpipelineSync(m_conn) != 1) {
        const QString message = errorOf(m_conn);
        PQexitPipelineMode(m_conn);
        throw EStorageError(QStringLiteral("Cannot send a statement: %1").arg(message));
    }
    // Each query's result is followed by a null one; the pipeline's end by its sync result.
    Result begun(PQgetResult(m_conn));
    PQclear(PQgetResult(m_conn));
    PGresult* statement = PQgetResult(m_conn);
    if (statement)
        PQclear(PQgetResult(m_conn));
    // Drains anything left up to the sync result, so the connection is idle before pipeline mode
    // is left.
    for (PGresult* rest = PQgetResult(m_conn); rest; rest = PQgetResult(m_conn)) {
        const bool synced = PQresultStatus(rest) == PGRES_PIPELINE_SYNC;
        PQclear(rest);
        if (synced)
            break;
    }
    PQexitPipelineMode(m_conn);
    try {
        // BEGIN is checked only after draining. When it failed, the statement's result is freed
        // and never returned.
        begun.check(m_conn, QStringLiteral("Cannot begin"));
    } catch (...) {
        PQclear(statement);
        throw;
    }
    // The caller owns this result and checks it; a null one is reported as a fatal error by
    // Result::check.
    return statement;
}

void PgConnection::begin()
{
    openTransaction(State::Reading);
}

void PgConnection::beginWrite()
{
    // An open reading transaction is upgraded in place; with none open, a new one is opened first.
    if (m_state == State::None)
        openTransaction(State::Writing);
    // Inside a transaction there is no lock to take: the serializable transaction goes on, and
    // its reads so far count as they would in any serial order.
    m_state = State::Writing;
}

void PgConnection::beginExclusive()
{
    if (m_state != State::None)
        throw EStorageError(QStringLiteral("A transaction is already open"));
    reconnectIfLost();
    // Taken only when the session does not already hold it; pg_advisory_lock waits until any other
    // holder releases it.
    if (!m_exclusive) {
        run(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(ExclusiveLockKey),
            QStringLiteral("Cannot take the exclusive lock"));
        m_exclusive = true;
    }
    try {
        openTransaction(State::Writing);
    } catch (...) {
        // If opening fails, for instance on a lost connection that cannot be replaced, the lock
        // taken above is given back.
        releaseExclusive();
        throw;
    }
}

void PgConnection::releaseExclusive()
{
    // On a lost connection nothing is sent and the flag stays set; reconnectIfLost clears it with
    // the session.
    if (!m_exclusive || PQstatus(m_conn) != CONNECTION_OK)
        return;
    m_exclusive = false;
    Result result(PQexec(
        m_conn, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(ExclusiveLockKey).toUtf8().constData()));
}

void PgConnection::aboutToChange()
{
    // Only the recorded state changes; nothing is sent to the server.
    m_state = State::Writing;
}

void PgConnection::commit()
{
    if (m_state == State::None)
        throw EStorageError(QStringLiteral("No transaction to commit"));
    // The state is reset first, so the connection counts as idle even when COMMIT fails.
    m_state = State::None;
    if (m_beginPending) {
        m_beginPending = false; // nothing ran: nothing to commit
        releaseExclusive();
        return;
    }
    Result result(PQexec(m_conn, "COMMIT"));
    try {
        // A serialization failure found at the commit throws EStorageRetry.
        result.check(m_conn, QStringLiteral("Cannot commit"));
    } catch (const EStorageError&) {
        // rollbackQuietly sends ROLLBACK only if libpq still sees a transaction, and it releases
        // the exclusive lock.
        rollbackQuietly();
        throw;
    }
    releaseExclusive();
    // A transaction in which a statement failed ends in a rollback, which COMMIT reports as "ROLLBACK".
    if (qstrcmp(PQcmdStatus(result.result), "COMMIT") != 0)
        throw EStorageError(QStringLiteral("The transaction was rolled back"));
}

void PgConnection::rollback()
{
    // As in commit, the state is cleared up front, and a BEGIN that was never sent needs no
    // ROLLBACK.
    m_state = State::None;
    if (m_beginPending) {
        m_beginPending = false;
        releaseExclusive();
        return;
    }
    try {
        run(QStringLiteral("ROLLBACK"), QStringLiteral("Cannot roll back"));
    } catch (...) {
        releaseExclusive();
        throw;
    }
    releaseExclusive();
}

void PgConnection::rollbackQuietly()
{
    m_state = State::None;
    m_beginPending = false;
    // Skips the round trip when libpq reports the session idle, for example after BEGIN itself
    // failed.
    if (PQtransactionStatus(m_conn) != PQTRANS_IDLE) {
        Result result(PQexec(m_conn, "ROLLBACK"));
        // A failure here means a lost connection; the server ended the transaction with it.
    }
    releaseExclusive();
}

qint64 PgConnection::lastInsertId()
{
    // lastval() gives the value most recently drawn from any sequence in this session, such as the
    // serial key of the last insert.
    return scalar(QStringLiteral("SELECT lastval()")).toLongLong();
}

qint64 PgConnection::changedRows()
{
    // The count from the last command run through execute or executeScript; a statement that
    // returned rows leaves it unchanged.
    return m_changed;
}
