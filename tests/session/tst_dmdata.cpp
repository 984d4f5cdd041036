/*
 * Tests the data module TdtmAppData against a real service process started once for the whole
 * class, covering online and offline sign-in, stored password verifiers, session renewal, per-user
 * server hosts, coworker lists, logout and exit, time conversions and size text. initTestCase
 * points settings at a temporary root, fixes the locale, starts the service and registers three
 * users. init then gives each test a fresh data folder and a module aimed at that service, and
 * cleanup destroys the module. The helpers count, storedPassword and addRelation read and write
 * the module's local database directly through its query pool.
 */
#include "net/ServiceRequests.h"
#include "session/ExchangeContext.h"
#include "session/PasswordVerifier.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "util/DayCount.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Listens on an ephemeral local port only to learn a free port number; the server closes when
// probe leaves scope, so the returned URL names a port that was just released and is expected to
// refuse connections.
QString deadUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}

} // namespace

class TestDataModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onlineSignInStoresOnlyAVerifier_data();
    void onlineSignInStoresOnlyAVerifier();
    void failedSignIns();
    void offlineSignInChecksTheLastPassword();
    void plainStoredPasswordIsUpgraded();
    void expiredSessionSignsInAgain();
    void serverHostOfTheUserIsUsed();
    void twoUsersSeeOnlyTheirOwnCoworkers();
    void logoutEndsTheSession();
    void exitEndsTheServiceSession();
    void timeConversions();
    void machineOffsetTruncatesTowardZero_data();
    void machineOffsetTruncatesTowardZero();
    void attachmentSpaceText_data();
    void attachmentSpaceText();
    void clientInstanceIdLastsAsLongAsTheDatabase();

private:
    int count(const QString& sql);
    QString storedPassword(int userId);
    void addRelation(int owner, int coworker, const QString& email, int zone, int ownStatus = 1,
                     int hisStatus = 1);

    // Lives for the whole class, so user settings saved in one test (serverHostOfTheUserIsUsed)
    // stay on disk for later tests, unlike m_dataDir, which init replaces.
    QTemporaryDir m_settingsRoot;
    std::unique_ptr<ServiceProcess> m_service;
    // Service user ids, set once in initTestCase; every test's expected ids come from these.
    qint64 m_ana = 0;
    qint64 m_ben = 0;
    qint64 m_odd = 0;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    // Declared after m_dataDir, so it is destroyed first and the module never outlives its data
    // folder.
    std::unique_ptr<TdtmAppData> m_dm;
};

void TestDataModule::initTestCase()
{
    // Set before the service or any module exists, so every settings reader created later,
    // including the child process, sees the temporary root.
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot.path().toUtf8());
    // A fixed locale makes group separators predictable, for example "1,000 b" in
    // attachmentSpaceText.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_service = std::make_unique<ServiceProcess>();
    QVERIFY2(m_service->start(), qPrintable(m_service->output()));
    m_ana = m_service->addUser(QStringLiteral("ana@example.com"), QStringLiteral("ana-pass"),
                               QStringLiteral("Ana"), QStringLiteral("Alba"));
    m_ben = m_service->addUser(QStringLiteral("ben@example.com"), QStringLiteral("ben-pass"),
                               QStringLiteral("Ben"), QStringLiteral("Bosch"));
    // This password mixes form delimiters (&, =), a line break and a percent escape, to prove that
    // form encoding carries it to the service unchanged.
    m_odd = m_service->addUser(QStringLiteral("odd@example.com"), QStringLiteral("a&b=c\nd %41"),
                               QStringLiteral("Odd"), QStringLiteral("Chars"));
    // addUser yields a positive id on success, so a zero or negative id means registration failed.
    QVERIFY(m_ana > 0 && m_ben > 0 && m_odd > 0);
}

