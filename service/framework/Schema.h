#pragma once

#include "framework/Storage.h"

#include <QString>

// The database schema, assembled from parts that each file owning tables registers at start-up:
//
//     static const SchemaPart tasksSchema(20, "tasks", R"(CREATE TABLE IF NOT EXISTS TASKS (...);)");
//
// Parts run in ascending order (core tables use 0-49; feature groups 50 and above), every time the
// service opens the database, so each statement must be idempotent (IF NOT EXISTS, INSERT OR IGNORE).
class SchemaPart
{
public:
    SchemaPart(int order, const char* name, const char* script);
};

namespace Schema {
// Runs every registered part in order inside one transaction.
void apply(SqlConnection& db);
} // namespace Schema
