// The Updater window end to end: a release signed with a test key, published to the real service,
// downloaded, verified and installed into a temporary program folder, and the client restarted;
// tampered packages refused with the old folder left as it was.
#include "UpdaterFixture.h"
#include "support/FakeHttpServer.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/windows/AccessibilityAudit.h"
#include "updater/UpdaterSettings.h"
#include "updater/UpdaterTexts.h"
#include "updater/windows/fUpdater.h"
#include "util/InstanceChannel.h"

#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace UpdaterFixture;

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole class. QtTest runs the slots in the order they are declared, so the
    // later tests see what earlier ones published.
    void initTestCase();
    void init();
    void publishedReleaseIsInstalledAndClientRestarted();
    void serviceSendsOlderBuildsToAMandatoryRelease();
    void tamperedPackagesAreRefused_data();
    void tamperedPackagesAreRefused();
    void systemInstallIsLeftToThePackageManager();
    void secondUpdaterEndsAtOnce();
    void textsNameTheProduct();

private:
    // Returns the command's stdout and stderr, trimmed, with " [failed]" appended on a non-zero
    // exit code; callers test only that suffix.
    QString publish(const QString& package, bool mandatory);
    // A failed UpdatePackage::create is only warned about and the path is still returned, so the
    // failure shows later as an empty read or a failed publish.
    QString makeRelease(const QString& version, const QString& build, const QByteArray& secretKey);
    // m_serviceUrl is read when the command line is built, so a test that swaps in a fake server
    // must set it before calling.
    std::unique_ptr<TfrmUpdater> startUpdater(int mode);
    QString message() const { return m_window->findChild<QLabel*>(QStringLiteral("lblMessage"))->text(); }

    // Kept for the whole run; its data folder collects every release published by any test.
    ServiceProcess m_service;
    // Passed as hex both to publish and to the Updater, so the service and the updater accept only
    // packages signed with m_secretKey.
    QByteArray m_publicKey;
    QByteArray m_secretKey;
    // Replaced in init; the old QTemporaryDir removes its folder when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_programFolder;
    QString m_serviceUrl; // the client's service, given on the Updater's command line
    // Reset first in init so the previous window is gone before its program folder is removed.
    std::unique_ptr<TfrmUpdater> m_window;
};

void TestUpdater::initTestCase()
{
    // libsodium must be initialised before generateKeyPair and the crypto_sign_detached call in
    // signedPackage; a negative result means it failed.
    QVERIFY(sodium_init() >= 0);
    UpdaterTexts::activate(1);
    std::tie(m_publicKey, m_secretKey) = UpdatePackage::generateKeyPair();
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
}

void TestUpdater::init()
{
    // Destroy the window before m_work is replaced, so nothing still refers to the folder being
    // deleted.
    m_window.reset();
    m_work = std::make_unique<QTemporaryDir>();
    m_programFolder = m_work->filePath(QStringLiteral("install/Plomo"));
    QVERIFY(makeProgramFolder(m_programFolder, QStringLiteral("1.0.0.1")));
    // The recorded build is what the updater reports to the service; after a successful install it
    // becomes the package's build (B120 below).
    QVERIFY(UpdaterSettings::fromEnvironment().writeCheckSum(QStringLiteral("EmptyKey")));
    // The client script writes "<version> <arguments>" to this file whenever it starts, so the
    // tests can see which client the updater restarted, and with what.
    qputenv("PLOMO_TEST_MARKER", m_work->filePath(QStringLiteral("started")).toUtf8());
    // The client's service comes on the command line; the environment names another (dead) one.
    m_serviceUrl = m_service.baseUrl().toString();
    // The server lives only until init returns. It yields a free port on which nothing of this
    // test listens afterwards, so a request sent to the environment's URL fails instead of
    // reaching the real service.
    QTcpServer dead;
    QVERIFY(dead.listen(QHostAddress::LocalHost));
    qputenv("PLOMO_SERVICE_URL", QStringLiteral("http://127.0.0.1:%1").arg(dead.serverPort()).toUtf8());
}

