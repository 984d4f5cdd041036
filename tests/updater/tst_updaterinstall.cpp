// An install killed at any of its steps leaves a program folder that starts: the old release or
// the new one, never a mix, and the next run clears what was left beside it.
#include "UpdaterFixture.h"
#include "updater/PackageInstaller.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace UpdaterFixture;

class TestUpdaterInstall : public QObject
{
    Q_OBJECT

private slots:
    void killAtEveryStepLeavesAWorkingFolder_data();
    void killAtEveryStepLeavesAWorkingFolder();
};

void TestUpdaterInstall::killAtEveryStepLeavesAWorkingFolder_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("newRelease"); // which release the folder holds after the kill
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
    const auto [publicKey, secretKey] = UpdatePackage::generateKeyPair();
    const QString package = work.filePath(QStringLiteral("p.plomoup"));
    QString why;
    QVERIFY2(UpdatePackage::create(release, QStringLiteral("1.1.0"), QStringLiteral("B110"), secretKey,
                                   package, &why),
             qPrintable(why));

    QProcess process;
    process.start(QStringLiteral(PLOMO_INSTALL_STEP),
                  {programFolder, package, QString::fromLatin1(publicKey.toHex()), QString::number(step)});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);

    const QString expected = newRelease ? QStringLiteral("plomo 1.1.0") : QStringLiteral("plomo 1.0.0.1");
    QCOMPARE(runClient(programFolder), expected);
    const QString library =
        QString::fromUtf8(readAll(programFolder + QStringLiteral("/lib/libplomo_util.so")));
    QVERIFY(library.endsWith(newRelease ? QStringLiteral("1.1.0") : QStringLiteral("1.0.0.1")));

    // The next run clears the leftovers and completes the update.
    PackageInstaller installer(programFolder, publicKey);
    installer.recover();
    QCOMPARE(besideProgramFolder(programFolder), QStringList());
    QCOMPARE(installer.install(package, QStringLiteral("1.0.0.1")).outcome,
             PackageInstaller::Outcome::Installed);
    QCOMPARE(runClient(programFolder), QStringLiteral("plomo 1.1.0"));
    QCOMPARE(besideProgramFolder(programFolder), QStringList());
}

QTEST_GUILESS_MAIN(TestUpdaterInstall)
#include "tst_updaterinstall.moc"
