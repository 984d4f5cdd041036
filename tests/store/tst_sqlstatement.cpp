/*
 * Tests the DayCount conversions between Qt dates and day counts. It also tests the SqlStatement
 * interface reached through pooled queries: named binding, typed column reads, NULL handling and
 * how date-times are stored. initTestCase() sets up one database shared by every test in the
 * class, so tests that read TASKS empty it first.
 */
#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "util/DayCount.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

class TestSqlStatement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dayCounts_data();
    void dayCounts();
    void dayCountDateOnly();

    void namedParametersRoundTrip();
    void nullsReadAsEmptyValues();
    void dateTimesRoundTripThroughTheFile_data();
    void dateTimesRoundTripThroughTheFile();
    void quotesInBoundTextsAreData();
    void unknownNamesAreErrors();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalDatabase> m_db;
    std::unique_ptr<TADOQueryPool> m_queries;
};

void TestSqlStatement::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<LocalDatabase>(m_dir->path());
    m_queries = std::make_unique<TADOQueryPool>(m_db.get());
}

void TestSqlStatement::cleanupTestCase()
{
    m_queries.reset();
    m_db.reset();
}

// Day counts are 0 on 1899-12-30 and carry the time of day as the fraction. 1 Jan 1900 is two days
// on, and 18:00 adds 0.75.
void TestSqlStatement::dayCounts_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<double>("days");
    auto at = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms), Qt::UTC);
    };
    QTest::newRow("epoch -> 0") << at(1899, 12, 30) << 0.0;
    QTest::newRow("1 Jan 1900 -> 2") << at(1900, 1, 1) << 2.0;
    QTest::newRow("evening -> fraction .75") << at(2024, 3, 15, 18) << 45366.75;
    QTest::newRow("leap day noon") << at(2000, 2, 29, 12) << 36585.5;
    // For -1.25 the whole part steps back one day to 29 Dec 1899, and the fraction .25 then moves
    // forward six hours to 06:00.
    QTest::newRow("before epoch: whole part back, fraction forward") << at(1899, 12, 29, 6) << -1.25;
    // The fraction is milliseconds over a full day, 86399999 of 86400000. It must convert back to
    // the same millisecond.
    QTest::newRow("one millisecond before midnight")
        << at(2010, 6, 1, 23, 59, 59, 999) << 40330.0 + 86399999.0 / 86400000.0;
}

void TestSqlStatement::dayCounts()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(double, days);
    QCOMPARE(DayCount::fromDateTime(dateTime), days);
    const QDateTime back = DayCount::toDateTime(days);
    QCOMPARE(back, dateTime);
    // Converting back yields a UTC value for every row.
    QCOMPARE(back.timeSpec(), Qt::UTC);
}

void TestSqlStatement::dayCountDateOnly()
{
    QCOMPARE(DayCount::fromDate(QDate(2024, 3, 15)), 45366.0);
    // The fraction is dropped, so .99 of a day still gives the same date.
    QCOMPARE(DayCount::toDate(45366.99), QDate(2024, 3, 15));
    // The wall-clock fields count, whatever zone the value carries.
    QCOMPARE(DayCount::fromDateTime(QDateTime(QDate(2024, 3, 15), QTime(18, 0), Qt::LocalTime)), 45366.75);
    // An invalid QDateTime converts to 0.0.
    QCOMPARE(DayCount::fromDateTime(QDateTime()), 0.0);
    // A damaged value in the file must not overflow the conversion.
    QVERIFY(!DayCount::toDateTime(1e300).isValid());
    QVERIFY(!DayCount::toDateTime(std::nan("")).isValid());
    // 2958465 is midnight on 31 Dec 9999 and still converts.
    QCOMPARE(DayCount::toDateTime(2958465.0), QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC));
}