QString TestUpdater::makeRelease(const QString& version, const QString& build, const QByteArray& secretKey)
{
    const QString folder = m_work->filePath(QStringLiteral("release-") + build);
    if (!makeProgramFolder(folder, version))
        return {};
    const QString package = m_work->filePath(build + QStringLiteral(".plomoup"));
    QString why;
    // The build string doubles as the package's file name and its release folder suffix, so two
    // releases with different builds never overwrite each other within one test.
    if (!UpdatePackage::create(folder, version, build, secretKey, package, &why))
        qWarning("%s", qPrintable(why));
    return package;
}

QString TestUpdater::publish(const QString& package, bool mandatory)
{
    QProcess process;
    QStringList args{QStringLiteral("publish"),       package,
                     QStringLiteral("--data"),        m_service.dataFolder(),
                     QStringLiteral("--release-key"), QString::fromLatin1(m_publicKey.toHex())};
    // The service's reply in serviceSendsOlderBuildsToAMandatoryRelease shows how a mandatory
    // release changes what older builds are offered.
    if (mandatory)
        args << QStringLiteral("--mandatory");
    process.start(ServiceProcess::programPath(), args);
    process.waitForFinished(20000);
    // For example, a refused downgrade gives its error text followed by " [failed]".
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed() +
           (process.exitCode() == 0 ? QString() : QStringLiteral(" [failed]"));
}

std::unique_ptr<TfrmUpdater> TestUpdater::startUpdater(int mode)
{
    const UpdaterCommandLine line = UpdaterCommandLine::parse(
        {QStringLiteral("--service"), m_serviceUrl, QStringLiteral("--program-folder"), m_programFolder,
         QStringLiteral("--release-key"), QString::fromLatin1(m_publicKey.toHex()), QStringLiteral("Tarvix™"),
         QString::number(mode), QStringLiteral("0")});
    // Settings come from the same environment that init wrote "EmptyKey" into.
    auto window = std::make_unique<TfrmUpdater>(line, UpdaterSettings::fromEnvironment());
    window->show();
    return window;
}

void TestUpdater::publishedReleaseIsInstalledAndClientRestarted()
{
    const QString package = makeRelease(QStringLiteral("1.2.0"), QStringLiteral("B120"), m_secretKey);
    QVERIFY(!publish(package, false).endsWith(QLatin1String("[failed]")));
    // A package signed by another key never becomes a release.
    const auto [otherPublic, otherSecret] = UpdatePackage::generateKeyPair();
    Q_UNUSED(otherPublic);
    QVERIFY(publish(makeRelease(QStringLiteral("1.3.0"), QStringLiteral("B130"), otherSecret), false)
                .endsWith(QLatin1String("[failed]")));

    // Mode 1 runs the check, download and install without user input until the message changes.
    m_window = startUpdater(1);
    QTRY_VERIFY_WITH_TIMEOUT(message().startsWith(QLatin1String("Update completed successfully!")), 20000);
    QVERIFY2(AccessibilityAudit::faults(m_window.get()).isEmpty(),
             qPrintable(AccessibilityAudit::faults(m_window.get()).join(QStringLiteral("; "))));
    // The release's own client prints its version, which proves the files were swapped.
    QCOMPARE(runClient(m_programFolder), QStringLiteral("plomo 1.2.0"));
    QVERIFY(QFileInfo::exists(m_programFolder + QStringLiteral("/lib/libplomo_util.so")));
    // The downloaded package file is removed once the install is done.
    QVERIFY(!QFileInfo::exists(m_programFolder + QStringLiteral("/NewUpdates.vt")));
    // No staging or backup folder may be left next to the program folder.
    QCOMPARE(besideProgramFolder(m_programFolder), QStringList());
    // The recorded build now matches the installed release, so the next check asks as B120.
    QCOMPARE(UpdaterSettings::fromEnvironment().checkSum(), QStringLiteral("B120"));
    QCOMPARE(UpdatePackage::installedManifest(m_programFolder)->version, QStringLiteral("1.2.0"));

    // Close restarts the client of the new folder.
    auto* close = m_window->findChild<QPushButton*>(QStringLiteral("btnCancel"));
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    close->click();
    const QString marker = m_work->filePath(QStringLiteral("started"));
    // The marker starts with the restarted client's version followed by its first argument, so
    // "1.2.0" proves it was the new client that started.
    QTRY_VERIFY_WITH_TIMEOUT(readAll(marker).startsWith("1.2.0 /Promo"), 10000);
    QTRY_VERIFY(!m_window->isVisible());

    // Now current: the check answers "no update" and mode 1 ends without showing anything more.
    m_window = startUpdater(1);
    // With B120 recorded and B120 the newest release, the window hides itself without offering
    // anything.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 10000);
    QCOMPARE(runClient(m_programFolder), QStringLiteral("plomo 1.2.0"));
}

