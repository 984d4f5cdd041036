// The service's storage on PostgreSQL next to SQLite: the same statements (with "?" parameters,
// upserts and schema scripts written for SQLite) give the same values on both; on both, reads
// go on beside a writer, and a transaction that read before another writer committed must run
// again before it changes anything.
#include "storage/PgStorage.h"
#include "storage/SqlDialect.h"
#include "storage/SqliteStorage.h"
#include "support/PgCluster.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <sqlite3.h>

// Checks that the storage layer gives the same results on SQLite and PostgreSQL. The placeholder
// and read-only checks are string tests on SqlDialect, while the other tests open connections
// through open(), which gives null for PostgreSQL when initTestCase made no database, so those
// rows skip. initTestCase must run first, since it fills m_pgUrl. All SQLite rows share one file
// in m_dir and all PostgreSQL rows share one database, so tables outlive a test; schemas use IF
// NOT EXISTS and makeCounter resets its row. The concurrency tests share connections, atomics and
// locals with the QThreads they start and join.
class TestPgStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeholders_data();
    void placeholders();
    void sameValuesOnBothDatabases_data();
    void sameValuesOnBothDatabases();
    void readOnlyStatements_data();
    void readOnlyStatements();
    void failedStatementRollsTheTransactionBack();
    void readersGoOnBesideAWriter();
    void incrementsFromManyConnectionsAddUp_data();
    void incrementsFromManyConnectionsAddUp();

private:
    std::unique_ptr<SqlConnection> open(const QString& backend);
    // A one-row table COUNTER (ID 1, N 0) on that connection's database.
    static void makeCounter(SqlConnection& db);

    // Holds the SQLite file storage.db; the directory and the file go away with the test object.
    QTemporaryDir m_dir;
    // Null when no cluster could be had; then m_pgUrl stays empty.
    PgCluster* m_cluster = nullptr;
    // An empty value is what open() reads as "no PostgreSQL", whether there was no cluster or the
    // cluster gave no database.
    QString m_pgUrl;
};

void TestPgStorage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cluster = PgCluster::instance();
    // createDatabase is only asked when a cluster exists; an empty result from it ends the same
    // way as no cluster, in the warning below.
    if (m_cluster)
        m_pgUrl = m_cluster->createDatabase();
    if (m_pgUrl.isEmpty())
        qWarning() << "PostgreSQL rows are skipped:" << PgCluster::why();
}

// Gives null only for "postgresql" without a database. Any other name, "sqlite" included, opens
// the one shared SQLite file, so every SQLite call reaches the same data.
std::unique_ptr<SqlConnection> TestPgStorage::open(const QString& backend)
{
    if (backend == QLatin1String("postgresql"))
        return m_pgUrl.isEmpty() ? nullptr : SqlDialect::open(m_pgUrl);
    return SqlDialect::open(m_dir.filePath(QStringLiteral("storage.db")));
}

void TestPgStorage::placeholders_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // A bare ? gets the next number in order of appearance.
    QTest::newRow("in order") << "SELECT ? , ?"
                              << "SELECT $1 , $2";
    // A numbered ?N keeps its number, so ?1 used twice becomes $1 twice and needs only one bound
    // value.
    QTest::newRow("numbered and reused") << "A = ?1 OR B = ?1 AND C > ?2"
                                         << "A = $1 OR B = $1 AND C > $2";
    // A bare ? after a numbered one takes the number after the highest seen so far: after ?3 it
    // becomes $4, not $1.
    QTest::newRow("bare after numbered") << "?3, ?"
                                         << "$3, $4";
    // Question marks inside single-quoted text stay as they are, also after a doubled quote inside
    // it; only the one outside the quotes becomes $1.
    QTest::newRow("inside texts") << "'a?' || 'it''s ?' || ?"
                                  << "'a?' || 'it''s ?' || $1";
    QTest::newRow("inside quoted names") << "SELECT \"x?\" FROM T WHERE Y = ?"
                                         << "SELECT \"x?\" FROM T WHERE Y = $1";
    // Question marks in a -- line comment and in a block comment stay and are not counted, so the
    // second bare ? outside them is $2.
    QTest::newRow("comments") << "-- why?\n? /* ? */ ?"
                              << "-- why?\n$1 /* ? */ $2";
}

