#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class TADOQueryPool;

// Generic lookups over the local database. The statement texts come from the program; keys and
// parameter values are always bound, never pasted into the text. Column names are the program's own.

// Appends the text of the column of every row, in row order.
void FillStrings(TADOQueryPool& queries, QStringList& target, const QString& sql, const QString& column,
                 const QVariantMap& parameters = {});

// The result column of the first row whose key column equals the key text; 0 when no row matches.
qint64 LookupInteger(TADOQueryPool& queries, const QString& sql, const QString& resultColumn,
                     const QString& keyColumn, const QString& keyText);

// The result column of the first row whose key column equals the key; empty when no row matches.
QString LookupText(TADOQueryPool& queries, const QString& sql, const QString& resultColumn, qint64 key,
                   const QString& keyColumn);
