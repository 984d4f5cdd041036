// The real client process and the end of its run: SIGTERM (the desktop's log-out, a service
// manager) and SIGINT end it as "Close Application" does, never by dying mid-write; on an X
// desktop with a window manager, "Close Application" and the close box end it too.
#include "app/SingleInstance.h"
#include "settings/SettingsKey.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPlacement.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceProcess.h"
#include "support/TestWaits.h"
#include "support/XDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

namespace {

// The service address stored for the one user who signed in with this settings store, or empty.
QString storedServiceAddress()
{
    const SettingsStore store = SettingsStore::fromEnvironment();
    const QString shared = QStringLiteral("Software\\Quennel\\Plomo");
    const auto key = store.openKey(SettingsScope::User, shared, KeyAccess::Read);
    if (!key)
        return {};
    for (const QString& name : key->subKeyNames()) {
        if (!name.startsWith(QLatin1String("User")))
            continue;
        if (const auto user =
                store.openKey(SettingsScope::User, shared + QLatin1Char('\\') + name, KeyAccess::Read))
            return user->readString(QStringLiteral("SERVERHOST")).value_or(QString());
    }
    return {};
}

// A copy of the built client in a folder of its own: its start-up moves an "Updater" beside it into
// place, which must not happen to the build's own Updater while other tests use it.
QString programCopy(const QTemporaryDir& root)
{
    const QString folder = root.filePath(QStringLiteral("program"));
    const QString copy = folder + QStringLiteral("/plomo");
    if (!QFileInfo::exists(copy) &&
        (!QDir().mkpath(folder) || !QFile::copy(QStringLiteral(PLOMO_BIN_DIR "/plomo"), copy)))
        return {};
    return copy;
}

} // namespace

class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void signalEndsTheRunCleanly_data();
    void signalEndsTheRunCleanly();
    void exitAndCloseBoxEndTheRun_data();
    void exitAndCloseBoxEndTheRun();
    void searchForUpdatesHandsOverAndEnds();
};

void TestProgramEnd::signalEndsTheRunCleanly_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM -> normal end, placement saved") << int(SIGTERM);
    QTest::newRow("SIGINT -> normal end, placement saved") << int(SIGINT);
}

// Regression: the default action of both signals ended the process at once, skipping the
// pending change, the settings and the sign-out.
void TestProgramEnd::signalEndsTheRunCleanly()
{
    QFETCH(int, signalNumber);
    QTemporaryDir root;
    const QString settings = root.filePath(QStringLiteral("settings"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), settings);
    env.insert(QStringLiteral("PLOMO_DATA_DIR"), root.filePath(QStringLiteral("data")));
    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString program = programCopy(root);
    QVERIFY(!program.isEmpty());
    client.start(program, {});
    QVERIFY(client.waitForStarted());

    // The client answers second starts once it is the running instance; its signal handling is
    // in place from then on.
    qputenv("PLOMO_SETTINGS_ROOT", settings.toLocal8Bit());
    const QString server = SingleInstance::serverName(SingleInstance::defaultKey());
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(server);
            return probe.waitForConnected(200);
        }(),
        15000);

    QCOMPARE(::kill(pid_t(client.processId()), signalNumber), 0);
    QVERIFY(client.waitForFinished(20000));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    const WindowPlacement placement =
        WindowPlacementStore(SettingsStore::fromEnvironment()).Read(QStringLiteral("MainWnd"));
    QVERIFY(placement.saved);
    qunsetenv("PLOMO_SETTINGS_ROOT");
}

void TestProgramEnd::exitAndCloseBoxEndTheRun_data()
{
    QTest::addColumn<bool>("tray");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("ends");
    // The menu's mnemonics: Alt+T opens "Task", C is "Close Application".
    QTest::newRow("Close Application from the menu -> normal end")
        << false << QStringList{"alt+t", "c"} << true;
    QTest::newRow("close box (Alt+F4), no tray -> normal end") << false << QStringList{"alt+F4"} << true;
    QTest::newRow("close box (Alt+F4), tray -> in the tray, running")
        << true << QStringList{"alt+F4"} << false;
}

