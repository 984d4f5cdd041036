// Two service processes on one PostgreSQL database, as behind a load balancer: two users work
// through different processes at the same time, and both processes run the recurrence generator
// for the same recurrence. Every change must get a stamp of its own from the one sequence, both
// processes must serve the same data, and no recurrence may deposit a due date twice.
#include "support/PgCluster.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QSet>
#include <QTest>
#include <QThread>

class TestSharedPostgres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoProcessesServeOneDatabase();

private:
    QString sql(const QString& statement);

    PgCluster* m_cluster = nullptr;
    ServiceProcess m_first;
    ServiceProcess m_second;
};

namespace {

struct Worker
{
    QUrl url;
    QString email;
    QString password;
    qint64 otherId = 0;
    int tasks = 0;
    // Filled by run():
    QStringList failures;
    QSet<QString> stamps;

    void run()
    {
        ServiceClient client(url);
        qint64 ownId = 0;
        const QString token = client.login(email, password, &ownId);
        if (token.isEmpty()) {
            failures << QStringLiteral("%1 cannot sign in").arg(email);
            return;
        }
        const QString self = QString::number(ownId);
        const QString other = QString::number(otherId);
        for (int i = 0; i < tasks; ++i) {
            // The prelude of getlastchange runs the recurrence generator for the caller.
            const auto last =
                client.post(QStringLiteral("getlastchange"), {{QStringLiteral("userid"), self}}, token);
            if (last.status != 200)
                failures << QStringLiteral("getlastchange answered %1").arg(last.status);
            const auto answer =
                client.postMultipart(QStringLiteral("savenewtask"),
                                     {{QStringLiteral("userid"), self},
                                      {QStringLiteral("INITIATORID"), self},
                                      {QStringLiteral("PERFORMERID"), other},
                                      {QStringLiteral("ACTIONBELONGSTO"), other},
                                      {QStringLiteral("TASKSTATUS"), QStringLiteral("10")},
                                      {QStringLiteral("TITLE"), QStringLiteral("%1 #%2").arg(email).arg(i)},
                                      {QStringLiteral("DUEDATE"), QStringLiteral("2030/03/07 18:00:00")},
                                      {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
                                      {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                                      {QStringLiteral("BODY"), QStringLiteral("made in parallel")},
                                      {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
                                      {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
                                      {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
                                      {QStringLiteral("NOTIFYEMAIL"), QString()},
                                      {QStringLiteral("CREATIONDT"), QStringLiteral("2030/03/01 09:00:00")},
                                      {QStringLiteral("MODIFIEDBY"), self},
                                      {QStringLiteral("SENDCOPYBYMAIL"), QString()},
                                      {QStringLiteral("LANGID"), QStringLiteral("1")}},
                                     token);
            if (answer.status != 200 || answer.body.isEmpty()) {
                failures << QStringLiteral("savenewtask answered %1: %2")
                                .arg(answer.status)
                                .arg(QString::fromUtf8(answer.body.left(200)));
                continue;
            }
            stamps.insert(answer.rows().text(0, u"DTSTAMP"));
        }
    }
};

} // namespace

QString TestSharedPostgres::sql(const QString& statement)
{
    const QString rows = m_cluster->query(m_first.databaseUrl(), statement);
    if (rows.isNull())
        qWarning() << PgCluster::why();
    return rows;
}

void TestSharedPostgres::initTestCase()
{
    qputenv("PLOMO_TEST_DB", "postgresql");
    m_cluster = PgCluster::instance();
    if (!m_cluster)
        QSKIP(qPrintable(QStringLiteral("No PostgreSQL for this test: %1").arg(PgCluster::why())));
}

void TestSharedPostgres::twoProcessesServeOneDatabase()
{
    // The demo world holds a recurrence of Ana's for Bruno on Mondays and Thursdays; it is made on
    // a Monday, then both processes wake up four weeks later with a new due date to deposit.
    qputenv("PLOMO_SERVICE_TODAY", "2030-01-07");
    QVERIFY2(m_first.start({QStringLiteral("--demo")}), qPrintable(m_first.output()));
    QVERIFY(m_first.usesPostgres());
    const int recurringBefore = sql(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE RECID <> 0")).toInt();
    QVERIFY(recurringBefore > 0);
    m_first.stop();

    qputenv("PLOMO_SERVICE_TODAY", "2030-02-04");
    m_second.shareDatabase(m_first.databaseUrl());
    QVERIFY2(m_first.restart(), qPrintable(m_first.output()));
    QVERIFY2(m_second.start(), qPrintable(m_second.output()));

    const qint64 ana =
        sql(QStringLiteral("SELECT USERID FROM USERS WHERE EMAIL = 'ana@demo.plomo'")).toLongLong();
    const qint64 bruno =
        sql(QStringLiteral("SELECT USERID FROM USERS WHERE EMAIL = 'BRUNO@demo.plomo'")).toLongLong();
    QVERIFY(ana > 0 && bruno > 0); // e-mail addresses match without letter case, as on SQLite

    constexpr int PerUser = 15;
    Worker anaWorker{m_first.baseUrl(),
                     QStringLiteral("ana@demo.plomo"),
                     QStringLiteral("ana-demo-1"),
                     bruno,
                     PerUser,
                     {},
                     {}};
    Worker brunoWorker{m_second.baseUrl(),
                       QStringLiteral("bruno@demo.plomo"),
                       QStringLiteral("bruno-demo-2"),
                       ana,
                       PerUser,
                       {},
                       {}};
    std::unique_ptr<QThread> a(QThread::create([&] { anaWorker.run(); }));
    std::unique_ptr<QThread> b(QThread::create([&] { brunoWorker.run(); }));
    a->start();
    b->start();
    QVERIFY(a->wait(120000));
    QVERIFY(b->wait(120000));
    QVERIFY2(anaWorker.failures.isEmpty(), qPrintable(anaWorker.failures.join(QLatin1Char('\n'))));
    QVERIFY2(brunoWorker.failures.isEmpty(), qPrintable(brunoWorker.failures.join(QLatin1Char('\n'))));

    // Every answer carried its own stamp, and so does every task row.
    QCOMPARE(anaWorker.stamps.size(), PerUser);
    QCOMPARE(brunoWorker.stamps.size(), PerUser);
    QVERIFY(!anaWorker.stamps.intersects(brunoWorker.stamps));
    QCOMPARE(sql(QStringLiteral("SELECT DTSTAMP FROM TASKS GROUP BY DTSTAMP HAVING COUNT(*) > 1")),
             QString(""));
    QCOMPARE(sql(QStringLiteral("SELECT LASTSTAMP = (SELECT MAX(CAST(DTSTAMP AS BIGINT)) FROM TASKS) FROM "
                                "STAMPSEQUENCE")),
             QStringLiteral("t"));

    // The recurrence deposited its new due dates once each, whoever ran the generator.
    QCOMPARE(sql(QStringLiteral("SELECT RECID, DUEDATE FROM TASKS WHERE RECID <> 0 GROUP BY RECID, DUEDATE "
                                "HAVING COUNT(*) > 1")),
             QString(""));
    const int recurringAfter = sql(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE RECID <> 0")).toInt();
    QVERIFY(recurringAfter > recurringBefore);

    // Either process answers with everything: Bruno, asking the first, sees Ana's tasks and his own.
    ServiceClient client(m_first.baseUrl());
    qint64 brunoId = 0;
    const QString token =
        client.login(QStringLiteral("bruno@demo.plomo"), QStringLiteral("bruno-demo-2"), &brunoId);
    QCOMPARE(brunoId, bruno);
    const DataPacket tasks =
        client
            .post(QStringLiteral("getnewtasks"), {{QStringLiteral("userid"), QString::number(bruno)}}, token)
            .rows();
    const int expected =
        sql(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE (INITIATORID = %1 OR PERFORMERID = %1) "
                           "AND TASKSTATUS NOT IN (80, 81)")
                .arg(bruno))
            .toInt();
    QVERIFY(tasks.rowCount() >= 2 * PerUser);
    QCOMPARE(tasks.rowCount(), expected);
}

QTEST_GUILESS_MAIN(TestSharedPostgres)
#include "tst_sharedpostgres.moc"
