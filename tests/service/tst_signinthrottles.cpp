// Sign-in throttles as an attacker meets them: a storm of wrong passwords from 40 addresses must not
// keep the owner's known computer out (device tokens), while the right password from anywhere else
// stays held back; counts live in the database (shared by processes, reset by a success); and behind
// a real nginx the throttles count the client's address only when the proxy is trusted.
#include "RawHttp.h"
#include "protocol/DataPacket.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

const QString Ana = QStringLiteral("ana@test.plomo");
const QString Bob = QStringLiteral("bob@test.plomo");
const QString Dan = QStringLiteral("dan@test.plomo");
// Signs in through the proxy only; the shared-count case leaves Dan paused on PostgreSQL.
const QString Eve = QStringLiteral("eve@test.plomo");

struct SignInReply
{
    int status = 0;
    int retryAfter = 0;
    QString sessionToken;
    QString deviceToken;
    QByteArray contentEncoding;
};

// One sign-in on a connection of its own from `source` (an address of 127.0.0.0/8), with the
// device token when given and any further header lines.
SignInReply signIn(quint16 port, const QByteArray& source, const QString& email, const QString& password,
                   const QString& deviceToken = {}, const QByteArray& headers = {})
{
    QByteArray body = "email=" + QUrl::toPercentEncoding(email) +
                      "&password=" + QUrl::toPercentEncoding(password) + "&APPVERSION=1.0.0.1&APPCRC=Build-1";
    if (!deviceToken.isEmpty())
        body += "&DEVICETOKEN=" + QUrl::toPercentEncoding(deviceToken);
    RawConnection connection;
    if (!connection.open("127.0.0.1", port, source.constData()))
        return {};
    connection.send("POST /operations/login.dbsp HTTP/1.1\r\nHost: plomo\r\nConnection: close\r\n"
                    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body);
    const RawAnswer answer = connection.read(60000);
    SignInReply reply;
    reply.status = answer.status;
    reply.retryAfter = answer.header("Retry-After").toInt();
    reply.contentEncoding = answer.header("Content-Encoding");
    if (answer.status == 200 && !answer.body.isEmpty()) {
        const DataPacket rows = ReadDataPacket(answer.body);
        reply.sessionToken = rows.text(0, u"SESSIONTOKEN");
        reply.deviceToken = rows.text(0, u"DEVICETOKEN");
    }
    return reply;
}

QByteArray address(int last)
{
    return "127.0.0." + QByteArray::number(last);
}

// Failed sign-ins, attempt(i) after attempt(i - 1), until one is refused with a pause of at least
// `seconds` (a fresh pause, so a check right after it is not racing its end); false after 60 s.
bool pausedFor(int seconds, const std::function<SignInReply(int)>& attempt)
{
    QDeadlineTimer deadline(60000);
    for (int i = 0; !deadline.hasExpired(); ++i) {
        const SignInReply reply = attempt(i);
        if (reply.status == 429 && reply.retryAfter >= seconds)
            return true;
        if (reply.status == 429)
            QTest::qWait(200);
        else if (reply.status != 200 || !reply.sessionToken.isEmpty())
            return false;
    }
    return false;
}

QByteArray inflateGzip(const QByteArray& data)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    QByteArray out;
    char chunk[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    return rc == Z_STREAM_END ? out : QByteArray();
}

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Debian's nginx on a loopback port, in front of the service, with a configuration of its own.
class Nginx
{
public:
    static QString program()
    {
        return QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    }

    ~Nginx() { stop(); }

