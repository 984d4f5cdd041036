// Load on a running plomo-service over keep-alive connections, beside a trivial server on the
// same HTTP library: "getlastchange" polls from 16 connections, "savenewnote" uploads from 8,
// and the polls again while 4 clients sign in with wrong passwords as fast as they can.
// Prints figures beside their goals; it does not pass or fail.
//
// --postgresql: the polls and uploads on SQLite, then in the same run on a throw-away PostgreSQL
// cluster (support/PgCluster.h; postgresql-15 installed), first against one service process,
// then against two sharing the database with the connections spread over both, as behind a load
// balancer; PostgreSQL's figures are printed as ratios of SQLite's beside their goals. Each
// upload connection writes notes on a task of its own.

#include "support/PgCluster.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Duration = std::chrono::seconds(4);
const QString Password = QStringLiteral("load-pass-1");

QTextStream out(stdout);

struct Figures
{
    double perSecond = 0;
    double p99Ms = 0;
    int failures = 0;
};

// Runs `request` in a loop on `connections` threads, each with its own keep-alive client, the
// connections taking the ports in turn.
Figures hammer(const std::vector<int>& ports, int connections,
               const std::function<bool(httplib::Client&, int)>& request)
{
    std::vector<std::vector<double>> latencies(static_cast<size_t>(connections));
    std::atomic<int> failures{0};
    const auto deadline = Clock::now() + Duration;
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[size_t(c) % ports.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10, 0);
            int i = 0;
            while (Clock::now() < deadline) {
                const auto start = Clock::now();
                if (!request(client, c * 1000000 + i++))
                    ++failures;
                latencies[size_t(c)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    }
    for (auto& t : threads)
        t.join();
    std::vector<double> all;
    for (auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Figures f;
    f.perSecond = double(all.size()) / std::chrono::duration<double>(Duration).count();
    f.p99Ms = all.empty() ? 0 : all[std::min(all.size() - 1, size_t(double(all.size()) * 0.99))];
    f.failures = failures;
    return f;
}

void print(const char* what, const Figures& f, const QString& goal)
{
    out << QStringLiteral("%1: %2/s, p99 %3 ms, %4 failed  (goal: %5)\n")
               .arg(QLatin1String(what))
               .arg(f.perSecond, 0, 'f', 0)
               .arg(f.p99Ms, 0, 'f', 1)
               .arg(f.failures)
               .arg(goal);
    out.flush();
}

httplib::Headers bearer(const QString& token)
{
    return {{"Authorization", "Bearer " + token.toStdString()}};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool postgres = app.arguments().contains(QStringLiteral("--postgresql"));
    if (postgres) {
        // Every ServiceProcess then gets a database of this program's own cluster.
        qputenv("PLOMO_TEST_DB", "postgresql");
        qunsetenv("PLOMO_TEST_PG_HOST");
        if (!PgCluster::instance()) {
            out << "No PostgreSQL cluster: " << PgCluster::why() << "\n";
            return 1;
        }
    }

    // The floor: a server on the same library answering a fixed small body.
    httplib::Server trivial;
    trivial.set_tcp_nodelay(true);
    trivial.Post("/operations/getlastchange.dbsp", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            "<DATAPACKET Version=\"2.0\"><ROWDATA><ROW LASTCHANGETS=\"20260101000000000001\"/>"
            "</ROWDATA></DATAPACKET>",
            "text/xml");
    });
    const int trivialPort = trivial.bind_to_any_port("127.0.0.1");
    std::thread trivialThread([&] { trivial.listen_after_bind(); });
    const Figures floor = hammer({trivialPort}, 16, [](httplib::Client& client, int) {
        const auto r = client.Post("/operations/getlastchange.dbsp", "", "application/x-www-form-urlencoded");
        return r && r->status == 200;
    });
    trivial.stop();
    trivialThread.join();
    print("Trivial server, 16 connections", floor, QStringLiteral("the floor"));

    // A service with two users and a task per upload connection; the database is a fresh one
    // of the cluster while PLOMO_TEST_DB is "postgresql".
    struct Load
    {
        ServiceProcess service;
        qint64 anaId = 0;
        QString token;
        QStringList taskIds;
    };
    const auto setUp = [](Load& load) {
        load.anaId = load.service.addUser(QStringLiteral("ana@load.plomo"), Password, QStringLiteral("Ana"),
                                          QStringLiteral("Load"));
        const qint64 boId = load.service.addUser(QStringLiteral("bo@load.plomo"), Password,
                                                 QStringLiteral("Bo"), QStringLiteral("Load"));
        if (load.anaId == 0 || boId == 0 || !load.service.seedTasks({QStringLiteral("ana@load.plomo")}, 8) ||
            !load.service.start()) {
            out << "The service did not start:\n" << load.service.output() << "\n";
            return false;
        }
        ServiceClient setup(load.service.baseUrl());
        load.token = setup.login(QStringLiteral("ana@load.plomo"), Password);
        const DataPacket tasks = setup.post(QStringLiteral("getnewtasks"), {}, load.token).rows();
        for (int row = 0; row < tasks.rowCount(); ++row)
            load.taskIds << QString::number(tasks.integer(row, u"TASKID"));
        if (load.token.isEmpty() || load.taskIds.isEmpty()) {
            out << "No session or no task to write notes on\n";
            return false;
        }
        return true;
    };
    const auto pollOf = [](const Load& load) {
        const httplib::Headers auth = bearer(load.token);
        return [auth](httplib::Client& client, int) {
            const auto r =
                client.Post("/operations/getlastchange.dbsp", auth, "", "application/x-www-form-urlencoded");
            return r && r->status == 200;
        };
    };
    const auto noteOf = [](const Load& load) {
        const httplib::Headers auth = bearer(load.token);
        return [auth, &load](httplib::Client& client, int i) {
            const int connection = i / 1000000;
            const httplib::Params fields{
                {"TASKID", load.taskIds.at(connection % load.taskIds.size()).toStdString()},
                {"USERID", std::to_string(load.anaId)},
                {"TASKNOTE", "A note of a few words, number " + std::to_string(i)}};
            const auto r = client.Post("/operations/savenewnote.dbsp", auth, fields);
            if (r && r->status != 200 && i % 1000000 == 0)
                out << QStringLiteral("  savenewnote answered %1: %2\n")
                           .arg(r->status)
                           .arg(QString::fromStdString(r->body));
            return r && r->status == 200;
        };
    };

    if (postgres) {
        // SQLite first, in the same run, so that the ratios compare like with like.
        qputenv("PLOMO_TEST_DB", "sqlite");
        Load embedded;
        if (!setUp(embedded))
            return 1;
        const int embeddedPort = embedded.service.baseUrl().port();
        out << "SQLite, one service process:\n";
        const Figures sqlitePolls = hammer({embeddedPort}, 16, pollOf(embedded));
        print("getlastchange, 16 connections", sqlitePolls, QStringLiteral("the reference"));
        const Figures sqliteNotes = hammer({embeddedPort}, 8, noteOf(embedded));
        print("savenewnote, 8 connections", sqliteNotes, QStringLiteral("the reference"));
        embedded.service.stop();

        qputenv("PLOMO_TEST_DB", "postgresql");
        Load shared;
        if (!setUp(shared))
            return 1;
        const int port = shared.service.baseUrl().port();
        const auto ratio = [](const Figures& f, const Figures& reference) {
            return reference.perSecond > 0 ? 100.0 * f.perSecond / reference.perSecond : 0.0;
        };
        out << "PostgreSQL, one service process:\n";
        const Figures polls = hammer({port}, 16, pollOf(shared));
        print("getlastchange, 16 connections", polls,
              QStringLiteral(">= 50% of SQLite's rate (is %1%), p99 <= 10 ms")
                  .arg(ratio(polls, sqlitePolls), 0, 'f', 0));
        const Figures notes = hammer({port}, 8, noteOf(shared));
        print("savenewnote, 8 connections", notes,
              QStringLiteral(">= 40% of SQLite's rate (is %1%)").arg(ratio(notes, sqliteNotes), 0, 'f', 0));
        ServiceProcess second;
        second.shareDatabase(shared.service.databaseUrl());
        if (!second.start()) {
            out << "The second service did not start:\n" << second.output() << "\n";
            return 1;
        }
        const std::vector<int> both{port, second.baseUrl().port()};
        out << "PostgreSQL, two service processes on one database (connections spread over both):\n";
        print("getlastchange, 16 connections", hammer(both, 16, pollOf(shared)),
              QStringLiteral("figures only"));
        // The design with one writers' lock wrote 426-432 notes/s here on two processes (measured on
        // this machine before it was replaced, under the same shared load); it is not kept.
        const Figures bothNotes = hammer(both, 8, noteOf(shared));
        print("savenewnote, 8 connections", bothNotes,
              QStringLiteral(">= 1.5x the one-lock design's 426-432/s, so >= 648/s (is %1x)")
                  .arg(bothNotes.perSecond / 432.0, 0, 'f', 2));
        return 0;
    }

    Load load;
    if (!setUp(load))
        return 1;
    const int port = load.service.baseUrl().port();
    const auto poll = pollOf(load);
    const auto note = noteOf(load);

    const Figures polls = hammer({port}, 16, poll);
    print("getlastchange, 16 connections", polls,
          QStringLiteral(">= %1/s (60% of the floor), p99 <= 5 ms").arg(floor.perSecond * 0.6, 0, 'f', 0));
    const Figures notes = hammer({port}, 8, note);
    print("savenewnote, 8 connections", notes, QStringLiteral(">= 3000/s, p99 <= 20 ms"));

    // Wrong passwords from 4 clients, at known and unknown addresses, while 16 connections poll.
    // Each client moves to another source address (127.x.y.z, all this machine) before that one
    // is slowed down, as guessing from many machines would; from one address the service would
    // refuse all but the first few attempts before hashing, and there would be no storm.
    std::atomic<bool> storming{true};
    std::atomic<int> signIns{0};
    std::vector<std::thread> storm;
    for (int s = 0; s < 4; ++s) {
        storm.emplace_back([&, s] {
            constexpr int AttemptsPerSource = 10; // below --signin-failures-per-source (20)
            int i = 0;
            for (int source = 0; storming; ++source) {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                client.set_interface("127." + std::to_string(10 + s) + "." + std::to_string(source / 250) +
                                     "." + std::to_string(1 + source % 250));
                for (int n = 0; n < AttemptsPerSource && storming; ++n) {
                    const std::string email =
                        s % 2 == 0 ? "ana@load.plomo" : "guess" + std::to_string(i++) + "@load.plomo";
                    client.Post("/operations/login.dbsp",
                                httplib::Params{{"email", email}, {"password", "wrong"}});
                    ++signIns;
                }
            }
        });
    }
    // Meanwhile another user signs in with his right password, from an address of his own.
    std::atomic<double> goodSignInMs{-1};
    std::thread goodSignIn([&] {
        std::this_thread::sleep_for(Duration / 2);
        httplib::Client client("127.0.0.1", port);
        client.set_interface("127.9.0.1");
        client.set_read_timeout(60, 0);
        const auto start = Clock::now();
        const auto r =
            client.Post("/operations/login.dbsp",
                        httplib::Params{{"email", "bo@load.plomo"}, {"password", Password.toStdString()}});
        if (r && r->status == 200 && r->body.find("SESSIONTOKEN") != std::string::npos)
            goodSignInMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    });
    const Figures stormed = hammer({port}, 16, poll);
    storming = false;
    for (auto& t : storm)
        t.join();
    goodSignIn.join();
    print("getlastchange during sign-in storm", stormed,
          QStringLiteral(">= %1/s (90% of the calm rate)").arg(polls.perSecond * 0.9, 0, 'f', 0));
    out << QStringLiteral("  sign-in attempts answered: %1; a right password meanwhile: %2\n")
               .arg(signIns.load())
               .arg(goodSignInMs < 0 ? QStringLiteral("refused")
                                     : QStringLiteral("%1 ms").arg(goodSignInMs.load(), 0, 'f', 0));
    return 0;
}
