// The service's storage on PostgreSQL next to SQLite: the same statements (with "?" parameters,
// upserts and schema scripts written for SQLite) give the same values on both, and PostgreSQL's
// write transactions follow one another across connections as SQLite's single writer does.
#include "framework/PgStorage.h"
#include "framework/SqlDialect.h"
#include "framework/SqliteStorage.h"
#include "support/PgCluster.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

class TestPgStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeholders_data();
    void placeholders();
    void sameValuesOnBothDatabases_data();
    void sameValuesOnBothDatabases();
    void failedStatementRollsTheTransactionBack();
    void writeTransactionsFollowOneAnother();

private:
    std::unique_ptr<SqlConnection> open(const QString& backend);

    QTemporaryDir m_dir;
    PgCluster* m_cluster = nullptr;
    QString m_pgUrl;
};

void TestPgStorage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cluster = PgCluster::instance();
    if (m_cluster)
        m_pgUrl = m_cluster->createDatabase();
    if (m_pgUrl.isEmpty())
        qWarning() << "PostgreSQL rows are skipped:" << PgCluster::why();
}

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
    QTest::newRow("in order") << "SELECT ? , ?"
                              << "SELECT $1 , $2";
    QTest::newRow("numbered and reused") << "A = ?1 OR B = ?1 AND C > ?2"
                                         << "A = $1 OR B = $1 AND C > $2";
    QTest::newRow("bare after numbered") << "?3, ?"
                                         << "$3, $4";
    QTest::newRow("inside texts") << "'a?' || 'it''s ?' || ?"
                                  << "'a?' || 'it''s ?' || $1";
    QTest::newRow("inside quoted names") << "SELECT \"x?\" FROM T WHERE Y = ?"
                                         << "SELECT \"x?\" FROM T WHERE Y = $1";
    QTest::newRow("comments") << "-- why?\n? /* ? */ ?"
                              << "-- why?\n$1 /* ? */ $2";
}

