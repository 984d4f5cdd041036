/*
 * Exercises TRegistryInfo and WindowPlacementStore against a settings store rooted in a fresh
 * temporary folder, which init points the store at through the PLOMO_SETTINGS_ROOT environment
 * variable. Each test either writes raw values with SettingsKey and checks what TRegistryInfo
 * loads, or lets TRegistryInfo save and then reads the raw key back to check value names and
 * kinds. The shared key kShared holds values common to the account, and each signed-in user has a
 * subkey named User followed by the numeric id. Because the root is replaced before every test
 * function and data row, no test sees values written by another.
 */
#include "BuildConfig.h"
#include "settings/WindowPlacement.h"
#include "settings/uRegistryInfo.h"
#include "util/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Path of the key shared by all users of the account; per-user keys are its User<id> subkeys, as
// the UserKeyPath(12) check confirms.
const QString kShared = QStringLiteral("Software\\Quennel\\Plomo");

// Returns the current local time as a fractional day count from a fixed epoch date, the form
// lastTaskDate uses: the whole part counts days and the fraction is the elapsed share of the day,
// so noon adds 0.5.
double nowAsDayCount()
{
    const QDateTime now = QDateTime::currentDateTime();
    // 86400000 is the number of milliseconds in a day; at 18:00 the fraction is 64800000 /
    // 86400000 = 0.75.
    return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

// Qt Test runs each private slot as a test and calls init before each one and before each data
// row, so every test starts with an empty store.
class TestRegistryInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void freshAccountGivesDefaults();
    void userSettingsRoundTripWithStoredTypes();
    void eachUserHasOwnKey();
    void readingRules_data();
    void readingRules();
    void loginIsStoredEnciphered_data();
    void loginIsStoredEnciphered();
    void emptyLoginStoresNothing();
    void proxyPasswordIsStoredEnciphered();
    void clearTextProxyPasswordIsProtected();
    void proxyIsNotStoredWithoutSharedKey();
    void resetStampsAtStart();
    void restoreUserDefaults();
    void lastSynchro();
    void loadWithoutUserIdFails();
    void unwritableScopesAreSkipped();
    void machineValues();
    void windowPlacements();

private:
    // A new handle on each call, built from the environment that init sets, so it reaches the
    // current test's temporary folder.
    SettingsStore store() const { return SettingsStore::fromEnvironment(); }
    // Opens a key with Create access, making it when absent; the run stops with qFatal rather than
    // go on with no key, and callers that only need the key to exist discard the result.
    SettingsKey key(SettingsScope scope, const QString& path) const
    {
        auto k = store().openKey(scope, path, KeyAccess::Create);
        if (!k)
            qFatal("cannot create a key in the test store");
        // Moves the key out of the optional so the caller owns it.
        return std::move(*k);
    }
    // Owns the temporary root; replacing it in init destroys the previous QTemporaryDir, which
    // removes its folder and contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRegistryInfo::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Set only after the folder is known to be valid, so every store built later in the test reads
    // and writes inside it.
    qputenv("PLOMO_SETTINGS_ROOT", m_dir->path().toUtf8());
}