void TestPgStorage::placeholders()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // A pure string rewrite: it needs no connection and runs without PostgreSQL.
    QCOMPARE(SqlDialect::numberedPlaceholders(sql), expected);
}

void TestPgStorage::readOnlyStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("sqliteToo"); // SQLite parses it, so its own verdict must agree
    QTest::newRow("select") << "SELECT N FROM T WHERE ID = ?" << true << true;
    QTest::newRow("comments first") << "-- a\n /* b */ SELECT 1 UNION SELECT 2" << true << true;
    // With sqliteToo false, the row checks only the dialect's own verdict.
    QTest::newRow("bracket first") << "(SELECT 1) UNION (SELECT 2)" << true << false;
    QTest::newRow("values") << "VALUES (1)" << true << true;
    QTest::newRow("with, reading") << "WITH X AS (SELECT N FROM T) SELECT * FROM X" << true << true;
    // A WITH prefix decides nothing: the statement after the common table expression writes, so
    // the whole is not read-only.
    QTest::newRow("with, inserting") << "WITH X AS (SELECT 1 AS N) INSERT INTO T (N) SELECT N FROM X" << false
                                     << true;
    QTest::newRow("insert") << "insert into T (N) values (?)" << false << true;
    // RETURNING gives rows like a query but still writes.
    QTest::newRow("update returning") << "UPDATE T SET N = N + 1 RETURNING N" << false << true;
    QTest::newRow("delete") << "DELETE FROM T" << false << true;
    QTest::newRow("schema") << "CREATE TABLE IF NOT EXISTS U (A INTEGER)" << false << true;
    // Row-locking clauses make a SELECT count as a write here; SQLite has no such clause, so it is
    // not asked.
    QTest::newRow("select for update") << "SELECT N FROM T FOR UPDATE" << false << false;
    QTest::newRow("select for key share") << "SELECT N FROM T FOR KEY SHARE" << false << false;
}

