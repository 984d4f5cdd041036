/*
 * Tests ServiceRequests, which sends forms to the service and reads data packets back. Most tests
 * use a fake HTTP server that answers on this thread; a few use a real service process started
 * once in initTestCase. init rebuilds the session and the requests object before every test
 * function and sets the proxy to a direct connection, so no test depends on the desktop's proxy or
 * on another test's state. The cases cover short, broken, refused, failing and unauthorized
 * answers, how form fields and tokens are sent, and how an untrusted certificate is reported to
 * the user.
 */
#include "lang/LanguageTable.h"
#include "net/EDBSPServerException.h"
#include "net/EServerCommError.h"
#include "net/EUnreadableAnswer.h"
#include "net/ServiceRequests.h"
#include "net/TProxySupport.h"
#include "net/uServerAlive.h"
#include "protocol/Operations.h"
#include "session/Session.h"
#include "support/FakeHttpServer.h"
#include "support/SelfSignedCertificate.h"
#include "support/ServiceProcess.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace {

// A one-row packet with a single text field, STAMP; tests send it as a valid answer, and one test
// checks the stamp read back.
QByteArray onePacket()
{
    DataPacket packet({{QStringLiteral("STAMP"), FieldType::Text}});
    packet.addRow({QStringLiteral("20060307180000")});
    return WriteDataPacket(packet);
}

// A loopback port on which nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port; closing the server at once leaves a port where
    // connections are refused.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// A self-signed certificate for 127.0.0.1 (name.crt, name.key in folder).
bool makeSelfSignedCertificate(const QString& folder, const QString& name)
{
    return ::makeSelfSignedCertificate(folder, name, QStringLiteral("127.0.0.1"), true);
}

} // namespace

class TestServiceRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void shortAnswersCarryNoRows_data();
    void shortAnswersCarryNoRows();
    void refusedConnectionRaisesCommError_data();
    void refusedConnectionRaisesCommError();
    void httpErrorRaisesServerExceptionWithUrl();
    void brokenAnswerIsAnErrorNotEmptyRows_data();
    void brokenAnswerIsAnErrorNotEmptyRows();
    void highlyCompressibleAnswerIsReadWhole();
    void formValuesArePercentEncoded();
    void multipartFormCarriesFieldsAndFiles();
    void waitingKeepsEventsFlowing();
    void unauthorizedSignsInAgainOnce_data();
    void unauthorizedSignsInAgainOnce();
    void tokenGoesOnlyToTheService();
    void realServiceAnswersRows();
    void probeReportsOnlyReachableService();
    void untrustedCertificateIsNamed();

private:
    std::unique_ptr<LanguageTable> m_languages;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<Session> m_session;
    // The proxy object outlives each ServiceRequests, which init builds on it again for every
    // test.
    TProxySupport m_proxy;
    std::unique_ptr<ServiceRequests> m_requests;
};

void TestServiceRequests::initTestCase()
{
    m_languages = std::make_unique<LanguageTable>();
    m_service = std::make_unique<ServiceProcess>();
    // If the service fails to start, the whole run fails and shows the service's output.
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
}

void TestServiceRequests::init()
{
    // The old requests object is dropped first because it was built on the session that is about
    // to be replaced.
    m_requests.reset();
    m_session = std::make_unique<Session>();
    // Setting a throwaway server and then clearing it leaves the proxy in the same state for every
    // test, whatever the previous test set.
    m_proxy.SetProxy(QStringLiteral("unused.invalid"), {}, 1, {});
    m_proxy.SetProxy({}, {}, 0, {}); // direct connection, decided
    m_requests = std::make_unique<ServiceRequests>(*m_session, m_proxy);
}

void TestServiceRequests::shortAnswersCarryNoRows_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("onlineBefore");
    // Bodies of zero or four bytes count as carrying no rows: PostRows returns false, empties the
    // packet and leaves the online state as it was.
    QTest::newRow("empty body, on line -> stays on line") << QByteArray() << true;
    QTest::newRow("4 bytes, off line -> stays off line") << QByteArray("null") << false;
    QTest::newRow("4 bytes, on line -> stays on line") << QByteArray("\r\n\r\n") << true;
}

