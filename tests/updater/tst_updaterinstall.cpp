// An install killed at any of its steps leaves a program folder that starts: the old release or
// the new one, never a mix, and the next run clears what was left beside it.
#include "UpdaterFixture.h"
#include "updater/PackageInstaller.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace UpdaterFixture;

// Drives PackageInstaller, and a helper program that crashes on purpose after a chosen install
// step, then checks which release the program folder runs.
class TestUpdaterInstall : public QObject
{
    Q_OBJECT

private slots:
    void killAtEveryStepLeavesAWorkingFolder_data();
    void killAtEveryStepLeavesAWorkingFolder();
    void foldersStayAsReadableAsTheProgramFolder();
};

void TestUpdaterInstall::killAtEveryStepLeavesAWorkingFolder_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("newRelease"); // which release the folder holds after the kill
    // One row per installer step from Verified to Finished, which relies on the steps being
    // numbered in order. A kill at Exchanged or later must leave the new release and an earlier
    // kill the old one, so a row for a step below Exchanged expects plomo 1.0.0.1.
    for (int step = PackageInstaller::Verified; step <= PackageInstaller::Finished; ++step)
        QTest::addRow("killed after step %d", step) << step << (step >= PackageInstaller::Exchanged);
}

void TestUpdaterInstall::killAtEveryStepLeavesAWorkingFolder()
{
    QFETCH(int, step);
    QFETCH(bool, newRelease);
    QTemporaryDir work;
    const QString programFolder = work.filePath(QStringLiteral("opt/Plomo"));
    QVERIFY(makeProgramFolder(programFolder, QStringLiteral("1.0.0.1")));
    const QString release = work.filePath(QStringLiteral("release"));
    QVERIFY(makeProgramFolder(release, QStringLiteral("1.1.0")));
    // A fresh key pair each run. The package is signed with the secret key, while the helper and
    // the installer get only the public key, passed to the helper as hex on its command line.
    const auto [publicKey, secretKey] = UpdatePackage::generateKeyPair();
    const QString package = work.filePath(QStringLiteral("p.plomoup"));
    QString why;
    QVERIFY2(UpdatePackage::create(release, QStringLiteral("1.1.0"), QStringLiteral("B110"), secretKey,
                                   package, &why),
             qPrintable(why));

    QProcess process;
    // The helper installs the package and must crash right after the given step, so a normal exit
    // fails the CrashExit check. Ten seconds bound the wait.
    process.start(QStringLiteral(PLOMO_INSTALL_STEP),
                  {programFolder, package, QString::fromLatin1(publicKey.toHex()), QString::number(step)});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);

    const QString expected = newRelease ? QStringLiteral("plomo 1.1.0") : QStringLiteral("plomo 1.0.0.1");
    QCOMPARE(runClient(programFolder), expected);
    // The client's output and the library's trailing version are checked against the same release,
    // so a folder holding the new program with the old library, or the reverse, fails.
    const QString library =
        QString::fromUtf8(readAll(programFolder + QStringLiteral("/lib/libplomo_util.so")));
    QVERIFY(library.endsWith(newRelease ? QStringLiteral("1.1.0") : QStringLiteral("1.0.0.1")));

    // The next run clears the leftovers and completes the update.
    PackageInstaller installer(programFolder, publicKey);
    // recover runs before install and must leave nothing beside the program folder. install is
    // then given the old version and must still report Installed on every row, including rows
    // whose folder already holds 1.1.0.
    installer.recover();
    QCOMPARE(besideProgramFolder(programFolder), QStringList());
    QCOMPARE(installer.install(package, QStringLiteral("1.0.0.1")).outcome,
             PackageInstaller::Outcome::Installed);
    QCOMPARE(runClient(programFolder), QStringLiteral("plomo 1.1.0"));
    // A completed install also leaves nothing beside the folder.
    QCOMPARE(besideProgramFolder(programFolder), QStringList());
}

// Regression: the Updater inherits the client's umask (077), and after an update help/ and lib/
// were 0700: other users of a shared program folder (/opt) could no longer start the program.
void TestUpdaterInstall::foldersStayAsReadableAsTheProgramFolder()
{
    QTemporaryDir work;
    const QString programFolder = work.filePath(QStringLiteral("opt/Tarvix"));
    QVERIFY(makeProgramFolder(programFolder, QStringLiteral("1.0.0.1")));
    // Owner has full rights and group and others have read and execute; this set is compared later
    // on each folder.
    const QFileDevice::Permissions shared =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(programFolder, shared));
    const QString release = work.filePath(QStringLiteral("release"));
    QVERIFY(makeProgramFolder(release, QStringLiteral("1.1.0")));
    // The extra file gives the release a help/de folder, so the check reaches a folder two levels
    // down as well as a file's read bit.
    QVERIFY(writeFile(release + QStringLiteral("/help/de/welcome.html"), "<html></html>"));
    const auto [publicKey, secretKey] = UpdatePackage::generateKeyPair();
    const QString package = work.filePath(QStringLiteral("p.plomoup"));
    QString why;
    QVERIFY2(UpdatePackage::create(release, QStringLiteral("1.1.0"), QStringLiteral("B110"), secretKey,
                                   package, &why),
             qPrintable(why));

    // The scope guard puts the earlier mask back however the test ends, so later tests in this
    // process do not run under 077.
    const mode_t before = ::umask(077);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    PackageInstaller installer(programFolder, publicKey);
    QCOMPARE(installer.install(package, QStringLiteral("1.0.0.1")).outcome,
             PackageInstaller::Outcome::Installed);
    for (const QString& folder :
         {QString(), QStringLiteral("/lib"), QStringLiteral("/help"), QStringLiteral("/help/de")})
        QCOMPARE(QFileInfo(programFolder + folder).permissions() & ~QFileDevice::Permissions::fromInt(0x0f00),
                 shared);
    QVERIFY(QFileInfo(programFolder + QStringLiteral("/help/de/welcome.html"))
                .permission(QFileDevice::ReadOther));
}

QTEST_GUILESS_MAIN(TestUpdaterInstall)
#include "tst_updaterinstall.moc"