void TestPgStorage::placeholders()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(SqlDialect::numberedPlaceholders(sql), expected);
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
    auto db = open(backend);
    if (!db)
        QSKIP("No PostgreSQL on this machine");
    QString script =
        QStringLiteral("CREATE TABLE IF NOT EXISTS ITEMS (ITEMID INTEGER PRIMARY KEY AUTOINCREMENT, EMAIL "
                       "TEXT NOT NULL UNIQUE "
                       "COLLATE NOCASE, STAMP INTEGER NOT NULL, RATE REAL, NAME TEXT, DATA BLOB)");
    if (SqlDialect::isPostgres(*db)) {
        db->executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        script = SqlDialect::postgresSchema(script);
    }
    db->executeScript(script);

    const QByteArray bytes("\0\xff'?\\x00", 9);
    const QString name = QStringLiteral("Zoë's \"quoted\" ? text");
    const QString insert =
        QStringLiteral("INSERT INTO ITEMS (EMAIL, STAMP, RATE, NAME, DATA) VALUES (?, ?, ?, ?, ?)");
    db->execute(insert, {QStringLiteral("Ana@Example.org"), qint64(20301231235959), 2.5, name, bytes});
    const qint64 first = db->lastInsertId();
    db->execute(insert, {QStringLiteral("bob@example.org"), qint64(-7), QVariant(), QVariant(), QVariant()});
    QCOMPARE(db->lastInsertId(), first + 1);

    // E-mail addresses compare without letter case, and stay unique that way.
    auto row = db->query(QStringLiteral("SELECT ITEMID, STAMP, RATE, NAME, DATA FROM ITEMS WHERE EMAIL = ?"),
                         {QStringLiteral("ana@example.ORG")});
    QVERIFY(row->next());
    QCOMPARE(row->columnCount(), 5);
    QCOMPARE(row->columnName(3).toUpper(), QStringLiteral("NAME"));
    QCOMPARE(row->value(0), QVariant::fromValue<qint64>(first));
    QCOMPARE(row->value(1), QVariant::fromValue<qint64>(20301231235959));
    QCOMPARE(row->value(2), QVariant(2.5));
    QCOMPARE(row->value(3), QVariant(name));
    QCOMPARE(row->value(4), QVariant(bytes));
    QVERIFY(!row->next());
    QVERIFY_THROWS_EXCEPTION(EStorageError, db->execute(insert, {QStringLiteral("BOB@example.org"), 1, 0.0,
                                                                 QVariant(), QVariant()}));

    // Nulls, counts, upserts and the rows an UPDATE changed.
    QVERIFY(db->scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE STAMP = ?"), {-7}).isNull());
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMS")), QVariant::fromValue<qint64>(2));
    QCOMPARE(db->execute(QStringLiteral("UPDATE ITEMS SET RATE = ? WHERE ITEMID >= ?"), {1.25, first}), 2);
    db->execute(
        QStringLiteral("INSERT INTO ITEMS (ITEMID, EMAIL, STAMP) VALUES (?, 'x@y', 1) ON CONFLICT (ITEMID) "
                       "DO UPDATE SET NAME = 'upserted'"),
        {first});
    QCOMPARE(db->scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE ITEMID = ?1 AND ?1 > 0"), {first}),
             QVariant(QStringLiteral("upserted")));
    QVERIFY(db->scalar(QStringLiteral("SELECT NAME FROM ITEMS WHERE EMAIL = 'x@y'")).isNull());
    QCOMPARE(db->scalar(QStringLiteral("SELECT MAX(STAMP) FROM ITEMS")).toLongLong(), 20301231235959);

    // Rolled back work is gone.
    {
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
    QVERIFY_THROWS_EXCEPTION(EStorageError,
                             db->execute(QStringLiteral("INSERT INTO ONES (ID) VALUES (?)"), {1}));
    // PostgreSQL ends such a transaction in a rollback; commit must not report it as done.
    QVERIFY_THROWS_EXCEPTION(EStorageError, db->commit());
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ONES")).toLongLong(), 0);
    // The connection and its kept statements work on.
    db->execute(QStringLiteral("INSERT INTO ONES (ID) VALUES (?)"), {1});
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ONES")).toLongLong(), 1);
}

void TestPgStorage::writeTransactionsFollowOneAnother()
{
    auto first = open(QStringLiteral("postgresql"));
    if (!first)
        QSKIP("No PostgreSQL on this machine");
    auto second = open(QStringLiteral("postgresql"));
    first->executeScript(
        QStringLiteral("CREATE TABLE IF NOT EXISTS COUNTER (ID BIGINT PRIMARY KEY, N BIGINT)"));
    first->execute(QStringLiteral("INSERT INTO COUNTER (ID, N) VALUES (1, 0) ON CONFLICT DO NOTHING"));

    // A read-then-write in each transaction: without serialisation the second would lose the
    // first one's increment.
    first->begin();
    const qint64 seen = first->scalar(QStringLiteral("SELECT N FROM COUNTER WHERE ID = 1")).toLongLong();
    std::atomic<bool> secondStarted = false;
    std::atomic<bool> secondInside = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        secondStarted = true;
        Transaction transaction(*second);
        secondInside = true;
        const qint64 n = second->scalar(QStringLiteral("SELECT N FROM COUNTER WHERE ID = 1")).toLongLong();
        second->execute(QStringLiteral("UPDATE COUNTER SET N = ? WHERE ID = 1"), {n + 1});
        transaction.commit();
    }));
    thread->start();
    QTRY_VERIFY(secondStarted.load());
    QTest::qWait(300);
    QVERIFY(!secondInside.load());
    first->execute(QStringLiteral("UPDATE COUNTER SET N = ? WHERE ID = 1"), {seen + 1});
    first->commit();
    QVERIFY(thread->wait(10000));
    QVERIFY(secondInside.load());
    QCOMPARE(first->scalar(QStringLiteral("SELECT N FROM COUNTER WHERE ID = 1")).toLongLong(), seen + 2);
}

QTEST_GUILESS_MAIN(TestPgStorage)
#include "tst_pgstorage.moc"
