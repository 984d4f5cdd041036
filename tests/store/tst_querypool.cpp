/*
 * Tests TADOQueryPool. It lends prepared statements by SQL text as PooledQuery handles and takes
 * them back either through ReleaseQuery or when a handle is destroyed. A free statement for the
 * same text is reused rather than prepared again, while a statement still lent forces a new one. A
 * bounded pool replaces its longest-idle statement when full. init() gives each test a fresh
 * database with four countries.
 */
#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"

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

// Ordered by id the rows are 34, 49, 56 and 384. The outer handle's first row is Spain, and the
// inner handle, stepped twice, is on Germany.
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
    // The handles are released in reverse order, yet the next acquires still give out index 0
    // before index 1.
    m_queries->ReleaseQuery(inner);
    m_queries->ReleaseQuery(outer);

    PooledQuery a = m_queries->AcquireQuery(sql);
    PooledQuery b = m_queries->AcquireQuery(sql);
    QCOMPARE(a.get(), lowest);
    QCOMPARE(b.get(), second);
    QCOMPARE(m_queries->count(), 2);
}

// A handle dropped in the middle of its result goes back reset with its bindings cleared. The next
// borrower sees :ID as NULL, and a >= comparison with NULL matches no row.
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

    // reset() allows binding again before stepping from the start. The lowest id, 34, comes first.
    query->reset();
    query->bind(u"ID", 0);
    QVERIFY(query->next());
    QCOMPARE(query->text(0), QStringLiteral("Spain"));
}

// Binding an unknown name throws, and the handle's destructor returns the statement while the
// exception unwinds.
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
    // A pool made without a connection refuses to prepare, with this exact message.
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
    // Clearing the connection is refused, here while a query is still lent.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, pool.setConnection(nullptr));
}

void TestQueryPool::fullCacheReplacesTheLongestIdleStatement()
{
    // Capacity 2. Each temporary handle is returned at the end of its full expression, so the
    // pointers from get() are only compared and never dereferenced.
    TADOQueryPool pool(m_db.get(), 2);
    SqlStatement* const a = pool.AcquireQuery("SELECT 1").get();
    pool.AcquireQuery("SELECT 2");
    SqlStatement* const aAgain = pool.AcquireQuery("SELECT 1").get(); // "SELECT 2" is now the oldest
    QCOMPARE(aAgain, a);
    // With the pool full, 'SELECT 3' takes the place of 'SELECT 2', the statement idle longest.
    // 'SELECT 1' keeps its statement.
    pool.AcquireQuery("SELECT 3");
    QCOMPARE(pool.count(), 2);
    QCOMPARE(pool.AcquireQuery("SELECT 1").get(), a);

    // While every statement is lent the pool grows instead.
    PooledQuery x = pool.AcquireQuery("SELECT 1");
    PooledQuery y = pool.AcquireQuery("SELECT 3");
    // A third lent statement takes the count past the capacity of 2.
    PooledQuery z = pool.AcquireQuery("SELECT 4");
    QCOMPARE(pool.count(), 3);
    QVERIFY(z->next());
    QCOMPARE(z->integer(0), 4);
}

QTEST_GUILESS_MAIN(TestQueryPool)
#include "tst_querypool.moc"
