#pragma once

#include "storage/Storage.h"

#include <QString>
#include <vector>

// The database schema: numbered steps that each file owning tables registers at start-up:
//
//     static const SchemaPart tasksSchema(20, "tasks", R"(CREATE TABLE IF NOT EXISTS TASKS (...);)");
//
// The order is the step's number (core tables use 0-49; feature groups 50 and above), unique
// among all steps. The database keeps the numbers of the steps it has taken (SCHEMAVERSION); on
// opening, the service takes the others in ascending order, each once, and records them in the
// same transaction. A step once released is never edited: a change is a new step. A database
// from before the version took every step on each start, so the steps it may already have taken
// must stay idempotent (IF NOT EXISTS, INSERT ... ON CONFLICT DO NOTHING); keep new ones so too.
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

// One step as registered: a script (SQLite's dialect, translated for PostgreSQL), or a column.
struct SchemaStep
{
    int order = 0;
    QString name;   // for an added column: the column
    QString script; // for an added column: its declaration
    QString table;  // set for an added column only
};

namespace Schema {
// Every registered step by ascending order; throws EStorageError when two share an order.
std::vector<SchemaStep> registeredSteps();
// Takes the registered steps the database has not taken yet, in order, inside one transaction
// that holds the writers' lock from its start (so two processes opening one database at once do
// not both take a step). A failing step leaves the database as it was.
void apply(SqlConnection& db);
// The same with the steps given, in ascending order as registeredSteps() gives them (tests).
void apply(SqlConnection& db, const std::vector<SchemaStep>& steps);
// The highest step the database has taken; 0 for one without a version (new, or from before).
int version(SqlConnection& db);
} // namespace Schema