    bool start(quint16 servicePort)
    {
        m_port = freePort();
        const QString dir = m_dir.path();
        QFile config(dir + QStringLiteral("/nginx.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(QStringLiteral("daemon off;\nmaster_process off;\npid %1/nginx.pid;\n"
                                    "error_log %1/error.log;\nevents { worker_connections 256; }\n"
                                    "http {\n  access_log off;\n"
                                    "  client_body_temp_path %1/body;\n  proxy_temp_path %1/proxy;\n"
                                    "  fastcgi_temp_path %1/fastcgi;\n  uwsgi_temp_path %1/uwsgi;\n"
                                    "  scgi_temp_path %1/scgi;\n"
                                    "  server {\n    listen 127.0.0.1:%2;\n    location / {\n"
                                    "      proxy_pass http://127.0.0.1:%3;\n      proxy_http_version 1.1;\n"
                                    "      proxy_set_header Host $host;\n"
                                    "      proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;\n"
                                    "    }\n  }\n}\n")
                         .arg(dir)
                         .arg(m_port)
                         .arg(servicePort)
                         .toUtf8());
        config.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program(),
                        {QStringLiteral("-p"), dir, QStringLiteral("-e"), dir + QStringLiteral("/error.log"),
                         QStringLiteral("-c"), config.fileName()});
        if (!m_process.waitForStarted(10000))
            return false;
        return QTest::qWaitFor(
                   [this] {
                       RawConnection probe;
                       return m_process.state() != QProcess::Running || probe.open("127.0.0.1", m_port);
                   },
                   15000) &&
               m_process.state() == QProcess::Running;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    quint16 port() const { return m_port; }
    QString log() const
    {
        QFile file(m_dir.path() + QStringLiteral("/error.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace

class TestSignInThrottles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void knownDeviceOutlastsAStormOfWrongPasswords();
    void aGuessingDeviceIsPausedOnItsOwn();
    void aSuccessForgetsItsAddressCount();
    void countsAreSharedByProcesses();
    void proxyNamesTheClient_data();
    void proxyNamesTheClient();
    void answersThroughTheProxyAreCompressed();

private:
    quint16 port() const { return quint16(m_service.baseUrl().port()); }
    // `plomo-service sessions <email> --end` on the service's data.
    bool endSessions(const QString& email);
    // Changes the user's password through the profile operation, signed in with the old one.
    bool changePassword(const QString& email, const QString& from, const QString& to);
    bool restartWith(const QStringList& options);

    ServiceProcess m_service;
};

void TestSignInThrottles::initTestCase()
{
    for (const QString& email : {Ana, Bob, Dan, Eve}) {
        const QString name = email.section(QLatin1Char('@'), 0, 0);
        QVERIFY(m_service.addUser(email, name + QStringLiteral("-pw"), name, QStringLiteral("Test")) > 0);
    }
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
}

bool TestSignInThrottles::restartWith(const QStringList& options)
{
    m_service.stop();
    return m_service.start(options);
}

bool TestSignInThrottles::endSessions(const QString& email)
{
    QProcess process;
    process.start(ServiceProcess::programPath(),
                  QStringList{QStringLiteral("sessions"), email, QStringLiteral("--end")} +
                      m_service.storageOptions());
    return process.waitForFinished(30000) && process.exitCode() == 0 &&
           process.readAllStandardOutput().contains("revoked 1 device token(s)");
}

bool TestSignInThrottles::changePassword(const QString& email, const QString& from, const QString& to)
{
    const SignInReply signedIn = signIn(port(), address(3), email, from);
    if (signedIn.status != 200)
        return false;
    ServiceClient client(m_service.baseUrl());
    const QString userId =
        m_service.sqlValue(QStringLiteral("SELECT USERID FROM USERS WHERE EMAIL = '%1'").arg(email));
    const auto answer = client.post(QStringLiteral("updateuserinfo"),
                                    {{QStringLiteral("USERID"), userId},
                                     {QStringLiteral("EMAIL"), email},
                                     {QStringLiteral("USERPASSWORD"), to},
                                     {QStringLiteral("CURRENTPASSWORD"), from},
                                     {QStringLiteral("FIRSTNAME"), QStringLiteral("Ana")},
                                     {QStringLiteral("LASTNAME"), QStringLiteral("Test")},
                                     {QStringLiteral("INITIALS"), QStringLiteral("AT")},
                                     {QStringLiteral("TIMEZONEID"), QStringLiteral("13")},
                                     {QStringLiteral("LISTMYPROFILE"), QStringLiteral("N")}},
                                    signedIn.sessionToken);
    return answer.status == 200;
}

// The fault: 60 s of wrong passwords from many addresses locked the owner out for 14 minutes.
void TestSignInThrottles::knownDeviceOutlastsAStormOfWrongPasswords()
{
    // Tokens that must no longer help: one revoked by the end of all sessions, one by a password
    // change; and another user's.
    const SignInReply ended = signIn(port(), address(2), Ana, QStringLiteral("ana-pw"));
    QCOMPARE(ended.status, 200);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(ended.deviceToken).hasMatch());
    QVERIFY(endSessions(Ana));
    const QString revokedByEnd = ended.deviceToken;
    const SignInReply changed = signIn(port(), address(2), Ana, QStringLiteral("ana-pw"));
    QVERIFY(changed.deviceToken != revokedByEnd);
    QVERIFY(changePassword(Ana, QStringLiteral("ana-pw"), QStringLiteral("ana-new-pw")));
    const QString revokedByChange = changed.deviceToken;
    const SignInReply owner = signIn(port(), address(2), Ana, QStringLiteral("ana-new-pw"));
    QCOMPARE(owner.status, 200);
    const QString deviceToken = owner.deviceToken;
    // The token is the computer's, not the session's: a sign-in with it answers it again.
    QCOMPARE(signIn(port(), address(2), Ana, QStringLiteral("ana-new-pw"), deviceToken).deviceToken,
             deviceToken);
    const QString bobsToken = signIn(port(), address(4), Bob, QStringLiteral("bob-pw")).deviceToken;
    QVERIFY(!bobsToken.isEmpty());
    // Stored only as hashes.
    QCOMPARE(m_service.sqlValue(
                 QStringLiteral("SELECT COUNT(*) FROM DEVICETOKENS WHERE TOKENHASH = '%1'").arg(deviceToken)),
             QStringLiteral("0"));

    // The storm: 8 threads, each try from the next of 40 addresses, until the account pauses for
    // at least 8 s.
    std::atomic<bool> stop{false};
    std::atomic<int> longestPause{0};
    std::atomic<int> tries{0};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> threads;
    const quint16 servicePort = port();
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = t; !stop; i += 8) {
                const SignInReply reply =
                    signIn(servicePort, address(10 + i % 40), Ana, QStringLiteral("guess-%1").arg(i));
                ++tries;
                if (reply.status == 429)
                    longestPause = std::max(longestPause.load(), reply.retryAfter);
                else if (reply.status != 200 || !reply.sessionToken.isEmpty())
                    ++unexpected;
            }
        });
    }
    const bool paused = QTest::qWaitFor([&] { return longestPause >= 8; }, 120000);
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    QVERIFY2(paused,
             qPrintable(QStringLiteral("longest pause %1 s after %2 tries").arg(longestPause).arg(tries)));
    QCOMPARE(unexpected.load(), 0);

    // Right after it: the right password from a fresh address, without a token or with one that
    // is not a live token of Ana's, is held back and told how long to wait...
    const QList<QPair<const char*, QString>> notHers = {{"no token", QString()},
                                                        {"revoked by sessions --end", revokedByEnd},
                                                        {"revoked by a password change", revokedByChange},
                                                        {"Bob's token", bobsToken},
                                                        {"made up", QString(64, QLatin1Char('a'))}};
    for (const auto& [what, token] : notHers) {
        const SignInReply held = signIn(port(), address(99), Ana, QStringLiteral("ana-new-pw"), token);
        QVERIFY2(held.status == 429, what);
        QVERIFY2(held.retryAfter >= 1 && held.retryAfter <= 15 * 60, what);
    }
    // ...while her computer, with its token, signs in at once, even from an address of the storm.
    const SignInReply known = signIn(port(), address(10), Ana, QStringLiteral("ana-new-pw"), deviceToken);
    QCOMPARE(known.status, 200);
    QVERIFY(!known.sessionToken.isEmpty());
    QCOMPARE(known.deviceToken, deviceToken);
    // Her success on the known computer does not lift the account's pause for everyone else.
    QCOMPARE(signIn(port(), address(98), Ana, QStringLiteral("ana-new-pw")).status, 429);
}

