/*
 * Exercises UpdateCheck and TUpdater against a locally started ServiceProcess, with all settings
 * kept under a temporary root named by PLOMO_SETTINGS_ROOT. Each test gets a fresh data folder,
 * session and UpdateCheck from init(), whose launcher and quit hooks only record into m_launch, so
 * no real updater runs and the test process never ends. The service's release.ini, written by
 * writeRelease, offers a build; the tests expect a release whose crc equals the installed
 * CheckSum, which init() resets to OldCrc, to count as no update. RecordingQuestions stands in for
 * the user, and tests assert on returned flags, recorded questions, launch arguments and files in
 * the data folder.
 */
#include "lang/LanguageTable.h"
#include "session/dmData.h"
#include "settings/SettingsStore.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "update/TUpdater.h"
#include "update/UpdateCheck.h"
#include "update/UpdateFixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

// Checksum of the build the service offers; it differs from OldCrc, so a release carrying it is
// newer than the installed build.
const QString ReleasedCrc = QStringLiteral("C0FFEE01");
// Checksum init() stores as the installed build's; a release with this crc is the installed build
// itself, as in the "current" row.
const QString OldCrc = QStringLiteral("0BAD0BAD");

// Returns a loopback URL on a port nothing listens on: the probe binds a port the system picks,
// reads its number and closes when it goes out of scope on return, so a connection there is
// refused.
QString deadUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("http://127.0.0.1:%1/operations/verifyupdate.dbsp").arg(probe.serverPort());
}

} // namespace

// Qt Test runs initTestCase() once, then init() before and cleanup() after every slot, including
// each data row.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkAnswers_data();
    void checkAnswers();
    void checkQueryCarriesProductAndBuild();
    void startupModes_data();
    void startupModes();
    void startupModeThatIsNotANumberFails();
    void mandatoryUpdateTellsAndStartsDownloadMode();
    void lastChangeFollowsAMandatoryReleaseOnly();
    void checkAndUpdaterUseTheRememberedUsersService();
    void oneUpdaterPerRun();
    void updaterThatCannotStartKeepsTheClient();
    void systemInstallIsNeverTouched();

private:
    void writeRelease(const QString& crc, bool mandatory);
    void writeMachineValue(const QString& name, const QString& value);

    std::unique_ptr<LanguageTable> m_language;
    QTemporaryDir m_settingsRoot;
    // Started once in initTestCase() and shared by every test; its data folder holds release.ini,
    // which init() removes.
    ServiceProcess m_service;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<TdtmAppData> m_dm;
    std::unique_ptr<RecordingQuestions> m_questions;
    std::unique_ptr<UpdateCheck> m_check;
    // Reset in init(); counts launches and quits and keeps the last program and arguments passed
    // to the launcher.
    LaunchRecord m_launch;
    // What the recording launcher reports back as the start's success; a test sets it false to act
    // as an updater that cannot start.
    bool m_launchWorks = true;
};

void TestUpdateCheck::initTestCase()
{
    // Set before anything reads settings, so SettingsStore::fromEnvironment(), used throughout,
    // works on the temporary root.
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot.path().toUtf8());
    m_language = std::make_unique<LanguageTable>();
    // If the service cannot start, its output is shown and the whole case fails, since every test
    // needs it.
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
}

void TestUpdateCheck::init()
{
    // Every test starts with no release offered; tests that need one call writeRelease.
    QFile::remove(m_service.dataFolder() + QStringLiteral("/release.ini"));
    // Drop the machine key and the user's settings left by an earlier test, then restore the
    // installed checksum below.
    SettingsStore::fromEnvironment().deleteKey(SettingsScope::Machine, TUpdater::machineKeyPath());
    SettingsStore::fromEnvironment().deleteKey(SettingsScope::User,
                                               QStringLiteral("Software\\Quennel\\Plomo"));
    writeMachineValue(QStringLiteral("CheckSum"), OldCrc);
    m_dataDir = std::make_unique<QTemporaryDir>();
    m_dm = std::make_unique<TdtmAppData>(m_dataDir->path());
    // StripTrailingSlash keeps this string equal to the --service argument the tests expect the
    // updater to receive.
    m_dm->session().BaseUrl = m_service.baseUrl().toString(QUrl::StripTrailingSlash);
    // ProgramFolder ends in a slash; the tests look for a fresh copy at <folder>/Updater and the
    // runnable one at <folder>/ActualUpdater.
    m_dm->session().ProgramFolder = m_dataDir->path() + QLatin1Char('/');
    // The trailing blank matters: tests check it survives in question texts but is dropped from
    // the updater's arguments.
    m_dm->session().ProductTitle = QStringLiteral("Tarvix™ ");
    m_questions = std::make_unique<RecordingQuestions>();
    m_check = std::make_unique<UpdateCheck>(*m_dm, *m_questions);
    m_launch = {};
    m_launchWorks = true;
    // Replaces the real process start with a recorder; its return value, m_launchWorks, is what
    // the check sees as the start's result.
    m_check->setLauncher([this](const QString& program, const QStringList& arguments) {
        m_launch.program = program;
        m_launch.arguments = arguments;
        ++m_launch.launches;
        return m_launchWorks;
    });
    // Counts requests to end the client instead of ending the test process.
    m_check->setQuit([this] { ++m_launch.quits; });
}