void TestDataModule::init()
{
    m_dataDir = std::make_unique<QTemporaryDir>();
    m_dm = std::make_unique<TdtmAppData>(m_dataDir->path());
    // Tests that need a dead or silent service overwrite BaseUrl after this default.
    m_dm->session().BaseUrl = m_service->baseUrl().toString();
}

void TestDataModule::cleanup()
{
    // Destroying the module also signs out at the service (see exitEndsTheServiceSession), so
    // every test ends its session before the next init.
    m_dm.reset();
}

int TestDataModule::count(const QString& sql)
{
    PooledQuery query = m_dm->queries().AcquireQuery(sql);
    // Returns -1 when the query yields no row, which keeps "no result" apart from a count of 0.
    return query->next() ? static_cast<int>(query->integer(0)) : -1;
}

QString TestDataModule::storedPassword(int userId)
{
    PooledQuery query = m_dm->queries().AcquireQuery(
        QStringLiteral("SELECT USERPASSWORD FROM USERPROFILE WHERE USERID = :ID"));
    query->bind(u"ID", userId);
    // An empty string means no USERPROFILE row exists for that user.
    return query->next() ? query->text(0) : QString();
}

// Inserts a coworker row straight into the local USERLIST with fixed names; ownStatus and
// hisStatus default to 1, a pair that twoUsersSeeOnlyTheirOwnCoworkers shows is listed.
void TestDataModule::addRelation(int owner, int coworker, const QString& email, int zone, int ownStatus,
                                 int hisStatus)
{
    PooledQuery insert = m_dm->queries().AcquireQuery(
        QStringLiteral("INSERT INTO USERLIST (OWNERUSERID, USERID, FIRSTNAME, LASTNAME, EMAIL, TIMEZONEID, "
                       "OWNSTATUS, HISSTATUS) "
                       "VALUES (:OWNER, :USERID, 'First', 'Last', :EMAIL, :ZONE, :OWN, :HIS)"));
    insert->bind(u"OWNER", owner).bind(u"USERID", coworker).bind(u"EMAIL", email).bind(u"ZONE", zone);
    insert->bind(u"OWN", ownStatus).bind(u"HIS", hisStatus).execute();
}

void TestDataModule::onlineSignInStoresOnlyAVerifier_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain password") << QStringLiteral("ana@example.com") << QStringLiteral("ana-pass");
    QTest::newRow("&, =, line break and %41 survive the form")
        << QStringLiteral("odd@example.com") << QStringLiteral("a&b=c\nd %41");
}

void TestDataModule::onlineSignInStoresOnlyAVerifier()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QVERIFY(m_dm->signIn().Login(email, password));
    const Session& session = m_dm->session();
    QVERIFY(session.isOnline());
    QVERIFY(session.IsSignedIn());
    QCOMPARE(session.Profile.email, email);
    // The session keeps the plain password in memory, while the database keeps only a verifier
    // (checked below).
    QCOMPARE(session.Profile.password, password);
    QVERIFY(!m_dm->requests().sessionToken().isEmpty());
    // An empty form after sign-in means the credentials were not left in the request fields.
    QVERIFY(m_dm->requests().FormFields().isEmpty());
    QCOMPARE(m_dm->settings().userId(), session.UserId());

    const QString first = storedPassword(session.UserId());
    QVERIFY(PasswordVerifier::isVerifier(first));
    QVERIFY(first != password);
    QVERIFY(PasswordVerifier::matches(first, password));

    // The next sign-in updates the same row with a freshly salted verifier.
    QVERIFY(m_dm->signIn().Login(email, password));
    // Signing in again must update the existing profile row rather than add a second one.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE")), 1);
    QVERIFY(storedPassword(session.UserId()) != first);
}

