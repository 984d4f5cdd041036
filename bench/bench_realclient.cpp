// Times the real program's first start against a seeded service, as a person waits on it: the
// password sent -> the lists filled after the first synchronisation, and -> search at full speed
// (the word index complete). Beside them, in the same run, the same sign-in and cycle through the
// libraries (a small program of its own, no windows). The program runs offscreen with its timing
// marks on (PLOMO_TIMING, src/app/StartTiming.h) and the keyring off, signs in by itself (/AL with
// a remembered login), and is ended with SIGTERM once the index is complete.
// Goal: lists filled within 1.3 times the library-level sign-in + cycle. Prints, does not judge.
//
// bench_realclient [tasks]: one size only; without it 10,000 and then 100,000 (2 notes per task).

#include "BenchWorld.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/SettingsStore.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "store/WordIndex.h"
#include "support/ServiceProcess.h"
#include "sync/CycleWiring.h"
#include "sync/SyncCycle.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <csignal>

namespace {

using namespace BenchWorld;

QTextStream out(stdout);

struct Library
{
    double signIn = 0;
    double cycle = 0;
};

// The sign-in and the first cycle into an empty mirror through the libraries.
Library library(const ServiceProcess& service, const QString& settingsRoot)
{
    qputenv("PLOMO_SETTINGS_ROOT", QDir(settingsRoot).filePath(QStringLiteral("library")).toUtf8());
    QTemporaryDir folder;
    TdtmAppData data(folder.path());
    data.session().BaseUrl = service.baseUrl().toString();
    Library result;
    QElapsedTimer timer;
    timer.start();
    if (!data.signIn().Login(Bob, Password))
        qFatal("sign-in failed");
    result.signIn = msSince(timer);
    const std::unique_ptr<SyncCycle> cycle = NewSyncCycle(data);
    cycle->ResetLastSynchro();
    timer.restart();
    cycle->Synchronize(false);
    result.cycle = msSince(timer);
    return result;
}

struct Program
{
    double signIn = 0; // the password sent -> signed in
    double lists = 0;  // the password sent -> lists filled
    double search = 0; // the password sent -> word index complete
};

// The real program from a remembered login to a complete word index.
Program program(const ServiceProcess& service, const QString& settingsRoot, int timeoutMs)
{
    QTemporaryDir root;
    const QString settings = QDir(settingsRoot).filePath(QStringLiteral("program"));
    qputenv("PLOMO_SETTINGS_ROOT", settings.toUtf8());
    {
        TRegistryInfo stored(SettingsStore::fromEnvironment());
        stored.SetDefaultLoginInfo(Bob, Password);
        stored.SaveUpdaterStatus(QStringLiteral("2")); // the update mode was chosen at an earlier start
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), settings);
    env.insert(QStringLiteral("PLOMO_DATA_DIR"), root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("PLOMO_KEYRING"), QStringLiteral("off"));
    env.insert(QStringLiteral("PLOMO_TIMING"), QStringLiteral("1"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("PLOMO_SERVICE_URL"));

    QProcess client;
    client.setProcessEnvironment(env);
    QHash<QString, double> marks;
    QByteArray pending;
    QEventLoop loop;
    QObject::connect(&client, &QProcess::readyReadStandardError, [&] {
        pending += client.readAllStandardError();
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(end).trimmed().split(' ');
            pending.remove(0, end + 1);
            if (words.size() == 3 && words.at(0) == "plomo-timing")
                marks.insert(QString::fromLatin1(words.at(1)), words.at(2).toDouble());
        }
        if (marks.contains(QStringLiteral("search")))
            loop.quit();
    });
    QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    client.start(QStringLiteral(PLOMO_BIN_DIR "/plomo"),
                 {QStringLiteral("/AL"), QStringLiteral("--service"), service.baseUrl().toString()});
    if (!client.waitForStarted())
        qFatal("the program did not start");
    loop.exec();
    if (client.state() == QProcess::Running) {
        ::kill(pid_t(client.processId()), SIGTERM);
        if (!client.waitForFinished(30000))
            client.kill();
    }
    for (const char* name : {"signin", "signedin", "lists", "search"})
        if (!marks.contains(QLatin1String(name)))
            qFatal("the program never reached \"%s\" (exit code %d)", name, client.exitCode());
    const double start = marks.value(QStringLiteral("signin"));
    return {marks.value(QStringLiteral("signedin")) - start, marks.value(QStringLiteral("lists")) - start,
            marks.value(QStringLiteral("search")) - start};
}

void measure(int tasks)
{
    ServiceProcess service;
    service.addUser(Ana, Password, QStringLiteral("Ana"), QStringLiteral("Bench"));
    service.addUser(Bob, Password, QStringLiteral("Bob"), QStringLiteral("Bench"));
    if (!service.start())
        qFatal("the service did not start: %s", qPrintable(service.output()));
    seed(service, tasks);
    QTemporaryDir settings;
    // The library cycle before and after the program, the better one kept: neither profits from a
    // service that has just read the same rows.
    Library lib = library(service, settings.path());
    const Program real = program(service, settings.path(), 600000);
    if (const Library again = library(service, settings.path());
        again.signIn + again.cycle < lib.signIn + lib.cycle)
        lib = again;
    const double floor = lib.signIn + lib.cycle;
    out << QStringLiteral("%1 tasks + %2 notes:\n").arg(tasks).arg(tasks * NotesPerTask);
    out << QStringLiteral("  libraries: sign-in %1 ms + first cycle %2 ms = %3 ms\n")
               .arg(qRound(lib.signIn))
               .arg(qRound(lib.cycle))
               .arg(qRound(floor));
    out << QStringLiteral(
               "  real program: sign-in %1 ms; Enter -> lists filled %2 ms, ratio %3 (goal <= 1.30); "
               "-> search ready (index complete) %4 ms\n")
               .arg(qRound(real.signIn))
               .arg(qRound(real.lists))
               .arg(real.lists / floor, 0, 'f', 2)
               .arg(qRound(real.search));
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1) {
        measure(QString::fromLocal8Bit(argv[1]).toInt());
        return 0;
    }
    measure(10000);
    measure(100000);
    return 0;
}