// A start at log-on ("/AL") against a service named on the command line signs in with the
// remembered login without a dialog and keeps that service for the user; then the keys end the run.
// Regression: without a tray the close box only minimised the window, and nothing ended the run.
void TestProgramEnd::exitAndCloseBoxEndTheRun()
{
    QFETCH(bool, tray);
    QFETCH(QStringList, keys);
    QFETCH(bool, ends);
    if (!XDesktop::available())
        QSKIP("needs Xvfb, fluxbox and xdotool");
    XDesktop desktop;
    QVERIFY2(desktop.start(tray), qPrintable(desktop.error()));
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    QTemporaryDir root;
    const QString settings = root.filePath(QStringLiteral("settings"));
    qputenv("PLOMO_SETTINGS_ROOT", settings.toLocal8Bit());
    const QString email = QStringLiteral("ana@demo.plomo");
    {
        TRegistryInfo stored(SettingsStore::fromEnvironment());
        stored.SetDefaultLoginInfo(email, QStringLiteral("ana-demo-1"));
        stored.SaveUpdaterStatus(QStringLiteral("2")); // the update mode was chosen at an earlier start
    }

    QProcessEnvironment env = desktop.environment();
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), settings);
    env.insert(QStringLiteral("PLOMO_DATA_DIR"), root.filePath(QStringLiteral("data")));
    env.remove(QStringLiteral("PLOMO_SERVICE_URL"));
    const QString url = service.baseUrl().toString();
    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString program = programCopy(root);
    QVERIFY(!program.isEmpty());
    client.start(program, {QStringLiteral("/AL"), QStringLiteral("--service"), url});
    QVERIFY(client.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(storedServiceAddress(), url, 30000);

    // Signed in, the window waits in the tray or minimised: a second start brings it up.
    const QStringList signedInWindow = {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), QStringLiteral("Tarvix.* - ")};
    if (tray)
        QCOMPARE(desktop.xdotool(signedInWindow), 1);
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);
    QString window;
    QTRY_COMPARE_WITH_TIMEOUT(desktop.xdotool(signedInWindow, &window), 0, 15000);
    window = window.section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}), 0);

    for (const QString& key : keys) {
        QCOMPARE(desktop.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key}), 0);
        QTest::qWait(300);
    }
    // waitForFinished() is false for a process that has already ended; the state says it.
    if (!ends) {
        // Still running three seconds on; an end sooner than that fails at once.
        QVERIFY(!client.waitForFinished(3000));
        QCOMPARE(client.state(), QProcess::Running);
        QCOMPARE(desktop.xdotool(signedInWindow), 1); // hidden in the tray
        ::kill(pid_t(client.processId()), SIGTERM);
    }
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QProcess::NotRunning, 20000);
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    const WindowPlacement placement =
        WindowPlacementStore(SettingsStore::fromEnvironment()).Read(QStringLiteral("MainWnd"));
    QVERIFY(placement.saved);
    qunsetenv("PLOMO_SETTINGS_ROOT");
}

// Help -> Search For Updates on a desktop with a tray, through the real program: the Updater (here
// a script standing in for it in the program folder) is started once, at the service the client
// signed in to, and the client ends.
// Regression: the client asked the application to quit, the main window refused (it goes to the
// tray), and the client ran on hidden: restored, Log Out left an empty window. And the Updater was
// given no address, so it asked the built-in one.
void TestProgramEnd::searchForUpdatesHandsOverAndEnds()
{
    if (!XDesktop::available())
        QSKIP("needs Xvfb, fluxbox and xdotool");
    XDesktop desktop;
    QVERIFY2(desktop.start(true), qPrintable(desktop.error()));
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    QTemporaryDir root;
    const QString settings = root.filePath(QStringLiteral("settings"));
    qputenv("PLOMO_SETTINGS_ROOT", settings.toLocal8Bit());
    {
        TRegistryInfo stored(SettingsStore::fromEnvironment());
        stored.SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
        stored.SaveUpdaterStatus(QStringLiteral("2"));
    }
    const QString program = programCopy(root);
    QVERIFY(!program.isEmpty());
    const QString record = root.filePath(QStringLiteral("updater-started"));
    QFile updater(QFileInfo(program).path() + QStringLiteral("/ActualUpdater"));
    QVERIFY(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(record) + "'\n");
    updater.close();
    QVERIFY(updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner));

    QProcessEnvironment env = desktop.environment();
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), settings);
    env.insert(QStringLiteral("PLOMO_DATA_DIR"), root.filePath(QStringLiteral("data")));
    env.remove(QStringLiteral("PLOMO_SERVICE_URL"));
    const QString url = service.baseUrl().toString(QUrl::StripTrailingSlash);
    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(program, {QStringLiteral("/AL"), QStringLiteral("--service"), url});
    QVERIFY(client.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(storedServiceAddress(), url, 30000);

    // Up from the tray (a second start), then the menu as a person would use it.
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    QVERIFY(second.waitForFinished(15000));
    const QStringList signedInWindow = {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), QStringLiteral("Tarvix.* - ")};
    QString window;
    QTRY_COMPARE_WITH_TIMEOUT(desktop.xdotool(signedInWindow, &window), 0, 15000);
    window = window.section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}), 0);
    for (const char* key : {"alt+h", "u"}) {
        QCOMPARE(
            desktop.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QLatin1String(key)}),
            0);
        QTest::qWait(300);
    }

    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QProcess::NotRunning, 20000);
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
    QFile started(record);
    QVERIFY(started.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(started.readAll()).trimmed(),
             QStringLiteral("--service %1 Tarvix™ 0 0").arg(url));
    if (client.state() != QProcess::NotRunning)
        ::kill(pid_t(client.processId()), SIGTERM);
    qunsetenv("PLOMO_SETTINGS_ROOT");
}

QTEST_GUILESS_MAIN(TestProgramEnd)
#include "tst_programend.moc"