void TestDataModule::failedSignIns()
{
    QVERIFY(!m_dm->signIn().Login(QStringLiteral("ana@example.com"), QStringLiteral("wrong")));
    // A wrong password still counts as online, since the service answered; no profile row is
    // written.
    QVERIFY(m_dm->session().isOnline()); // the service answered
    QVERIFY(!m_dm->session().IsSignedIn());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE")), 0);

    // With nothing listening, sign-in fails, the session turns offline and the form keeps no
    // credentials.
    m_dm->session().BaseUrl = deadUrl();
    QVERIFY(!m_dm->signIn().Login(QStringLiteral("ana@example.com"), QStringLiteral("ana-pass")));
    QVERIFY(!m_dm->session().isOnline());
    QVERIFY(m_dm->requests().FormFields().isEmpty());
}

void TestDataModule::offlineSignInChecksTheLastPassword()
{
    m_dm->database().exec(QStringLiteral("INSERT INTO TIMEZONES VALUES (0, 'UTC', 0), (0, 'UTC bis', 5)"));
    QVERIFY(m_dm->signIn().Login(QStringLiteral("ana@example.com"), QStringLiteral("ana-pass")));
    m_dm->signIn().Logout();

    // A wrong password and an unknown email are both refused without opening an offline session.
    QVERIFY(!m_dm->signIn().LoginOffline(QStringLiteral("ana@example.com"), QStringLiteral("ana-pas")));
    QVERIFY(!m_dm->signIn().LoginOffline(QStringLiteral("nobody@example.com"), QStringLiteral("ana-pass")));
    QVERIFY(!m_dm->session().IsSignedIn());
    QVERIFY(!m_dm->session().isOpenedOffline());

    // Setting online first shows that a successful LoginOffline itself clears the online flag.
    m_dm->session().setOnline(true);
    // The email matches despite different case, so the offline lookup ignores case.
    QVERIFY(m_dm->signIn().LoginOffline(QStringLiteral("ANA@Example.com"), QStringLiteral("ana-pass")));
    QVERIFY(m_dm->session().isOpenedOffline());
    QVERIFY(!m_dm->session().isOnline());
    QCOMPARE(m_dm->session().UserId(), int(m_ana));
    QCOMPARE(m_dm->session().Profile.password, QStringLiteral("ana-pass"));
    QCOMPARE(m_dm->session().GmtDelta, 0.0); // the first TIMEZONES row of the profile's zone
}

void TestDataModule::plainStoredPasswordIsUpgraded()
{
    m_dm->database().exec(QStringLiteral("INSERT INTO TIMEZONES VALUES (4, 'Mexico City', -6)"));
    // A profile row storing its password as plain text, with zone 4 at -6 hours.
    m_dm->database().exec(QStringLiteral("INSERT INTO USERPROFILE (USERID, EMAIL, USERPASSWORD, TIMEZONEID) "
                                         "VALUES (77, 'old@example.com', 'secret', 4)"));
    // The plain comparison is case-sensitive: "Secret" fails and leaves the stored text untouched.
    QVERIFY(!m_dm->signIn().LoginOffline(QStringLiteral("old@example.com"), QStringLiteral("Secret")));
    QCOMPARE(storedPassword(77), QStringLiteral("secret"));

    // The first successful plain match replaces the stored text with a verifier and loads the
    // zone's -6 delta.
    QVERIFY(m_dm->signIn().LoginOffline(QStringLiteral("old@example.com"), QStringLiteral("secret")));
    QCOMPARE(m_dm->session().GmtDelta, -6.0);
    const QString upgraded = storedPassword(77);
    QVERIFY(PasswordVerifier::isVerifier(upgraded));
    QVERIFY(PasswordVerifier::matches(upgraded, QStringLiteral("secret")));
}

