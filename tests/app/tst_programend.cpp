// The real client process and the end of its run by a signal: SIGTERM (the desktop's log-out, a
// service manager) and SIGINT end it as "Close Application" does, never by dying mid-write.
#include "app/SingleInstance.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPlacement.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

class TestProgramEnd : public QObject
{
    Q_OBJECT

private slots:
    void signalEndsTheRunCleanly_data();
    void signalEndsTheRunCleanly();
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
    client.start(QStringLiteral(PLOMO_BIN_DIR "/plomo"), {});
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

QTEST_GUILESS_MAIN(TestProgramEnd)
#include "tst_programend.moc"