// Depends on the previous test's B120 still being published on the shared service, because publish
// refuses a release that is not newer than the last.
void TestUpdater::serviceSendsOlderBuildsToAMandatoryRelease()
{
    // Published after the earlier test's 1.2.0 (each release must be newer than the last).
    QVERIFY(!publish(makeRelease(QStringLiteral("1.4.0"), QStringLiteral("B140"), m_secretKey), true)
                 .endsWith(QLatin1String("[failed]")));
    QVERIFY(!publish(makeRelease(QStringLiteral("1.5.0"), QStringLiteral("B150"), m_secretKey), false)
                 .endsWith(QLatin1String("[failed]")));
    // A downgrade is not published.
    QVERIFY(publish(makeRelease(QStringLiteral("1.1.0"), QStringLiteral("B110"), m_secretKey), false)
                .endsWith(QLatin1String("[failed]")));

    ServiceClient client(m_service.baseUrl());
    // The answer is one digit followed by the offered version, so "11.5.0" is '1' then "1.5.0",
    // and a lone comma means nothing newer exists.
    const auto verify = [&](const QString& build) {
        return QString::fromUtf8(
                   client
                       .post(QStringLiteral("verifyupdate"), {{QStringLiteral("softid"), QStringLiteral("3")},
                                                              {QStringLiteral("CHCKSUM"), build}})
                       .body)
            .trimmed();
    };
    QCOMPARE(verify(QStringLiteral("B120")), QStringLiteral("11.5.0")); // before the mandatory one
    QCOMPARE(verify(QStringLiteral("EmptyKey")), QStringLiteral("11.5.0"));
    QCOMPARE(verify(QStringLiteral("B140")), QStringLiteral("01.5.0")); // past it: optional
    QCOMPARE(verify(QStringLiteral("B150")), QStringLiteral(","));

    // The cycle's CURRENTAPPCRC sends a client signed in with an old build to the newest release.
    QVERIFY(m_service.addUser(QStringLiteral("upd@example.com"), QStringLiteral("upd-pass"),
                              QStringLiteral("Up"), QStringLiteral("Date")) > 0);
    // Signs in while reporting `build` as APPCRC, then asks getlastchange with the session token
    // and returns the CURRENTAPPCRC it reports.
    const auto currentBuildFor = [&](const QString& build) {
        const DataPacket rows =
            client
                .post(QStringLiteral("login"), {{QStringLiteral("email"), QStringLiteral("upd@example.com")},
                                                {QStringLiteral("password"), QStringLiteral("upd-pass")},
                                                {QStringLiteral("APPVERSION"), QStringLiteral("1.0.0.1")},
                                                {QStringLiteral("APPCRC"), build}})
                .rows();
        // Row 0 of the login answer carries the user id and the session token needed for the
        // authenticated call that follows.
        const qint64 userId = rows.integer(0, u"USERID");
        const QString token = rows.text(0, u"SESSIONTOKEN");
        return client
            .post(QStringLiteral("getlastchange"), {{QStringLiteral("userid"), QString::number(userId)}},
                  token)
            .rows()
            .text(0, u"CURRENTAPPCRC");
    };
    // B120 is older than the mandatory B140, so it is directed to the newest build, B150.
    QCOMPARE(currentBuildFor(QStringLiteral("B120")), QStringLiteral("B150"));
    // B140 has reached the mandatory release, so its own build counts as current and the optional
    // B150 is not forced on it.
    QCOMPARE(currentBuildFor(QStringLiteral("B140")), QStringLiteral("B140"));
}

