// The release tools an administrator runs: plomo-release (keys, signed packages) and
// plomo-service publish, as programs with their messages.
#include "UpdaterFixture.h"
#include "support/ServiceProcess.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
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
    void publishRefusesFilesOfAnotherUser_data();
    void publishRefusesFilesOfAnotherUser();
    void publishLeavesFilesTheServiceReads();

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
// could not read; the service then answered "no update" and logged nothing. Refused, naming what
// to do, for a data folder of another user and for what another user left in the releases folder.
void TestReleaseTool::publishRefusesFilesOfAnotherUser_data()
{
    QTest::addColumn<QString>("otherUsers");
    QTest::addColumn<QString>("advice");
    QTest::newRow("data folder") << ""
                                 << "publish as that user (sudo -u";
    QTest::newRow("releases folder") << "releases"
                                     << "give it back (chown -R";
    QTest::newRow("index in the releases folder") << "releases/releases.json"
                                                  << "give it back (chown -R";
}

void TestReleaseTool::publishRefusesFilesOfAnotherUser()
{
    QFETCH(QString, otherUsers);
    QFETCH(QString, advice);
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir data;
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("releases")));
    const QByteArray index = "[]\n";
    QVERIFY(writeFile(data.filePath(QStringLiteral("releases/releases.json")), index));
    QVERIFY(::chown(QFile::encodeName(data.filePath(otherUsers)).constData(), 65534, 65534) == 0);
    const Run published =
        run(ServiceProcess::programPath(),
            {QStringLiteral("publish"), m_work.filePath(QStringLiteral("tarvix.plomoup")),
             QStringLiteral("--data"), data.path(), QStringLiteral("--release-key"), m_publicHex});
    QCOMPARE(published.exitCode, 1);
    QVERIFY2(published.output.contains(advice), qPrintable(published.output));
    QVERIFY2(published.output.contains(QDir::cleanPath(data.filePath(otherUsers))),
             qPrintable(published.output));
    QCOMPARE(QDir(data.filePath(QStringLiteral("releases"))).entryList(QDir::Files),
             QStringList{"releases.json"});
    QCOMPARE(readAll(data.filePath(QStringLiteral("releases/releases.json"))), index);
}

// The published package is the service's private file (0600, in a 0700 folder) whatever the mode
// of the file it came from, and the running service offers and hands it out.
void TestReleaseTool::publishLeavesFilesTheServiceReads()
{
    ServiceProcess service;
    QVERIFY2(service.start(), qPrintable(service.output()));
    const QString package = m_work.filePath(QStringLiteral("everyones.plomoup"));
    QFile::remove(package);
    QVERIFY(QFile::copy(m_work.filePath(QStringLiteral("tarvix.plomoup")), package));
    QVERIFY(QFile::setPermissions(package,
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QString data = service.dataFolder();
    const Run published =
        run(ServiceProcess::programPath(), {QStringLiteral("publish"), package, QStringLiteral("--data"),
                                            data, QStringLiteral("--release-key"), m_publicHex});
    QVERIFY2(published.exitCode == 0, qPrintable(published.output));
    const auto modeOf = [](const QString& path) {
        // The user's bits mirror the owner's; compare the owner's, group's and others' only.
        return QFile::permissions(path) &
               ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    const auto fileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QCOMPARE(modeOf(data + QStringLiteral("/releases")), fileMode | QFileDevice::ExeOwner);
    QCOMPARE(modeOf(data + QStringLiteral("/releases/releases.json")), fileMode);
    const QStringList packages =
        QDir(data + QStringLiteral("/releases")).entryList({QStringLiteral("*.plomoup")}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    QCOMPARE(modeOf(data + QStringLiteral("/releases/") + packages.first()), fileMode);

    QNetworkAccessManager network;
    const auto get = [&](const QString& path) {
        std::unique_ptr<QNetworkReply> reply(
            network.get(QNetworkRequest(service.baseUrl().resolved(QUrl(path)))));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 30000) ||
            reply->error() != QNetworkReply::NoError)
            return QByteArray();
        return reply->readAll();
    };
    const QByteArray offer = get(QStringLiteral("/operations/CheckUpdates.dbsp?softid=3&CHCKSUM=OLD"));
    QVERIFY2(offer.contains("getupdatepackage.dbsp?release="), offer.constData());
    const QString address = QString::fromUtf8(offer.mid(offer.lastIndexOf(',') + 1));
    QCOMPARE(get(QStringLiteral("/operations/") + address), readAll(package));
}

QTEST_GUILESS_MAIN(TestReleaseTool)
#include "tst_releasetool.moc"