void TestServiceRequests::shortAnswersCarryNoRows()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, onlineBefore);
    FakeHttpServer fake([&](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{200, "OK", body};
    });
    m_session->BaseUrl = fake.baseUrl().toString();
    m_session->setOnline(onlineBefore);

    DataPacket rows({{QStringLiteral("OLD"), FieldType::Text}});
    // The left-over row shows that the packet is actively cleared, not just left untouched.
    rows.addRow({QStringLiteral("left over")});
    QVERIFY(!m_requests->PostRows(Operations::path(QStringLiteral("getnewtasks")), rows));
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(m_session->isOnline(), onlineBefore);
}

void TestServiceRequests::refusedConnectionRaisesCommError_data()
{
    QTest::addColumn<bool>("useGet");
    QTest::addColumn<bool>("openedOfflineAfter");
    // Both calls raise the same error and mark the session as off line; only GetRows also clears
    // the opened-offline flag.
    QTest::newRow("PostRows keeps OpenedOffline") << false << true;
    QTest::newRow("GetRows clears OpenedOffline") << true << false;
}

void TestServiceRequests::refusedConnectionRaisesCommError()
{
    QFETCH(bool, useGet);
    QFETCH(bool, openedOfflineAfter);
    m_session->BaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
    m_session->setOnline(true);
    m_session->setOpenedOffline(true);
    // connectionLost must be emitted exactly once for the failed request.
    QSignalSpy lost(m_requests.get(), &ServiceRequests::connectionLost);

    DataPacket rows;
    try {
        if (useGet)
            m_requests->GetRows(Operations::path(QStringLiteral("catalogtimestamps")), rows);
        else
            m_requests->PostRows(Operations::path(QStringLiteral("getlastchange")), rows);
        QFAIL("no error raised");
    } catch (const EServerCommError& e) {
        // The user sees the standard interruption text, while the exception still carries a
        // non-zero error code.
        QCOMPARE(e.message(),
                 QStringLiteral("Your connection to the server has been interrupted. Please verify "
                                "your internet connection or try again later."));
        QVERIFY(e.errorCode() != 0);
    }
    QCOMPARE(m_session->isOnline(), false);
    QCOMPARE(m_session->isOpenedOffline(), openedOfflineAfter);
    QCOMPARE(lost.count(), 1);
}

void TestServiceRequests::httpErrorRaisesServerExceptionWithUrl()
{
    const QByteArray page = "<html><body>Stack trace: boom</body></html>";
    FakeHttpServer fake([&](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{500, "Internal Server Error", page};
    });
    m_session->BaseUrl = fake.baseUrl().toString();
    m_session->setOnline(true);
    const QString path = Operations::path(QStringLiteral("getlastchange"));

    DataPacket rows;
    try {
        m_requests->PostRows(path, rows);
        QFAIL("no error raised");
    } catch (const EDBSPServerException& e) {
        // The message ends with the full URL that was requested, base URL plus operation path,
        // names the status 500, and keeps the returned page as its detail.
        QVERIFY2(e.message().endsWith(QStringLiteral(" URL: ") + fake.baseUrl().toString() + path),
                 qPrintable(e.message()));
        QVERIFY(e.message().contains(QLatin1String("500")));
        QCOMPARE(e.detail(), QString::fromUtf8(page));
        QCOMPARE(e.httpStatus(), 500);
    }
    // An HTTP error still means the service answered, so the session stays on line, unlike a
    // refused connection.
    QVERIFY(m_session->isOnline());
}

void TestServiceRequests::brokenAnswerIsAnErrorNotEmptyRows_data()
{
    QTest::addColumn<QByteArray>("extraHeaders");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("declaredLength");
    const QByteArray packet = onePacket();
    // Half the packet is sent under a declared length that covers all of it, so the transfer ends
    // early.
    QTest::newRow("transfer broken off")
        << QByteArray() << packet.left(packet.size() / 2) << qint64(packet.size());
    // Deflate compression is declared, but the body is not deflate data.
    QTest::newRow("body that does not inflate") << QByteArray("Content-Encoding: deflate\r\n")
                                                << QByteArray("\x01\x02 not deflated at all") << qint64(-1);
    // A 200 answer whose body is an HTML page and not a data packet.
    QTest::newRow("status 200 with no packet")
        << QByteArray() << QByteArray("<html>Proxy login</html>") << qint64(-1);
}

