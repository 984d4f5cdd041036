// Two service processes on one PostgreSQL database, as behind a load balancer: two users work
// through different processes at the same time, and both processes run the recurrence generator
// for the same recurrence. Every task change must get a stamp of its own, both processes must
// serve the same data, and no recurrence may deposit a due date twice. Reads and writes go on
// while another write transaction is open, and the last change a poll answers never passes a
// stamp that transaction could still commit under.
#include "support/PgCluster.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThread>

class TestSharedPostgres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoProcessesServeOneDatabase();
    void workGoesOnBesideAnOpenWriter();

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

    // Every answer carried its own stamp, and so does every task row the workers made.
    QCOMPARE(anaWorker.stamps.size(), PerUser);
    QCOMPARE(brunoWorker.stamps.size(), PerUser);
    QVERIFY(!anaWorker.stamps.intersects(brunoWorker.stamps));
    // (A transaction's changes share its stamp: the generator's run may deposit several tasks.)
    QCOMPARE(sql(QStringLiteral("SELECT DTSTAMP FROM TASKS WHERE TITLE LIKE '%#%' GROUP BY DTSTAMP HAVING "
                                "COUNT(*) > 1")),
             QString(""));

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

void TestSharedPostgres::workGoesOnBesideAnOpenWriter()
{
    QVERIFY(m_first.isRunning() && m_second.isRunning());
    ServiceClient first(m_first.baseUrl());
    ServiceClient second(m_second.baseUrl());
    qint64 ana = 0;
    qint64 bruno = 0;
    const QString anaToken =
        first.login(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"), &ana);
    const QString brunoToken =
        second.login(QStringLiteral("bruno@demo.plomo"), QStringLiteral("bruno-demo-2"), &bruno);
    QVERIFY(!anaToken.isEmpty() && !brunoToken.isEmpty());
    const QString anaId = QString::number(ana);
    const DataPacket anaTasks =
        first.post(QStringLiteral("getnewtasks"), {{QStringLiteral("userid"), anaId}}, anaToken).rows();
    QVERIFY(anaTasks.rowCount() > 0);
    const QString taskId = QString::number(anaTasks.integer(0, u"TASKID"));
    const auto lastChange = [&] {
        const auto answer =
            first.post(QStringLiteral("getlastchange"), {{QStringLiteral("userid"), anaId}}, anaToken);
        return answer.status == 200 ? answer.rows().text(0, u"LASTCHANGETS") : QString();
    };

    // Another write transaction opens (it has a transaction id) and stays open.
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("plomo-open-writer"));
    holder.setProcessEnvironment(environment);
    holder.start(qEnvironmentVariable("PLOMO_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin")) +
                     QStringLiteral("/psql"),
                 {QStringLiteral("-X"), QStringLiteral("-d"), m_first.databaseUrl(), QStringLiteral("-c"),
                  QStringLiteral("BEGIN; SELECT pg_current_xact_id(); SELECT pg_sleep(60)")});
    const QString holderPid = QStringLiteral(
        "(SELECT pid FROM pg_stat_activity WHERE application_name = 'plomo-open-writer' AND datname = "
        "current_database())");
    auto release = qScopeGuard([&] {
        sql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid IN %1")
                .arg(holderPid));
        holder.waitForFinished(10000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(
        sql(QStringLiteral(
                "SELECT COUNT(*) FROM pg_stat_activity WHERE backend_xid IS NOT NULL AND pid IN %1")
                .arg(holderPid)),
        QStringLiteral("1"), 10000);
    // A writer of another database on the same server takes a transaction id too, older than
    // the note's below, and stays open to the end: it stamps nothing here and holds nothing back.
    QProcess stranger;
    QUrl strangerDatabase(m_first.databaseUrl());
    strangerDatabase.setPath(QStringLiteral("/postgres"));
    environment.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("plomo-stranger-writer"));
    stranger.setProcessEnvironment(environment);
    stranger.start(qEnvironmentVariable("PLOMO_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin")) +
                       QStringLiteral("/psql"),
                   {QStringLiteral("-X"), QStringLiteral("-d"), strangerDatabase.toString(),
                    QStringLiteral("-c"),
                    QStringLiteral("BEGIN; SELECT pg_current_xact_id(); SELECT pg_sleep(60)")});
    const QString strangerPid =
        QStringLiteral("(SELECT pid FROM pg_stat_activity WHERE application_name = 'plomo-stranger-writer')");
    auto endStranger = qScopeGuard([&] {
        sql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid IN %1")
                .arg(strangerPid));
        stranger.waitForFinished(10000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(
        sql(QStringLiteral(
                "SELECT COUNT(*) FROM pg_stat_activity WHERE backend_xid IS NOT NULL AND pid IN %1")
                .arg(strangerPid)),
        QStringLiteral("1"), 10000);
    const QString before = lastChange();
    QVERIFY(!before.isEmpty());

    // Polls, downloads and a note answer on both processes while it is open.
    for (ServiceClient* client : {&first, &second}) {
        const bool isFirst = client == &first;
        const QString user = QString::number(isFirst ? ana : bruno);
        const QString token = isFirst ? anaToken : brunoToken;
        QCOMPARE(
            client->post(QStringLiteral("getlastchange"), {{QStringLiteral("userid"), user}}, token).status,
            200);
        const auto tasks =
            client->post(QStringLiteral("getnewtasks"), {{QStringLiteral("userid"), user}}, token);
        QCOMPARE(tasks.status, 200);
        QVERIFY(tasks.rows().rowCount() > 0);
    }
    const auto note =
        first.post(QStringLiteral("savenewnote"),
                   {{QStringLiteral("TASKID"), taskId},
                    {QStringLiteral("USERID"), anaId},
                    {QStringLiteral("TASKNOTE"), QStringLiteral("written beside an open writer")}},
                   anaToken);
    QCOMPARE(note.status, 200);
    const QString noteStamp = note.rows().text(0, u"DTSTAMP");
    QCOMPARE(holder.state(), QProcess::Running);

    // The open transaction could still commit a change under the note's stamp: the poll does
    // not answer that stamp yet, so a download after its answer would still fetch such a change.
    const QString during = lastChange();
    QVERIFY2(during >= before && during < noteStamp, qPrintable(during + QLatin1Char(' ') + noteStamp));

    release.dismiss();
    sql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid IN %1")
            .arg(holderPid));
    holder.waitForFinished(10000);
    QTRY_COMPARE_WITH_TIMEOUT(lastChange(), noteStamp, 10000);
    QCOMPARE(stranger.state(), QProcess::Running);
    QCOMPARE(sql(QStringLiteral(
                 "SELECT COUNT(*) FROM TASKNOTES WHERE TASKNOTE = 'written beside an open writer'")),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestSharedPostgres)
#include "tst_sharedpostgres.moc"
