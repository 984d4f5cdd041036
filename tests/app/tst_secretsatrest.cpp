// Where the client keeps its secrets and with which file modes: after a sign-in with "Log this user
// on automatically", no password and no database key may be readable in any file of the settings
// and data folders; the desktop's keyring holds them, or, where no keyring answers, the settings
// hold the login enciphered and a private key file holds the database key. A mirror enciphered with
// the old built-in key is re-keyed when opened. The service's data folder is private too.
//
// The keyring rows need a Secret Service of their own: run-with-keyring.sh starts this program in a
// private D-Bus session with an unlocked gnome-keyring and sets PLOMO_TEST_KEYRING=1.
#include "BuildConfig.h"
#include "app/windows/fPassword.h"
#include "lang/LanguageTable.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/SecretStore.h"
#include "settings/uRegistryInfo.h"
#include "store/DatabaseKey.h"
#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "support/ServiceProcess.h"

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

const QString kEmail = QStringLiteral("rita@secrets.test");
const QString kPassword = QStringLiteral("Rita-Passw0rd-93");
const QString kProxyPassword = QStringLiteral("proxy-Secret-77");

// The mode bits of a path (without the file type); -1 when it is missing.
int modeOf(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

QString octal(int mode)
{
    return mode < 0 ? QStringLiteral("missing") : QString::number(mode, 8);
}

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Saves and restores the environment variables a row changes.
class ScopedEnv
{
public:
    void set(const char* name, const QByteArray& value)
    {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }
    ~ScopedEnv()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

private:
    void remember(const char* name)
    {
        m_saved.emplace_back(QByteArray(name), qEnvironmentVariableIsSet(name)
                                                   ? std::optional<QByteArray>(qgetenv(name))
                                                   : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// No keyring answers where no D-Bus session is reachable, as on a headless machine.
void withoutKeyring(ScopedEnv& env)
{
    env.unset("DBUS_SESSION_BUS_ADDRESS");
    env.unset("XDG_RUNTIME_DIR");
}

bool keyringRunning()
{
    return qEnvironmentVariable("PLOMO_TEST_KEYRING") == QLatin1String("1");
}

// A macro, because QSKIP must return from the test function itself.
#define SKIP_WITHOUT_KEYRING(needed)                                                                         \
    if ((needed) && !keyringRunning())                                                                       \
    QSKIP("No private Secret Service: dbus-run-session or gnome-keyring-daemon could not start "             \
          "(run through tests/app/run-with-keyring.sh).")

} // namespace

class TestSecretsAtRest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signInLeavesNoSecretReadable_data();
    void signInLeavesNoSecretReadable();
    void oldMirrorIsReKeyed_data();
    void oldMirrorIsReKeyed();
    void keyringTakesOverWhatWasKeptWithoutIt();
    void serviceDataFolderIsPrivate();

private:
    std::unique_ptr<LanguageTable> m_language;
    std::unique_ptr<QTemporaryDir> m_settingsRoot;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    QString m_settingsFolder;
    QString m_dataFolder;
};

void TestSecretsAtRest::initTestCase()
{
    QVERIFY2(QByteArray(BuildConfig::DatabasePassword) == BuildConfig::LegacyDatabasePassword,
             "these tests need the per-account database key (PLOMO_DB_PASSWORD left at its default)");
    m_language = std::make_unique<LanguageTable>();
}

void TestSecretsAtRest::init()
{
    m_settingsRoot = std::make_unique<QTemporaryDir>();
    m_dataDir = std::make_unique<QTemporaryDir>();
    m_settingsFolder = m_settingsRoot->filePath(QStringLiteral("user/Quennel"));
    m_dataFolder = m_dataDir->filePath(QStringLiteral("data"));
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot->path().toUtf8());
    // Every test starts with an empty keyring (where there is one).
    const SecretStore keyring;
    for (const char* name : {"DEFAULTINFO", "PROXYPASSWORD", DatabaseKey::KeyringEntry})
        keyring.remove(QString::fromLatin1(name));
}

void TestSecretsAtRest::cleanup()
{
    m_settingsRoot.reset();
    m_dataDir.reset();
}

void TestSecretsAtRest::signInLeavesNoSecretReadable_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::newRow("keyring answers -> secrets in the keyring") << true;
    QTest::newRow("no keyring -> enciphered login, key file 0600") << false;
}