// Covers the values seen before any user is set and those LoadUserSettings fills in for a user
// whose key does not yet exist.
void TestRegistryInfo::freshAccountGivesDefaults()
{
    TRegistryInfo info;
    QVERIFY(!info.HasUserKeys());
    QCOMPARE(info.GetUpdaterStatus(), QStringLiteral("0"));
    QCOMPARE(info.GetLanguageId(), 1);
    QCOMPARE(info.GetLastSynchro(), QString());

    // The default lastTaskDate is taken during the load, so it must lie between these two
    // timestamps.
    const double before = nowAsDayCount();
    info.SetUserId(12);
    info.LoadUserSettings();
    const double after = nowAsDayCount();
    // Loading creates the user's key, which is why HasUserKeys turns true only after it.
    QVERIFY(store().keyExists(SettingsScope::User, kShared + QStringLiteral("\\User12")));
    QVERIFY(info.HasUserKeys());

    const UserPreferences& u = info.user();
    QCOMPARE(u.serverHost, QString::fromUtf8(BuildConfig::DefaultBaseUrl));
    QCOMPARE(u.checkPeriod, 10);
    QVERIFY(u.sendTaskImmediately && u.showHints && u.showHintsOnTray && u.useLastTaskSet);
    QVERIFY(!u.useCustomTaskSet);
    QCOMPARE(u.defaultPerformer, -1);
    QCOMPARE(u.defaultDate, -1);
    // 0.75 is the day fraction for 18:00, the same default lastTaskTime gets.
    QCOMPARE(u.defaultTime, 0.75);
    QCOMPARE(u.defaultHours, 0);
    QCOMPARE(u.defaultMinutes, 0);
    QCOMPARE(u.lastTaskPerformer, -1);
    QVERIFY(u.lastTaskDate >= before && u.lastTaskDate <= after);
    QCOMPARE(u.lastTaskTime, 0.75);
    QCOMPARE(u.lastTaskHours, 0);
    QCOMPARE(u.lastTaskMinutes, 0);
    QVERIFY(u.confirmKillTask && u.confirmReject && u.confirmPrint);
    QVERIFY(!u.confirmWhatsNew);
    QCOMPARE(u.filterIndex, 0);
    QVERIFY(u.viewQuickTask && u.viewInviteCoworker && u.runAppAtStart);
    QCOMPARE(u.attachmentSpace, 0.0);
    // A new account has no proxy configured and an empty proxy password.
    QCOMPARE(info.proxy().configured, false);
    QCOMPARE(info.proxy().password, QString());
}

// Saves every field with a non-default value from one instance, loads them in another, then
// inspects the raw key for the value kinds written.
void TestRegistryInfo::userSettingsRoundTripWithStoredTypes()
{
    UserPreferences changed;
    changed.serverHost = QStringLiteral("https://tasks.example.org");
    changed.checkPeriod = 3;
    changed.sendTaskImmediately = false;
    changed.showHints = false;
    changed.showHintsOnTray = false;
    changed.useLastTaskSet = false;
    changed.useCustomTaskSet = true;
    changed.defaultPerformer = 44;
    changed.defaultDate = 6;
    changed.defaultTime = 9.5 / 24;
    changed.defaultHours = 2;
    changed.defaultMinutes = 30;
    changed.lastTaskPerformer = 45;
    changed.lastTaskDate = 45321.0 + 1.0 / 3;
    changed.lastTaskTime = 13.25 / 24;
    changed.lastTaskHours = 7;
    changed.lastTaskMinutes = 15;
    changed.confirmKillTask = false;
    changed.confirmReject = false;
    changed.confirmPrint = false;
    changed.confirmWhatsNew = true;
    changed.filterIndex = 3;
    changed.viewQuickTask = false;
    changed.viewInviteCoworker = false;
    changed.runAppAtStart = false;
    changed.attachmentSpace = 5368709120.0; // beyond 32 bits
    {
        TRegistryInfo info;
        info.SetUserId(12);
        info.user() = changed;
        info.SaveUserSettings();
    }
    TRegistryInfo info;
    info.SetUserId(12);
    info.LoadUserSettings();
    const UserPreferences& u = info.user();
    QCOMPARE(u.serverHost, changed.serverHost);
    QCOMPARE(u.checkPeriod, changed.checkPeriod);
    QCOMPARE(u.sendTaskImmediately, false);
    QCOMPARE(u.showHints, false);
    QCOMPARE(u.showHintsOnTray, false);
    QCOMPARE(u.useLastTaskSet, false);
    QCOMPARE(u.useCustomTaskSet, true);
    QCOMPARE(u.defaultPerformer, 44);
    QCOMPARE(u.defaultDate, 6);
    // Exact equality on doubles proves times survive storage unchanged, which QCOMPARE's fuzzy
    // comparison of doubles would not.
    QVERIFY(u.defaultTime == changed.defaultTime);
    QCOMPARE(u.defaultHours, 2);
    QCOMPARE(u.defaultMinutes, 30);
    QCOMPARE(u.lastTaskPerformer, 45);
    QVERIFY(u.lastTaskDate == changed.lastTaskDate);
    QVERIFY(u.lastTaskTime == changed.lastTaskTime);
    QCOMPARE(u.lastTaskHours, 7);
    QCOMPARE(u.lastTaskMinutes, 15);
    QCOMPARE(u.confirmKillTask, false);
    QCOMPARE(u.confirmReject, false);
    QCOMPARE(u.confirmPrint, false);
    QCOMPARE(u.confirmWhatsNew, true);
    QCOMPARE(u.filterIndex, 3);
    QCOMPARE(u.viewQuickTask, false);
    QCOMPARE(u.viewInviteCoworker, false);
    QCOMPARE(u.runAppAtStart, false);
    QCOMPARE(u.attachmentSpace, 5368709120.0);

    // The stored types are the ones other programs of the account read.
    const SettingsKey k = key(SettingsScope::User, kShared + QStringLiteral("\\User12"));
    // Counts and booleans are stored with the integer kind, false as 0 and true as 1.
    QCOMPARE(k.readInteger(QStringLiteral("CHECKPERIOD")), std::optional<qint32>(3));
    QCOMPARE(k.readInteger(QStringLiteral("SHOWHINTS")), std::optional<qint32>(0));
    QCOMPARE(k.readInteger(QStringLiteral("USECUSTOMTASKSET")), std::optional<qint32>(1));
    // DEFAULTTIME uses a date-time kind; readDateTime returning a value is enough to check that
    // kind.
    QVERIFY(k.readDateTime(QStringLiteral("DEFAULTTIME")));
    // attachmentSpace is stored as decimal text, which keeps 5368709120 whole although it is
    // larger than a 32-bit integer can hold.
    QCOMPARE(k.readString(QStringLiteral("AttAvSpace")),
             std::optional<QString>(QStringLiteral("5368709120")));
    QCOMPARE(k.readString(QStringLiteral("SERVERHOST")), std::optional<QString>(changed.serverHost));
    // SaveUserSettings leaves LASTSYNCHRO unwritten.
    QVERIFY(!k.hasValue(QStringLiteral("LASTSYNCHRO")));
}

