/*
 * Keyed lookups borrow a pooled statement, bind their values and read at most one row; the lease
 * hands the statement back reset when the function returns.
 */
#include "store/Lookups.h"

#include "store/TADOQueryPool.h"

namespace {

// Doubles any quote inside the name, so a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Narrows the program's statement to the first row whose key column equals :LOOKUPKEY, so the
// search runs inside the database and the key stays a bound value.
QString keyedStatement(QString sql, const QString& resultColumn, const QString& keyColumn)
{
    // A trailing semicolon would end the text inside the parentheses: "SELECT ID, NAME FROM T;"
    // keyed on ID for NAME becomes SELECT "NAME" FROM (SELECT ID, NAME FROM T) WHERE "ID" =
    // :LOOKUPKEY LIMIT 1.
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return QStringLiteral("SELECT %1 FROM (%2) WHERE %3 = :LOOKUPKEY LIMIT 1")
        .arg(quoteIdentifier(resultColumn), sql, quoteIdentifier(keyColumn));
}

} // namespace

void FillStrings(TADOQueryPool& queries, QStringList& target, const QString& sql, const QString& column,
                 const QVariantMap& parameters)
{
    PooledQuery query = queries.AcquireQuery(sql);
    query->bindAll(parameters);
    // Reading by name raises EDatabaseError when the result lacks the column.
    while (query->next())
        target.append(query->text(column));
}

qint64 LookupInteger(TADOQueryPool& queries, const QString& sql, const QString& resultColumn,
                     const QString& keyColumn, const QString& keyText)
{
    PooledQuery query = queries.AcquireQuery(keyedStatement(sql, resultColumn, keyColumn));
    query->bind(u"LOOKUPKEY", keyText);
    // Column 0 is the only result column; a NULL there also reads as 0.
    return query->next() ? query->integer(0) : 0;
}

QString LookupText(TADOQueryPool& queries, const QString& sql, const QString& resultColumn, qint64 key,
                   const QString& keyColumn)
{
    PooledQuery query = queries.AcquireQuery(keyedStatement(sql, resultColumn, keyColumn));
    query->bind(u"LOOKUPKEY", key);
    return query->next() ? query->text(0) : QString();
}