void TestUpdateCheck::cleanup()
{
    // The check goes first, before the data module and folder it was built from.
    m_check.reset();
    m_dm.reset();
    m_dataDir.reset();
}

// Writes the service's release description with the given crc, a fixed version and the mandatory
// flag as true or false; Truncate replaces any release written earlier in the same test.
void TestUpdateCheck::writeRelease(const QString& crc, bool mandatory)
{
    QFile file(m_service.dataFolder() + QStringLiteral("/release.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[release]\ncrc=%1\nversion=1.0.4.80\nmandatory=%2\n")
                   .arg(crc, mandatory ? QStringLiteral("true") : QStringLiteral("false"))
                   .toUtf8());
}

// Creates the machine key under TUpdater::machineKeyPath() when needed and stores one string value
// in it.
void TestUpdateCheck::writeMachineValue(const QString& name, const QString& value)
{
    auto key = SettingsStore::fromEnvironment().openKey(SettingsScope::Machine, TUpdater::machineKeyPath(),
                                                        KeyAccess::Create);
    QVERIFY(key);
    QVERIFY(key->writeString(name, value));
}

// release picks the file written: empty writes none, "current" one with the installed crc, the
// others a newer crc, mandatory only for "mandatory". asked is the expected question count (0 or
// 1), startUpdater the expected CheckForUpdate result, declined the expected UpdateDeclined after
// a question.
void TestUpdateCheck::checkAnswers_data()
{
    QTest::addColumn<QString>("release"); // "", "current", "optional", "mandatory"
    QTest::addColumn<bool>("unreachable");
    QTest::addColumn<int>("answer"); // the user's answer to a question
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("startUpdater");
    QTest::addColumn<bool>("declined");

    const int ok = int(MessageResult::Ok);
    const int cancel = int(MessageResult::Cancel);
    QTest::newRow("no release -> no update") << "" << false << ok << false << false << false;
    QTest::newRow("installed build released -> no update")
        << "current" << false << ok << false << false << false;
    QTest::newRow("optional newer, accepted -> updater")
        << "optional" << false << ok << true << true << false;
    QTest::newRow("optional newer, declined -> remembered")
        << "optional" << false << cancel << true << false << true;
    // Cancel is queued to show that a mandatory release does not depend on the answer, since no
    // question comes.
    QTest::newRow("mandatory newer -> updater without asking")
        << "mandatory" << false << cancel << false << true << false;
    // Same mandatory release, but UpdateURL sends the query to deadUrl(); a refused connection
    // must mean no update and no question.
    QTest::newRow("server unreachable -> no update") << "mandatory" << true << ok << false << false << false;
}

void TestUpdateCheck::checkAnswers()
{
    QFETCH(QString, release);
    QFETCH(bool, unreachable);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, startUpdater);
    QFETCH(bool, declined);

    // The "current" release is written as mandatory, so an equal crc must win over the mandatory
    // flag.
    if (release == QLatin1String("current"))
        writeRelease(OldCrc, true);
    else if (!release.isEmpty())
        writeRelease(ReleasedCrc, release == QLatin1String("mandatory"));
    if (unreachable)
        writeMachineValue(QStringLiteral("UpdateURL"), deadUrl());
    // Seeded with the opposite of the expected value, so the comparison below passes only if the
    // check wrote it: in the declined row it starts false and must become true.
    m_dm->session().UpdateDeclined = !declined; // the check must set or clear it when it asks
    // One answer is queued; any further question would get Cancel from RecordingQuestions.
    m_questions->answers = {MessageResult(answer)};

    QCOMPARE(m_check->CheckForUpdate(), startUpdater);
    QCOMPARE(m_questions->asked.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_questions->asked.first().first, MessageKind::Confirmation);
        // The question must name the product, trailing blank included.
        QVERIFY2(m_questions->asked.first().second.contains(QStringLiteral("Tarvix™ ")),
                 qPrintable(m_questions->asked.first().second));
        QCOMPARE(m_dm->session().UpdateDeclined, declined);
    }
}

