// The release tools an administrator runs: plomo-release (keys, signed packages) and
// plomo-service publish, as programs with their messages.
#include "UpdaterFixture.h"
#include "support/ServiceProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace UpdaterFixture;

namespace {

struct Run
{
    int exitCode = -1;
    QString output; // stdout and stderr
};

Run run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(30000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return result;
}

const QString ReleaseTool = QStringLiteral(PLOMO_BIN_DIR "/plomo-release");

} // namespace

class TestReleaseTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keygenNeverOverwritesAKey();
    void signTakesARelativeFolder();
    void publishWithoutAReleaseKeySaysSo();
    void publishOpensNoDatabase();
    void publishRefusesAFolderOfAnotherUser();

private:
    // A key pair made by the tool: the secret file and the public key's hex.
    QString m_secretFile;
    QString m_publicHex;
    QTemporaryDir m_work;
};

void TestReleaseTool::initTestCase()
{
    m_secretFile = m_work.filePath(QStringLiteral("release.key"));
    const Run made = run(ReleaseTool, {QStringLiteral("keygen"), m_secretFile});
    QCOMPARE(made.exitCode, 0);
    m_publicHex = made.output.trimmed();
    QCOMPARE(m_publicHex.size(), UpdatePackage::PublicKeyBytes * 2);
}

// Regression: keygen silently replaced an existing secret key.
void TestReleaseTool::keygenNeverOverwritesAKey()
{
    const QByteArray before = readAll(m_secretFile);
    const Run again = run(ReleaseTool, {QStringLiteral("keygen"), m_secretFile});
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.output.contains(QStringLiteral("already exists")), qPrintable(again.output));
    QCOMPARE(readAll(m_secretFile), before);
}

// Regression: "sign new/Tarvix ..." failed with "cannot read new/Tarvix/Updater".
void TestReleaseTool::signTakesARelativeFolder()
{
    QVERIFY(makeProgramFolder(m_work.filePath(QStringLiteral("new/Tarvix")), QStringLiteral("1.1.0")));
    const Run signedRun = run(
        ReleaseTool,
        {QStringLiteral("sign"), QStringLiteral("new/Tarvix"), QStringLiteral("--version"),
         QStringLiteral("1.1.0"), QStringLiteral("--build"), QStringLiteral("B110"), QStringLiteral("--key"),
         QStringLiteral("release.key"), QStringLiteral("--out"), QStringLiteral("tarvix.plomoup")},
        m_work.path());
    QVERIFY2(signedRun.exitCode == 0, qPrintable(signedRun.output));
    const Run verified =
        run(ReleaseTool, {QStringLiteral("verify"), m_work.filePath(QStringLiteral("tarvix.plomoup")),
                          QStringLiteral("--public-key"), m_publicHex});
    QCOMPARE(verified.output.trimmed(), QStringLiteral("1.1.0 B110 3 files"));
}

// Regression: a build without a release key printed only the usage.
void TestReleaseTool::publishWithoutAReleaseKeySaysSo()
{
    if (!UpdatePackage::builtInPublicKey().isEmpty())
        QSKIP("this build has a release key");
    const QString data = m_work.filePath(QStringLiteral("keyless-data"));
    const Run published = run(ServiceProcess::programPath(),
                              {QStringLiteral("publish"), m_work.filePath(QStringLiteral("tarvix.plomoup")),
                               QStringLiteral("--data"), data});
    QCOMPARE(published.exitCode, 2);
    QVERIFY2(published.output.contains(QStringLiteral("no release key is set")),
             qPrintable(published.output));
    QVERIFY(!QFileInfo::exists(data + QStringLiteral("/releases")));
}

// Regression: publish made a SQLite database in the data folder, also where the service keeps its
// data in PostgreSQL.
void TestReleaseTool::publishOpensNoDatabase()
{
    const QString data = m_work.filePath(QStringLiteral("data"));
    const Run published = run(ServiceProcess::programPath(),
                              {QStringLiteral("publish"), m_work.filePath(QStringLiteral("tarvix.plomoup")),
                               QStringLiteral("--data"), data, QStringLiteral("--release-key"), m_publicHex});
    QVERIFY2(published.exitCode == 0, qPrintable(published.output));
    QVERIFY(readAll(data + QStringLiteral("/releases/releases.json")).contains("B110"));
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("releases")});
}

// Regression: run as root, publish left a root-owned releases folder that the service's own user
// could not read; the service then answered "no update" and logged nothing.
void TestReleaseTool::publishRefusesAFolderOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("giving a folder to another user needs root");
    const QString data = m_work.filePath(QStringLiteral("service-data"));
    QVERIFY(QDir().mkpath(data));
    QVERIFY(::chown(QFile::encodeName(data).constData(), 65534, 65534) == 0);
    const Run published = run(ServiceProcess::programPath(),
                              {QStringLiteral("publish"), m_work.filePath(QStringLiteral("tarvix.plomoup")),
                               QStringLiteral("--data"), data, QStringLiteral("--release-key"), m_publicHex});
    QCOMPARE(published.exitCode, 1);
    QVERIFY2(published.output.contains(QStringLiteral("publish as that user")), qPrintable(published.output));
    QVERIFY(!QFileInfo::exists(data + QStringLiteral("/releases")));
}

QTEST_GUILESS_MAIN(TestReleaseTool)
#include "tst_releasetool.moc"
