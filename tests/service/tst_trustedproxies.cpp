// Whose word about the client is believed: the peer unless it is a trusted proxy, then the nearest
// untrusted hop of Forwarded / X-Forwarded-For.
#include "http/TrustedProxies.h"

#include <QTest>

// Data-driven checks of TrustedProxies: which addresses a trusted entry holds, which entries add
// refuses, and which hop clientAddress picks from the peer and both forwarding headers.
class TestTrustedProxies : public QObject
{
    Q_OBJECT

private slots:
    void networks_data();
    void networks();
    void refusesWhatNamesNoNetwork();
    void clientAddress_data();
    void clientAddress();
};

void TestTrustedProxies::networks_data()
{
    // Each row adds one trusted entry and asks whether a single address falls inside it.
    QTest::addColumn<QString>("trusted");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("contained");
    QTest::newRow("same address -> trusted") << "127.0.0.1"
                                             << "127.0.0.1" << true;
    QTest::newRow("neighbour of a single address -> not") << "127.0.0.1"
                                                          << "127.0.0.2" << false;
    QTest::newRow("inside /8") << "10.0.0.0/8"
                               << "10.200.3.4" << true;
    QTest::newRow("outside /8") << "10.0.0.0/8"
                                << "11.0.0.1" << false;
    QTest::newRow("inside /20, last bits of the partial byte") << "192.168.16.0/20"
                                                               << "192.168.31.255" << true;
    QTest::newRow("outside /20") << "192.168.16.0/20"
                                 << "192.168.32.0" << false;
    QTest::newRow("/0 takes every IPv4 address") << "0.0.0.0/0"
                                                 << "203.0.113.9" << true;
    QTest::newRow("IPv6 network") << "2001:db8::/32"
                                  << "2001:db8:ffff::1" << true;
    QTest::newRow("IPv6 outside") << "2001:db8::/32"
                                  << "2001:db9::1" << false;
    // An IPv4-mapped IPv6 peer is matched as its IPv4 address, but the next row shows that an IPv4
    // network, even /0, never holds a plain IPv6 address.
    QTest::newRow("IPv4-mapped peer is its IPv4 address") << "127.0.0.1"
                                                          << "::ffff:127.0.0.1" << true;
    QTest::newRow("IPv4 network never holds IPv6") << "0.0.0.0/0"
                                                   << "::1" << false;
    // A host name is not resolved; contains simply answers false.
    QTest::newRow("not an address") << "127.0.0.1"
                                    << "localhost" << false;
}

void TestTrustedProxies::networks()
{
    QFETCH(QString, trusted);
    QFETCH(QString, address);
    QFETCH(bool, contained);
    TrustedProxies proxies;
    // add must accept every entry in these rows, so a failure here points at parsing rather than
    // at contains.
    QVERIFY(proxies.add(trusted));
    QCOMPARE(proxies.contains(address.toStdString()), contained);
}

void TestTrustedProxies::refusesWhatNamesNoNetwork()
{
    TrustedProxies proxies;
    // A prefix longer than the family allows (33 bits for IPv4, 129 for IPv6), an empty or
    // trailing-garbage length, a host name and an empty string must each be refused; the text
    // doubles as the failure message.
    for (const char* text : {"10.0.0.0/33", "::1/129", "10.0.0.0/", "10.0.0.0/8x", "proxy.example.org", ""})
        QVERIFY2(!proxies.add(QString::fromLatin1(text)), text);
    // The set stays empty, so a refused entry leaves nothing partly stored.
    QVERIFY(proxies.isEmpty());
}

void TestTrustedProxies::clientAddress_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("forwarded");
    QTest::addColumn<QString>("forwardedFor");
    QTest::addColumn<QString>("client");
    // Trusted below: 127.0.0.1 and 10.0.0.0/8.
    QTest::newRow("untrusted peer: headers ignored") << "203.0.113.5"
                                                     << "for=198.51.100.1"
                                                     << "198.51.100.2"
                                                     << "203.0.113.5";
    QTest::newRow("trusted peer, no header: the peer") << "127.0.0.1"
                                                       << ""
                                                       << ""
                                                       << "127.0.0.1";
    QTest::newRow("X-Forwarded-For of one hop") << "127.0.0.1"
                                                << ""
                                                << "198.51.100.7"
                                                << "198.51.100.7";
    QTest::newRow("a forged first hop is not the client") << "127.0.0.1"
                                                          << ""
                                                          << "1.2.3.4, 198.51.100.7"
                                                          << "198.51.100.7";
    QTest::newRow("trusted hops are skipped") << "127.0.0.1"
                                              << ""
                                              << "198.51.100.7, 10.1.1.1, 10.2.2.2"
                                              << "198.51.100.7";
    // When every hop is trusted, the leftmost one is returned.
    QTest::newRow("all hops trusted: the farthest") << "127.0.0.1"
                                                    << ""
                                                    << "10.3.3.3, 10.1.1.1"
                                                    << "10.3.3.3";
    QTest::newRow("IPv4 with a port") << "127.0.0.1"
                                      << ""
                                      << "198.51.100.7:4711"
                                      << "198.51.100.7";
    // Forwarded is preferred when it carries for=; its other parameters, such as proto, are
    // ignored.
    QTest::newRow("Forwarded wins over X-Forwarded-For") << "127.0.0.1"
                                                         << "for=198.51.100.8;proto=https"
                                                         << "198.51.100.9"
                                                         << "198.51.100.8";
    // The parameter name matches regardless of case, and the quotes, brackets and port are
    // stripped from the address.
    QTest::newRow("Forwarded, quoted IPv6 with a port") << "127.0.0.1"
                                                        << "For=\"[2001:db8::7]:4711\""
                                                        << ""
                                                        << "2001:db8::7";
    QTest::newRow("Forwarded, two elements") << "127.0.0.1"
                                             << "for=198.51.100.1, for=10.0.0.9"
                                             << ""
                                             << "198.51.100.1";
    // A Forwarded header with no for= counts as absent, so the answer comes from X-Forwarded-For.
    QTest::newRow("Forwarded without for=: X-Forwarded-For") << "127.0.0.1"
                                                             << "proto=https"
                                                             << "198.51.100.3"
                                                             << "198.51.100.3";
    QTest::newRow("unknown hop: the proxy that reported it") << "127.0.0.1"
                                                             << ""
                                                             << "unknown, 10.4.4.4"
                                                             << "10.4.4.4";
}

void TestTrustedProxies::clientAddress()
{
    QFETCH(QString, peer);
    QFETCH(QString, forwarded);
    QFETCH(QString, forwardedFor);
    QFETCH(QString, client);
    TrustedProxies proxies;
    QVERIFY(proxies.add(QStringLiteral("127.0.0.1")));
    // Surrounding spaces are trimmed from an entry; these two entries are the trusted set for
    // every clientAddress row.
    QVERIFY(proxies.add(QStringLiteral(" 10.0.0.0/8 ")));
    // clientAddress takes and returns std::string, hence the conversions on both sides.
    QCOMPARE(QString::fromStdString(proxies.clientAddress(peer.toStdString(), forwarded.toStdString(),
                                                          forwardedFor.toStdString())),
             client);
}

QTEST_GUILESS_MAIN(TestTrustedProxies)
#include "tst_trustedproxies.moc"