// A stolen token gives a few guesses, then its own doubling pause; the account is not touched.
void TestSignInThrottles::aGuessingDeviceIsPausedOnItsOwn()
{
    const QString token = signIn(port(), address(5), Bob, QStringLiteral("bob-pw")).deviceToken;
    QVERIFY(!token.isEmpty());
    for (int i = 0; i < 5; ++i)
        QCOMPARE(signIn(port(), address(5), Bob, QStringLiteral("wrong-%1").arg(i), token).status, 200);
    QVERIFY(pausedFor(
        4, [&](int i) { return signIn(port(), address(5), Bob, QStringLiteral("again-%1").arg(i), token); }));
    QCOMPARE(signIn(port(), address(5), Bob, QStringLiteral("bob-pw"), token).status, 429);
    // Without the token, from the same or another address, Bob is not held back.
    QCOMPARE(signIn(port(), address(6), Bob, QStringLiteral("bob-pw")).status, 200);
    QCOMPARE(signIn(port(), address(5), Bob, QStringLiteral("bob-pw")).status, 200);
    // And the device is heard again once its pause has passed.
    QTRY_COMPARE_WITH_TIMEOUT(signIn(port(), address(5), Bob, QStringLiteral("bob-pw"), token).status, 200,
                              20000);
}

// The fault: 10 failures, 1 success, 11 failures paused a good sign-in from that address.
void TestSignInThrottles::aSuccessForgetsItsAddressCount()
{
    QVERIFY2(restartWith({QStringLiteral("--signin-failures-per-source"), QStringLiteral("3")}),
             qPrintable(m_service.output()));
    const QByteArray office = address(60);
    int guess = 0;
    const auto fail = [&] {
        return signIn(port(), office, QStringLiteral("nobody%1@test.plomo").arg(guess++),
                      QStringLiteral("x"));
    };
    for (int round = 0; round < 3; ++round) {
        QCOMPARE(fail().status, 200);
        QCOMPARE(fail().status, 200);
        QCOMPARE(signIn(port(), office, Dan, QStringLiteral("dan-pw")).status, 200);
    }
    // Failures in a row do pause the address.
    QVERIFY(pausedFor(2, [&](int) { return fail(); }));
    QCOMPARE(signIn(port(), office, Dan, QStringLiteral("dan-pw")).status, 429);
}

