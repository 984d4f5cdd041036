// The service's front door against a real plomo-service: slow clients, connection bounds,
// request framing and pipelining, and the compression of answers.
#include "service/RawHttp.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/TestWaits.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <brotli/decode.h>
#include <memory>
#include <vector>
#include <zlib.h>

namespace {

// Builds a complete login POST for the user that initTestCase seeds. Content-Length is computed
// from the body, so a change to the form fields keeps the framing right. Each line in extraHeaders
// must end in CRLF, because the text goes straight before the blank line that ends the head.
QByteArray loginRequest(const QByteArray& extraHeaders = {})
{
    const QByteArray body = "email=ana%40test.plomo&password=ana-pw&APPVERSION=1.0.0.1&APPCRC=Build-7";
    return "POST /operations/login.dbsp HTTP/1.1\r\nHost: plomo\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// Inflates a whole gzip stream held in memory. Any error or truncation returns an empty array, so
// a caller that compares with the expected body sees a mismatch rather than a partial result.
QByteArray inflateGzip(const QByteArray& data)
{
    z_stream stream{};
    // In zlib, window bits 15 plus 16 choose the largest window and accept only the gzip wrapper,
    // not raw deflate or zlib framing.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    QByteArray out;
    char chunk[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    int rc = Z_OK;
    // Each round drains up to 64 KiB of output. inflate returns Z_OK while it makes progress and
    // Z_STREAM_END at the end. Any other code, such as Z_BUF_ERROR when input runs out early, also
    // ends the loop.
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        // Appends only the bytes written this round, which is the chunk size minus what avail_out
        // still has left. For example, 65536 minus 1000 unused gives 64536 bytes.
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    // Only a stream that reached its end marker counts; truncated or corrupt input yields an empty
    // array.
    return rc == Z_STREAM_END ? out : QByteArray();
}

// Decodes a whole Brotli stream in 64 KiB rounds, the same way inflateGzip does, and returns an
// empty array unless the decoder reports success.
QByteArray decodeBrotli(const QByteArray& data)
{
    // Null allocator callbacks and a null opaque pointer make the Brotli decoder use its default
    // memory functions.
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    QByteArray out;
    size_t availableIn = size_t(data.size());
    const auto* nextIn = reinterpret_cast<const uint8_t*>(data.constData());
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    // The loop goes on only while the decoder asks for more output space. NEEDS_MORE_INPUT
    // (truncated data) or ERROR ends it, and the final check turns both into an empty result.
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        uint8_t chunk[65536];
        size_t availableOut = sizeof chunk;
        uint8_t* nextOut = chunk;
        result =
            BrotliDecoderDecompressStream(state, &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
        out.append(reinterpret_cast<const char*>(chunk), qsizetype(sizeof chunk - availableOut));
    }
    BrotliDecoderDestroyInstance(state);
    return result == BROTLI_DECODER_RESULT_SUCCESS ? out : QByteArray();
}

// An IPv4 address of this machine outside 127.0.0.0/8, or an empty text.
QString outsideAddress()
{
    // The first match in the order that QNetworkInterface::allAddresses lists addresses wins, so
    // on a machine with several interfaces this code does not fix which one is used.
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    // An empty result makes compression skip its rows that need an outside client.
    return {};
}

} // namespace

// A Qt Test class: QTest runs each private slot as a test function in declaration order, with
// initTestCase first and cleanupTestCase last. Each _data slot supplies rows to the function of
// the same name.
class TestFrontDoor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void slowHeadsDoNotStarveOthers();
    void slowHeadIsCutOff();
    void connectionsPerAddressAreBounded();
    void framing_data();
    void framing();
    void compression_data();
    void compression();
    void cleanupTestCase();

private:
    // The shared service, started once in initTestCase, serves slowHeadsDoNotStarveOthers, framing
    // and compression. Tests that need other options start a local ServiceProcess of their own.
    ServiceProcess m_service;
    quint16 m_port = 0;
    // Created by the first compression row that gets past the skip check, reused by the later
    // rows, and killed in cleanupTestCase.
    std::unique_ptr<QProcess> m_everywhere; // the same data, listening on every address
    // Parsed from that process's first output; it stays zero until then.
    quint16 m_everywherePort = 0;
};

// Seeds the user and 300 tasks before the service starts. The compression rows rely on these tasks
// making getnewtasks answer more than 50000 bytes.
void TestFrontDoor::initTestCase()
{
    QVERIFY(m_service.addUser(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"),
                              QStringLiteral("Ana"), QStringLiteral("Alba")) > 0);
    QVERIFY(m_service.seedTasks({QStringLiteral("ana@test.plomo")}, 300));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    m_port = quint16(m_service.baseUrl().port());
}

// Opens all 200 slow connections before any byte is sent, so all of them are held at the same time
// while the valid requests run.
void TestFrontDoor::slowHeadsDoNotStarveOthers()
{
    // 200 clients each send a request head a byte a second, and never finish it.
    const QByteArray slowHead = "GET /operations/login.dbsp HTTP/1.1\r\nHost: plomo\r\nX-Slow: ";
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>());
        QVERIFY(slow.back()->open("127.0.0.1", m_port));
    }
    QElapsedTimer sinceFirstByte;
    sinceFirstByte.start();
    int answered = 0;
    // Three rounds: each round sends every slow connection the next byte of slowHead, namely 'G',
    // 'E' and then 'T', and then makes six valid requests.
    for (int second = 0; second < 3; ++second) {
        for (auto& connection : slow)
            QVERIFY(connection->send(slowHead.mid(second, 1)));
        // Meanwhile valid requests, on fresh connections and on one kept alive, are answered.
        RawConnection kept;
        QVERIFY(kept.open("127.0.0.1", m_port));
        for (int i = 0; i < 3; ++i) {
            RawConnection fresh;
            QVERIFY(fresh.open("127.0.0.1", m_port));
            QVERIFY(fresh.send(loginRequest()));
            QCOMPARE(fresh.read(2000).status, 200);
            QVERIFY(kept.send(loginRequest()));
            QCOMPARE(kept.read(2000).status, 200);
            answered += 2;
        }
        // Waits 900 ms so that, with the requests, each round lasts about one second.
        QTest::qWait(1000 - 100);
    }
    // 3 rounds times 3 iterations times 2 requests gives 18.
    QCOMPARE(answered, 18);
    // The slow ones are still waited for, not dropped to make room (until their head's 10 s).
    if (sinceFirstByte.elapsed() < 9000) {
        for (auto& connection : slow)
            QVERIFY(!connection->hasNews());
    }
}

