#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "store/Lookups.h"
#include "store/TADOQueryPool.h"
#include "store/TCSQueryPool.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TestQueryPool : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void releasedStatementIsReusedNotPreparedAgain();
    void nestedAcquiresReuseLowestIndexFirst();
    void releasedStatementStartsOverWithNothingBound();
    void leaseGoesBackWhenAnErrorUnwinds();
    void withoutConnectionAcquireStops();
    void fullCacheReplacesTheLongestIdleStatement();

    void rowsPoolLendsEmptyPacketsLowestIndexFirst();

    void fillStringsKeepsRowOrder();
    void lookupIntegerBindsTheKey_data();
    void lookupIntegerBindsTheKey();
    void lookupTextByIntegerKey();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalDatabase> m_db;
    std::unique_ptr<TADOQueryPool> m_queries;
};

void TestQueryPool::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<LocalDatabase>(m_dir->path());
    m_queries = std::make_unique<TADOQueryPool>(m_db.get());
    m_db->exec("INSERT INTO COUNTRIES (COUNTRYID, COUNTRY) VALUES (56, 'Chile'), (384, 'Côte d''Ivoire'), "
               "(49, 'Germany'), (34, 'Spain')");
}

void TestQueryPool::cleanup()
{
    m_queries.reset();
    m_db.reset();
    m_dir.reset();
}

void TestQueryPool::releasedStatementIsReusedNotPreparedAgain()
{
    const QString sql = "SELECT COUNTRY FROM COUNTRIES WHERE COUNTRYID = :ID";
    PooledQuery first = m_queries->AcquireQuery(sql);
    SqlStatement* const statement = first.get();
    m_queries->ReleaseQuery(first);
    QVERIFY(!first); // the caller's reference is cleared
    QCOMPARE(m_queries->inUse(), 0);

    PooledQuery again = m_queries->AcquireQuery(sql);
    QCOMPARE(again.get(), statement);
    PooledQuery other = m_queries->AcquireQuery("SELECT COUNT(*) FROM COUNTRIES");
    QVERIFY(other.get() != statement);
    QCOMPARE(m_queries->count(), 2);
}

void TestQueryPool::nestedAcquiresReuseLowestIndexFirst()
{
    const QString sql = "SELECT COUNTRY FROM COUNTRIES ORDER BY COUNTRYID";
    PooledQuery outer = m_queries->AcquireQuery(sql);
    PooledQuery inner = m_queries->AcquireQuery(sql); // the first is still lent
    QVERIFY(outer.get() != inner.get());
    QCOMPARE(outer.index(), 0);
    QCOMPARE(inner.index(), 1);

    // Both walk their own rows while nested.
    QVERIFY(outer->next());
    QVERIFY(inner->next());
    QVERIFY(inner->next());
    QCOMPARE(outer->text(0), QStringLiteral("Spain"));
    QCOMPARE(inner->text(0), QStringLiteral("Germany"));

    SqlStatement* const lowest = outer.get();
    SqlStatement* const second = inner.get();
    m_queries->ReleaseQuery(inner);
    m_queries->ReleaseQuery(outer);

    PooledQuery a = m_queries->AcquireQuery(sql);
    PooledQuery b = m_queries->AcquireQuery(sql);
    QCOMPARE(a.get(), lowest);
    QCOMPARE(b.get(), second);
    QCOMPARE(m_queries->count(), 2);
}

void TestQueryPool::releasedStatementStartsOverWithNothingBound()
{
    const QString sql = "SELECT COUNTRY FROM COUNTRIES WHERE COUNTRYID >= :ID ORDER BY COUNTRYID";
    {
        PooledQuery query = m_queries->AcquireQuery(sql);
        query->bind(u"ID", 40);
        QVERIFY(query->next()); // left in the middle of its rows
    }
    PooledQuery query = m_queries->AcquireQuery(sql);
    QVERIFY(!query->next()); // :ID is NULL again, so nothing matches

    query->reset();
    query->bind(u"ID", 0);
    QVERIFY(query->next());
    QCOMPARE(query->text(0), QStringLiteral("Spain"));
}

void TestQueryPool::leaseGoesBackWhenAnErrorUnwinds()
{
    try {
        PooledQuery query = m_queries->AcquireQuery("SELECT COUNTRY FROM COUNTRIES WHERE COUNTRYID = :ID");
        query->bind(u"NOPE", 1);
        QFAIL("no error");
    } catch (const EDatabaseError&) {
    }
    QCOMPARE(m_queries->inUse(), 0);
    // A write after the failure is not blocked by a statement left running.
    m_db->exec("DELETE FROM COUNTRIES");
}