void TestDataModule::expiredSessionSignsInAgain()
{
    QVERIFY(m_dm->signIn().Login(QStringLiteral("ben@example.com"), QStringLiteral("ben-pass")));
    // Replaces the token with one the service rejects; PostRows must still succeed, which it can
    // only do by signing in again and retrying with a new token.
    m_dm->requests().setSessionToken(QStringLiteral("expired-token"));
    m_dm->requests().BeginUserRequest();
    DataPacket rows;
    QVERIFY(m_dm->requests().PostRows(QStringLiteral("/operations/getlastchange.dbsp"), rows));
    QVERIFY(m_dm->requests().sessionToken() != QLatin1String("expired-token"));
    // After the retry the form holds only userid with Ben's id, so the renewed sign-in left no
    // fields of its own behind.
    QCOMPARE(m_dm->requests().FormFields().texts(), QStringList{QStringLiteral("userid=%1").arg(m_ben)});
}

void TestDataModule::serverHostOfTheUserIsUsed()
{
    const QString service = m_service->baseUrl().toString();
    {
        TRegistryInfo settings;
        settings.SetUserId(int(m_ana));
        settings.LoadUserSettings();
        settings.user().serverHost = service;
        settings.SaveUserSettings();
    }
    addRelation(999, int(m_ana), QStringLiteral("ana@example.com"), 0);
    // With a dead base URL, sign-in can only succeed by switching to the host stored for Ana.
    m_dm->session().BaseUrl = deadUrl();
    QVERIFY(m_dm->signIn().Login(QStringLiteral("ana@example.com"), QStringLiteral("ana-pass")));
    QCOMPARE(m_dm->session().BaseUrl, service);

    // A user without a stored host keeps the base URL as it is.
    m_dm->signIn().Logout();
    QVERIFY(m_dm->signIn().Login(QStringLiteral("ben@example.com"), QStringLiteral("ben-pass")));
    QCOMPARE(m_dm->session().BaseUrl, service);
}

void TestDataModule::twoUsersSeeOnlyTheirOwnCoworkers()
{
    m_dm->database().exec(QStringLiteral("INSERT INTO TIMEZONES VALUES (1, 'Madrid', 1), (2, 'Berlin', 1)"));
    // Ana's rows: 501 (1,1) and 502 (2,1) are expected; 503 has own status 3 and 504 has zone 99
    // with no TIMEZONES row, so both are left out.
    addRelation(int(m_ana), 501, QStringLiteral("c1@example.com"), 1);
    addRelation(int(m_ana), 502, QStringLiteral("c2@example.com"), 2, 2, 1);
    addRelation(int(m_ana), 503, QStringLiteral("gone@example.com"), 1, 3, 1); // deleted by Ana
    addRelation(int(m_ana), 504, QStringLiteral("nozone@example.com"), 99);    // zone unknown
    // Ben's rows: 601 with his status 2 is listed, 602 with his status 4 is not; neither of Ana's
    // rows appears for Ben.
    addRelation(int(m_ben), 601, QStringLiteral("b1@example.com"), 2, 1, 2);
    addRelation(int(m_ben), 602, QStringLiteral("banned@example.com"), 2, 1, 4);

    auto coworkerIds = [this] {
        QList<int> ids;
        for (const TUserContactItem& item : m_dm->session().Coworkers)
            ids.append(item.userId);
        return ids;
    };
    QVERIFY(m_dm->signIn().Login(QStringLiteral("ana@example.com"), QStringLiteral("ana-pass")));
    QCOMPARE(coworkerIds(), (QList<int>{501, 502}));
    // The first coworker, 501 in zone 1, carries the name and offset joined from TIMEZONES.
    QCOMPARE(m_dm->session().Coworkers.first().timeZone, QStringLiteral("Madrid"));
    QCOMPARE(m_dm->session().Coworkers.first().gmt, 1);
    m_dm->signIn().Logout();

    QVERIFY(m_dm->signIn().Login(QStringLiteral("ben@example.com"), QStringLiteral("ben-pass")));
    QCOMPARE(coworkerIds(), (QList<int>{601}));
    // One profile row per user who has signed in.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE")), 2);
}

