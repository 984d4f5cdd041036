// The service's front door under attack and its compression, against a real plomo-service:
// slow connections held and the p99 of valid requests meanwhile, pipelined requests answered,
// the time to the 400 of a framing error, and the service's CPU per large answer.
#include "service/RawHttp.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <brotli/encode.h>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Prepares the service's data with its own command-line tools, starts it listening on every
// address at a port it chooses, reads that port from its first output and signs in as Ana. Four
// measurements follow, each on raw HTTP connections that write bytes exactly as built here: slow
// heads held open while fresh requests are timed, several requests written at once per connection,
// malformed bodies, and one large answer fetched repeatedly. The service's CPU is read from /proc
// before and after each batch of large answers; the encoders' own cost is measured inside this
// process on the uncompressed body kept from the loopback run.
constexpr int SlowConnections = 200;
// Tasks seeded for Ana; this sets the size of the getnewtasks answer measured in part 4.
constexpr int TaskCount = 10000;

QTextStream out(stdout);

// User plus system CPU seconds of a process so far.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // Without /proc every reading is 0, so the measured CPU per answer also comes out as 0.
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // Splitting starts after the last ')', because the process name in parentheses may itself hold
    // spaces or ')'. Index 0 is then field 3, so field 14 is at index 11 and field 15 at index 12.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The index is p times the count, clamped to the last element. With 200 values, p 0.99 gives
    // index 198, and p 1.0 gives 200, clamped to 199, the maximum.
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

QString outsideAddress()
{
    // Returns the first IPv4 address that is not loopback; an empty result makes part 4 skip the
    // compressed measurements.
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return {};
}