// Builds a TUpdater directly to check its query. An empty SOFTWAREID must fall back to
// DefaultSoftwareId, and CheckSum must be percent-encoded: with "AB&CD" the & becomes %26, so it
// is not read as the start of a new parameter.
void TestUpdateCheck::checkQueryCarriesProductAndBuild()
{
    writeMachineValue(QStringLiteral("SOFTWAREID"), QString()); // a string where a number belongs
    writeMachineValue(QStringLiteral("CheckSum"), QStringLiteral("AB&CD"));
    TUpdater updater(SettingsStore::fromEnvironment(), m_dm->proxy(),
                     QStringLiteral("http://h/verifyupdate.dbsp"));
    QCOMPARE(updater.softwareId(), TUpdater::DefaultSoftwareId);
    QCOMPARE(updater.checkUrl().toString(QUrl::FullyEncoded),
             QStringLiteral("http://h/verifyupdate.dbsp?softid=3&CHCKSUM=AB%26CD"));
}

// status is the updater status saved before start-up; modeDialog and popupClosed say whether the
// mode dialog and the wait-popup closer must run; updaterMode is the mode argument expected, empty
// when nothing may start, as for the unknown "7".
void TestUpdateCheck::startupModes_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("modeDialog");
    QTest::addColumn<bool>("popupClosed");
    QTest::addColumn<QString>("updaterMode"); // empty: not started

    QTest::newRow("first start -> dialog, then notify mode") << "0" << true << true << "2";
    QTest::newRow("mode 1 -> download mode, popup stays") << "1" << false << false << "1";
    QTest::newRow("mode 2 -> notify mode") << "2" << false << true << "2";
    QTest::newRow("unknown mode -> nothing") << "7" << false << false << "";
}

void TestUpdateCheck::startupModes()
{
    QFETCH(QString, status);
    QFETCH(bool, modeDialog);
    QFETCH(bool, popupClosed);
    QFETCH(QString, updaterMode);

    // A newer mandatory release, so every mode that starts the updater has a build to fetch.
    writeRelease(ReleasedCrc, true);
    m_dm->settings().SaveUpdaterStatus(status);
    int dialogs = 0;
    int closes = 0;
    m_check->setUpdateModeDialog([&] {
        ++dialogs;
        m_dm->settings().SaveUpdaterStatus(QStringLiteral("1")); // the user unticked the box
    });
    m_check->setWaitPopupCloser([&] { ++closes; });
    // A fresh Updater from the last setup is moved into place first.
    QFile fresh(m_dataDir->path() + QStringLiteral("/Updater"));
    QVERIFY(fresh.open(QIODevice::WriteOnly));
    fresh.close();

    m_check->StartupUpdateCheck();

    // Start-up must always move Updater to ActualUpdater, even in the unknown-mode row where
    // nothing is launched.
    QVERIFY(QFile::exists(m_dataDir->path() + QStringLiteral("/ActualUpdater")));
    QVERIFY(!QFile::exists(m_dataDir->path() + QStringLiteral("/Updater")));
    QCOMPARE(dialogs, modeDialog ? 1 : 0);
    // The closer may run more than once; only whether it ran is compared.
    QCOMPARE(closes > 0, popupClosed);
    if (updaterMode.isEmpty()) {
        QCOMPARE(m_launch.launches, 0);
        QVERIFY(!m_check->updaterStarted());
        return;
    }
    QCOMPARE(m_launch.program, m_dataDir->path() + QStringLiteral("/ActualUpdater"));
    // Expected order: --service with the session's URL, the title without its trailing blank, the
    // mode, then "0".
    QCOMPARE(m_launch.arguments, (QStringList{QStringLiteral("--service"), m_dm->session().BaseUrl,
                                              QStringLiteral("Tarvix™"), updaterMode, QStringLiteral("0")}));
    QVERIFY(m_check->updaterStarted());
    // A started updater ends the client exactly once.
    QCOMPARE(m_launch.quits, 1);
}