void TestDataModule::logoutEndsTheSession()
{
    // The clock sets a machine offset of -5 hours; the module is rebuilt with it, so GmtDelta
    // starts at -5.
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2006, 3, 7), QTime(12, 0), Qt::UTC), -5 * 3600);
    m_dm.reset();
    m_dm = std::make_unique<TdtmAppData>(m_dataDir->path(), clock);
    m_dm->session().BaseUrl = m_service->baseUrl().toString();
    QCOMPARE(m_dm->session().GmtDelta, -5.0);
    QVERIFY(m_dm->signIn().Login(QStringLiteral("ana@example.com"), QStringLiteral("ana-pass")));
    m_dm->session().GmtDelta = 3;
    const QString token = m_dm->requests().sessionToken();
    QVERIFY(!token.isEmpty());
    m_dm->signIn().Logout();
    // The service no longer takes the token.
    ServiceClient client(m_service->baseUrl());
    // The service answers 401 to the old token, so logout ended the session at the service too,
    // not just locally.
    QCOMPARE(client
                 .post(QStringLiteral("getlastchange"), {{QStringLiteral("userid"), QString::number(m_ana)}},
                       token)
                 .status,
             401);
    QVERIFY(!m_dm->session().IsSignedIn());
    QVERIFY(m_dm->session().LoggedOutThisRun);
    QVERIFY(m_dm->session().Profile.password.isEmpty());
    QVERIFY(m_dm->requests().sessionToken().isEmpty());
    QCOMPARE(m_dm->session().GmtDelta, -5.0);
}

// The program's exit (the data module going away) signs out at the service too, and a service
// that takes the request and never answers holds the exit back only briefly.
void TestDataModule::exitEndsTheServiceSession()
{
    QVERIFY(m_dm->signIn().Login(QStringLiteral("ana@example.com"), QStringLiteral("ana-pass")));
    const QString token = m_dm->requests().sessionToken();
    // Only the module's destruction happens between sign-in and this check, so the exit itself
    // signed out.
    m_dm.reset();
    ServiceClient client(m_service->baseUrl());
    QCOMPARE(client
                 .post(QStringLiteral("getlastchange"), {{QStringLiteral("userid"), QString::number(m_ana)}},
                       token)
                 .status,
             401);

    m_dm = std::make_unique<TdtmAppData>(m_dataDir->path());
    m_dm->session().BaseUrl = m_service->baseUrl().toString();
    QVERIFY(m_dm->signIn().Login(QStringLiteral("ana@example.com"), QStringLiteral("ana-pass")));
    // This socket accepts connections but is never read or answered, since no event loop runs
    // here; the exit's sign-out must give up within 10 seconds.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    m_dm->session().BaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    QElapsedTimer exit;
    exit.start();
    m_dm.reset();
    QVERIFY2(exit.elapsed() < 10000, qPrintable(QString::number(exit.elapsed())));
}

void TestDataModule::timeConversions()
{
    // At -6 hours, a stored 18:00 shows as 12:00 and converting back gives 18:00 again.
    m_dm->session().GmtDelta = -6;
    const QDateTime stored(QDate(2006, 3, 7), QTime(18, 0), Qt::UTC);
    const QDateTime shown(QDate(2006, 3, 7), QTime(12, 0), Qt::UTC);
    QCOMPARE(m_dm->ToLocalTime(stored), shown);
    QCOMPARE(m_dm->ToServerTime(shown), stored);
    // The same round trip in DayCount numbers must agree with the QDateTime one.
    QCOMPARE(DayCount::toDateTime(m_dm->ToLocalTime(DayCount::fromDateTime(stored))), shown);
    QCOMPARE(DayCount::toDateTime(m_dm->ToServerTime(DayCount::fromDateTime(shown))), stored);
    // Server text is year/month/day with zero-padded hours, minutes and seconds.
    QCOMPARE(m_dm->ServerDateText(QDateTime(QDate(2006, 3, 5), QTime(7, 4, 9), Qt::UTC)),
             QStringLiteral("2006/03/05 07:04:09"));
    QCOMPARE(m_dm->ServerDateText(DayCount::fromDateTime(stored)), QStringLiteral("2006/03/07 18:00:00"));
}