void TestServiceRequests::brokenAnswerIsAnErrorNotEmptyRows()
{
    QFETCH(QByteArray, extraHeaders);
    QFETCH(QByteArray, body);
    QFETCH(qint64, declaredLength);
    FakeHttpServer fake([&](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{200, "OK", body};
    });
    fake.setExtraHeaders(extraHeaders);
    fake.setDeclaredLength(declaredLength);
    m_session->BaseUrl = fake.baseUrl().toString();
    m_session->setOnline(true);

    DataPacket rows;
    try {
        m_requests->PostRows(Operations::path(QStringLiteral("getnewtasks")), rows);
        QFAIL("a broken answer was taken as an answer");
    } catch (const EUnreadableAnswer&) {
    } catch (const EDataPacketError&) {
    }
    QCOMPARE(rows.rowCount(), 0);
    // The service answered: the session stays on line.
    QVERIFY(m_session->isOnline());
}

void TestServiceRequests::highlyCompressibleAnswerIsReadWhole()
{
    // A task body of one character repeated shrinks far more than Qt's default ratio allows.
    const QString body(12 * 1024 * 1024, QLatin1Char('<'));
    DataPacket packet({{QStringLiteral("BODY"), FieldType::Memo}});
    packet.addRow({body});
    const QByteArray zlib = qCompress(WriteDataPacket(packet), 9);
    FakeHttpServer fake([&](const FakeHttpServer::Request&) {
        // qCompress puts four bytes of uncompressed length before the zlib stream; mid(4) removes
        // them, so the body is plain zlib data as Content-Encoding: deflate expects.
        return FakeHttpServer::Response{200, "OK", zlib.mid(4)};
    });
    fake.setExtraHeaders("Content-Encoding: deflate\r\n");
    m_session->BaseUrl = fake.baseUrl().toString();

    DataPacket rows;
    QVERIFY(m_requests->PostRows(Operations::path(QStringLiteral("getnewtasks")), rows));
    QCOMPARE(rows.rowCount(), 1);
    // Comparing sizes shows that all 12 Mi characters arrived, not a cut-off prefix.
    QCOMPARE(rows.text(0, u"BODY").size(), body.size());
}