// Switching the user id and reloading must replace every per-user value, the synchronisation stamp
// included, and switching back must bring them back.
void TestRegistryInfo::eachUserHasOwnKey()
{
    TRegistryInfo info;
    info.SetUserId(12);
    info.LoadUserSettings();
    info.user().checkPeriod = 5;
    info.user().serverHost = QStringLiteral("https://twelve.example.org");
    info.SaveUserSettings();
    // The stamp reaches user 12's key without a later save, as reloading user 12 at the end shows.
    info.SetLastSynchro(QStringLiteral("20240101120000"));

    info.SetUserId(7);
    info.LoadUserSettings();
    // User 7 has no key yet, so the defaults appear.
    QCOMPARE(info.user().checkPeriod, 10);
    QCOMPARE(info.GetLastSynchro(), QString());

    // GetServerHostOfUser reads a user's key by id; an id with no key gives an empty string.
    QCOMPARE(info.GetServerHostOfUser(12), QStringLiteral("https://twelve.example.org"));
    QCOMPARE(info.GetServerHostOfUser(99), QString());
    QCOMPARE(TRegistryInfo::UserKeyPath(12), QStringLiteral("Software\\Quennel\\Plomo\\User12"));

    info.SetUserId(12);
    info.LoadUserSettings();
    QCOMPARE(info.user().checkPeriod, 5);
    QCOMPARE(info.GetLastSynchro(), QStringLiteral("20240101120000"));
}

