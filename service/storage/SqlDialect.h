#pragma once

#include "storage/Storage.h"

#include <QString>
#include <memory>

// What differs between the two databases the service runs on: SQLite (a file, the default) and
// PostgreSQL (a postgresql:// URL, for several service processes sharing one database).
// Statements are written once in the subset both understand; the few differences live here.
namespace SqlDialect {

// True for "postgresql://..." and "postgres://..." locations; anything else is a SQLite file.
bool isPostgresUrl(const QString& location);

// Opens a connection to a SQLite file or a PostgreSQL URL.
std::unique_ptr<SqlConnection> open(const QString& location);

bool isPostgres(const SqlConnection& db);

// The operator that matches a LIKE pattern regardless of letter case (SQLite's LIKE does so,
// PostgreSQL needs ILIKE).
QString caseInsensitiveLike(const SqlConnection& db);

// "?" and "?NNN" parameters as PostgreSQL's "$n", leaving quoted texts, quoted names and
// comments alone. A bare "?" takes the number after the largest one so far, as in SQLite.
QString numberedPlaceholders(const QString& sql);

// True for a statement that only reads (SELECT, VALUES, TABLE or SHOW, or a WITH of reading parts,
// without FOR UPDATE/SHARE), as SQLite's sqlite3_stmt_readonly() tells; anything else may change
// the database. Errs towards "changes": a data-changing word anywhere in a WITH counts. A SELECT
// of a function that writes is not seen; the service runs none.
bool isReadOnly(const QString& sql);

// A schema script written for SQLite in PostgreSQL's types: 64-bit integers, identity keys for
// AUTOINCREMENT, DOUBLE PRECISION, BYTEA, and CITEXT for texts compared without letter case.
QString postgresSchema(const QString& script);

} // namespace SqlDialect