void TestSecretsAtRest::signInLeavesNoSecretReadable()
{
    QFETCH(bool, keyring);
    SKIP_WITHOUT_KEYRING(keyring);
    ScopedEnv env;
    if (!keyring)
        withoutKeyring(env);

    ServiceProcess service;
    QVERIFY2(service.start(), qPrintable(service.output()));
    QVERIFY(service.addUser(kEmail, kPassword, QStringLiteral("Rita"), QStringLiteral("Moss")) > 0);
    QString deviceToken;
    {
        TdtmAppData data(m_dataFolder);
        data.session().BaseUrl = service.baseUrl().toString();
        TfrmPassword dialog(data);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edtEmail")), kEmail);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword")), kPassword);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkLoginAutomatically"))->setChecked(true);
        dialog.findChild<QAction*>(QStringLiteral("actAccept"))->trigger();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(data.signIn().Login(dialog.email(), dialog.password()));
        // The computer's device token is kept beside the remembered login.
        deviceToken = data.settings().GetDeviceToken(kEmail);
        QCOMPARE(deviceToken.size(), 64);
        data.settings().proxy().userName = QStringLiteral("rita");
        data.settings().proxy().password = kProxyPassword;
        data.settings().SaveUserSettings();
    } // signs out and closes the mirror, as the end of the program does

    const SecretStore store;
    const QString keyFile = QDir(m_dataFolder).filePath(QString::fromLatin1(DatabaseKey::KeyFileName));
    QByteArray databaseKey;
    if (keyring) {
        const SecretStore::ReadResult login = store.read(QStringLiteral("DEFAULTINFO"));
        QCOMPARE(login.value, kEmail + u'|' + kPassword);
        QCOMPARE(store.read(QStringLiteral("PROXYPASSWORD")).value, kProxyPassword);
        databaseKey = store.read(QString::fromLatin1(DatabaseKey::KeyringEntry)).value.toLatin1();
        QVERIFY(!QFile::exists(keyFile));
    } else {
        QFile file(keyFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        databaseKey = file.readAll().trimmed();
    }
    QCOMPARE(databaseKey.size(), 64);

    // What is stored where, and with which mode.
    const struct
    {
        QString path;
        int mode; // -1: must not exist
    } expected[] = {
        {m_settingsFolder, 0700},
        {QDir(m_settingsFolder).filePath(QStringLiteral("settings.ini")), 0600},
        {QDir(m_dataFolder).filePath(QString::fromLatin1(LocalDatabase::FileName)), 0600},
        {m_dataFolder, 0700},
        {keyFile, keyring ? -1 : 0600},
    };
    for (const auto& entry : expected)
        QVERIFY2(modeOf(entry.path) == entry.mode,
                 qPrintable(QStringLiteral("%1: %2").arg(entry.path, octal(modeOf(entry.path)))));

    // The remembered login, with the keyring, is gone from the settings; without, it is enciphered.
    QString email;
    QString password;
    TRegistryInfo().GetDefaultLoginInfo(email, password);
    QCOMPARE(password, kPassword);
    QCOMPARE(TRegistryInfo().GetDeviceToken(kEmail.toUpper()), deviceToken);

    // No file of either folder is readable by others, and none holds a secret in a readable form
    // (the key file holds the database key; that is its purpose).
    const QList<QByteArray> secrets{kPassword.toUtf8(), kProxyPassword.toUtf8(), databaseKey,
                                    QByteArray::fromHex(databaseKey), deviceToken.toLatin1()};
    const QStringList files = filesUnder(m_settingsRoot->path()) + filesUnder(m_dataDir->path());
    QVERIFY(files.size() >= 2);
    for (const QString& path : files) {
        QVERIFY2((modeOf(path) & 077) == 0, qPrintable(path + QStringLiteral(": ") + octal(modeOf(path))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray& secret : secrets) {
            if (path == keyFile && (secret == databaseKey || secret.toHex() == databaseKey))
                continue;
            for (const QByteArray& form : {secret, secret.toHex(), secret.toHex().toUpper()})
                QVERIFY2(!bytes.contains(form), qPrintable(path + QStringLiteral(" holds a secret")));
        }
    }
}

void TestSecretsAtRest::oldMirrorIsReKeyed_data()
{
    signInLeavesNoSecretReadable_data();
}

void TestSecretsAtRest::oldMirrorIsReKeyed()
{
    QFETCH(bool, keyring);
    SKIP_WITHOUT_KEYRING(keyring);
    ScopedEnv env;
    if (!keyring)
        withoutKeyring(env);

    const QByteArray oldKey(BuildConfig::LegacyDatabasePassword);
    {
        LocalDatabase old(m_dataFolder, oldKey);
        old.exec(QStringLiteral("INSERT INTO TASKS (OWNERID, TITLE) VALUES (7, 'kept across re-keying')"));
    }
    {
        LocalDatabase rekeyed(m_dataFolder); // the program's open: re-keys the file
    }

    // The old key no longer opens the file; this account's key does, and the row is still there.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, LocalDatabase(m_dataFolder, oldKey));
    const DatabaseKey key = DatabaseKey::forFolder(m_dataFolder);
    QCOMPARE(key.key().size(), 64);
    QCOMPARE(QFile::exists(QDir(m_dataFolder).filePath(QString::fromLatin1(DatabaseKey::KeyFileName))),
             !keyring);
    LocalDatabase reopened(m_dataFolder, key.key());
    reopened.exec(QStringLiteral("DELETE FROM TASKS WHERE TITLE = 'kept across re-keying'"));
    QCOMPARE(reopened.changes(), 1);
}

void TestSecretsAtRest::keyringTakesOverWhatWasKeptWithoutIt()
{
    SKIP_WITHOUT_KEYRING(true);
    const QString keyFile = QDir(m_dataFolder).filePath(QString::fromLatin1(DatabaseKey::KeyFileName));
    QByteArray fileKey;
    {
        ScopedEnv env;
        withoutKeyring(env);
        TRegistryInfo().SetDefaultLoginInfo(kEmail, kPassword);
        LocalDatabase made(m_dataFolder);
        made.exec(QStringLiteral("INSERT INTO TASKS (OWNERID, TITLE) VALUES (7, 'made headless')"));
        QFile file(keyFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        fileKey = file.readAll().trimmed();
    }
    const auto settingsValue = [] {
        const auto key = TRegistryInfo().store().openKey(
            SettingsScope::User, QStringLiteral("Software\\Quennel\\Plomo"), KeyAccess::Read);
        return key ? key->readString(QStringLiteral("DEFAULTINFO")).value_or(QString()) : QString();
    };
    QVERIFY(!settingsValue().isEmpty());

    // The keyring answers now: both secrets move into it and leave the folders.
    QString email;
    QString password;
    TRegistryInfo().GetDefaultLoginInfo(email, password);
    QCOMPARE(password, kPassword);
    QCOMPARE(settingsValue(), QString());
    const SecretStore store;
    QCOMPARE(store.read(QStringLiteral("DEFAULTINFO")).value, kEmail + u'|' + kPassword);

    LocalDatabase opened(m_dataFolder);
    opened.exec(QStringLiteral("DELETE FROM TASKS WHERE TITLE = 'made headless'"));
    QCOMPARE(opened.changes(), 1);
    QVERIFY(!QFile::exists(keyFile));
    QCOMPARE(store.read(QString::fromLatin1(DatabaseKey::KeyringEntry)).value.toLatin1(), fileKey);
}

void TestSecretsAtRest::serviceDataFolderIsPrivate()
{
    ServiceProcess service;
    // What an older version left readable by everybody.
    const QDir data(service.dataFolder());
    QVERIFY(data.mkpath(QStringLiteral("outbox")));
    QVERIFY(data.mkpath(QStringLiteral("attachments")));
    QFile old(data.filePath(QStringLiteral("outbox/old.eml")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    for (const QString& path :
         {data.path(), data.filePath(QStringLiteral("outbox")), data.filePath(QStringLiteral("attachments"))})
        QFile::setPermissions(path, QFileDevice::Permissions(0x7755));
    QFile::setPermissions(old.fileName(), QFileDevice::Permissions(0x6644));

    QVERIFY2(service.start(), qPrintable(service.output()));
    QVERIFY(service.addUser(kEmail, kPassword, QStringLiteral("Rita"), QStringLiteral("Moss")) > 0);

    const struct
    {
        QString name;
        int mode;
    } expected[] = {
        {QString(), 0700},
        {QStringLiteral("plomo-service.db"), 0600},
        {QStringLiteral("outbox"), 0700},
        {QStringLiteral("outbox/old.eml"), 0600},
        {QStringLiteral("attachments"), 0700},
    };
    for (const auto& entry : expected) {
        if (entry.name.endsWith(QLatin1String(".db")) && service.usesPostgres())
            continue; // no database file on PostgreSQL
        const QString path = entry.name.isEmpty() ? data.path() : data.filePath(entry.name);
        QVERIFY2(modeOf(path) == entry.mode,
                 qPrintable(QStringLiteral("%1: %2").arg(path, octal(modeOf(path)))));
    }
    for (const QString& path : filesUnder(data.path()))
        QVERIFY2((modeOf(path) & 077) == 0, qPrintable(path + QStringLiteral(": ") + octal(modeOf(path))));
}

QTEST_MAIN(TestSecretsAtRest)
#include "tst_secretsatrest.moc"