// Rows: a value stored in the signed-in user's key (or the shared key) and what the program sees.
void TestRegistryInfo::readingRules_data()
{
    // shared picks kShared instead of the User12 subkey, kind picks writeInteger or writeString,
    // stored is the raw text, and seen is the expected value of field rendered as text.
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("seen");

    const QString base = QString::fromUtf8(BuildConfig::DefaultBaseUrl);
    // A numeric value stored with the string kind is ignored and the default 10 is used.
    QTest::newRow("CHECKPERIOD as string -> 10") << false << "CHECKPERIOD"
                                                 << "string"
                                                 << "15"
                                                 << "checkPeriod"
                                                 << "10";
    // The lower-case name still reaches CHECKPERIOD, so value names match without regard to case.
    QTest::newRow("CHECKPERIOD as integer -> read") << false << "checkperiod"
                                                    << "integer"
                                                    << "15"
                                                    << "checkPeriod"
                                                    << "15";
    // An empty server host falls back to the built-in default URL.
    QTest::newRow("empty SERVERHOST -> default URL") << false << "SERVERHOST"
                                                     << "string"
                                                     << ""
                                                     << "serverHost" << base;
    // Any non-zero integer reads as true; QString::number(true) renders it as 1.
    QTest::newRow("boolean 5 -> true") << false << "CONFIRMWHATSNEW"
                                       << "integer"
                                       << "5"
                                       << "confirmWhatsNew"
                                       << "1";
    // A boolean stored as text is ignored, so showHints keeps its default true even though the
    // text is 0.
    QTest::newRow("boolean as string -> default") << false << "SHOWHINTS"
                                                  << "string"
                                                  << "0"
                                                  << "showHints"
                                                  << "1";
    // An integer where a date-time is expected falls back to the default 0.75 instead of being
    // read as 1.
    QTest::newRow("DEFAULTTIME as integer -> 18:00") << false << "DEFAULTTIME"
                                                     << "integer"
                                                     << "1"
                                                     << "defaultTime"
                                                     << "0.75";
    // The text must be wholly numeric; trailing letters give 0, not 12.
    QTest::newRow("AttAvSpace not a number -> 0") << false << "AttAvSpace"
                                                  << "string"
                                                  << "12abc"
                                                  << "attachmentSpace"
                                                  << "0";
    // The integer kind is rejected for AttAvSpace; only text is read.
    QTest::newRow("AttAvSpace as integer -> 0") << false << "AttAvSpace"
                                                << "integer"
                                                << "12"
                                                << "attachmentSpace"
                                                << "0";
    // The updater status is text: empty text reads as 0, other text such as 2 is passed through.
    QTest::newRow("empty SHOWATSTART -> 0") << true << "SHOWATSTART"
                                            << "string"
                                            << ""
                                            << "updater"
                                            << "0";
    QTest::newRow("SHOWATSTART 2 -> 2") << true << "SHOWATSTART"
                                        << "string"
                                        << "2"
                                        << "updater"
                                        << "2";
    // LANGUAGEID is read only with the integer kind; as text the default 1 stays.
    QTest::newRow("LANGUAGEID as string -> 1") << true << "LANGUAGEID"
                                               << "string"
                                               << "3"
                                               << "language"
                                               << "1";
    QTest::newRow("LANGUAGEID 3 -> 3") << true << "LANGUAGEID"
                                       << "integer"
                                       << "3"
                                       << "language"
                                       << "3";
    // The proxy port is kept as raw text with no check that it is a number.
    QTest::newRow("PROXYPORT kept as text") << true << "PROXYPORT"
                                            << "string"
                                            << "8x"
                                            << "proxyPort"
                                            << "8x";
}

