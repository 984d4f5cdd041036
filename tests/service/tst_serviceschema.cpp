// The service's schema version on SQLite and PostgreSQL: a database written before the version
// existed is brought up to the layout of a new one, every step is taken once, a step merged late
// is still taken, a failing step leaves nothing behind, and two processes opening one database
// at once do not both take a step.
#include "storage/Schema.h"
#include "storage/SqlDialect.h"
#include "support/PgCluster.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

class TestServiceSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void backends_data();
    void oldestLayoutIsBroughtUp_data() { backends_data(); }
    void oldestLayoutIsBroughtUp();
    void stepMergedLateIsTaken_data() { backends_data(); }
    void stepMergedLateIsTaken();
    void failingStepLeavesNothing_data() { backends_data(); }
    void failingStepLeavesNothing();
    void twoOpeningAtOnceTakeEachStepOnce();

private:
    // A new, empty database of that back end; null when PostgreSQL is missing.
    std::unique_ptr<SqlConnection> fresh(const QString& backend);
    // Tables, their columns (type, null, default) and indexes, one text a line, sorted.
    static QStringList layout(SqlConnection& db);
    static int highestOrder();
    // Fails (throws) when run twice on one database.
    static SchemaStep onceOnly(int order, const QString& table);

    QTemporaryDir m_dir;
    int m_files = 0;
    PgCluster* m_cluster = nullptr;
};

void TestServiceSchema::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cluster = PgCluster::instance();
    if (!m_cluster)
        qWarning() << "PostgreSQL rows are skipped:" << PgCluster::why();
}

void TestServiceSchema::backends_data()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << "sqlite";
    QTest::newRow("postgresql") << "postgresql";
}

std::unique_ptr<SqlConnection> TestServiceSchema::fresh(const QString& backend)
{
    if (backend == QLatin1String("postgresql")) {
        const QString url = m_cluster ? m_cluster->createDatabase() : QString();
        return url.isEmpty() ? nullptr : SqlDialect::open(url);
    }
    return SqlDialect::open(m_dir.filePath(QStringLiteral("schema%1.db").arg(++m_files)));
}

QStringList TestServiceSchema::layout(SqlConnection& db)
{
    QStringList lines;
    const bool postgres = SqlDialect::isPostgres(db);
    QStringList tables;
    for (auto row = db.query(postgres ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                       "WHERE table_schema = current_schema()")
                                      : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite_%'"));
         row->next();)
        tables << row->value(0).toString();
    for (const QString& table : std::as_const(tables)) {
        lines << QStringLiteral("table %1").arg(table.toUpper());
        auto columns = postgres
                           ? db.query(QStringLiteral("SELECT column_name, data_type, is_nullable = 'NO', "
                                                     "column_default FROM information_schema.columns WHERE "
                                                     "table_schema = current_schema() AND table_name = ?"),
                                      {table})
                           : db.query(QStringLiteral("SELECT name, type, \"notnull\" <> 0, dflt_value FROM "
                                                     "pragma_table_info(?)"),
                                      {table});
        while (columns->next())
            lines << QStringLiteral("column %1.%2 %3 %4 %5")
                         .arg(table.toUpper(), columns->value(0).toString().toUpper(),
                              columns->value(1).toString(), columns->value(2).toString(),
                              columns->value(3).toString());
    }
    for (auto row =
             db.query(postgres ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = "
                                                "current_schema()")
                               : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
         row->next();)
        lines << QStringLiteral("index %1").arg(row->value(0).toString().toUpper());
    lines.sort();
    return lines;
}

int TestServiceSchema::highestOrder()
{
    const std::vector<SchemaStep> steps = Schema::registeredSteps();
    return steps.empty() ? 0 : steps.back().order;
}

SchemaStep TestServiceSchema::onceOnly(int order, const QString& table)
{
    return {order, QStringLiteral("once only"), QStringLiteral("CREATE TABLE %1 (N INTEGER)").arg(table), {}};
}

