// The update road of an updatable install (a program folder the user owns, made by `make bundle`), with the
// real programs on a desktop of their own: the old client, started at a service, asks once; the Updater it
// starts asks that service, downloads the signed release the service published, and restarts the client from
// the new folder. A release the Updater refuses leaves the old folder and starts the old client again.
#include "UpdaterFixture.h"
#include "support/ServiceProcess.h"
#include "support/XDesktop.h"
#include "updater/UpdaterSettings.h"
#include "util/InstanceChannel.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace UpdaterFixture;

namespace {

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// An updatable install as `make bundle` makes it (stripped programs that find lib/ by their run
// path), with the Updater behind an ActualUpdater that gives it the test's release key (a release
// build has its key built in).
bool makeInstall(const QString& folder, const QByteArray& publicKey)
{
    if (!copyFolder(QStringLiteral(PLOMO_BUNDLE_DIR), folder))
        return false;
    // A client started in the bundle itself has moved its Updater into place as ActualUpdater.
    const QString updater = QFileInfo::exists(folder + QStringLiteral("/Updater"))
                                ? QStringLiteral("/Updater")
                                : QStringLiteral("/ActualUpdater");
    return QFile::rename(folder + updater, folder + QStringLiteral("/Updater.bin")) &&
           writeFile(folder + QStringLiteral("/ActualUpdater"),
                     "#!/bin/sh\nexec \"$(dirname \"$0\")/Updater.bin\" --release-key " + publicKey.toHex() +
                         " \"$@\"\n",
                     true);
}

bool clientRunning()
{
    QLocalSocket probe;
    probe.connectToServer(InstanceChannel::socketPath(InstanceChannel::defaultKey()));
    return probe.waitForConnected(200);
}

QString updaterLock()
{
    return InstanceChannel::runtimeFolder() + QLatin1Char('/') + InstanceChannel::defaultKey() +
           QStringLiteral(".updater.lock");
}

} // namespace

class TestUpdateRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oldClientBecomesTheNewOne_data();
    void oldClientBecomesTheNewOne();

private:
    QTemporaryDir m_runtime;
};

// The client's and the Updater's sockets and locks go into a runtime folder of the test's own, so
// that what killed runs left in the user's one cannot meet them.
void TestUpdateRoad::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    QCOMPARE(InstanceChannel::runtimeFolder(), m_runtime.path());
}

void TestUpdateRoad::oldClientBecomesTheNewOne_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("installed");
    QTest::newRow("newer signed release -> new client") << "9.0.0.1" << true;
    QTest::newRow("older release -> refused, old client again") << "0.9.0.1" << false;
}