void TestRegistryInfo::readingRules()
{
    QFETCH(bool, shared);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    QFETCH(QString, field);
    QFETCH(QString, seen);
    {
        // The inner scope destroys the key before TRegistryInfo reads the store.
        SettingsKey k = key(SettingsScope::User, shared ? kShared : kShared + QStringLiteral("\\User12"));
        // For integer rows the stored text is converted with toInt, so 15 is written as the number
        // 15.
        if (kind == QLatin1String("integer"))
            k.writeInteger(name, stored.toInt());
        else
            k.writeString(name, stored);
    }
    TRegistryInfo info;
    info.SetUserId(12);
    info.LoadUserSettings();
    const UserPreferences& u = info.user();
    // Each lambda renders one field as text so every row compares against the seen column; they
    // capture u and info by reference and must run while both exist.
    const QHash<QString, std::function<QString()>> fields{
        {QStringLiteral("checkPeriod"), [&] { return QString::number(u.checkPeriod); }},
        {QStringLiteral("serverHost"), [&] { return u.serverHost; }},
        {QStringLiteral("confirmWhatsNew"), [&] { return QString::number(u.confirmWhatsNew); }},
        {QStringLiteral("showHints"), [&] { return QString::number(u.showHints); }},
        {QStringLiteral("defaultTime"), [&] { return QString::number(u.defaultTime); }},
        {QStringLiteral("attachmentSpace"), [&] { return QString::number(u.attachmentSpace); }},
        {QStringLiteral("updater"), [&] { return info.GetUpdaterStatus(); }},
        {QStringLiteral("language"), [&] { return QString::number(info.GetLanguageId()); }},
        {QStringLiteral("proxyPort"), [&] { return info.proxy().port; }},
    };
    // Catches a misspelled field name in a row, which would otherwise make value return an empty
    // std::function and the call throw.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field)(), seen);
}

void TestRegistryInfo::loginIsStoredEnciphered_data()
{
    // The login is stored as email, a vertical bar, then password; on reading, the text before the
    // first bar is the e-mail and the rest the password, so a bar inside the e-mail moves part of
    // it into the password.
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("readEmail");
    QTest::addColumn<QString>("readPassword");
    QTest::newRow("plain") << "ana@example.org"
                           << "s3cret!"
                           << "ana@example.org"
                           << "s3cret!";
    QTest::newRow("password with | -> kept") << "ana@example.org"
                                             << "a|b|c"
                                             << "ana@example.org"
                                             << "a|b|c";
    QTest::newRow("e-mail with | -> split at first") << "a|b@example.org"
                                                     << "pw"
                                                     << "a"
                                                     << "b@example.org|pw";
    QTest::newRow("one character -> kept") << "x"
                                           << ""
                                           << "x"
                                           << "";
    // Sizes below count UTF-8 bytes, so each multi-byte character adds more than two hex digits.
    QTest::newRow("non-ASCII") << "jürgen@example.de"
                               << "Größe€"
                               << "jürgen@example.de"
                               << "Größe€";
}

void TestRegistryInfo::loginIsStoredEnciphered()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, readEmail);
    QFETCH(QString, readPassword);
    // A temporary on an explicit store writes the login, and a separately built default instance
    // reads it back below, so the value must pass through storage.
    TRegistryInfo(store()).SetDefaultLoginInfo(email, password);

    const QString stored =
        key(SettingsScope::User, kShared).readString(QStringLiteral("DEFAULTINFO")).value_or(QString());
    // The expected length comes from the UTF-8 bytes of the joined login: for x with an empty
    // password that is the two bytes of x and the bar, so four hex digits.
    const QByteArray plain = (email + u'|' + password).toUtf8();
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]+$"));
    QVERIFY2(upperHex.match(stored).hasMatch(), qPrintable(stored));
    // Two upper-case hex digits per byte, so the enciphered bytes have exactly the length of the
    // input.
    QCOMPARE(stored.size(), 2 * plain.size()); // no padding
    // Rules out a plain hex encoding of the login in either letter case.
    QVERIFY(!stored.contains(QString::fromUtf8(plain.toHex()), Qt::CaseInsensitive));
    if (!password.isEmpty())
        QVERIFY(!stored.contains(password));

    // Starting both outputs as non-empty text shows GetDefaultLoginInfo overwrites them.
    QString gotEmail = QStringLiteral("old");
    QString gotPassword = QStringLiteral("old");
    TRegistryInfo().GetDefaultLoginInfo(gotEmail, gotPassword);
    QCOMPARE(gotEmail, readEmail);
    QCOMPARE(gotPassword, readPassword);
}

