/*
 * Tests CatalogRefresh against a running service process, each test working on a fresh SQLite
 * mirror in a temporary folder. initTestCase starts the service once. init builds the database,
 * query pool, session and ServiceRequests for each test, and cleanup tears them down. Each test
 * runs RefreshCatalogs or RefreshCatalog, then checks the catalogue tables and the
 * CATALOGSTIMESTAMP rows with SQL counts. stampOf turns a table name into its stored stamp through
 * idOf, which asks the service for that table's catalogue id.
 */
#include "net/ServiceRequests.h"
#include "net/TProxySupport.h"
#include "session/Session.h"
#include "store/LocalDatabase.h"
#include "store/SqlStatement.h"
#include "store/TADOQueryPool.h"
#include "support/FakeHttpServer.h"
#include "support/ServiceProcess.h"
#include "sync/CatalogRefresh.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TestCatalogRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstRefreshDownloadsEveryCatalogue();
    void equalStampsTouchNoTable();
    void changedStampReplacesOnlyThatTable();
    void onlyCatalogueTablesAreWritten();
    void emptyAnswerKeepsTableAndStamp();

private:
    int count(const QString& sql);
    qint64 idOf(const QString& table);
    QString stampOf(const QString& table);

    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalDatabase> m_db;
    std::unique_ptr<TADOQueryPool> m_queries;
    std::unique_ptr<Session> m_session;
    TProxySupport m_proxy;
    std::unique_ptr<ServiceRequests> m_requests;
};

void TestCatalogRefresh::initTestCase()
{
    m_proxy.SetProxy({}, {}, 0, {});
    m_service = std::make_unique<ServiceProcess>();
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
}

void TestCatalogRefresh::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<LocalDatabase>(m_dir->path());
    m_queries = std::make_unique<TADOQueryPool>(m_db.get());
    // ServiceRequests holds the session by reference, so the old one is destroyed before its
    // session is replaced; otherwise it would briefly refer to a freed Session.
    m_requests.reset();
    m_session = std::make_unique<Session>();
    m_session->BaseUrl = m_service->baseUrl().toString();
    m_requests = std::make_unique<ServiceRequests>(*m_session, m_proxy);
}

// The query pool was built on m_db, so it goes before the database; the session and folder stay
// until the next init replaces them.
void TestCatalogRefresh::cleanup()
{
    m_requests.reset();
    m_queries.reset();
    m_db.reset();
}

int TestCatalogRefresh::count(const QString& sql)
{
    PooledQuery query = m_queries->AcquireQuery(sql);
    // A query with no row gives -1, which no COUNT assertion accepts.
    return query->next() ? static_cast<int>(query->integer(0)) : -1;
}

// The service names the table of each catalogue id.
qint64 TestCatalogRefresh::idOf(const QString& table)
{
    DataPacket rows;
    // Asks the service on every call; a name it does not list gives -1, so stampOf then finds no
    // row and returns an empty string.
    m_requests->GetRows(QStringLiteral("/operations/catalogtimestamps.dbsp"), rows);
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (rows.text(i, u"TABLENAME") == table)
            return rows.integer(i, u"CATALOGTSID");
    }
    return -1;
}

QString TestCatalogRefresh::stampOf(const QString& table)
{
    PooledQuery query = m_queries->AcquireQuery(
        QStringLiteral("SELECT CATALOGTS FROM CATALOGSTIMESTAMP WHERE CATALOGTSID = :ID"));
    query->bind(u"ID", idOf(table));
    return query->next() ? query->text(0) : QString();
}

void TestCatalogRefresh::firstRefreshDownloadsEveryCatalogue()
{
    // Starts from an empty mirror: both catalogues are downloaded and one stamp row is stored for
    // each, fourteen characters like 20200101000000.
    CatalogRefresh(*m_requests, *m_queries, *m_db).RefreshCatalogs();
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM COUNTRIES")) > 0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES")) > 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CATALOGSTIMESTAMP")), 2);
    QCOMPARE(stampOf(QStringLiteral("COUNTRIES")).size(), 14);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES WHERE TIMEZONE <> '' AND GMT IS NOT NULL")) >
            0);
}

void TestCatalogRefresh::equalStampsTouchNoTable()
{
    CatalogRefresh refresh(*m_requests, *m_queries, *m_db);
    refresh.RefreshCatalogs();
    // Marker rows with id -1 survive the second refresh only if tables whose stamps match the
    // service are left untouched.
    m_db->exec(QStringLiteral("INSERT INTO COUNTRIES VALUES (-1, 'marker')"));
    m_db->exec(QStringLiteral("INSERT INTO TIMEZONES VALUES (-1, 'marker', 0)"));
    refresh.RefreshCatalogs();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COUNTRIES WHERE COUNTRYID = -1")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES WHERE TIMEZONEID = -1")), 1);
}

