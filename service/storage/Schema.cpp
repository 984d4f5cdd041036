#include "storage/Schema.h"

#include "storage/SqlDialect.h"

#include <algorithm>
#include <vector>

namespace {

struct Part
{
    int order;
    const char* name;
    const char* script;          // for an added column: its declaration
    const char* table = nullptr; // set for an added column
};

// Function-local so that registrations from other files' static objects find it constructed.
std::vector<Part>& parts()
{
    static std::vector<Part> all;
    return all;
}

bool hasColumn(SqlConnection& db, const QString& table, const QString& column)
{
    // The statement names its columns once prepared; no row is read.
    auto statement = db.prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
    for (int i = 0; i < statement->columnCount(); ++i) {
        if (statement->columnName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void applyPart(SqlConnection& db, const Part& part)
{
    const bool postgres = SqlDialect::isPostgres(db);
    if (!part.table) {
        const QString script = QString::fromUtf8(part.script);
        db.executeScript(postgres ? SqlDialect::postgresSchema(script) : script);
        return;
    }
    const QString table = QString::fromLatin1(part.table);
    const QString column = QString::fromLatin1(part.name);
    if (!hasColumn(db, table, column)) {
        const QString declaration = QString::fromUtf8(part.script);
        db.executeScript(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                .arg(table, column, postgres ? SqlDialect::postgresSchema(declaration) : declaration));
    }
}

} // namespace

SchemaPart::SchemaPart(int order, const char* name, const char* script)
{
    parts().push_back({order, name, script});
}

SchemaColumn::SchemaColumn(int order, const char* table, const char* column, const char* declaration)
{
    parts().push_back({order, column, declaration, table});
}

namespace Schema {

void apply(SqlConnection& db)
{
    std::vector<Part> ordered = parts();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Part& a, const Part& b) { return a.order < b.order; });
    Transaction transaction(db);
    // Several processes may start at once: the lock first, so none reads what another changes.
    db.beginWrite();
    // Case-insensitive texts (e-mail addresses) are CITEXT on PostgreSQL.
    if (SqlDialect::isPostgres(db))
        db.executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    for (const Part& part : ordered) {
        try {
            applyPart(db, part);
        } catch (const EStorageError& e) {
            throw EStorageError(
                QStringLiteral("Schema part %1: %2").arg(QLatin1String(part.name), e.message()));
        }
    }
    transaction.commit();
}

} // namespace Schema