void TestUpdateRoad::oldClientBecomesTheNewOne()
{
    QFETCH(QString, version);
    QFETCH(bool, installed);
    if (!XDesktop::available())
        QSKIP("needs Xvfb, fluxbox and xdotool");
    QVERIFY(sodium_init() >= 0);
    XDesktop desktop;
    QVERIFY2(desktop.start(true), qPrintable(desktop.error()));
    QTemporaryDir work;
    const auto [publicKey, secretKey] = UpdatePackage::generateKeyPair();
    const QString folder = work.filePath(QStringLiteral("opt/Tarvix"));
    QVERIFY(makeInstall(folder, publicKey));
    const QString release = work.filePath(QStringLiteral("release/Tarvix"));
    QVERIFY(makeInstall(release, publicKey));
    const QString package = work.filePath(QStringLiteral("tarvix.plomoup"));
    QString why;
    QVERIFY2(UpdatePackage::create(release, version, QStringLiteral("NEW1"), secretKey, package, &why),
             qPrintable(why));

    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    QProcess publish;
    publish.start(ServiceProcess::programPath(),
                  {QStringLiteral("publish"), package, QStringLiteral("--data"), service.dataFolder(),
                   QStringLiteral("--release-key"), QString::fromLatin1(publicKey.toHex())});
    QVERIFY(publish.waitForFinished(20000));
    QVERIFY2(publish.exitCode() == 0, publish.readAllStandardError().constData());

    const QString settingsRoot = work.filePath(QStringLiteral("settings"));
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.toLocal8Bit());
    const UpdaterSettings settings = UpdaterSettings::fromEnvironment();
    QVERIFY(settings.writeCheckSum(QStringLiteral("OLD1")));
    settings.saveUpdaterStatus(true); // notify before downloading: the question, then the Updater's window
    const QByteArray oldClient = readAll(folder + QStringLiteral("/plomo"));

    QProcessEnvironment env = desktop.environment();
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), settingsRoot);
    env.insert(QStringLiteral("PLOMO_DATA_DIR"), work.filePath(QStringLiteral("data")));
    env.remove(QStringLiteral("PLOMO_SERVICE_URL")); // the service comes from the command line alone
    const QString url = service.baseUrl().toString(QUrl::StripTrailingSlash);
    QProcess client;
    client.setProcessEnvironment(env);
    client.start(folder + QStringLiteral("/plomo"), {QStringLiteral("--service"), url});
    QVERIFY(client.waitForStarted());
    const QString clientPid = QString::number(client.processId());

    // The user answers what the client shows (the splash, then the question) with Enter, until
    // the client has handed over to the Updater.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (QFileInfo::exists(updaterLock()))
                return true;
            // The question is the client's newest visible window (the splash before it).
            QString windows;
            if (desktop.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), clientPid, QStringLiteral("--name"),
                                 QStringLiteral("^Tarvix™ ?$")},
                                &windows) == 0) {
                const QString window = windows.split(QLatin1Char('\n')).constLast();
                desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
                desktop.xdotool(
                    {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
            }
            return false;
        }(),
        90000);
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QProcess::NotRunning, 30000);
    QCOMPARE(client.exitCode(), 0);

    // The Updater's window, by the buttons' keys (Alt+D: Download, Alt+C: Close): a key meant for
    // one step must not reach the next (Close while downloading asks whether to cancel), so Close
    // is pressed only once the install shows in the files.
    const auto pressInUpdater = [&](const QString& key) {
        QString window;
        if (desktop.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--name"), QStringLiteral("Updater$")},
                            &window) != 0)
            return;
        window = window.section(QLatin1Char('\n'), 0, 0);
        desktop.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        desktop.xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
    };
    // Installed: the new build's checksum is written; refused: the Updater starts the old client
    // again by itself.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (installed ? settings.checkSum() == QStringLiteral("NEW1") : clientRunning())
                return true;
            pressInUpdater(QStringLiteral("alt+d")); // nothing once the download has begun
            return false;
        }(),
        120000);
    if (installed) {
        // Close starts the new client.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (clientRunning() && !QFileInfo::exists(updaterLock()))
                    return true;
                pressInUpdater(QStringLiteral("alt+c"));
                return false;
            }(),
            120000);
    }

    if (installed) {
        QCOMPARE(UpdatePackage::installedManifest(folder)->version, version);
        QCOMPARE(settings.checkSum(), QStringLiteral("NEW1"));
    } else {
        // Refused: the folder is the old one and the old client runs again.
        QVERIFY(!UpdatePackage::installedManifest(folder));
        QCOMPARE(readAll(folder + QStringLiteral("/plomo")), oldClient);
        QCOMPARE(settings.checkSum(), QStringLiteral("OLD1"));
    }
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/NewUpdates.vt")));
    QCOMPARE(besideProgramFolder(folder), QStringList());

    // The restarted client ends as any client does, once its main window shows (a close asked
    // while it still starts is not heard).
    QTRY_VERIFY_WITH_TIMEOUT(
        desktop.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QStringLiteral("^Tarvix™ [0-9.]+$")}) == 0,
        60000);
    QLocalSocket channel;
    channel.connectToServer(InstanceChannel::socketPath(InstanceChannel::defaultKey()));
    QVERIFY(channel.waitForConnected(2000));
    channel.write(InstanceChannel::encode({QStringLiteral("close")}));
    channel.waitForBytesWritten(2000);
    channel.disconnectFromServer();
    QTRY_VERIFY_WITH_TIMEOUT(!clientRunning(), 30000);
    // The refusal's Updater is still open: Close ends it.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (!QFileInfo::exists(updaterLock()))
                return true;
            pressInUpdater(QStringLiteral("alt+c"));
            return false;
        }(),
        60000);
    qunsetenv("PLOMO_SETTINGS_ROOT");
}

QTEST_GUILESS_MAIN(TestUpdateRoad)
#include "tst_updateroad.moc"