// Starts its own service with a 2 s request time-out. The head is 82 bytes, and each byte is
// followed by a read with a 250 ms limit, which allows far more time than 2 s. The loop stops at
// the first non-zero status.
void TestFrontDoor::slowHeadIsCutOff()
{
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--request-timeout"), QStringLiteral("2")}),
             qPrintable(service.output()));
    RawConnection slow;
    QVERIFY(slow.open("127.0.0.1", quint16(service.baseUrl().port())));
    const QByteArray head =
        "GET /operations/login.dbsp HTTP/1.1\r\nHost: plomo\r\nX-Slow: aaaaaaaaaaaaaaaaaaaaaaaa";
    QElapsedTimer timer;
    timer.start();
    RawAnswer answer;
    for (qsizetype i = 0; i < head.size() && answer.status == 0; ++i) {
        slow.send(head.mid(i, 1));
        answer = slow.read(250);
    }
    QCOMPARE(answer.status, 408);
    // 4000 ms leaves 2 s of margin over the configured time-out.
    QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
    // After its 408 answer the service must also close the connection.
    QVERIFY(slow.closedByPeer(2000));
}

void TestFrontDoor::connectionsPerAddressAreBounded()
{
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--max-connections-per-address"), QStringLiteral("3")}),
             qPrintable(service.output()));
    const auto port = quint16(service.baseUrl().port());
    // Each of three connections is answered, so the service has taken all three; kept alive, they
    // stay open.
    const QByteArray missing = "GET /operations/nothere.dbsp HTTP/1.1\r\nHost: plomo\r\n\r\n";
    RawConnection held[3];
    for (RawConnection& connection : held) {
        QVERIFY(connection.open("127.0.0.1", port));
        QVERIFY(connection.send(missing));
        QCOMPARE(connection.read(TestWaits::ServiceMs).status, 404);
    }

    // The fourth connection sends nothing; the 503 and the close must come unprompted.
    RawConnection over;
    QVERIFY(over.open("127.0.0.1", port));
    const RawAnswer refused = over.read(TestWaits::ServiceMs);
    QCOMPARE(refused.status, 503);
    QVERIFY(over.closedByPeer(TestWaits::ServiceMs));

    // Another address of this machine is not held back by the first one's connections.
    RawConnection other;
    QVERIFY(other.open("127.0.0.1", port, "127.0.0.2"));
    QVERIFY(other.send("GET /operations/nothere.dbsp HTTP/1.1\r\nHost: plomo\r\n\r\n"));
    QCOMPARE(other.read(TestWaits::ServiceMs).status, 404);

    // A closed connection makes room again, once the service has seen it close.
    held[0].close();
    // Each try opens a new connection. qWaitFor retries until one is answered with 404 or
    // ServiceMs runs out, so early tries may still be refused while the close is in flight.
    const auto answered = [port, &missing] {
        RawConnection again;
        return again.open("127.0.0.1", port) && again.send(missing) &&
               again.read(TestWaits::ServiceMs).status == 404;
    };
    QVERIFY(QTest::qWaitFor(answered, TestWaits::ServiceMs));
}