// An empty login overwrites DEFAULTINFO with an empty value instead of deleting it, and reading
// that value clears both outputs.
void TestRegistryInfo::emptyLoginStoresNothing()
{
    TRegistryInfo info;
    info.SetDefaultLoginInfo(QStringLiteral("ana@example.org"), QStringLiteral("pw"));
    info.SetDefaultLoginInfo(QString(), QString());
    QCOMPARE(key(SettingsScope::User, kShared).readString(QStringLiteral("DEFAULTINFO")),
             std::optional<QString>(QString()));
    QString email = QStringLiteral("old");
    QString password = QStringLiteral("old");
    info.GetDefaultLoginInfo(email, password);
    QCOMPARE(email, QString());
    QCOMPARE(password, QString());
}

// SaveProxySettings only writes into a shared key that already exists, so the test creates it
// first.
void TestRegistryInfo::proxyPasswordIsStoredEnciphered()
{
    key(SettingsScope::User, kShared); // the shared key exists once anybody has used the program
    {
        TRegistryInfo info;
        info.proxy() = ProxySettings{true, QStringLiteral("proxy.lan"), QStringLiteral("3128"),
                                     QStringLiteral("bob"), QStringLiteral("hunter2")};
        info.SaveProxySettings();
    }
    const SettingsKey k = key(SettingsScope::User, kShared);
    const QString stored = k.readString(QStringLiteral("PROXYPASSWORD")).value_or(QString());
    // The seven-character password becomes fourteen stored characters, two per character, and the
    // clear text no longer appears.
    QCOMPARE(stored.size(), 14);
    QVERIFY(!stored.contains(QStringLiteral("hunter2")));
    // The configured flag is stored as the integer 1.
    QCOMPARE(k.readInteger(QStringLiteral("PROXYCONFIGURED")), std::optional<qint32>(1));

    TRegistryInfo info;
    info.LoadProxySettings();
    QCOMPARE(info.proxy().password, QStringLiteral("hunter2"));
    QCOMPARE(info.proxy().server, QStringLiteral("proxy.lan"));
    QCOMPARE(info.proxy().port, QStringLiteral("3128"));
    QCOMPARE(info.proxy().userName, QStringLiteral("bob"));
    QVERIFY(info.proxy().configured);
}

// A proxy password found as clear text is returned as it is, and after that one load the stored
// value has become sixteen characters for the eight of plain pw.
void TestRegistryInfo::clearTextProxyPasswordIsProtected()
{
    key(SettingsScope::User, kShared)
        .writeString(QStringLiteral("PROXYPASSWORD"), QStringLiteral("plain pw"));
    TRegistryInfo info;
    info.LoadProxySettings();
    QCOMPARE(info.proxy().password, QStringLiteral("plain pw"));

    const QString stored =
        key(SettingsScope::User, kShared).readString(QStringLiteral("PROXYPASSWORD")).value_or(QString());
    QCOMPARE(stored.size(), 16);
    QVERIFY(!stored.contains(QStringLiteral("plain")));
    // A fresh instance decodes the rewritten value back to the same password.
    TRegistryInfo again;
    again.LoadProxySettings();
    QCOMPARE(again.proxy().password, QStringLiteral("plain pw"));
}

// Without the shared key, saving writes nothing and does not create the key.
void TestRegistryInfo::proxyIsNotStoredWithoutSharedKey()
{
    TRegistryInfo info;
    info.proxy().server = QStringLiteral("proxy.lan");
    info.SaveProxySettings();
    QVERIFY(!store().keyExists(SettingsScope::User, kShared));
    info.LoadProxySettings();
    QCOMPARE(info.proxy().server, QStringLiteral("proxy.lan")); // nothing to load: memory is kept
}