// Reads run without the writers' lock on PostgreSQL: a statement taken for a read must not change
// anything, as SQLite itself tells for its statements.
void TestPgStorage::readOnlyStatements()
{
    QFETCH(QString, sql);
    QFETCH(bool, readOnly);
    QFETCH(bool, sqliteToo);
    QCOMPARE(SqlDialect::isReadOnly(sql), readOnly);
    // Rows that SQLite cannot parse stop here.
    if (!sqliteToo)
        return;
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Closes the in-memory database on every way out, including a failed QCOMPARE below, which
    // returns from the function.
    auto close = qScopeGuard([&] { sqlite3_close(db); });
    // T must exist before prepare, since SQLite resolves table names while preparing and would
    // reject the statements that name it.
    QCOMPARE(
        sqlite3_exec(db, "CREATE TABLE T (ID INTEGER PRIMARY KEY, N INTEGER)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Length -1 reads up to the terminating zero. The temporary UTF-8 array lives to the end of
    // the full expression, so constData stays valid for the call.
    QCOMPARE(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK);
    // sqlite3_stmt_readonly is the reference: the dialect's verdict must match what SQLite says
    // for the same text.
    QCOMPARE(bool(sqlite3_stmt_readonly(statement)), readOnly);
    sqlite3_finalize(statement);
}

void TestPgStorage::sameValuesOnBothDatabases_data()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << "sqlite";
    QTest::newRow("postgresql") << "postgresql";
}

void TestPgStorage::sameValuesOnBothDatabases()
{
    QFETCH(QString, backend);
    // Null only for the postgresql row when there is no PostgreSQL.
    auto db = open(backend);
    if (!db)
        QSKIP("No PostgreSQL on this machine");
    // The schema is written for SQLite (AUTOINCREMENT, COLLATE NOCASE, BLOB). On SQLite it runs as
    // is; on PostgreSQL, postgresSchema rewrites it after the citext extension has been made.
    QString script =
        QStringLiteral("CREATE TABLE IF NOT EXISTS ITEMS (ITEMID INTEGER PRIMARY KEY AUTOINCREMENT, EMAIL "
                       "TEXT NOT NULL UNIQUE "
                       "COLLATE NOCASE, STAMP INTEGER NOT NULL, RATE REAL, NAME TEXT, DATA BLOB)");
    if (SqlDialect::isPostgres(*db)) {
        db->executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        script = SqlDialect::postgresSchema(script);
    }
    db->executeScript(script);

    // Built with an explicit length, so the bytes after the leading zero byte are kept; the blob
    // must come back byte for byte.
    const QByteArray bytes("\0\xff'?\\x00", 9);
    const QString name = QStringLiteral("Zoë's \"quoted\" ? text");
    const QString insert =
        QStringLiteral("INSERT INTO ITEMS (EMAIL, STAMP, RATE, NAME, DATA) VALUES (?, ?, ?, ?, ?)");
    // qint64 makes the QVariant a 64-bit integer. 20301231235959 is far above 2^31, so a backend
    // that cut it to 32 bits would fail the read-back.
    db->execute(insert, {QStringLiteral("Ana@Example.org"), qint64(20301231235959), 2.5, name, bytes});
    const qint64 first = db->lastInsertId();
    // Null QVariants are written as SQL NULL into the nullable columns, which the scalar check
    // below reads back as null.
    db->execute(insert, {QStringLiteral("bob@example.org"), qint64(-7), QVariant(), QVariant(), QVariant()});
    // The second insert must get the next id on both backends, so ids are taken from the key and
    // never guessed.
    QCOMPARE(db->lastInsertId(), first + 1);

    // E-mail addresses compare without letter case, and stay unique that way.
    auto row = db->query(QStringLiteral("SELECT ITEMID, STAMP, RATE, NAME, DATA FROM ITEMS WHERE EMAIL = ?"),
                         {QStringLiteral("ana@example.ORG")});
    // Exactly one row is found, even though the lookup differs from the stored address in letter
    // case.
    QVERIFY(row->next());
    QCOMPARE(row->columnCount(), 5);
    // Compared upper-cased, since PostgreSQL folds unquoted names to lower case while SQLite keeps
    // them as written.
    QCOMPARE(row->columnName(3).toUpper(), QStringLiteral("NAME"));
    // Each type comes back as written: integers as qint64, REAL as double, TEXT as QString and
    // BLOB as QByteArray.
    QCOMPARE(row->value(0), QVariant::fromValue<qint64>(first));
    QCOMPARE(row->value(1), QVariant::fromValue<qint64>(20301231235959));
    QCOMPARE(row->value(2), QVariant(2.5));
    QCOMPARE(row->value(3), QVariant(name));
    QCOMPARE(row->value(4), QVariant(bytes));
    QVERIFY(!row->next());
    // This address differs from the stored second address only in letter case, so the UNIQUE
    // constraint rejects it and execute throws.
    QVERIFY_THROWS_EXCEPTION(EStorageError, db->execute(insert, {QStringLiteral("BOB@example.org"), 1, 0.0,
                                                                 QVariant(), QVariant()}));

    // Nulls, counts, upserts and the rows an UPDATE changed.
    QVERIFY(db->scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE STAMP = ?"), {-7}).isNull());
    // Counts come back as qint64 on both backends, not as int.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")), QVariant::fromValue<qint64>(2));
    // execute returns the number of rows changed: both ids are at least first, so 2.
    QCOMPARE(db->execute(QStringLiteral("UPDATE ITEMS SET RATE = ? WHERE ITEMID >= ?"), {1.25, first}), 2);
    // ITEMID first already exists, so the conflict branch runs and only sets NAME. EMAIL and STAMP
    // keep their values, and no row with 'x@y' appears.
    db->execute(
        QStringLiteral("INSERT INTO ITEMS (ITEMID, EMAIL, STAMP) VALUES (?, 'x@y', 1) ON CONFLICT (ITEMID) "
                       "DO UPDATE SET NAME = 'upserted'"),
        {first});
    // ?1 appears twice but is one parameter, so the one bound value fills both places.
    QCOMPARE(db->scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ITEMID = ?1 AND ?1 > 0"), {first}),
             QVariant(QStringLiteral("upserted")));
    QVERIFY(db->scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE EMAIL = 'x@y'")).isNull());
    // MAX still finds the first row's STAMP, which shows the upsert left STAMP as it was.
    QCOMPARE(db->scalar(QStringLiteral("SELECT MAX(STAMP) FROM ITEMS")).toLongLong(), 20301231235959);

    // Rolled back work is gone.
    {
        // No commit() is called, so leaving the block rolls the DELETE back and both rows remain.
        Transaction transaction(*db);
        db->execute(QStringLiteral("DELETE FROM ITEMS"));
    }
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")).toLongLong(), 2);
}

void TestPgStorage::failedStatementRollsTheTransactionBack()
{
    auto db = open(QStringLiteral("postgresql"));
    if (!db)
        QSKIP("No PostgreSQL on this machine");
    db->executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS ONES (ID BIGINT PRIMARY KEY)"));
    db->begin();
    db->execute(QStringLiteral("INSERT INTO ONES (ID) VALUES (?)"), {1});
    // The second insert breaks the primary key, so execute throws while the transaction is still
    // open.
    QVERIFY_THROWS_EXCEPTION(EStorageError,
                             db->execute(QStringLiteral("INSERT INTO ONES (ID) VALUES (?)"), {1}));
    // PostgreSQL ends such a transaction in a rollback; commit must not report it as done.
    QVERIFY_THROWS_EXCEPTION(EStorageError, db->commit());
    // 0 rows: the first insert, made before the failure, went away with the transaction.
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ONES")).toLongLong(), 0);
    // The connection and its kept statements work on.
    db->execute(QStringLiteral("INSERT INTO ONES (ID) VALUES (?)"), {1});
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ONES")).toLongLong(), 1);
}

void TestPgStorage::makeCounter(SqlConnection& db)
{
    db.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS COUNTER (ID BIGINT PRIMARY KEY, N BIGINT)"));
    // The upsert resets N to 0 when row 1 is left over, since every test on a backend shares one
    // database.
    db.execute(
        QStringLiteral("INSERT INTO COUNTER (ID, N) VALUES (1, 0) ON CONFLICT (ID) DO UPDATE SET N = 0"));
}

void TestPgStorage::readersGoOnBesideAWriter()
{
    auto writer = open(QStringLiteral("postgresql"));
    if (!writer)
        QSKIP("No PostgreSQL on this machine");
    auto reader = open(QStringLiteral("postgresql"));
    makeCounter(*writer);
    // The reader's server process id, used below to find its waiting locks in pg_locks.
    const qint64 readerPid = reader->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    const QString readN = QStringLiteral("SELECT N FROM COUNTER WHERE ID = 1");

    // The writer's uncommitted UPDATE holds the row lock on row 1, and its change is not yet
    // visible to other connections.
    writer->begin();
    writer->execute(QStringLiteral("UPDATE COUNTER SET N = N + 1 WHERE ID = 1"));
    // The reader runs on a thread of its own, so that a reader that waits for the writer fails
    // the test instead of hanging it.
    std::atomic<bool> read = false;
    std::atomic<qint64> seen = -1;
    QString outcome;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        reader->begin();
        // seen is atomic because the test thread reads it while this thread may still be running.
        seen = reader->scalar(readN).toLongLong();
        read = true;
        try {
            // Writes seen + 10, so 10 if it went through. This waits on the writer's row lock and,
            // after the commit, must throw EStorageRetry because the 0 it read is out of date.
            reader->execute(QStringLiteral("UPDATE COUNTER SET N = ? WHERE ID = 1"), {seen + 10});
            outcome = QStringLiteral("changed");
        } catch (const EStorageRetry&) {
            outcome = QStringLiteral("retry");
        } catch (const EStorageError& e) {
            outcome = e.message();
        }
    }));
    // Runs on any exit, a failed check too. It rolls the writer back if the writer still exists,
    // which ends the reader's wait, and then joins the thread before the locals it captured go
    // away.
    auto finish = qScopeGuard([&] {
        if (writer)
            writer->rollback();
        thread->wait();
    });
    thread->start();
    // Waits up to 5 s for the read before the value is checked.
    QTRY_VERIFY_WITH_TIMEOUT(read.load(), 5000);
    QCOMPARE(seen.load(), 0); // not the writer's uncommitted change

    // The reader's change queues for the row the writer changed (on SQLite's single file it would
    // queue for the writer's lock), and once the writer has committed it finds that what it read
    // is out of date.
    const QString waiting = QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND pid = ?");
    // One ungranted lock for the reader's pid means its UPDATE is blocked on the writer: not done
    // and not failed.
    QTRY_COMPARE(writer->scalar(waiting, {readerPid}).toLongLong(), 1);
    QVERIFY(!thread->isFinished());
    writer->commit();
    // Reset so the guard does not roll back a connection that has already committed.
    writer.reset();
    // Allows up to 10 s for the retry to come back after the commit.
    QVERIFY(thread->wait(10000));
    QCOMPARE(outcome, QStringLiteral("retry"));

    // Run again from the start, as the request runner does: nothing is lost.
    reader->rollback();
    reader->beginWrite();
    const qint64 n = reader->scalar(readN).toLongLong();
    reader->execute(QStringLiteral("UPDATE COUNTER SET N = ? WHERE ID = 1"), {n + 10});
    reader->commit();
    // 11 is the writer's committed 1 plus the rerun's 10. The stale write would have left 10,
    // losing the writer's increment.
    QCOMPARE(reader->scalar(readN).toLongLong(), 11);
}