// Each row's bytes go out in one write, and the answers are read back in order, one status and one
// body part each.
void TestFrontDoor::framing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QByteArrayList>("bodies"); // a part of each answer's body, in order
    QTest::addColumn<bool>("closed");           // whether the service then closes the connection

    const QByteArray get = "GET /operations/%1.dbsp HTTP/1.1\r\nHost: plomo\r\n\r\n";
    // Each expected body part is the operation's name, so the order check depends on the 404
    // answer naming the path.
    QTest::newRow("three in one write, answered in order")
        << QByteArray(get).replace("%1", "one") + QByteArray(get).replace("%1", "two") +
               QByteArray(get).replace("%1", "three")
        << QList<int>{404, 404, 404} << QByteArrayList{"one", "two", "three"} << false;
    // The chunked body decodes to "email=ana", using a chunk extension ";note=x" that is skipped,
    // and has no password. The 400 body is therefore expected to mention "password", while the
    // first, complete login answers 200.
    QTest::newRow("a body, a chunked body and a GET in one write")
        << loginRequest() +
               "POST /operations/login.dbsp HTTP/1.1\r\nHost: plomo\r\nTransfer-Encoding: chunked\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
               "5\r\nemail\r\n4;note=x\r\n=ana\r\n0\r\n\r\n" +
               QByteArray(get).replace("%1", "last")
        << QList<int>{200, 400, 404} << QByteArrayList{"<", "password", "last"} << false;
    // The second request asks to close, so the third, "never", must go unanswered and the
    // connection must then close.
    QTest::newRow("the last asks to close")
        << QByteArray(get).replace("%1", "one") +
               "GET /operations/two.dbsp HTTP/1.1\r\nHost: plomo\r\nConnection: close\r\n\r\n" +
               QByteArray(get).replace("%1", "never")
        << QList<int>{404, 404} << QByteArrayList{"one", "two"} << true;
    // A bad Content-Length after a good request: the first still gets its 404, then a 400 and a
    // close. The empty body part matches any body.
    QTest::newRow("a good request before a bad one")
        << QByteArray(get).replace("%1", "one") +
               "POST /operations/login.dbsp HTTP/1.1\r\nHost: plomo\r\nContent-Length: abc\r\n\r\n"
        << QList<int>{404, 400} << QByteArrayList{"one", ""} << true;

    const QByteArray post = "POST /operations/login.dbsp HTTP/1.1\r\nHost: plomo\r\n";
    // Adds a row that expects a single 400 and then a close, for a POST head with the given rest.
    const auto bad = [&](const char* name, const QByteArray& rest) {
        QTest::newRow(name) << post + rest << QList<int>{400} << QByteArrayList{""} << true;
    };
    bad("Content-Length -1", "Content-Length: -1\r\n\r\nabc");
    bad("Content-Length empty", "Content-Length:\r\n\r\nabc");
    bad("Content-Length abc", "Content-Length: abc\r\n\r\nabc");
    bad("Content-Length +3", "Content-Length: +3\r\n\r\nabc");
    bad("two different Content-Lengths", "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd");
    bad("Content-Length with chunked",
        "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
    bad("chunk size not hex", "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n");
    bad("chunk size empty", "Transfer-Encoding: chunked\r\n\r\n\r\nabc\r\n0\r\n\r\n");
    bad("chunk size negative", "Transfer-Encoding: chunked\r\n\r\n-3\r\nabc\r\n0\r\n\r\n");
    // The declared size is 2, but 3 data bytes come before the CRLF.
    bad("chunk longer than its size", "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n");
    // Obsolete line folding: a continuation line that starts with a space.
    bad("folded header line", "X-Folded: a\r\n b\r\nContent-Length: 0\r\n\r\n");
    bad("header without a colon", "Content-Length 0\r\n\r\n");
    QTest::newRow("request line without a version")
        << QByteArray("GET /operations/x.dbsp\r\n\r\n") << QList<int>{400} << QByteArrayList{""} << true;
    // Any transfer coding other than chunked gets 501, not 400.
    QTest::newRow("unknown transfer coding")
        << post + "Transfer-Encoding: gzip\r\n\r\nabc" << QList<int>{501} << QByteArrayList{""} << true;
}