void TestServiceRequests::formValuesArePercentEncoded()
{
    FakeHttpServer fake([](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{200, "OK", {}};
    });
    m_session->BaseUrl = fake.baseUrl().toString();
    // BeginUserRequest puts the profile's user id first in the form, here userid=42.
    m_session->Profile.userId = 42;
    m_requests->BeginUserRequest();
    m_requests->FormFields().add(QStringLiteral("TITLE"), QStringLiteral("a&b=c"));
    m_requests->FormFields().add(QStringLiteral("BODY"), QStringLiteral("line one\r\nline two + ü"));

    DataPacket rows;
    m_requests->PostRows(Operations::path(QStringLiteral("updatetask")), rows);

    QCOMPARE(fake.requests().size(), 1);
    const FakeHttpServer::Request& sent = fake.requests().first();
    QCOMPARE(sent.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(sent.body.startsWith("userid=42&"));
    const QUrlQuery query(QString::fromLatin1(sent.body));
    // Exactly three items: userid, TITLE and BODY. An unencoded '&' or '=' inside TITLE would
    // split it and raise the count.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 3);
    QCOMPARE(query.queryItemValue(QStringLiteral("TITLE"), QUrl::FullyDecoded), QStringLiteral("a&b=c"));
    QCOMPARE(query.queryItemValue(QStringLiteral("BODY"), QUrl::FullyDecoded),
             QStringLiteral("line one\r\nline two + ü"));
}

void TestServiceRequests::multipartFormCarriesFieldsAndFiles()
{
    FakeHttpServer fake([](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{200, "OK", onePacket()};
    });
    m_session->BaseUrl = fake.baseUrl().toString();
    MultipartForm form;
    form.addField(QStringLiteral("NOTE"), QStringLiteral("first line\nsecond & last"));
    form.addFileData(QStringLiteral("FILE"), QStringLiteral("report.txt"), "file contents");

    DataPacket rows;
    QVERIFY(m_requests->PostMultipartRows(Operations::path(QStringLiteral("savenewnote")), form, rows));
    QCOMPARE(rows.text(0, u"STAMP"), QStringLiteral("20060307180000"));
    QVERIFY(m_session->isOnline());

    const FakeHttpServer::Request& sent = fake.requests().first();
    // The form is sent as multipart with a boundary, and the NOTE field comes before the file
    // part, in the order they were added.
    QVERIFY(sent.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    const qsizetype note = sent.body.indexOf("name=\"NOTE\"");
    const qsizetype file = sent.body.indexOf("name=\"FILE\"; filename=\"report.txt\"");
    QVERIFY(note >= 0 && file > note);
    QVERIFY(sent.body.contains("first line\nsecond & last"));
    QVERIFY(sent.body.contains("file contents"));
}

void TestServiceRequests::waitingKeepsEventsFlowing()
{
    // The fake answers on this thread, so the request can only finish if its wait runs the loop.
    FakeHttpServer fake([](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{200, "OK", onePacket()};
    });
    m_session->BaseUrl = fake.baseUrl().toString();
    bool timerFired = false;
    // A zero-delay timer can fire only if the event loop runs while GetRows is waiting.
    QTimer::singleShot(0, this, [&] { timerFired = true; });
    DataPacket rows;
    QVERIFY(m_requests->GetRows(Operations::path(QStringLiteral("getlastchange")), rows));
    QVERIFY(timerFired);
}

void TestServiceRequests::unauthorizedSignsInAgainOnce_data()
{
    QTest::addColumn<bool>("signInWorks");
    QTest::addColumn<bool>("serviceAcceptsNewToken");
    QTest::addColumn<int>("expectedRequests");
    QTest::addColumn<bool>("expectError");
    // A 401 leads to at most one re-sign-in; a retry follows only if that sign-in succeeds, and a
    // second refusal is raised, not retried again.
    QTest::newRow("new token accepted -> retried once, rows") << true << true << 2 << false;
    QTest::newRow("sign-in fails -> no retry, 401 raised") << false << true << 1 << true;
    QTest::newRow("still refused -> one retry only, 401 raised") << true << false << 2 << true;
}

void TestServiceRequests::unauthorizedSignsInAgainOnce()
{
    QFETCH(bool, signInWorks);
    QFETCH(bool, serviceAcceptsNewToken);
    QFETCH(int, expectedRequests);
    QFETCH(bool, expectError);
    FakeHttpServer fake([&](const FakeHttpServer::Request& request) {
        // Only the token set by a successful re-sign-in is accepted; every other request gets 401.
        if (serviceAcceptsNewToken && request.headers.value("authorization") == "Bearer fresh")
            return FakeHttpServer::Response{200, "OK", onePacket()};
        return FakeHttpServer::Response{401, "Unauthorized", "session expired"};
    });
    m_session->BaseUrl = fake.baseUrl().toString();
    m_session->Profile.userId = 7;
    m_requests->setSessionToken(QStringLiteral("stale"));
    int signIns = 0;
    m_requests->setReSignIn([&] {
        ++signIns;
        // The sign-in posts fields of its own; the caller's must come back afterwards.
        m_requests->FormFields().clear();
        m_requests->FormFields().add(QStringLiteral("password"), QStringLiteral("secret"));
        if (signInWorks)
            m_requests->setSessionToken(QStringLiteral("fresh"));
        return signInWorks;
    });
    m_requests->BeginUserRequest();
    m_requests->FormFields().add(QStringLiteral("LASTSYNCHROTS"), QStringLiteral("00000000000000"));

    DataPacket rows;
    bool raised = false;
    try {
        QVERIFY(m_requests->PostRows(Operations::path(QStringLiteral("getnewtasks")), rows));
    } catch (const EDBSPServerException& e) {
        raised = true;
        QCOMPARE(e.httpStatus(), 401);
    }
    QCOMPARE(raised, expectError);
    QCOMPARE(signIns, 1);
    QCOMPARE(fake.requests().size(), expectedRequests);
    // The first request carries the stale token that was set before the call.
    QCOMPARE(fake.requests().first().headers.value("authorization"), QByteArray("Bearer stale"));
    // Every request, the first and the retry, carries exactly the caller's fields and never the
    // sign-in's password.
    for (const FakeHttpServer::Request& sent : fake.requests())
        QCOMPARE(sent.body, QByteArray("userid=7&LASTSYNCHROTS=00000000000000"));
    // After the call the form holds the caller's fields again, in their original order.
    QCOMPARE(m_requests->FormFields().texts(),
             QStringList({QStringLiteral("userid=7"), QStringLiteral("LASTSYNCHROTS=00000000000000")}));
}

void TestServiceRequests::tokenGoesOnlyToTheService()
{
    FakeHttpServer service([](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{200, "OK", {}};
    });
    FakeHttpServer elsewhere([](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{200, "OK", "thanks"};
    });
    m_session->BaseUrl = service.baseUrl().toString();
    m_requests->setSessionToken(QStringLiteral("secret-token"));
    MultipartForm form;
    form.addField(QStringLiteral("EMAIL"), QStringLiteral("friend@example.com"));

    QCOMPARE(
        m_requests->PostMultipartText(QUrl(elsewhere.baseUrl().toString() + QStringLiteral("/invite")), form),
        QStringLiteral("thanks"));
    // A URL outside the service's base gets no authorization header, so the token is not sent to
    // other hosts.
    QVERIFY(!elsewhere.requests().first().headers.contains("authorization"));

    // urlOf builds the same path under the service's base URL, and there the bearer token is sent.
    m_requests->PostMultipartText(m_requests->urlOf(QStringLiteral("/invite")), form);
    QCOMPARE(service.requests().first().headers.value("authorization"), QByteArray("Bearer secret-token"));
}

void TestServiceRequests::realServiceAnswersRows()
{
    m_session->BaseUrl = m_service->baseUrl().toString();
    DataPacket rows;
    QVERIFY(m_requests->GetRows(Operations::path(QStringLiteral("catalogtimestamps")), rows));
    // The real service lists at least two catalogue timestamps, and each row names its table.
    QVERIFY(rows.rowCount() >= 2);
    QVERIFY(rows.hasField(u"TABLENAME"));
    QVERIFY(m_session->isOnline());

    // A request of a signed-in user without a token is refused, and no re-sign-in is installed.
    m_requests->BeginUserRequest();
    QVERIFY_THROWS_EXCEPTION(EDBSPServerException,
                             m_requests->PostRows(Operations::path(QStringLiteral("getlastchange")), rows));
}

void TestServiceRequests::probeReportsOnlyReachableService()
{
    // The count is kept on this thread: the report must arrive queued, not from the probe's thread.
    int reached = 0;
    // The test never deletes the probe; the end of its run is observed through its destroyed
    // signal, which must come within 10 seconds.
    auto* reachable = new TIsAliveThread(m_service->baseUrl());
    connect(reachable, &TIsAliveThread::serviceReachable, this, [&] {
        // The slot must run on the test's own thread, which shows that the report was queued.
        QCOMPARE(QThread::currentThread(), thread());
        ++reached;
    });
    QSignalSpy reachedDone(reachable, &QObject::destroyed);
    reachable->start();
    QTRY_COMPARE_WITH_TIMEOUT(reachedDone.size(), 1, 10000);
    QCOMPARE(reached, 1);

    int falseAlarms = 0;
    auto* unreachable = new TIsAliveThread(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())));
    connect(unreachable, &TIsAliveThread::serviceReachable, this, [&] { ++falseAlarms; });
    QSignalSpy failedDone(unreachable, &QObject::destroyed);
    unreachable->start();
    QTRY_COMPARE_WITH_TIMEOUT(failedDone.size(), 1, 10000);
    // Events are processed once more so that a report queued just before destruction would still
    // be counted.
    QCoreApplication::processEvents();
    QCOMPARE(falseAlarms, 0);
}