void TestQueryPool::withoutConnectionAcquireStops()
{
    TADOQueryPool pool;
    try {
        pool.AcquireQuery("SELECT 1");
        QFAIL("no error");
    } catch (const EDatabaseError& e) {
        QCOMPARE(e.message(), QStringLiteral("The connection property is null!"));
    }
    pool.setConnection(m_db.get());
    PooledQuery query = pool.AcquireQuery("SELECT 1");
    QVERIFY(query->next());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, pool.setConnection(nullptr));
}

void TestQueryPool::fullCacheReplacesTheLongestIdleStatement()
{
    TADOQueryPool pool(m_db.get(), 2);
    SqlStatement* const a = pool.AcquireQuery("SELECT 1").get();
    pool.AcquireQuery("SELECT 2");
    SqlStatement* const aAgain = pool.AcquireQuery("SELECT 1").get(); // "SELECT 2" is now the oldest
    QCOMPARE(aAgain, a);
    pool.AcquireQuery("SELECT 3");
    QCOMPARE(pool.count(), 2);
    QCOMPARE(pool.AcquireQuery("SELECT 1").get(), a);

    // While every statement is lent the pool grows instead.
    PooledQuery x = pool.AcquireQuery("SELECT 1");
    PooledQuery y = pool.AcquireQuery("SELECT 3");
    PooledQuery z = pool.AcquireQuery("SELECT 4");
    QCOMPARE(pool.count(), 3);
    QVERIFY(z->next());
    QCOMPARE(z->integer(0), 4);
}

void TestQueryPool::rowsPoolLendsEmptyPacketsLowestIndexFirst()
{
    TCSQueryPool pool;
    PooledRows first = pool.AcquireRows();
    PooledRows second = pool.AcquireRows();
    QCOMPARE(first.index(), 0);
    QCOMPARE(second.index(), 1);
    *first = DataPacket({DataField{QStringLiteral("TASKID"), FieldType::Integer}});
    first->addRow({QVariant(qint64(5))});
    DataPacket* const lowest = first.get();
    pool.ReleaseRows(first);
    QVERIFY(!first);

    PooledRows again = pool.AcquireRows();
    QCOMPARE(again.get(), lowest);
    QVERIFY(again->isEmpty());
    QVERIFY(again->fields().isEmpty());
    QCOMPARE(pool.count(), 2);
}

void TestQueryPool::fillStringsKeepsRowOrder()
{
    QStringList names{QStringLiteral("(none)")};
    FillStrings(*m_queries, names,
                "SELECT COUNTRY FROM COUNTRIES WHERE COUNTRYID > :MIN ORDER BY COUNTRY DESC", "country",
                {{QStringLiteral("MIN"), 40}});
    QCOMPARE(names, (QStringList{"(none)", "Germany", "Côte d'Ivoire", "Chile"}));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             FillStrings(*m_queries, names, "SELECT COUNTRY FROM COUNTRIES", "NAME"));
}

void TestQueryPool::lookupIntegerBindsTheKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("id");
    QTest::newRow("plain name") << "Germany" << qint64(49);
    QTest::newRow("quote in the key") << "Côte d'Ivoire" << qint64(384);
    QTest::newRow("injection attempt -> no row") << "x' OR '1'='1" << qint64(0);
    QTest::newRow("letter case differs -> no row") << "germany" << qint64(0);
}

void TestQueryPool::lookupIntegerBindsTheKey()
{
    QFETCH(QString, key);
    QFETCH(qint64, id);
    QCOMPARE(LookupInteger(*m_queries, "SELECT * FROM COUNTRIES;", "COUNTRYID", "COUNTRY", key), id);
    PooledQuery count = m_queries->AcquireQuery("SELECT COUNT(*) FROM COUNTRIES");
    QVERIFY(count->next());
    QCOMPARE(count->integer(0), 4);
}

void TestQueryPool::lookupTextByIntegerKey()
{
    const QString sql = "SELECT COUNTRYID, COUNTRY FROM COUNTRIES ORDER BY COUNTRYID";
    QCOMPARE(LookupText(*m_queries, sql, "COUNTRY", 34, "COUNTRYID"), QStringLiteral("Spain"));
    QCOMPARE(LookupText(*m_queries, sql, "COUNTRY", 35, "COUNTRYID"), QString());
    // The key column compares as a number even when the key comes as text.
    QCOMPARE(LookupInteger(*m_queries, sql, "COUNTRYID", "COUNTRYID", "56"), 56);
}

QTEST_GUILESS_MAIN(TestQueryPool)
#include "tst_querypool.moc"
