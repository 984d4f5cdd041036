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

// An X server of its own (Xvfb) with a window manager (fluxbox), with or without a tray in its
// tool bar, and xdotool to press keys on it as a person would.
class XDesktop
{
public:
    static bool available()
    {
        for (const char* tool : {"Xvfb", "fluxbox", "xdotool", "xprop"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return false;
        }
        return true;
    }

    bool start(bool withTray)
    {
        // -displayfd picks a free display and prints its number.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!m_server.canReadLine() && waited.elapsed() < 30000)
            m_server.waitForReadyRead(1000);
        if (!m_server.canReadLine())
            return false;
        m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
        // fluxbox fills a missing ~/.fluxbox with its defaults (a tray among them), also over -rc.
        QDir(m_home.path()).mkpath(QStringLiteral(".fluxbox"));
        QFile keys(m_home.filePath(QStringLiteral(".fluxbox/keys")));
        QFile rc(m_home.filePath(QStringLiteral(".fluxbox/init")));
        if (!keys.open(QIODevice::WriteOnly) || !rc.open(QIODevice::WriteOnly))
            return false;
        keys.write("Mod1 F4 :Close\n");
        rc.write(
            withTray
                ? "session.screen0.toolbar.visible: true\nsession.screen0.toolbar.tools: systemtray, clock\n"
                : "session.screen0.toolbar.visible: false\nsession.screen0.toolbar.tools: clock\n");
        rc.write("session.screen0.workspaces: 1\nsession.keyFile: " + keys.fileName().toLocal8Bit() + "\n");
        keys.close();
        rc.close();
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        m_manager.setProcessEnvironment(env);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        m_manager.start(QStringLiteral("fluxbox"), {QStringLiteral("-rc"), rc.fileName()});
        if (!m_manager.waitForStarted())
            return false;
        // The manager is in charge once it has marked the root window.
        return QTest::qWaitFor(
            [this] {
                QProcess check;
                check.setProcessEnvironment(environment());
                check.start(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
                check.waitForFinished();
                return check.readAll().contains("window id");
            },
            TestWaits::ProgramMs);
    }

    ~XDesktop()
    {
        for (QProcess* process : {&m_manager, &m_server}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // Runs xdotool; its exit code (0: done or found), with what it printed in output.
    int xdotool(const QStringList& arguments, QString* output = nullptr) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(20000))
            return -1;
        if (output)
            *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
        return tool.exitCode();
    }

private:
    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
};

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
    QVERIFY(desktop.start(tray));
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

QTEST_GUILESS_MAIN(TestProgramEnd)
#include "tst_programend.moc"
