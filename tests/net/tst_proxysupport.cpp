/*
 * Tests how TProxySupport chooses between the desktop's proxy and the manual proxy from the
 * settings. The desktop proxy is supplied through the http_proxy and no_proxy environment
 * variables, which cleanup clears after every test function and data row so that no setting
 * carries over. Other tests pass a QNetworkProxy answer straight to AdoptSystemProxy, or load
 * stored settings through ApplyProxySettings.
 */
#include "net/TProxySupport.h"
#include "settings/uRegistryInfo.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

// The desktop's proxy as Qt's system proxy query sees it, and the manual proxy from the settings.
class TestProxySupport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void systemProxyFromEnvironment_data();
    void systemProxyFromEnvironment();
    void unusableSystemAnswerChangesNothing_data();
    void unusableSystemAnswerChangesNothing();
    void emptyManualServerLeavesProxyUndecided();
    void systemProxyIsReadOnceWhileDecided();
    void applyProxySettings_data();
    void applyProxySettings();
};

void TestProxySupport::cleanup()
{
    qunsetenv("http_proxy");
    qunsetenv("no_proxy");
}

void TestProxySupport::systemProxyFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("httpProxy");
    QTest::addColumn<QByteArray>("noProxy");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // Each row gives the environment and the host and port expected for the service URL; an empty
    // host with port 0 means a direct connection.
    QTest::newRow("host:8080 -> that host and port")
        << QByteArray("http://proxy.example:8080") << QByteArray() << QStringLiteral("proxy.example") << 8080;
    QTest::newRow("no proxy set -> direct") << QByteArray() << QByteArray() << QString() << 0;
    QTest::newRow("service host in no_proxy -> direct")
        << QByteArray("http://proxy.example:8080") << QByteArray("localhost,service.example") << QString()
        << 0;
}

void TestProxySupport::systemProxyFromEnvironment()
{
    QFETCH(QByteArray, httpProxy);
    QFETCH(QByteArray, noProxy);
    QFETCH(QString, host);
    QFETCH(int, port);
    // An empty column leaves the variable unset, and cleanup has already removed any value from
    // the previous row.
    if (!httpProxy.isEmpty())
        qputenv("http_proxy", httpProxy);
    if (!noProxy.isEmpty())
        qputenv("no_proxy", noProxy);

    TProxySupport proxy;
    // Setting a proxy and then clearing it starts every row from the same empty state, so the
    // checked host can come only from ReadSystemProxy.
    proxy.SetProxy(QStringLiteral("stale.example"), {}, 3128, {});
    proxy.SetProxy({}, {}, 0, {});
    // In the no_proxy row the host service.example is listed, so the answer is direct even though
    // http_proxy names a proxy.
    proxy.ReadSystemProxy(QUrl(QStringLiteral("http://service.example:8417/operations/login.dbsp")));
    QCOMPARE(proxy.server(), host);
    QCOMPARE(int(proxy.port()), port);
}

void TestProxySupport::unusableSystemAnswerChangesNothing_data()
{
    QTest::addColumn<QNetworkProxy>("answer");
    // Each answer is unusable in a different way: no port, no host, or a SOCKS proxy where an HTTP
    // one is needed.
    QTest::newRow("port 0") << QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 0);
    QTest::newRow("empty host") << QNetworkProxy(QNetworkProxy::HttpProxy, QString(), 8080);
    QTest::newRow("socks only") << QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("socks.example"),
                                                 1080);
}

void TestProxySupport::unusableSystemAnswerChangesNothing()
{
    QFETCH(QNetworkProxy, answer);
    TProxySupport proxy;
    proxy.SetProxy(QStringLiteral("kept.example"), QStringLiteral("me"), 3128, QStringLiteral("pw"));
    // None of these answers may replace the manual server and port set just before.
    proxy.AdoptSystemProxy(answer);
    QCOMPARE(proxy.server(), QStringLiteral("kept.example"));
    QCOMPARE(int(proxy.port()), 3128);
}

void TestProxySupport::emptyManualServerLeavesProxyUndecided()
{
    qputenv("http_proxy", "http://desk.example:8080");
    TProxySupport proxy;
    // A manual setting with a user, port and password but no server does not count as configured.
    proxy.SetProxy(QString(), QStringLiteral("me"), 3128, QStringLiteral("pw"));
    QVERIFY(!proxy.configured());

    QNetworkAccessManager client;
    // The first ConfigureClient makes the choice; with no manual server it takes the desktop proxy
    // from http_proxy, here desk.example.
    proxy.ConfigureClient(client);
    QVERIFY(proxy.configured());
    QCOMPARE(client.proxy().type(), QNetworkProxy::HttpProxy);
    QCOMPARE(client.proxy().hostName(), QStringLiteral("desk.example"));

    // A manual server set later replaces the desktop proxy chosen earlier, and its user, password
    // and port go to the client with it.
    proxy.SetProxy(QStringLiteral("manual.example"), QStringLiteral("me"), 3128, QStringLiteral("pw"));
    proxy.ConfigureClient(client);
    QCOMPARE(client.proxy().hostName(), QStringLiteral("manual.example"));
    QCOMPARE(client.proxy().port(), quint16(3128));
    QCOMPARE(client.proxy().user(), QStringLiteral("me"));
    QCOMPARE(client.proxy().password(), QStringLiteral("pw"));
}

void TestProxySupport::systemProxyIsReadOnceWhileDecided()
{
    TProxySupport proxy;
    QNetworkAccessManager client;
    proxy.ConfigureClient(client); // no desktop proxy: decided as direct
    QCOMPARE(client.proxy().type(), QNetworkProxy::NoProxy);

    // A desktop proxy that appears after the choice was made is ignored: the second
    // ConfigureClient keeps the direct connection.
    qputenv("http_proxy", "http://late.example:8080");
    proxy.ConfigureClient(client);
    QCOMPARE(client.proxy().type(), QNetworkProxy::NoProxy);
}

void TestProxySupport::applyProxySettings_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("expectedServer");
    QTest::addColumn<int>("expectedPort");
    // A port that is not a whole number, such as "80a", reads as 0; when the setting is not
    // configured, server, port and user all come out empty even though the fields hold values.
    QTest::newRow("configured, numeric port")
        << true << QStringLiteral("8080") << QStringLiteral("proxy.lan") << 8080;
    QTest::newRow("configured, port not a number -> 0")
        << true << QStringLiteral("80a") << QStringLiteral("proxy.lan") << 0;
    QTest::newRow("not configured -> all empty") << false << QStringLiteral("8080") << QString() << 0;
}

void TestProxySupport::applyProxySettings()
{
    QFETCH(bool, configured);
    QFETCH(QString, port);
    QFETCH(QString, expectedServer);
    QFETCH(int, expectedPort);
    QTemporaryDir root;
    // The settings files live in a fresh temporary folder, so no real user settings are read or
    // written.
    TRegistryInfo settings(
        SettingsStore(root.filePath(QStringLiteral("u")), root.filePath(QStringLiteral("m"))));
    settings.proxy() = ProxySettings{configured, QStringLiteral("proxy.lan"), port, QStringLiteral("me"),
                                     QStringLiteral("pw")};

    TProxySupport proxy;
    ApplyProxySettings(proxy, settings);
    QCOMPARE(proxy.server(), expectedServer);
    QCOMPARE(int(proxy.port()), expectedPort);
    QCOMPARE(proxy.configured(), configured);
    QCOMPARE(proxy.userName(), configured ? QStringLiteral("me") : QString());
}

QTEST_GUILESS_MAIN(TestProxySupport)
#include "tst_proxysupport.moc"