void TestFrontDoor::framing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, statuses);
    QFETCH(QByteArrayList, bodies);
    QFETCH(bool, closed);

    RawConnection connection;
    QVERIFY(connection.open("127.0.0.1", m_port));
    QVERIFY(connection.send(bytes));
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        // At once: the service's own time-out for a stalled request is 10 s.
        const RawAnswer answer = connection.read(3000);
        QCOMPARE(answer.status, statuses.at(i));
        QVERIFY2(answer.body.contains(bodies.at(i)), answer.body.constData());
    }
    // All answers together must arrive within 3 s.
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    // An expected close gets 3000 ms to show up, while an expected open connection is checked for
    // only 300 ms.
    QCOMPARE(connection.closedByPeer(closed ? 3000 : 300), closed);
}

void TestFrontDoor::compression_data()
{
    QTest::addColumn<bool>("fromOutside");
    QTest::addColumn<QByteArray>("acceptEncoding");
    QTest::addColumn<QByteArray>("operation"); // "getnewtasks" answers about 100 KB
    QTest::addColumn<QByteArray>("coding");    // Content-Encoding; empty for none

    // A client on this machine gets no compression even when it offers br and gzip.
    QTest::newRow("this machine, br and gzip taken: none")
        << false << QByteArray("br, gzip") << QByteArray("getnewtasks") << QByteArray();
    QTest::newRow("outside, br and gzip: Brotli")
        << true << QByteArray("br, gzip") << QByteArray("getnewtasks") << QByteArray("br");
    QTest::newRow("outside, gzip only: gzip")
        << true << QByteArray("gzip, deflate") << QByteArray("getnewtasks") << QByteArray("gzip");
    // q=0 refuses br outright, so gzip is chosen although its weight is only 0.5.
    QTest::newRow("outside, br refused by q=0: gzip")
        << true << QByteArray("br;q=0, gzip;q=0.5") << QByteArray("getnewtasks") << QByteArray("gzip");
    QTest::newRow("outside, nothing taken: none")
        << true << QByteArray() << QByteArray("getnewtasks") << QByteArray();
    // A missing operation answers a short 404, which is sent uncompressed even to an outside
    // client that offers both codings.
    QTest::newRow("outside, a short error text: none")
        << true << QByteArray("br, gzip") << QByteArray("nothere") << QByteArray();
}