void TestPgStorage::incrementsFromManyConnectionsAddUp_data()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << "sqlite";
    QTest::newRow("postgresql") << "postgresql";
}

// Read, then write what was read plus one, on four connections at once: a change made on a
// stale read would lose an increment. Retries run as the request runner runs them.
void TestPgStorage::incrementsFromManyConnectionsAddUp()
{
    QFETCH(QString, backend);
    auto setup = open(backend);
    if (!setup)
        QSKIP("No PostgreSQL on this machine");
    makeCounter(*setup);
    // Together these give the expected total: 4 × 40 = 160.
    constexpr int Connections = 4;
    constexpr int Increments = 40;
    std::atomic<int> retries = 0;
    std::atomic<int> failures = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int c = 0; c < Connections; ++c) {
        // Each thread opens its own connection inside the thread, so no connection is used by two
        // threads.
        threads.emplace_back(QThread::create([&] {
            auto db = open(backend);
            const auto increment = [&] {
                const qint64 n =
                    db->scalar(QStringLiteral("SELECT N FROM COUNTER WHERE ID = 1")).toLongLong();
                db->execute(QStringLiteral("UPDATE COUNTER SET N = ? WHERE ID = 1"), {n + 1});
            };
            for (int i = 0; i < Increments; ++i) {
                try {
                    // Each pass makes a new Transaction and reads N again, so a rerun after
                    // EStorageRetry never writes a value read earlier.
                    Storage::retrying([&] {
                        try {
                            Transaction transaction(*db);
                            increment();
                            transaction.commit();
                        } catch (const EStorageRetry&) {
                            ++retries;
                            // Rethrown after counting, so retrying sees the retry; the count has
                            // no other effect.
                            throw;
                        }
                    });
                } catch (const EStorageError& e) {
                    // Off the test thread, a failure is counted rather than checked; the count is
                    // checked after the join.
                    qWarning() << e.message();
                    ++failures;
                }
            }
        }));
        threads.back()->start();
    }
    for (auto& thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(failures.load(), 0);
    // Any increment written on a stale read would make this less than 160.
    QCOMPARE(setup->scalar(QStringLiteral("SELECT N FROM COUNTER WHERE ID = 1")).toLongLong(),
             Connections * Increments);
    // Only reported, since how many retries happen depends on timing.
    qInfo() << backend << "retries:" << retries.load();
}

QTEST_GUILESS_MAIN(TestPgStorage)
#include "tst_pgstorage.moc"
