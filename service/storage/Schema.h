#pragma once

#include "storage/Storage.h"

#include <QString>

// The database schema, assembled from parts that each file owning tables registers at start-up:
//
//     static const SchemaPart tasksSchema(20, "tasks", R"(CREATE TABLE IF NOT EXISTS TASKS (...);)");
//
// Parts run in ascending order (core tables use 0-49; feature groups 50 and above), every time the
// service opens the database, so each statement must be idempotent (IF NOT EXISTS,
// INSERT ... ON CONFLICT DO NOTHING).
class SchemaPart
{
public:
    SchemaPart(int order, const char* name, const char* script);
};

// A column added to a table that databases written by an earlier service lack. Its order comes
// after the part that creates the table; it adds the column only when it is missing, so its
// declaration needs a default for the rows already there:
//
//     static const SchemaColumn sha256(56, "ATTACHMENTS", "SHA256", "TEXT NOT NULL DEFAULT ''");
class SchemaColumn
{
public:
    SchemaColumn(int order, const char* table, const char* column, const char* declaration);
};

namespace Schema {
// Runs every registered part in order inside one transaction.
void apply(SqlConnection& db);
} // namespace Schema
