/*
 * Wraps one prepared SQLite statement: the constructor compiles the text, binds find their slot
 * through parameterIndex, next() steps, and the readers convert the current row's columns. Dates
 * travel as DayCount numbers in both directions. Every result other than success goes through
 * fail(), which throws EDatabaseError carrying the connection's message, the statement text and
 * the SQLite code, so callers never handle return codes.
 */
#include "store/SqlStatement.h"

#include "store/EDatabaseError.h"
#include "util/DayCount.h"

#include <sqlcipher/sqlite3.h>

SqlStatement::SqlStatement(sqlite3* db, QString sql) : m_db(db), m_sql(std::move(sql))
{
    const QByteArray utf8 = m_sql.toUtf8();
    // The byte length is passed, so SQLite need not search for a terminating zero.
    const int rc =
        sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // Finalizing here matters because a constructor that throws never runs the destructor.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        fail(rc);
    }
    // Success without a statement means the text held only blanks or comments, which could never
    // step, so it is refused.
    if (!m_stmt)
        throw EDatabaseError(QStringLiteral("The statement is empty: %1").arg(m_sql));
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqlStatement::fail(int rc) const
{
    throw EDatabaseError(
        QStringLiteral("%1 (statement: %2)").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql), rc);
}

void SqlStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        fail(rc);
}

int SqlStatement::parameterIndex(QStringView name) const
{
    QByteArray key = name.toUtf8();
    // A bare name gets the colon: OWNERID looks up :OWNERID, while @OWNERID and $OWNERID are kept
    // as written.
    if (!key.startsWith(':') && !key.startsWith('@') && !key.startsWith('$'))
        key.prepend(':');
    const int index = sqlite3_bind_parameter_index(m_stmt, key.constData());
    // SQLite numbers parameters from 1; 0 means no such name, which raises instead of binding
    // nothing.
    if (index == 0)
        throw EDatabaseError(QStringLiteral("The statement has no parameter %1 (statement: %2)")
                                 .arg(QString::fromUtf8(key), m_sql));
    return index;
}

SqlStatement& SqlStatement::bind(QStringView name, int value)
{
    check(sqlite3_bind_int(m_stmt, parameterIndex(name), value));
    return *this;
}

SqlStatement& SqlStatement::bind(QStringView name, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, parameterIndex(name), value));
    return *this;
}

SqlStatement& SqlStatement::bind(QStringView name, double value)
{
    check(sqlite3_bind_double(m_stmt, parameterIndex(name), value));
    return *this;
}

SqlStatement& SqlStatement::bind(QStringView name, bool value)
{
    return bind(name, value ? 1 : 0);
}

SqlStatement& SqlStatement::bind(QStringView name, const QString& value)
{
    // A null QString binds an empty text, not NULL: callers pass texts read from controls.
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the bytes, since utf8 is gone when this returns.
    check(sqlite3_bind_text(m_stmt, parameterIndex(name), utf8.constData(), static_cast<int>(utf8.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::bind(QStringView name, const QDateTime& value)
{
    if (!value.isValid())
        return bind(name, nullptr);
    return bind(name, DayCount::fromDateTime(value));
}

SqlStatement& SqlStatement::bind(QStringView name, QDate value)
{
    if (!value.isValid())
        return bind(name, nullptr);
    return bind(name, DayCount::fromDate(value));
}

SqlStatement& SqlStatement::bind(QStringView name, std::nullptr_t)
{
    check(sqlite3_bind_null(m_stmt, parameterIndex(name)));
    return *this;
}

SqlStatement& SqlStatement::bind(QStringView name, const QVariant& value)
{
    if (value.isNull())
        return bind(name, nullptr);
    // Every integer kind, signed or unsigned, goes through toLongLong and the 64-bit bind; Float
    // widens to double.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return bind(name, value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return bind(name, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bind(name, value.toDouble());
    case QMetaType::QDateTime:
        return bind(name, value.toDateTime());
    case QMetaType::QDate:
        return bind(name, value.toDate());
    default:
        return bind(name, value.toString());
    }
}

SqlStatement& SqlStatement::bindAll(const QVariantMap& values)
{
    // Binds in the map's key order; an unknown key raises there, and the values bound before it
    // stay bound until reset().
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bind(it.key(), it.value());
    return *this;
}

bool SqlStatement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Leave the statement reusable after a failed step.
    sqlite3_reset(m_stmt);
    fail(rc);
}

int SqlStatement::execute()
{
    // A SELECT is still stepped to its end; a failing step raises from next().
    while (next()) {
    }
    // sqlite3_changes reports the last INSERT, UPDATE or DELETE finished on the connection, so a
    // statement that changes nothing returns that earlier count.
    return sqlite3_changes(m_db);
}

void SqlStatement::reset()
{
    sqlite3_reset(m_stmt);
    // reset alone keeps the bound values; clear_bindings sets every parameter back to NULL.
    sqlite3_clear_bindings(m_stmt);
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqlStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

int SqlStatement::columnIndex(QStringView name) const
{
    if (m_columns.isEmpty()) {
        // Walking from the last column to the first lets an earlier column overwrite a later one
        // of the same name: for columns ID and id, ID maps to 0.
        for (int i = columnCount() - 1; i >= 0; --i)
            m_columns.insert(columnName(i).toUpper(), i); // the first of equal names wins
    }
    // An unknown name gives -1; requireColumn turns that into an error.
    return m_columns.value(name.toString().toUpper(), -1);
}

int SqlStatement::requireColumn(QStringView name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("The result has no column %1 (statement: %2)").arg(name, m_sql));
    return index;
}

bool SqlStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqlStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqlStatement::number(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqlStatement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // column_text comes before column_bytes, so the count is that of the UTF-8 text; a NULL column
    // gives a null pointer and so a null QString.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}

bool SqlStatement::boolean(int column) const
{
    return integer(column) != 0;
}

QDateTime SqlStatement::dateTime(int column) const
{
    // The NULL check comes first because number() reads NULL as 0.0, which would pass as a real
    // day count.
    return isNull(column) ? QDateTime() : DayCount::toDateTime(number(column));
}

QDate SqlStatement::date(int column) const
{
    return isNull(column) ? QDate() : DayCount::toDate(number(column));
}

QVariant SqlStatement::value(int column) const
{
    // The stored type picks the QVariant kind, so a text column holding digits stays a QString;
    // NULL falls to the default and gives an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return number(column);
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB:
        // The bytes are copied into the QByteArray, since SQLite's pointer lasts only until the
        // next step or reset.
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    default:
        return {};
    }
}