QByteArray post(const QByteArray& operation, const QByteArray& body, const QString& token,
                const QByteArray& acceptEncoding = {})
{
    // Builds a complete HTTP/1.1 request with Content-Length taken from the body. An empty token
    // or encoding leaves that header out.
    QByteArray bytes = "POST /operations/" + operation + ".dbsp HTTP/1.1\r\nHost: plomo\r\n";
    if (!token.isEmpty())
        bytes += "Authorization: Bearer " + token.toLatin1() + "\r\n";
    if (!acceptEncoding.isEmpty())
        bytes += "Accept-Encoding: " + acceptEncoding + "\r\n";
    return bytes + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

double cpuCostOf(const std::function<void()>& work)
{
    timespec start{};
    timespec end{};
    // This clock counts this benchmark's own CPU, not the service's, so it suits only work done
    // in-process such as the encoders.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    const QString program = ServiceProcess::programPath();
    // Both tools must exit with 0 before the service starts; any other exit code stops the
    // benchmark.
    if (QProcess::execute(program, {QStringLiteral("adduser"), QStringLiteral("ana@bench.plomo"),
                                    QStringLiteral("ana-pw"), QStringLiteral("Ana"), QStringLiteral("Alba"),
                                    QStringLiteral("--data"), data.path()}) != 0 ||
        QProcess::execute(program,
                          {QStringLiteral("seedtasks"), QString::number(TaskCount),
                           QStringLiteral("ana@bench.plomo"), QStringLiteral("--data"), data.path()}) != 0)
        qFatal("cannot prepare the service's data");

    // On every address, so that a client can also come from outside the loopback network.
    QProcess service;
    service.setProcessChannelMode(QProcess::MergedChannels);
    service.start(program, {QStringLiteral("--listen"), QStringLiteral("0.0.0.0:0"), QStringLiteral("--data"),
                            data.path()});
    if (!service.waitForReadyRead(15000))
        qFatal("the service did not start");
    // Takes the first ':digits' followed by white space in the output. If nothing matches, the
    // capture is empty and the port becomes 0.
    const auto match =
        QRegularExpression(QStringLiteral(":(\\d+)\\s")).match(QString::fromLocal8Bit(service.readAll()));
    const auto port = quint16(match.captured(1).toUInt());

    ServiceClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    qint64 anaId = 0;
    const QString token = client.login(QStringLiteral("ana@bench.plomo"), QStringLiteral("ana-pw"), &anaId);
    if (token.isEmpty())
        qFatal("cannot sign in");
    const QByteArray userField = "userid=" + QByteArray::number(anaId);
    const QByteArray valid = post("getlastchange", userField, token);

    // 1. Slow connections: each sends its head a byte a second, from eight addresses of this machine.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < SlowConnections; ++i) {
        slow.push_back(std::make_unique<RawConnection>());
        const QByteArray source = "127.0.0." + QByteArray::number(2 + i % 8);
        slow.back()->open("127.0.0.1", port, source.constData());
    }
    const QByteArray slowHead = "GET /operations/getlastchange.dbsp HTTP/1.1\r\nHost: plomo\r\nX-Slow: ";
    std::vector<double> latencies;
    int validAnswered = 0;
    for (int second = 0; second < 5; ++second) {
        for (auto& connection : slow)
            connection->send(slowHead.mid(second, 1));
        QElapsedTimer round;
        round.start();
        // Fresh requests run one after another for about 900 ms of each round. Each latency
        // includes connecting.
        while (round.elapsed() < 900) {
            RawConnection fresh;
            QElapsedTimer timer;
            timer.start();
            fresh.open("127.0.0.1", port);
            fresh.send(valid);
            const RawAnswer answer = fresh.read(5000);
            latencies.push_back(double(timer.nsecsElapsed()) / 1e6);
            // Any status other than 200 counts as unanswered, including whatever read returns
            // after its 5 s wait.
            validAnswered += answer.status == 200 ? 1 : 0;
        }
    }
    int held = 0;
    for (auto& connection : slow)
        held += connection->hasNews() ? 0 : 1;
    slow.clear();
    out << "slow connections held:             " << held << " of " << SlowConnections << " after 5 s\n";
    out << "valid requests meanwhile:          " << validAnswered << " of " << latencies.size()
        << " answered; p50 " << percentile(latencies, 0.5) << " ms, p99 " << percentile(latencies, 0.99)
        << " ms, max " << percentile(latencies, 1.0) << " ms\n";

    // 2. Pipelining: 149 requests on 36 connections, each connection's requests in one write.
    int pipelinedSent = 0;
    int pipelinedAnswered = 0;
    {
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int c = 0; c < 36; ++c) {
            // The first 5 connections carry 5 requests and the other 31 carry 4, so 25 + 124 = 149
            // requests in all.
            const int count = c < 5 ? 5 : 4;
            QByteArray bytes;
            for (int r = 0; r < count; ++r)
                bytes += valid;
            connections.push_back(std::make_unique<RawConnection>());
            connections.back()->open("127.0.0.1", port);
            connections.back()->send(bytes);
            pipelinedSent += count;
            // Answers are read back in order on the same connection, each with its own 5 s limit.
            for (int r = 0; r < count; ++r)
                pipelinedAnswered += connections.back()->read(5000).status == 200 ? 1 : 0;
        }
    }
    out << "pipelined requests answered:       " << pipelinedAnswered << " of " << pipelinedSent << '\n';

    // 3. Framing errors: time to the 400.
    const QByteArray start = "POST /operations/login.dbsp HTTP/1.1\r\nHost: plomo\r\n";
    const QList<QPair<const char*, QByteArray>> framing = {
        {"Content-Length -1", start + "Content-Length: -1\r\n\r\nabc"},
        {"Content-Length empty", start + "Content-Length:\r\n\r\nabc"},
        {"Content-Length abc", start + "Content-Length: abc\r\n\r\nabc"},
        {"bad chunk size", start + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n"}};
    for (const auto& [name, bytes] : framing) {
        RawConnection connection;
        connection.open("127.0.0.1", port);
        QElapsedTimer timer;
        timer.start();
        connection.send(bytes);
        // The timer starts before send, so the figure covers sending the bad bytes through to
        // receiving the answer.
        const RawAnswer answer = connection.read(10000);
        out << "framing error, " << QString::fromLatin1(name).leftJustified(22) << answer.status << " after "
            << double(timer.nsecsElapsed()) / 1e6 << " ms\n";
    }

    // 4. Compression: the service's CPU per large answer (all tasks of a first synchronisation).
    const QString outside = outsideAddress();
    // Offers both encodings. The coding the service picks is printed, or "none" if it picks none.
    const QByteArray tasks = post("getnewtasks", userField, token, "br, gzip");
    QByteArray identityBody;
    const auto serviceCpuPerAnswer = [&](const QByteArray& host, const QByteArray& request, int times,
                                         QByteArray* body, QByteArray* coding) {
        // The difference covers all the service's CPU during the loop, not only these answers,
        // spread over the number of requests.
        const double before = cpuSeconds(service.processId());
        for (int i = 0; i < times; ++i) {
            RawConnection connection;
            connection.open(host.constData(), port);
            connection.send(request);
            const RawAnswer answer = connection.read(120000);
            *body = answer.body;
            *coding = answer.header("Content-Encoding");
        }
        return (cpuSeconds(service.processId()) - before) / times;
    };
    QByteArray coding;
    const double local = serviceCpuPerAnswer("127.0.0.1", tasks, 5, &identityBody, &coding);
    out << "large answer:                      " << identityBody.size() / 1024 << " KB, " << TaskCount
        << " tasks\n";
    out << "service CPU per answer, this machine (" << (coding.isEmpty() ? "none" : coding)
        << "): " << local * 1000 << " ms\n";
    if (!outside.isEmpty()) {
        QByteArray body;
        // Same port on the outside address, because the service listens on every address.
        const double br = serviceCpuPerAnswer(outside.toLatin1(), tasks, 5, &body, &coding);
        out << "service CPU per answer, outside (" << coding << ", " << body.size() / 1024
            << " KB): " << br * 1000 << " ms\n";
        const double gz = serviceCpuPerAnswer(
            outside.toLatin1(), post("getnewtasks", userField, token, "gzip"), 5, &body, &coding);
        out << "service CPU per answer, outside (" << coding << ", " << body.size() / 1024
            << " KB): " << gz * 1000 << " ms\n";
    } else {
        out << "no address outside the loopback network: compressed answers not measured\n";
    }
    // The encoders alone on the same body: the service's choices and the HTTP library's own
    // (Brotli quality 11), with the same encoder library.
    for (const auto& [label, quality] :
         {std::pair{"Brotli quality 5 (chosen)", 5}, std::pair{"Brotli quality 11 (library)", 11}}) {
        // size goes in as the output capacity and comes back as the compressed length, which is
        // why it is printed after the call.
        size_t size = BrotliEncoderMaxCompressedSize(size_t(identityBody.size()));
        std::vector<uint8_t> packed(size);
        const double cost = cpuCostOf([&] {
            BrotliEncoderCompress(
                quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, size_t(identityBody.size()),
                reinterpret_cast<const uint8_t*>(identityBody.constData()), &size, packed.data());
        });
        out << "encoder alone, " << QString::fromLatin1(label).leftJustified(28) << cost * 1000 << " ms, "
            << size / 1024 << " KB\n";
    }
    // zipped works the same way: capacity in, compressed length out. compress2 writes zlib-wrapped
    // deflate at level 6.
    uLongf zipped = compressBound(uLong(identityBody.size()));
    std::vector<Bytef> zbuffer(zipped);
    const double gzipCost = cpuCostOf([&] {
        compress2(zbuffer.data(), &zipped, reinterpret_cast<const Bytef*>(identityBody.constData()),
                  uLong(identityBody.size()), 6);
    });
    out << "encoder alone, " << QString::fromLatin1("deflate level 6 (chosen)").leftJustified(28)
        << gzipCost * 1000 << " ms, " << zipped / 1024 << " KB\n";
    out.flush();
    // The service is killed without a graceful stop, then given up to 5 s to exit.
    service.kill();
    service.waitForFinished(5000);
    return 0;
}