// Each row names one way to spoil the package and the reason text the window must show; the empty
// reason marks the broken transfer, which must be reported as an ordinary download error instead.
void TestUpdater::tamperedPackagesAreRefused_data()
{
    QTest::addColumn<QString>("tamper");
    QTest::addColumn<QString>("reason");
    QTest::newRow("other key -> not signed") << "signature"
                                             << "it is not signed by the publisher.";
    QTest::newRow("changed file -> checksums") << "changed"
                                               << "its files do not match their checksums.";
    QTest::newRow("extra bytes -> checksums") << "extra"
                                              << "its files do not match their checksums.";
    QTest::newRow("cut short -> checksums") << "truncated"
                                            << "its files do not match their checksums.";
    QTest::newRow("../ path -> invalid") << "dotdot"
                                         << "it is not a valid update package.";
    QTest::newRow("absolute path -> invalid") << "absolute"
                                              << "it is not a valid update package.";
    QTest::newRow("older version -> downgrade") << "downgrade"
                                                << "it is older than the installed version.";
    QTest::newRow("broken transfer -> download error") << "transfer"
                                                       << "";
}

void TestUpdater::tamperedPackagesAreRefused()
{
    QFETCH(QString, tamper);
    QFETCH(QString, reason);
    // A fresh, correctly signed 2.0.0 package, which every row except "transfer" then spoils.
    const QByteArray good =
        readAll(makeRelease(QStringLiteral("2.0.0"), QStringLiteral("B200"), m_secretKey));
    QVERIFY(!good.isEmpty());
    QByteArray bytes = good;
    if (tamper == QLatin1String("signature")) {
        // A well-formed package signed with the secret half of a new key pair, which fails the
        // check against m_publicKey.
        bytes = readAll(makeRelease(QStringLiteral("2.0.0"), QStringLiteral("B200x"),
                                    UpdatePackage::generateKeyPair().second));
    } else if (tamper == QLatin1String("changed")) {
        // Flips bit 0x20 of the fifth byte from the end, for example 'u' (0x75) becomes 'U'
        // (0x55). In signedPackage's layout those bytes are file contents after the signature,
        // which covers only the header, so only the SHA-256 checksums can catch the change.
        bytes[bytes.size() - 5] = bytes.at(bytes.size() - 5) ^ 0x20;
    } else if (tamper == QLatin1String("extra")) {
        // Appended past the sizes the manifest declares.
        bytes += "#!/bin/sh\nrm -rf ~\n";
    } else if (tamper == QLatin1String("truncated")) {
        bytes.chop(100);
    } else if (tamper == QLatin1String("dotdot") || tamper == QLatin1String("absolute")) {
        // A manifest the packer would refuse, signed with the real key and with a size and hash
        // that match its content, so only the path check can stop it.
        const QByteArray evil = "#!/bin/sh\necho owned\n";
        const QString path =
            tamper == QLatin1String("dotdot") ? QStringLiteral("../plomo") : QStringLiteral("/tmp/plomo");
        const QByteArray json =
            QStringLiteral(
                R"({"product":"plomo","version":"2.0.0","build":"B200","files":[{"path":"%1","size":%2,"sha256":"%3","exec":true}]})")
                .arg(path)
                .arg(evil.size())
                .arg(QString::fromLatin1(QCryptographicHash::hash(evil, QCryptographicHash::Sha256).toHex()))
                .toUtf8();
        bytes = signedPackage(json, evil, m_secretKey);
    } else if (tamper == QLatin1String("downgrade")) {
        // 0.9 is older than the installed 1.0.0.1.
        bytes = readAll(makeRelease(QStringLiteral("0.9"), QStringLiteral("B090"), m_secretKey));
    }
    // Captured by reference so the handler can reach the server; it is set at construction's end,
    // before the Updater starts and sends any request.
    FakeHttpServer* self = nullptr;
    FakeHttpServer server([&](const FakeHttpServer::Request& request) {
        FakeHttpServer::Response response;
        if (request.target.contains("CheckUpdates")) {
            // Offers 2.0.0 at /package to every check; every other request receives the spoiled
            // bytes.
            response.body = "1Plomo 2.0.0,1,/package";
        } else {
            response.body = bytes;
            if (tamper == QLatin1String("transfer"))
                self->setDeclaredLength(bytes.size() + 5000); // the connection closes early
        }
        return response;
    });
    self = &server;
    // Sends the Updater to the fake server instead of the real service.
    m_serviceUrl = server.baseUrl().toString();
    const QByteArray clientBefore = readAll(m_programFolder + QStringLiteral("/plomo"));
    // An earlier download left in place: a failed transfer must restore it, and a refused package
    // must leave no such file at all.
    QVERIFY(writeFile(m_programFolder + QStringLiteral("/NewUpdates.vt"), "an earlier download"));

    m_window = startUpdater(1);
    if (reason.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(message().startsWith(QLatin1String("An error occurred")), 15000);
        QVERIFY2(AccessibilityAudit::faults(m_window.get()).isEmpty(),
                 qPrintable(AccessibilityAudit::faults(m_window.get()).join(QStringLiteral("; "))));
        // A failed transfer brings the earlier file back (the .bkp rule).
        QCOMPARE(readAll(m_programFolder + QStringLiteral("/NewUpdates.vt")),
                 QByteArray("an earlier download"));
    } else {
        // Regression: a refusal was told as a download failure ("make sure that your internet
        // connection...").
        QTRY_COMPARE_WITH_TIMEOUT(
            message(),
            QStringLiteral("The update package was refused: %1 The installed version is unchanged.")
                .arg(reason),
            15000);
        // A refused package is deleted, and the earlier download is not restored in its place.
        QVERIFY(!QFileInfo::exists(m_programFolder + QStringLiteral("/NewUpdates.vt")));
        QVERIFY2(AccessibilityAudit::faults(m_window.get()).isEmpty(),
                 qPrintable(AccessibilityAudit::faults(m_window.get()).join(QStringLiteral("; "))));
    }
    // Regression: the client, which ended for the updater, stayed closed. The old one runs again,
    // at the same service.
    QTRY_COMPARE_WITH_TIMEOUT(readAll(m_work->filePath(QStringLiteral("started"))).trimmed(),
                              ("1.0.0.1 /Promo --service " + m_serviceUrl).toUtf8(), 10000);
    // Whatever the outcome, no backup copy, changed client or stray folder is left behind.
    QVERIFY(!QFileInfo::exists(m_programFolder + QStringLiteral("/NewUpdates.vt.bkp")));
    QCOMPARE(readAll(m_programFolder + QStringLiteral("/plomo")), clientBefore);
    QCOMPARE(runClient(m_programFolder), QStringLiteral("plomo 1.0.0.1"));
    QCOMPARE(besideProgramFolder(m_programFolder), QStringList());
    // Where "../plomo" would have landed had the path been honoured.
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("install/plomo"))));
    // The file may exist for other reasons, so only the script's content counts.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/plomo")) ||
            readAll(QStringLiteral("/tmp/plomo")) != "#!/bin/sh\necho owned\n");
}