void TestCatalogRefresh::changedStampReplacesOnlyThatTable()
{
    CatalogRefresh refresh(*m_requests, *m_queries, *m_db);
    refresh.RefreshCatalogs();
    const int zones = count(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES"));
    const QString zoneStamp = stampOf(QStringLiteral("TIMEZONES"));
    m_db->exec(QStringLiteral("INSERT INTO COUNTRIES VALUES (-1, 'marker')"));
    m_db->exec(QStringLiteral("INSERT INTO TIMEZONES VALUES (-1, 'marker', 0)"));
    // An older stamp for TIMEZONES alone should make the refresh rebuild only that table. The
    // marker vanishes, the row count and stamp return to the service's values, and the COUNTRIES
    // marker stays.
    m_db->exec(
        QStringLiteral("UPDATE CATALOGSTIMESTAMP SET CATALOGTS = '00000000000000' WHERE CATALOGTSID = %1")
            .arg(idOf(QStringLiteral("TIMEZONES"))));

    refresh.RefreshCatalogs();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES WHERE TIMEZONEID = -1")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES")), zones);
    QCOMPARE(stampOf(QStringLiteral("TIMEZONES")), zoneStamp);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COUNTRIES WHERE COUNTRYID = -1")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CATALOGSTIMESTAMP")), 2);
}

void TestCatalogRefresh::onlyCatalogueTablesAreWritten()
{
    // The profile row must outlive refresh calls for a non-catalogue table and for a name with SQL
    // appended. Both must return false, store no stamp and leave TASKS in place.
    m_db->exec(QStringLiteral("INSERT INTO USERPROFILE (USERID, EMAIL) VALUES (5, 'kept@example.com')"));
    CatalogRefresh refresh(*m_requests, *m_queries, *m_db);
    QVERIFY(!refresh.RefreshCatalog(99, QStringLiteral("USERPROFILE"), QStringLiteral("20990101000000")));
    QVERIFY(!refresh.RefreshCatalog(98, QStringLiteral("COUNTRIES; DROP TABLE TASKS"), QStringLiteral("1")));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CATALOGSTIMESTAMP")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TASKS")), 0);
}

void TestCatalogRefresh::emptyAnswerKeepsTableAndStamp()
{
    // The real service always has countries; an empty catalogue comes from a fake.
    DataPacket stamps({{QStringLiteral("CATALOGTSID"), FieldType::Integer},
                       {QStringLiteral("CATALOGTS"), FieldType::Text},
                       {QStringLiteral("TABLENAME"), FieldType::Text}});
    stamps.addRow({qint64(1), QStringLiteral("20200101000000"), QStringLiteral("COUNTRIES")});
    const QByteArray emptyTable = WriteDataPacket(DataPacket(
        {{QStringLiteral("COUNTRYID"), FieldType::Integer}, {QStringLiteral("COUNTRY"), FieldType::Text}}));
    // Any target containing getcatalogtable gets the empty COUNTRIES packet and every other
    // request gets the stamp list. The listed stamp is newer than the stored 20100101000000, so
    // the table is fetched.
    FakeHttpServer fake([&](const FakeHttpServer::Request& request) {
        const bool table = request.target.contains("getcatalogtable");
        return FakeHttpServer::Response{200, "OK", table ? emptyTable : WriteDataPacket(stamps)};
    });
    m_session->BaseUrl = fake.baseUrl().toString();
    m_db->exec(QStringLiteral("INSERT INTO COUNTRIES VALUES (1, 'Mexico')"));
    m_db->exec(QStringLiteral("INSERT INTO CATALOGSTIMESTAMP VALUES (1, '20100101000000')"));

    CatalogRefresh(*m_requests, *m_queries, *m_db).RefreshCatalogs();
    // Exactly two requests, the stamp list and then the table download. The empty answer must keep
    // the Mexico row and the old stamp.
    QCOMPARE(fake.requests().size(), 2);
    QCOMPARE(fake.requests().last().target,
             QByteArray("/operations/getcatalogtable.dbsp?tablename=COUNTRIES"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COUNTRIES")), 1);
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM CATALOGSTIMESTAMP WHERE CATALOGTS = '20100101000000'")),
        1);
}

QTEST_GUILESS_MAIN(TestCatalogRefresh)
#include "tst_catalogrefresh.moc"