void TestFrontDoor::compression()
{
    QFETCH(bool, fromOutside);
    QFETCH(QByteArray, acceptEncoding);
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, coding);

    const QString outside = outsideAddress();
    // Rows that need an outside client are skipped rather than failed when the machine has only
    // loopback addresses.
    if (fromOutside && outside.isEmpty())
        QSKIP("This machine has no address outside the loopback network");

    // A second service on the same data, listening on every address, so that a client can come
    // from outside the loopback network.
    if (!m_everywhere) {
        // Given the shared service's storage options, the second process works on the same data.
        // Port 0 lets the system choose the port.
        m_everywhere = std::make_unique<QProcess>();
        m_everywhere->setProcessChannelMode(QProcess::MergedChannels);
        m_everywhere->start(ServiceProcess::programPath(),
                            QStringList{QStringLiteral("--listen"), QStringLiteral("0.0.0.0:0")} +
                                m_service.storageOptions());
        // Waits up to 15 s for the first output, then takes the first ":digits" followed by
        // whitespace as the port, so the port must appear that way in that first read.
        QVERIFY(m_everywhere->waitForReadyRead(15000));
        const auto match = QRegularExpression(QStringLiteral(":(\\d+)\\s"))
                               .match(QString::fromLocal8Bit(m_everywhere->readAll()));
        QVERIFY(match.hasMatch());
        m_everywherePort = quint16(match.captured(1).toUInt());
    }

    // The token comes from the shared service and is then sent to the second process, which works
    // on the same data.
    ServiceClient client(m_service.baseUrl());
    qint64 anaId = 0;
    const QString token = client.login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"), &anaId);
    QVERIFY(!token.isEmpty());
    const QByteArray body = "userid=" + QByteArray::number(anaId);
    const auto request = [&](const QByteArray& acceptEncoding) {
        QByteArray bytes = "POST /operations/" + operation +
                           ".dbsp HTTP/1.1\r\nHost: plomo\r\nAuthorization: Bearer " + token.toLatin1() +
                           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\n";
        if (!acceptEncoding.isEmpty())
            bytes += "Accept-Encoding: " + acceptEncoding + "\r\n";
        return bytes + "\r\n" + body;
    };

    // The reference answer comes over loopback with no Accept-Encoding, so its body is the
    // uncompressed form.
    RawConnection plain;
    QVERIFY(plain.open("127.0.0.1", m_everywherePort));
    QVERIFY(plain.send(request({})));
    const RawAnswer reference = plain.read(10000);
    // A missing operation answers 404; getnewtasks answers 200.
    QVERIFY(reference.status == 200 || reference.status == 404);
    if (operation == "getnewtasks")
        QVERIFY2(reference.body.size() > 50000, qPrintable(QString::number(reference.body.size())));

    RawConnection connection;
    // From outside, the client dials the machine's own non-loopback address on the same port.
    const QByteArray host = fromOutside ? outside.toLatin1() : QByteArray("127.0.0.1");
    QVERIFY(connection.open(host.constData(), m_everywherePort));
    QVERIFY(connection.send(request(acceptEncoding)));
    const RawAnswer answer = connection.read(10000);
    QCOMPARE(answer.status, reference.status);
    QCOMPARE(answer.header("Content-Encoding"), coding);
    QByteArray decoded = answer.body;
    if (coding == "br")
        decoded = decodeBrotli(answer.body);
    else if (coding == "gzip")
        decoded = inflateGzip(answer.body);
    // A compressed body must be under a third of the reference: for example, a reference of 100000
    // bytes allows at most 33332.
    if (!coding.isEmpty())
        QVERIFY(answer.body.size() < reference.body.size() / 3);
    // A failed decode returns an empty array, so it fails here rather than passing silently.
    QCOMPARE(decoded, reference.body);
}

void TestFrontDoor::cleanupTestCase()
{
    // The second process is killed, not stopped, and gets up to 5 s to exit.
    if (m_everywhere) {
        m_everywhere->kill();
        m_everywhere->waitForFinished(5000);
    }
}

// Runs the tests with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFrontDoor)
#include "tst_frontdoor.moc"