// The real service behind a self-signed certificate: the user is told that the certificate is not
// trusted (naming the product and the host), not that the network is down; once the certificate
// is trusted, the same request goes through, and a refused connection keeps the usual text.
void TestServiceRequests::untrustedCertificateIsNamed()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS support in Qt Network");
    QTemporaryDir folder;
    QVERIFY(makeSelfSignedCertificate(folder.path(), QStringLiteral("service")));
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--tls-cert"), folder.filePath(QStringLiteral("service.crt")),
                            QStringLiteral("--tls-key"), folder.filePath(QStringLiteral("service.key"))}),
             qPrintable(service.output()));
    QCOMPARE(service.baseUrl().scheme(), QStringLiteral("https"));
    m_session->BaseUrl = service.baseUrl().toString();
    m_session->setOnline(true);
    QSignalSpy lost(m_requests.get(), &ServiceRequests::connectionLost);

    DataPacket rows;
    try {
        m_requests->GetRows(Operations::path(QStringLiteral("catalogtimestamps")), rows);
        QFAIL("no error raised");
    } catch (const EServerCommError& e) {
        // The error marks itself as a certificate problem, and its message is the certificate text
        // for the host, not the standard interruption text.
        QVERIFY(e.untrustedCertificate());
        QCOMPARE(e.message(), EServerCommError::untrustedCertificateMessage(QStringLiteral("127.0.0.1")));
        QVERIFY2(e.message().startsWith(QStringLiteral("Tarvix™ cannot trust the security certificate of the "
                                                       "server 127.0.0.1")),
                 qPrintable(e.message()));
    }
    // The requests object also keeps the last failure's text and kind for later display.
    QCOMPARE(m_requests->lastCommFailure(),
             EServerCommError::untrustedCertificateMessage(QStringLiteral("127.0.0.1")));
    QVERIFY(m_requests->lastCommFailureIsUntrustedCertificate());
    // Like a refused connection, an untrusted certificate takes the session off line and emits
    // connectionLost once.
    QCOMPARE(m_session->isOnline(), false);
    QCOMPARE(lost.count(), 1);

    // Trusted (as a private certificate authority installed on the computer would make it).
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> own =
        QSslCertificate::fromPath(folder.filePath(QStringLiteral("service.crt")));
    QCOMPARE(own.size(), 1);
    trusting.addCaCertificate(own.first());
    // The previous default is saved, and the lambda catches any exception, so the default is
    // restored before any check can end the test.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration::setDefaultConfiguration(trusting);
    m_requests = std::make_unique<ServiceRequests>(*m_session, m_proxy); // no connection kept from before
    const bool reached = [&] {
        try {
            return m_requests->GetRows(Operations::path(QStringLiteral("catalogtimestamps")), rows);
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
            return false;
        }
    }();
    QSslConfiguration::setDefaultConfiguration(before);
    QVERIFY(reached);
    // A successful request clears the recorded failure and its certificate flag.
    QVERIFY(m_requests->lastCommFailure().isEmpty());
    QVERIFY(!m_requests->lastCommFailureIsUntrustedCertificate());

    // A refused connection over https still gives the standard message, so the certificate text
    // appears only when a certificate was rejected.
    m_session->BaseUrl = QStringLiteral("https://127.0.0.1:%1").arg(closedPort());
    try {
        m_requests->GetRows(Operations::path(QStringLiteral("catalogtimestamps")), rows);
        QFAIL("no error raised");
    } catch (const EServerCommError& e) {
        QVERIFY(!e.untrustedCertificate());
        QCOMPARE(e.message(), EServerCommError::standardMessage());
    }
    QVERIFY(!m_requests->lastCommFailureIsUntrustedCertificate());
}

QTEST_GUILESS_MAIN(TestServiceRequests)
#include "tst_servicerequests.moc"