// Every service before the version took all parts on each start; a database of the first
// release's layout (with rows) must end as a new one, its rows kept and new columns defaulted.
void TestServiceSchema::oldestLayoutIsBroughtUp()
{
    QFETCH(QString, backend);
    auto old = fresh(backend);
    if (!old)
        QSKIP("No PostgreSQL on this machine");
    QFile fixture(QStringLiteral(PLOMO_TEST_DATA_DIR "/service/schema-oldest.sql"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QString oldest = QString::fromUtf8(fixture.readAll());
    if (SqlDialect::isPostgres(*old)) // the service of the time made the extension as it does today
        old->executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext;") +
                           SqlDialect::postgresSchema(oldest));
    else
        old->executeScript(oldest);
    QCOMPARE(Schema::version(*old), 0);
    QVERIFY(!layout(*old).contains(QStringLiteral("table ATTACHMENTS")));

    // A step after the registered ones that fails when taken twice: opening again takes nothing.
    std::vector<SchemaStep> steps = Schema::registeredSteps();
    steps.push_back(onceOnly(highestOrder() + 1, QStringLiteral("ONCEONLY")));
    Schema::apply(*old, steps);
    Schema::apply(*old, steps);
    QCOMPARE(Schema::version(*old), highestOrder() + 1);
    QCOMPARE(old->scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEMAVERSION")).toLongLong(),
             qint64(steps.size()));

    auto made = fresh(backend);
    Schema::apply(*made, steps);
    QCOMPARE(layout(*old), layout(*made));

    QCOMPARE(old->scalar(QStringLiteral("SELECT TITLE FROM TASKS WHERE TASKID = 1")).toString(),
             QStringLiteral("Written before the version"));
    QCOMPARE(old->scalar(QStringLiteral("SELECT TASKNOTE FROM TASKNOTES WHERE TASKID = 1")).toString(),
             QStringLiteral("An old note"));
    QCOMPARE(old->scalar(QStringLiteral("SELECT LASTSTAMP FROM STAMPSEQUENCE WHERE ID = 1")).toLongLong(), 7);
    QCOMPARE(old->scalar(QStringLiteral("SELECT COUNT(*) FROM USERS")).toLongLong(), 2);
    // The tables of later parts are there, with their seeded rows.
    QCOMPARE(old->scalar(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES")).toLongLong(),
             made->scalar(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES")).toLongLong());
    QVERIFY(old->scalar(QStringLiteral("SELECT COUNT(*) FROM COUNTRIES")).toLongLong() > 200);
}

// Parts are added on branches that go on side by side: a database that took step 1001 before
// the branch with step 1000 was merged still takes step 1000.
void TestServiceSchema::stepMergedLateIsTaken()
{
    QFETCH(QString, backend);
    auto db = fresh(backend);
    if (!db)
        QSKIP("No PostgreSQL on this machine");
    const int base = highestOrder();
    std::vector<SchemaStep> steps = Schema::registeredSteps();
    steps.push_back(onceOnly(base + 2, QStringLiteral("FIRSTMERGED")));
    Schema::apply(*db, steps);
    QCOMPARE(Schema::version(*db), base + 2);

    steps.insert(steps.end() - 1, onceOnly(base + 1, QStringLiteral("MERGEDLATE")));
    Schema::apply(*db, steps);
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM MERGEDLATE")).toLongLong(), 0);
    QCOMPARE(db->scalar(QStringLiteral("SELECT NAME FROM SCHEMAVERSION WHERE STEP = ?"), {qint64(base + 1)})
                 .toString(),
             QStringLiteral("once only"));
    QCOMPARE(Schema::version(*db), base + 2);
}

// A step that fails rolls back every step taken in the same opening, and the version with them.
void TestServiceSchema::failingStepLeavesNothing()
{
    QFETCH(QString, backend);
    auto db = fresh(backend);
    if (!db)
        QSKIP("No PostgreSQL on this machine");
    const int base = highestOrder();
    std::vector<SchemaStep> steps = Schema::registeredSteps();
    steps.push_back(onceOnly(base + 1, QStringLiteral("BEFOREFAULT")));
    steps.push_back({base + 2, QStringLiteral("faulty"), QStringLiteral("CREATE TABLE (N INTEGER)"), {}});
    try {
        Schema::apply(*db, steps);
        QFAIL("A faulty step was taken");
    } catch (const EStorageError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("step %1 (faulty)").arg(base + 2)),
                 qPrintable(e.message()));
    }
    QCOMPARE(Schema::version(*db), 0);
    QCOMPARE(layout(*db).filter(QStringLiteral("table ")).size(), 0);

    steps.pop_back();
    Schema::apply(*db, steps);
    QCOMPARE(Schema::version(*db), base + 1);
}

// Two service processes starting on one PostgreSQL database: both wait for the exclusive lock of
// schema steps and periodic jobs (held here), then the first takes the steps and the second finds them taken.
// One that read the version before the lock would take the once-only step again and fail.
void TestServiceSchema::twoOpeningAtOnceTakeEachStepOnce()
{
    const QString url = m_cluster ? m_cluster->createDatabase() : QString();
    if (url.isEmpty())
        QSKIP("No PostgreSQL on this machine");
    auto holder = SqlDialect::open(url);
    std::vector<SchemaStep> steps = Schema::registeredSteps();
    steps.push_back(onceOnly(highestOrder() + 1, QStringLiteral("ONCEONLY")));

    holder->beginExclusive();
    bool holding = true;
    std::atomic<int> failures = 0;
    QStringList pids;
    std::vector<std::unique_ptr<SqlConnection>> connections;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 2; ++i) {
        connections.push_back(SqlDialect::open(url));
        pids << connections.back()->scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
        SqlConnection* db = connections.back().get();
        threads.emplace_back(QThread::create([db, &steps, &failures] {
            try {
                Schema::apply(*db, steps);
            } catch (const EStorageError& e) {
                qWarning() << e.message();
                ++failures;
            }
        }));
        threads.back()->start();
    }
    // A failed check lets go of the lock before it waits for the threads.
    auto finish = qScopeGuard([&] {
        if (holding)
            holder->rollback();
        for (auto& thread : threads)
            thread->wait();
    });
    const QString waiting =
        QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT "
                       "granted AND pid IN (%1)")
            .arg(pids.join(QLatin1Char(',')));
    QTRY_COMPARE_WITH_TIMEOUT(holder->scalar(waiting).toLongLong(), qint64(2), 30000);
    holder->rollback();
    holding = false;
    for (auto& thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(failures.load(), 0);
    QCOMPARE(holder->scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEMAVERSION")).toLongLong(),
             qint64(steps.size()));
}

QTEST_GUILESS_MAIN(TestServiceSchema)
#include "tst_serviceschema.moc"