void TestDataModule::machineOffsetTruncatesTowardZero_data()
{
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<int>("hours");
    // The offsets truncate toward zero: -5.5 h gives -5, 5.75 h gives 5 and -0.5 h gives 0, where
    // flooring would give -6 and -1.
    QTest::newRow("UTC-05:30 -> -5") << -(5 * 3600 + 1800) << -5;
    QTest::newRow("UTC+05:45 -> 5") << 5 * 3600 + 2700 << 5;
    QTest::newRow("UTC-00:30 -> 0") << -1800 << 0;
}

void TestDataModule::machineOffsetTruncatesTowardZero()
{
    QFETCH(int, offsetSeconds);
    QFETCH(int, hours);
    FixedClock clock(QDateTime::currentDateTimeUtc(), offsetSeconds);
    m_dm.reset();
    m_dm = std::make_unique<TdtmAppData>(m_dataDir->path(), std::make_shared<FixedClock>(clock));
    QCOMPARE(m_dm->signIn().MachineGmtDelta(), hours);
    // The module's first GmtDelta is the machine offset in whole hours.
    QCOMPARE(m_dm->session().GmtDelta, double(hours));
}

void TestDataModule::attachmentSpaceText_data()
{
    QTest::addColumn<double>("bytes");
    QTest::addColumn<QString>("text");
    // Units step by 1000: 1,200,000 bytes rounds to 1 Mb, 1500 bytes (1.5 Kb) rounds up to 2 Kb,
    // and 5e18 bytes stays at 5e18 / 1e12 = 5,000,000 Tb because no unit follows Tb.
    QTest::newRow("1200000 -> 1 Mb") << 1200000.0 << QStringLiteral("1 Mb");
    QTest::newRow("1000 is not above 1000 -> bytes") << 1000.0 << QStringLiteral("1,000 b");
    QTest::newRow("1500 -> 2 Kb, rounded") << 1500.0 << QStringLiteral("2 Kb");
    QTest::newRow("beyond Tb stays in Tb") << 5e18 << QStringLiteral("5,000,000 Tb");
    QTest::newRow("0 -> 0 b") << 0.0 << QStringLiteral("0 b");
}

void TestDataModule::attachmentSpaceText()
{
    QFETCH(double, bytes);
    QFETCH(QString, text);
    QCOMPARE(TdtmAppData::AttachmentSpaceText(bytes), text);
}

void TestDataModule::clientInstanceIdLastsAsLongAsTheDatabase()
{
    // Retry keys are this mirror's id and a local row id: a reopened database keeps the id, and a
    // new database (whose local ids start again) gets a new one, or its keys would repeat old ones.
    const auto requestId = [](TdtmAppData& data) {
        // The context is built from the module's own session, settings, queries and requests, and
        // asks for the retry key of local row 17.
        ExchangeContext context(data.session(), data.settings(), data.queries(), data.requests());
        return context.ClientRequestId(17);
    };
    const QString first = requestId(*m_dm);
    // The key must end in ":17" and be long enough to carry an instance id before it.
    QVERIFY2(first.endsWith(QLatin1String(":17")) && first.size() > 20, qPrintable(first));
    m_dm.reset();
    m_dm = std::make_unique<TdtmAppData>(m_dataDir->path());
    // Reopening the same folder yields the same key for row 17.
    QCOMPARE(requestId(*m_dm), first);

    QTemporaryDir otherFolder;
    TdtmAppData fresh(otherFolder.path());
    // A database in another folder gets its own instance id, so its row 17 key differs.
    QVERIFY(requestId(fresh) != first);
}

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_dmdata.moc"