void TestSignInThrottles::countsAreSharedByProcesses()
{
    if (!m_service.usesPostgres())
        QSKIP("Several processes share one database on PostgreSQL (the _pg run)");
    QVERIFY2(restartWith({QStringLiteral("--signin-failures-per-source"), QStringLiteral("3")}),
             qPrintable(m_service.output()));
    ServiceProcess second;
    second.shareDatabase(m_service.databaseUrl());
    QVERIFY2(second.start({QStringLiteral("--signin-failures-per-source"), QStringLiteral("3")}),
             qPrintable(second.output()));
    const quint16 secondPort = quint16(second.baseUrl().port());

    // An account's failures at one process pause it at the other (each try from another address).
    QVERIFY(pausedFor(
        4, [&](int i) { return signIn(port(), address(100 + i % 40), Dan, QStringLiteral("wrong")); }));
    QCOMPARE(signIn(secondPort, address(79), Dan, QStringLiteral("dan-pw")).status, 429);
    // A source's failures likewise.
    QVERIFY(pausedFor(2, [&](int i) {
        return signIn(secondPort, address(80), QStringLiteral("x%1@test.plomo").arg(i), QStringLiteral("x"));
    }));
    QCOMPARE(signIn(port(), address(80), Bob, QStringLiteral("bob-pw")).status, 429);
    QCOMPARE(signIn(port(), address(81), Bob, QStringLiteral("bob-pw")).status, 200);
}

void TestSignInThrottles::proxyNamesTheClient_data()
{
    QTest::addColumn<bool>("trusted");
    // Last: an untrusted proxy pauses everybody behind it, 127.0.0.1 included.
    QTest::newRow("trusted proxy -> the client's own count") << true;
    QTest::newRow("proxy not trusted -> one count for all behind it") << false;
}