// Sets a stamp in the User12, user7 and Misc subkeys and RESETTS to 3 in the machine key; building
// a TRegistryInfo must overwrite the stamp with fourteen zeros in the two user subkeys, matched
// without regard to case, leave Misc alone, and set RESETTS to 0.
void TestRegistryInfo::resetStampsAtStart()
{
    for (const QString& name : {QStringLiteral("User12"), QStringLiteral("user7"), QStringLiteral("Misc")})
        key(SettingsScope::User, kShared + u'\\' + name)
            .writeString(QStringLiteral("LASTSYNCHRO"), QStringLiteral("20240101120000"));
    key(SettingsScope::Machine, kShared).writeInteger(QStringLiteral("RESETTS"), 3);

    TRegistryInfo info;
    // Reads a subkey's raw stamp, empty when it has none.
    const auto stamp = [this](const QString& name) {
        return key(SettingsScope::User, kShared + u'\\' + name)
            .readString(QStringLiteral("LASTSYNCHRO"))
            .value_or(QString());
    };
    QCOMPARE(stamp(QStringLiteral("User12")), QStringLiteral("00000000000000"));
    QCOMPARE(stamp(QStringLiteral("user7")), QStringLiteral("00000000000000"));
    QCOMPARE(stamp(QStringLiteral("Misc")), QStringLiteral("20240101120000"));
    // Clearing RESETTS is what stops the next start from resetting stamps again.
    QCOMPARE(key(SettingsScope::Machine, kShared).readInteger(QStringLiteral("RESETTS")),
             std::optional<qint32>(0));

    // Once cleared, a later start leaves new stamps alone.
    key(SettingsScope::User, kShared + QStringLiteral("\\User12"))
        .writeString(QStringLiteral("LASTSYNCHRO"), QStringLiteral("20250101120000"));
    TRegistryInfo later;
    QCOMPARE(stamp(QStringLiteral("User12")), QStringLiteral("20250101120000"));
}

void TestRegistryInfo::restoreUserDefaults()
{
    TRegistryInfo info;
    // The language lives in the shared key, so it can be set before any user id.
    info.SetLanguageId(2);
    info.SetUserId(12);
    info.LoadUserSettings();
    info.user().checkPeriod = 30;
    info.user().confirmKillTask = false;
    info.SaveUserSettings();
    info.SetLastSynchro(QStringLiteral("20240101120000"));

    info.RestoreUserDefaults();
    QCOMPARE(info.user().checkPeriod, 10);
    QCOMPARE(info.user().confirmKillTask, true);
    QCOMPARE(info.GetLastSynchro(), QString()); // a full synchronisation follows
    QCOMPARE(info.GetLanguageId(), 2);          // shared values are not the user's
    const SettingsKey k = key(SettingsScope::User, kShared + QStringLiteral("\\User12"));
    QCOMPARE(k.readInteger(QStringLiteral("CHECKPERIOD")), std::optional<qint32>(10)); // defaults are saved
    // The user key still exists after the reset.
    QVERIFY(info.HasUserKeys());
}

// Nothing may be written while no user id is set, not even the shared key.
void TestRegistryInfo::lastSynchro()
{
    TRegistryInfo info;
    info.SetLastSynchro(QStringLiteral("20240101120000")); // nobody signed in: nowhere to write
    QVERIFY(!store().keyExists(SettingsScope::User, kShared));

    // The id is set without LoadUserSettings, and sendTaskImmediately is changed only in memory.
    info.SetUserId(12);
    info.user().sendTaskImmediately = false;
    info.SetLastSynchro(QStringLiteral("20240101120000"));
    QCOMPARE(info.GetLastSynchro(), QStringLiteral("20240101120000"));
    const SettingsKey k = key(SettingsScope::User, kShared + QStringLiteral("\\User12"));
    // SENDTASKIMMEDIATELY reaching the key as 0 shows SetLastSynchro writes the current
    // preferences along with the stamp, with no SaveUserSettings call.
    QCOMPARE(k.readInteger(QStringLiteral("SENDTASKIMMEDIATELY")), std::optional<qint32>(0));
}

void TestRegistryInfo::loadWithoutUserIdFails()
{
    // LoadUserSettings must throw EPlomoError with this message when no id is set; QFAIL runs only
    // if it returns normally.
    TRegistryInfo info;
    try {
        info.LoadUserSettings();
        QFAIL("loading without a user id must fail");
    } catch (const EPlomoError& e) {
        QCOMPARE(e.message(), QStringLiteral("The user id has not been passed to the class"));
    }
}

