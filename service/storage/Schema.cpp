#include "storage/Schema.h"

#include "storage/ServiceLog.h"
#include "storage/SqlDialect.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {

// Function-local so that registrations from other files' static objects find it constructed.
std::vector<SchemaStep>& registry()
{
    static std::vector<SchemaStep> all;
    return all;
}

// One row per step taken. A set rather than one number: a step merged from a branch that went
// on beside another is taken even when a step of a higher order was taken first.
const char* const VersionTable = R"(
CREATE TABLE IF NOT EXISTS SCHEMAVERSION (
    STEP INTEGER PRIMARY KEY,
    NAME TEXT NOT NULL,
    TAKENAT TEXT NOT NULL
))";

QString forDatabase(const SqlConnection& db, const QString& script)
{
    return SqlDialect::isPostgres(db) ? SqlDialect::postgresSchema(script) : script;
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

void takeStep(SqlConnection& db, const SchemaStep& step)
{
    if (step.table.isEmpty()) {
        db.executeScript(forDatabase(db, step.script));
        return;
    }
    if (!hasColumn(db, step.table, step.name))
        db.executeScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                             .arg(step.table, step.name, forDatabase(db, step.script)));
}

// How logs, errors and SCHEMAVERSION name a step.
QString label(const SchemaStep& step)
{
    return step.table.isEmpty() ? step.name : QStringLiteral("%1.%2").arg(step.table, step.name);
}

bool hasVersionTable(SqlConnection& db)
{
    if (SqlDialect::isPostgres(db))
        return db.scalar(QStringLiteral("SELECT to_regclass('schemaversion') IS NOT NULL")).toBool();
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = "
                                    "'SCHEMAVERSION'"))
               .toLongLong() > 0;
}

} // namespace

SchemaPart::SchemaPart(int order, const char* name, const char* script)
{
    registry().push_back({order, QString::fromUtf8(name), QString::fromUtf8(script), {}});
}

SchemaColumn::SchemaColumn(int order, const char* table, const char* column, const char* declaration)
{
    registry().push_back(
        {order, QString::fromLatin1(column), QString::fromUtf8(declaration), QString::fromLatin1(table)});
}

namespace Schema {

std::vector<SchemaStep> registeredSteps()
{
    std::vector<SchemaStep> ordered = registry();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SchemaStep& a, const SchemaStep& b) { return a.order < b.order; });
    const auto twin =
        std::adjacent_find(ordered.begin(), ordered.end(),
                           [](const SchemaStep& a, const SchemaStep& b) { return a.order == b.order; });
    if (twin != ordered.end())
        throw EStorageError(QStringLiteral("Schema steps \"%1\" and \"%2\" share the order %3")
                                .arg(twin->name, (twin + 1)->name)
                                .arg(twin->order));
    return ordered;
}

void apply(SqlConnection& db)
{
    Schema::apply(db, registeredSteps());
}

void apply(SqlConnection& db, const std::vector<SchemaStep>& steps)
{
    // Several processes may start at once: the lock first, so none reads the version another
    // is about to change, and the second finds the steps the first took.
    Transaction transaction(db, TransactionStart::Exclusive);
    // Case-insensitive texts (e-mail addresses) are CITEXT on PostgreSQL.
    if (SqlDialect::isPostgres(db))
        db.executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    db.executeScript(forDatabase(db, QString::fromUtf8(VersionTable)));

    QSet<qint64> taken;
    for (auto row = db.query(QStringLiteral("SELECT STEP FROM SCHEMAVERSION")); row->next();)
        taken.insert(row->value(0).toLongLong());
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    QStringList took;
    for (const SchemaStep& step : steps) {
        if (taken.remove(step.order))
            continue;
        took << QStringLiteral("%1 (%2)").arg(step.order).arg(label(step));
        try {
            takeStep(db, step);
        } catch (const EStorageError& e) {
            throw EStorageError(
                QStringLiteral("Schema step %1 (%2): %3").arg(step.order).arg(label(step), e.message()));
        }
        db.execute(QStringLiteral("INSERT INTO SCHEMAVERSION (STEP, NAME, TAKENAT) VALUES (?, ?, ?)"),
                   {qint64(step.order), label(step), now});
    }
    // A newer service took these; what it added is still there for it, and this one ignores it.
    for (const qint64 order : std::as_const(taken))
        qCWarning(lcService) << "The database has taken schema step" << order
                             << "which this service does not know";
    transaction.commit();
    if (!took.isEmpty())
        qCInfo(lcService).noquote() << "Schema steps taken:" << took.join(QStringLiteral(", "));
}

int version(SqlConnection& db)
{
    if (!hasVersionTable(db))
        return 0;
    return int(db.scalar(QStringLiteral("SELECT MAX(STEP) FROM SCHEMAVERSION")).toLongLong());
}

} // namespace Schema