void TestUpdater::systemInstallIsLeftToThePackageManager()
{
    FakeHttpServer server([](const FakeHttpServer::Request&) {
        FakeHttpServer::Response response;
        // A leading 0 and a size of 2048, which the result table shows as "2,048 KB".
        response.body = "0Plomo 2.0.0,2048,/package";
        return response;
    });
    m_serviceUrl = server.baseUrl().toString();
    // A folder owned by another user (or, without the right to give it away, one this user may not
    // change) stands for one owned by root under /usr.
    const QByteArray folder = QFile::encodeName(m_programFolder);
    // As root, the folder is given to user and group id 65534. Otherwise write permission is
    // dropped, so the updater finds a folder it may not change either way.
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
    else
        QFile::setPermissions(m_programFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Mode 2 stops at the offer instead of installing.
    m_window = startUpdater(2);
    QTRY_VERIFY_WITH_TIMEOUT(message().contains(QLatin1String("system's package manager")), 10000);
    QVERIFY2(AccessibilityAudit::faults(m_window.get()).isEmpty(),
             qPrintable(AccessibilityAudit::faults(m_window.get()).join(QStringLiteral("; "))));
    // Ownership and permissions are restored before the remaining checks, so a failing check does
    // not leave a folder the temporary directory cannot delete.
    if (root)
        QVERIFY(::chown(folder.constData(), 0, 0) == 0);
    else
        QFile::setPermissions(m_programFolder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No install may be started from the offer.
    QVERIFY(!m_window->findChild<QPushButton*>(QStringLiteral("btnNext"))->isEnabled());
    QCOMPARE(m_window->findChild<QTableWidget*>(QStringLiteral("sgResult"))->item(0, 1)->text(),
             QStringLiteral("          2,048 KB"));
    QCOMPARE(server.requests().size(), 1); // nothing downloaded
}

// Regression: a second answer to the update question started a second Updater beside the first.
void TestUpdater::secondUpdaterEndsAtOnce()
{
    // A client started from the build's folder (another test, a run by hand) has moved the fresh
    // Updater into place as ActualUpdater: the same program.
    QString program = QStringLiteral(PLOMO_BIN_DIR "/Updater");
    // Falls back to the moved copy when the Updater is absent from the build folder.
    if (!QFileInfo::exists(program))
        program = QStringLiteral(PLOMO_BIN_DIR "/ActualUpdater");
    const QStringList arguments{QStringLiteral("--service"),
                                m_serviceUrl,
                                QStringLiteral("--program-folder"),
                                m_programFolder,
                                QStringLiteral("Tarvix™"),
                                QStringLiteral("0"),
                                QStringLiteral("0")};
    QProcess first;
    first.start(program, arguments);
    QVERIFY(first.waitForStarted());
    // The lock file both Updaters contend for lives in InstanceChannel's runtime folder under its
    // default key.
    const QString lock = InstanceChannel::runtimeFolder() + QLatin1Char('/') + InstanceChannel::defaultKey() +
                         QStringLiteral(".updater.lock");
    // Held by the first: a lock file that a killed run left behind is not enough.
    const auto heldByFirst = [&] {
        qint64 pid = 0;
        QString host, application;
        // getLockInfo reads the pid stored in the lock file; matching the first process rules out
        // a stale file left by a killed run.
        return QLockFile(lock).getLockInfo(&pid, &host, &application) && pid == first.processId();
    };
    // The second Updater is started only after the first holds the lock; started earlier, both
    // could race for it.
    QTRY_VERIFY_WITH_TIMEOUT(heldByFirst(), 20000);
    QProcess second;
    second.start(program, arguments);
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.readAllStandardError().contains("another updater is already running"));
    // The second one exits without disturbing the first, which is then killed because it waits for
    // a user.
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

// Regression: the client passes the title "Tarvix™" alone, and the window said "Plomo Updater" and
// "Plomo will use internet ...".
void TestUpdater::textsNameTheProduct()
{
    // Mode 0 stays on the first page, whose text is checked here.
    m_window = startUpdater(0);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Tarvix™ Updater"));
    QVERIFY2(message().startsWith(QStringLiteral("Tarvix™ will use the internet")), qPrintable(message()));
    // Catches the name in any case, in the title as well as in the sentence.
    QVERIFY(!message().contains(QLatin1String("Plomo"), Qt::CaseInsensitive));
    // Named for a screen reader and walked by Tab, from its first page.
    QVERIFY2(AccessibilityAudit::faults(m_window.get()).isEmpty(),
             qPrintable(AccessibilityAudit::faults(m_window.get()).join(QStringLiteral("; "))));
}

// QTEST_MAIN creates a QApplication, which the widgets need; the release tool test runs without a
// GUI.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