// A status that is not a number must raise EPlomoError before anything is launched.
void TestUpdateCheck::startupModeThatIsNotANumberFails()
{
    m_dm->settings().SaveUpdaterStatus(QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(EPlomoError, m_check->StartupUpdateCheck());
    QCOMPARE(m_launch.launches, 0);
}

// Sets and saves confirmWhatsNew for user 41, then expects MandatoryUpdate to show one Error
// naming the product, start the updater in mode "1", end the client once and clear the saved flag.
void TestUpdateCheck::mandatoryUpdateTellsAndStartsDownloadMode()
{
    TRegistryInfo& settings = m_dm->settings();
    settings.SetUserId(41);
    settings.LoadUserSettings();
    settings.user().confirmWhatsNew = true;
    settings.SaveUserSettings();

    m_check->MandatoryUpdate();

    QCOMPARE(m_questions->asked.size(), 1);
    QCOMPARE(m_questions->asked.first().first, MessageKind::Error);
    QVERIFY(m_questions->asked.first().second.contains(QStringLiteral("continue using Tarvix™ ")));
    QCOMPARE(m_launch.arguments,
             (QStringList{QStringLiteral("--service"), m_dm->session().BaseUrl, QStringLiteral("Tarvix™"),
                          QStringLiteral("1"), QStringLiteral("0")}));
    QCOMPARE(m_launch.quits, 1);
    // A fresh reader over the same store shows the flag was written, not only changed in m_dm's
    // copy.
    TRegistryInfo reread(SettingsStore::fromEnvironment());
    reread.SetUserId(41);
    reread.LoadUserSettings();
    QVERIFY(!reread.user().confirmWhatsNew); // the what's-new offer comes back after the update
}

// Asks the service's getlastchange, as a signed-in user, for the current build's crc: with no
// release it is the build that signed in, a mandatory release replaces it with the release crc,
// and an optional one leaves the user's own build.
void TestUpdateCheck::lastChangeFollowsAMandatoryReleaseOnly()
{
    // The counter outlives a single run in the process, so a repeated run registers a new address
    // with the shared service.
    static int serial = 0;
    const QString email = QStringLiteral("rel%1@example.com").arg(++serial);
    QVERIFY(m_service.addUser(email, QStringLiteral("rel-pass"), QStringLiteral("Rel"),
                              QStringLiteral("Ease")) > 0);
    ServiceClient client(m_service.baseUrl());
    qint64 userId = 0;
    const QString token = client.login(email, QStringLiteral("rel-pass"), &userId);
    QVERIFY(!token.isEmpty());
    // Reads CURRENTAPPCRC from the first row of the answer; called again after each change of
    // release.
    const auto currentBuild = [&] {
        const ServiceClient::Answer answer = client.post(
            QStringLiteral("getlastchange"), {{QStringLiteral("userid"), QString::number(userId)}}, token);
        return answer.rows().text(0, u"CURRENTAPPCRC");
    };
    const QString ownBuild = currentBuild(); // without a release: the build that signed in

    writeRelease(ReleasedCrc, true);
    QCOMPARE(currentBuild(), ReleasedCrc);
    writeRelease(ReleasedCrc, false);
    QCOMPARE(currentBuild(), ownBuild);
}

// Regression: before the sign-in the check asked the built-in address, and the Updater was given
// none, so with the user's remembered service (SERVERHOST) it connected to the default and
// closed silently, leaving nothing running.
void TestUpdateCheck::checkAndUpdaterUseTheRememberedUsersService()
{
    // Where the service really runs, and the address the user's settings remember.
    const QString service = m_service.baseUrl().toString(QUrl::StripTrailingSlash);
    // The session starts on an address with nothing listening, taken from deadUrl() with its path
    // removed.
    m_dm->session().BaseUrl = QUrl(deadUrl()).adjusted(QUrl::RemovePath).toString(); // the built-in one
    TRegistryInfo& settings = m_dm->settings();
    settings.SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    settings.SetUserId(7);
    settings.LoadUserSettings();
    settings.user().serverHost = service;
    settings.SaveUserSettings();
    // Links the default login's email to user 7, whose saved settings hold the remembered service.
    PooledQuery row = m_dm->queries().AcquireQuery(
        QStringLiteral("INSERT INTO USERLIST (OWNERUSERID, USERID, EMAIL) VALUES (7, 7, 'ana@demo.plomo')"));
    row->execute();
    row.release();
    writeRelease(ReleasedCrc, true);
    // Mode 1 starts the updater without a question, so the launch shows which service it was
    // given.
    settings.SaveUpdaterStatus(QStringLiteral("1"));

    m_check->StartupUpdateCheck();

    QCOMPARE(m_launch.launches, 1);
    // Only the first two arguments are compared: --service must carry the remembered service, not
    // the session's built-in one.
    QCOMPARE(m_launch.arguments.mid(0, 2), (QStringList{QStringLiteral("--service"), service}));
}

// Regression: the question came twice and two Updaters ran.
void TestUpdateCheck::oneUpdaterPerRun()
{
    // Optional release in notify mode, so the first start-up asks once; two Ok answers are queued
    // so a second question would be answered and counted rather than stopped by Cancel.
    writeRelease(ReleasedCrc, false);
    m_dm->settings().SaveUpdaterStatus(QStringLiteral("2"));
    m_questions->answers = {MessageResult::Ok, MessageResult::Ok};
    m_check->StartupUpdateCheck();
    m_check->StartupUpdateCheck(); // the start-up sequence once more (an activation)
    m_check->StartUpdater(QString::fromLatin1(UpdateCheck::ModeManual)); // the menu
    m_check->MandatoryUpdate();                                          // a synchronisation
    // After the first launch, the repeated start-up, the menu path and MandatoryUpdate may neither
    // ask nor launch again.
    QCOMPARE(m_questions->asked.size(), 1);
    QCOMPARE(m_launch.launches, 1);
    QCOMPARE(m_launch.quits, 1);
}

// With the launcher failing, StartUpdater returns false, the client is not ended, updaterStarted()
// stays false, and one Error names the full updater path.
void TestUpdateCheck::updaterThatCannotStartKeepsTheClient()
{
    m_launchWorks = false;
    QVERIFY(!m_check->StartUpdater(QString::fromLatin1(UpdateCheck::ModeManual)));
    QCOMPARE(m_launch.launches, 1);
    QCOMPARE(m_launch.quits, 0);
    QVERIFY(!m_check->updaterStarted());
    QCOMPARE(m_questions->asked.size(), 1);
    QCOMPARE(m_questions->asked.first().first, MessageKind::Error);
    QVERIFY2(m_questions->asked.first().second.contains(m_dataDir->path() + QStringLiteral("/ActualUpdater")),
             qPrintable(m_questions->asked.first().second));
}

// Regression: on a package install the client renamed the package's Updater to ActualUpdater (as
// root), or hid its window and logged that ActualUpdater could not be started.
void TestUpdateCheck::systemInstallIsNeverTouched()
{
    // A fresh Updater, which start-up in a writable folder would rename to ActualUpdater.
    QFile fresh(m_dataDir->path() + QStringLiteral("/Updater"));
    QVERIFY(fresh.open(QIODevice::WriteOnly));
    fresh.close();
    // A folder owned by another user (or, without the right to give it away, one this user may not
    // change) stands for one owned by root under /usr.
    const QByteArray folder = QFile::encodeName(m_dataDir->path());
    // As root, permission bits do not stop changes, so ownership goes to another id; otherwise the
    // owner's write bit is removed.
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
    else
        QFile::setPermissions(m_dataDir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Restores ownership or write permission on leaving, even when a check fails, so the temporary
    // folder can be removed in cleanup().
    const auto giveBack = qScopeGuard([&] {
        if (root)
            QVERIFY(::chown(folder.constData(), 0, 0) == 0);
        else
            QFile::setPermissions(m_dataDir->path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    writeRelease(ReleasedCrc, true);
    m_dm->settings().SaveUpdaterStatus(QStringLiteral("1"));

    m_check->StartupUpdateCheck();
    // Start-up on such a folder asks nothing and leaves both names as they were.
    QVERIFY(m_questions->asked.isEmpty());
    QVERIFY(QFile::exists(m_dataDir->path() + QStringLiteral("/Updater")));
    QVERIFY(!QFile::exists(m_dataDir->path() + QStringLiteral("/ActualUpdater")));

    // The menu path and MandatoryUpdate each show one Information message pointing to the package
    // manager and launch nothing; the loop checks both.
    QVERIFY(!m_check->StartUpdater(QString::fromLatin1(UpdateCheck::ModeManual)));
    m_check->MandatoryUpdate();
    QCOMPARE(m_launch.launches, 0);
    QCOMPARE(m_launch.quits, 0);
    QCOMPARE(m_questions->asked.size(), 2);
    for (const auto& [kind, text] : std::as_const(m_questions->asked)) {
        QCOMPARE(kind, MessageKind::Information);
        QVERIFY2(text.contains(QStringLiteral("package manager")), qPrintable(text));
    }
    QVERIFY(m_dm->session().UpdateDeclined); // the synchronisation goes on with this build
}

// Runs the test object under a QCoreApplication, since no window is needed.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