// The fault: behind a proxy every request came from the proxy's address, so 21 failures of one
// client made another user's right password fail.
void TestSignInThrottles::proxyNamesTheClient()
{
    QFETCH(bool, trusted);
    if (Nginx::program().isEmpty())
        QSKIP("nginx is not installed (Debian nginx-light)");
    QStringList options{QStringLiteral("--signin-failures-per-source"), QStringLiteral("3")};
    if (trusted)
        options << QStringLiteral("--trusted-proxy") << QStringLiteral("127.0.0.1/32");
    QVERIFY2(restartWith(options), qPrintable(m_service.output()));
    Nginx nginx;
    QVERIFY2(nginx.start(port()), qPrintable(nginx.log()));

    const QByteArray guesser = address(trusted ? 21 : 31);
    const QByteArray colleague = address(trusted ? 22 : 32);
    QVERIFY(pausedFor(2, [&](int i) {
        return signIn(nginx.port(), guesser, QStringLiteral("guess%1-%2@test.plomo").arg(i).arg(trusted),
                      QStringLiteral("x"));
    }));
    QCOMPARE(signIn(nginx.port(), colleague, Eve, QStringLiteral("eve-pw")).status, trusted ? 200 : 429);
    QCOMPARE(signIn(nginx.port(), guesser, Eve, QStringLiteral("eve-pw")).status, 429);

    if (trusted) {
        // Straight to the service, a peer that is no trusted proxy names whom it likes: not believed.
        const QByteArray direct = address(23);
        QVERIFY(pausedFor(2, [&](int i) {
            const QByteArray claimed =
                "10.0." + QByteArray::number(i / 250) + "." + QByteArray::number(i % 250);
            return signIn(port(), direct, QStringLiteral("spoof%1@test.plomo").arg(i), QStringLiteral("x"),
                          {}, "X-Forwarded-For: " + claimed + "\r\nForwarded: for=" + claimed + "\r\n");
        }));
        QCOMPARE(
            signIn(port(), direct, Eve, QStringLiteral("eve-pw"), {}, "X-Forwarded-For: 10.9.9.9\r\n").status,
            429);
    }
}

// The fault: answers to a proxy on the same machine were never compressed.
void TestSignInThrottles::answersThroughTheProxyAreCompressed()
{
    if (Nginx::program().isEmpty())
        QSKIP("nginx is not installed (Debian nginx-light)");
    QVERIFY2(restartWith({QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.1")}),
             qPrintable(m_service.output()));
    Nginx nginx;
    QVERIFY2(nginx.start(port()), qPrintable(nginx.log()));
    const auto fetch = [](quint16 to, const QByteArray& acceptEncoding) {
        RawConnection connection;
        if (!connection.open("127.0.0.1", to, "127.0.0.40"))
            return RawAnswer();
        QByteArray request = "GET /operations/getcatalogtable.dbsp?tablename=COUNTRIES HTTP/1.1\r\nHost: "
                             "plomo\r\nConnection: close\r\n";
        if (!acceptEncoding.isEmpty())
            request += "Accept-Encoding: " + acceptEncoding + "\r\n";
        connection.send(request + "\r\n");
        return connection.read(30000);
    };
    const RawAnswer direct = fetch(port(), "gzip");
    QCOMPARE(direct.status, 200);
    QVERIFY2(direct.body.size() >= 1024, qPrintable(QString::number(direct.body.size())));
    QCOMPARE(direct.header("Content-Encoding"), QByteArray()); // plain loopback: not worth it

    const RawAnswer proxied = fetch(nginx.port(), "gzip");
    QCOMPARE(proxied.status, 200);
    QCOMPARE(proxied.header("Content-Encoding"), QByteArray("gzip"));
    QVERIFY(proxied.body.size() < direct.body.size());
    QCOMPARE(inflateGzip(proxied.body), direct.body);
    // A client of the proxy that takes no coding gets the answer as it is.
    const RawAnswer plain = fetch(nginx.port(), {});
    QCOMPARE(plain.header("Content-Encoding"), QByteArray());
    QCOMPARE(plain.body, direct.body);
}

QTEST_GUILESS_MAIN(TestSignInThrottles)
#include "tst_signinthrottles.moc"