void TestSqlStatement::namedParametersRoundTrip()
{
    PooledQuery query = m_queries->AcquireQuery(
        "SELECT :INT AS I, :BIG AS B, :REAL AS R, :TEXT AS T, :FLAG AS F, :VAR AS V, :NOTHING AS N");
    // Names bind with or without the leading colon, and each bind returns the statement so that
    // calls chain.
    query->bind(u":INT", 42)
        .bind(u"BIG", Q_INT64_C(9000000000))
        .bind(u"REAL", 2.5)
        .bind(u"TEXT", QStringLiteral("Überstunden ✓"))
        .bind(u"FLAG", true)
        .bind(u"VAR", QVariant(7))
        .bind(u"NOTHING", nullptr);
    QVERIFY(query->next());
    QCOMPARE(query->integer(u"i"), 42); // column names ignore letter case
    QCOMPARE(query->integer(u"B"), Q_INT64_C(9000000000));
    QCOMPARE(query->number(u"R"), 2.5);
    QCOMPARE(query->text(u"T"), QStringLiteral("Überstunden ✓"));
    QCOMPARE(query->boolean(u"F"), true);
    // A QVariant holding an int reads back as a qint64.
    QCOMPARE(query->value(u"V"), QVariant(qint64(7)));
    QVERIFY(query->isNull(u"N"));
    QVERIFY(!query->isNull(u"I"));
    // A SELECT without FROM yields exactly one row.
    QVERIFY(!query->next());
}

// NULL reads as 0, empty text, false, an invalid date or date-time, or a null QVariant, depending
// on which reader is used.
void TestSqlStatement::nullsReadAsEmptyValues()
{
    PooledQuery query = m_queries->AcquireQuery("SELECT NULL AS X");
    QVERIFY(query->next());
    QCOMPARE(query->integer(u"X"), 0);
    QCOMPARE(query->number(u"X"), 0.0);
    QVERIFY(query->text(u"X").isEmpty());
    QCOMPARE(query->boolean(u"X"), false);
    QVERIFY(!query->dateTime(u"X").isValid());
    QVERIFY(!query->date(u"X").isValid());
    QVERIFY(query->value(u"X").isNull());
}

void TestSqlStatement::dateTimesRoundTripThroughTheFile_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::newRow("due date with seconds") << QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59), Qt::UTC);
    QTest::newRow("milliseconds") << QDateTime(QDate(2024, 2, 29), QTime(8, 15, 30, 123), Qt::UTC);
    QTest::newRow("before the epoch") << QDateTime(QDate(1850, 7, 4), QTime(13, 45), Qt::UTC);
    QTest::newRow("invalid -> NULL") << QDateTime();
}

// A valid date-time is stored as a REAL day count and an invalid one as NULL. Both read back equal
// to what was bound.
void TestSqlStatement::dateTimesRoundTripThroughTheFile()
{
    QFETCH(QDateTime, value);
    m_db->exec("DELETE FROM TASKS");
    PooledQuery insert = m_queries->AcquireQuery("INSERT INTO TASKS (OWNERID, DUEDATE) VALUES (1, :DUEDATE)");
    insert->bind(u"DUEDATE", value).execute();
    insert.release();

    PooledQuery read = m_queries->AcquireQuery("SELECT DUEDATE, typeof(DUEDATE) AS KIND FROM TASKS");
    QVERIFY(read->next());
    QCOMPARE(read->dateTime(u"DUEDATE"), value);
    QCOMPARE(read->text(u"KIND"), value.isValid() ? QStringLiteral("real") : QStringLiteral("null"));
}

void TestSqlStatement::quotesInBoundTextsAreData()
{
    m_db->exec("DELETE FROM TASKS");
    // Bound text containing quotes, a semicolon and a comment marker is stored and matched as
    // plain data.
    const QString title = QStringLiteral("O'Brien's \"plan\"; DROP TABLE TASKS; --");
    PooledQuery insert =
        m_queries->AcquireQuery("INSERT INTO TASKS (OWNERID, TITLE) VALUES (:OWNERID, :TITLE)");
    insert->bind(u"OWNERID", 1).bind(u"TITLE", title).execute();
    insert.release();
    PooledQuery read = m_queries->AcquireQuery("SELECT TITLE FROM TASKS WHERE TITLE = :TITLE");
    read->bind(u"TITLE", title);
    QVERIFY(read->next());
    QCOMPARE(read->text(0), title);
}

// Binding an unknown parameter throws, and so does reading a column the result lacks, with that
// column's name in the message. The row inserted after binding is still found, so the statement
// runs at the first next().
void TestSqlStatement::unknownNamesAreErrors()
{
    PooledQuery query = m_queries->AcquireQuery("SELECT TITLE FROM TASKS WHERE OWNERID = :OWNERID");
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, query->bind(u"OWNER", 1));
    query->bind(u"OWNERID", 1);
    m_db->exec("INSERT INTO TASKS (OWNERID) VALUES (1)");
    QVERIFY(query->next());
    try {
        query->text(u"BODY");
        QFAIL("no error");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.message().contains("BODY"), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestSqlStatement)
#include "tst_sqlstatement.moc"