// Folders whose path is taken by a file cannot be written even by an administrator.
void TestRegistryInfo::unwritableScopesAreSkipped()
{
    // Files named machine and user take the paths the two scopes would use as folders, so every
    // write in both scopes fails.
    QFile machine(m_dir->filePath(QStringLiteral("machine")));
    QVERIFY(machine.open(QIODevice::WriteOnly));
    QFile user(m_dir->filePath(QStringLiteral("user")));
    QVERIFY(user.open(QIODevice::WriteOnly));

    // Every call below must go on without throwing: GetCheckSum gives EmptyKey when the machine
    // value cannot be read, and the language stays 1 after setting 3.
    TRegistryInfo info;
    QCOMPARE(info.GetCheckSum(), QStringLiteral("EmptyKey"));
    info.SetLanguageId(3);
    QCOMPARE(info.GetLanguageId(), 1);
    info.SetDefaultLoginInfo(QStringLiteral("ana@example.org"), QStringLiteral("pw"));
    info.SetUserId(12);
    info.LoadUserSettings();
    QCOMPARE(info.user().checkPeriod, 10);
    info.user().checkPeriod = 4;
    // The save fails quietly, and HasUserKeys stays false because no user key could be created.
    info.SaveUserSettings();
    info.SetLastSynchro(QStringLiteral("20240101120000"));
    info.RestoreUserDefaults();
    QCOMPARE(info.GetLastSynchro(), QString());
    QVERIFY(!info.HasUserKeys());
}

void TestRegistryInfo::machineValues()
{
    // An empty machine scope reports the mail client as absent.
    QVERIFY(!IsOutlookInstalled(store()));
    // Written with a mixed-case path and read by GetCheckSum under an upper-case one, which shows
    // key paths match without regard to case.
    key(SettingsScope::Machine, QStringLiteral("Software\\Quennel\\Plomo"))
        .writeString(QStringLiteral("CheckSum"), QStringLiteral("B1D-42"));
    // A PATH value under the App Paths entry is enough for IsOutlookInstalled to report true.
    key(SettingsScope::Machine,
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE"))
        .writeString(QStringLiteral("PATH"), QStringLiteral("/opt/outlook"));
    // Read under "SOFTWARE\Quennel\Plomo": the same key.
    QCOMPARE(TRegistryInfo().GetCheckSum(), QStringLiteral("B1D-42"));
    QVERIFY(IsOutlookInstalled(store()));
}

void TestRegistryInfo::windowPlacements()
{
    // Placements live in a sibling of the program key, one subkey per window name.
    const WindowPlacementStore placements(store());
    // A window never written reads as not saved, with every optional field empty.
    const WindowPlacement none = placements.Read(QStringLiteral("MainWnd"));
    QVERIFY(!none.saved);
    QVERIFY(!none.maximized && !none.left && !none.right);

    // The last initializer is false, yet Read reports saved as true, so saved reflects that the
    // placement was found, not the written value.
    placements.Write(QStringLiteral("MainWnd"), WindowPlacement{true, 10, 20, 810, 620, false});
    // Negative coordinates are kept, and fields left as std::nullopt read back empty.
    placements.Write(QStringLiteral("NewTask"),
                     WindowPlacement{false, -5, 40, std::nullopt, std::nullopt, false});
    const WindowPlacement main = placements.Read(QStringLiteral("MainWnd"));
    QVERIFY(main.saved);
    QCOMPARE(main.maximized, std::optional<bool>(true));
    QCOMPARE(main.left, std::optional<int>(10));
    QCOMPARE(main.top, std::optional<int>(20));
    QCOMPARE(main.right, std::optional<int>(810));
    QCOMPARE(main.bottom, std::optional<int>(620));
    const WindowPlacement composer = placements.Read(QStringLiteral("NewTask"));
    QVERIFY(composer.saved);
    QCOMPARE(composer.left, std::optional<int>(-5));
    QVERIFY(!composer.right && !composer.bottom);
    QVERIFY(store().keyExists(SettingsScope::User, QStringLiteral("Software\\Quennel\\PlomoScr\\MainWnd")));
}

// QTEST_GUILESS_MAIN builds a main that runs every slot with a QCoreApplication and no GUI; the
// moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRegistryInfo)
#include "tst_registryinfo.moc"
