/*
 * Exercises SettingsStore, which keeps a User and a Machine scope of keys and typed values, each
 * backed by files under its own folder. Each test builds stores through store(), which points both
 * scopes at subfolders of a fresh temporary directory made in init(), so every test starts with
 * empty scopes. Keys are opened by a backslash-separated path with Read, Write or Create access,
 * and only Create makes a missing key. Values written through one store are read back through a
 * second store on the same folders, so each check covers what the first instance persisted.
 */
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void valuesKeepTheirType();
    void dateTimesReadBackExactly_data();
    void dateTimesReadBackExactly();
    void namesIgnoreLetterCase();
    void createdKeysExistUntilDeleted();
    void unwritableScopeIsSkipped_data();
    void unwritableScopeIsSkipped();
    void environmentMovesBothScopes();

private:
    // Returns a new store on each call. Every instance reads the same two folders, so reopening
    // through store() sees only what an earlier instance left in the files.
    SettingsStore store() const
    {
        return SettingsStore(m_dir->filePath(QStringLiteral("user")),
                             m_dir->filePath(QStringLiteral("machine")));
    }
    // Recreated in init() before every test, so each test gets its own empty folders. The previous
    // directory is removed when it is replaced.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Each value remembers whether it was written as an integer or a string. Reading it as the other
// type gives nullopt, even for the string "10", which would parse as a number. The integer 5 reads
// back as true.
void TestSettingsStore::valuesKeepTheirType()
{
    auto key = store().openKey(SettingsScope::User, QStringLiteral("Software\\Q"), KeyAccess::Create);
    QVERIFY(key);
    QVERIFY(key->writeInteger(QStringLiteral("Number"), -7));
    QVERIFY(key->writeString(QStringLiteral("Text"), QStringLiteral("10")));
    QVERIFY(key->writeInteger(QStringLiteral("Flag"), 5));
    // Text that resembles a typed entry, with separators, a semicolon and quotes, must come back
    // as the same string and must not be read as an integer.
    QVERIFY(key->writeString(QStringLiteral("Odd"), QStringLiteral("dword:3, ; =\"x\"")));

    auto reread = store().openKey(SettingsScope::User, QStringLiteral("Software\\Q"), KeyAccess::Read);
    QVERIFY(reread);
    QCOMPARE(reread->readInteger(QStringLiteral("Number")), std::optional<qint32>(-7));
    QCOMPARE(reread->readString(QStringLiteral("Number")), std::nullopt);
    QCOMPARE(reread->readString(QStringLiteral("Text")), std::optional<QString>(QStringLiteral("10")));
    QCOMPARE(reread->readInteger(QStringLiteral("Text")), std::nullopt);
    QCOMPARE(reread->readDateTime(QStringLiteral("Text")), std::nullopt);
    QCOMPARE(reread->readBool(QStringLiteral("Flag")), std::optional<bool>(true));
    QCOMPARE(reread->readString(QStringLiteral("Odd")),
             std::optional<QString>(QStringLiteral("dword:3, ; =\"x\"")));
    QCOMPARE(reread->readInteger(QStringLiteral("Odd")), std::nullopt);
    QCOMPARE(reread->readInteger(QStringLiteral("Missing")), std::nullopt);
}

// Day counts put 0 at 1899-12-30 and carry the time as a fraction. A third of a day has no exact
// binary form, so it tests that no rounding happens on the way through the file. The negative row
// lies before the epoch.
void TestSettingsStore::dateTimesReadBackExactly_data()
{
    QTest::addColumn<double>("dayCount");
    QTest::newRow("18:00") << 0.75;
    QTest::newRow("a third of a day") << 1.0 / 3.0;
    QTest::newRow("date with seconds") << 45321.0 + 13.0 / 24 + 7.0 / 1440 + 9.0 / 86400;
    QTest::newRow("before 1899-12-30") << -2.5;
}

void TestSettingsStore::dateTimesReadBackExactly()
{
    QFETCH(double, dayCount);
    {
        // The inner scope closes the writing key before the read-back, so the value is read
        // through a separate store and key.
        auto key = store().openKey(SettingsScope::User, QStringLiteral("K"), KeyAccess::Create);
        QVERIFY(key->writeDateTime(QStringLiteral("When"), dayCount));
    }
    const auto key = store().openKey(SettingsScope::User, QStringLiteral("K"), KeyAccess::Read);
    const auto read = key->readDateTime(QStringLiteral("When"));
    QVERIFY(read);
    QVERIFY(*read == dayCount); // bit for bit, not fuzzy
}

// Key paths and value names match in any letter case, and '/' is accepted as a separator alongside
// '\\'. subKeyNames reports a key with the spelling it was created with.
void TestSettingsStore::namesIgnoreLetterCase()
{
    {
        auto key = store().openKey(SettingsScope::Machine, QStringLiteral("SOFTWARE\\Quennel\\Plomo"),
                                   KeyAccess::Create);
        key->writeString(QStringLiteral("CheckSum"), QStringLiteral("a"));
    }
    auto key =
        store().openKey(SettingsScope::Machine, QStringLiteral("Software/quennel\\PLOMO"), KeyAccess::Write);
    QVERIFY(key);
    QCOMPARE(key->readString(QStringLiteral("CHECKSUM")), std::optional<QString>(QStringLiteral("a")));
    // A write under another spelling replaces the value instead of adding a second one.
    QVERIFY(key->writeString(QStringLiteral("checksum"), QStringLiteral("b")));
    QCOMPARE(key->readString(QStringLiteral("CheckSum")), std::optional<QString>(QStringLiteral("b")));

    const auto parent =
        store().openKey(SettingsScope::Machine, QStringLiteral("software\\quennel"), KeyAccess::Read);
    QCOMPARE(parent->subKeyNames(), QStringList{QStringLiteral("Plomo")});
    // Creating a key in the Machine scope leaves the same path absent in the User scope.
    QVERIFY(!store().keyExists(SettingsScope::User, QStringLiteral("Software\\Quennel\\Plomo")));
}

// The first three checks show that Read and Write do not create a missing key and that deleting a
// missing key reports failure.
void TestSettingsStore::createdKeysExistUntilDeleted()
{
    const SettingsStore s = store();
    const QString path = QStringLiteral("Software\\Quennel\\Plomo\\User12");
    QVERIFY(!s.openKey(SettingsScope::User, path, KeyAccess::Read));
    QVERIFY(!s.openKey(SettingsScope::User, path, KeyAccess::Write));
    QVERIFY(!s.deleteKey(SettingsScope::User, path));

    QVERIFY(s.openKey(SettingsScope::User, path, KeyAccess::Create));
    QVERIFY(s.keyExists(SettingsScope::User, path)); // empty, yet there
    {
        auto child = s.openKey(SettingsScope::User, path + QStringLiteral("\\Child"), KeyAccess::Create);
        child->writeInteger(QStringLiteral("X"), 1);
    }
    // Deletion matches the path in any letter case and also removes the child key together with
    // its value.
    QVERIFY(s.deleteKey(SettingsScope::User, QStringLiteral("software\\quennel\\plomo\\user12")));
    QVERIFY(!s.keyExists(SettingsScope::User, path));
    QVERIFY(!s.keyExists(SettingsScope::User, path + QStringLiteral("\\Child")));
    // The keys above the deleted one stay, as created keys do.
    QVERIFY(s.keyExists(SettingsScope::User, QStringLiteral("Software\\Quennel\\Plomo")));
}

void TestSettingsStore::unwritableScopeIsSkipped_data()
{
    QTest::addColumn<bool>("blockWithFile");
    QTest::newRow("read-only folder") << false;
    QTest::newRow("folder path taken by a file") << true;
}

// Makes the Machine scope unwritable in one of two ways. It then expects Write, Create and delete
// there to fail, while reads of existing values and writes in the User scope keep working.
void TestSettingsStore::unwritableScopeIsSkipped()
{
    QFETCH(bool, blockWithFile);
    const QString machine = m_dir->filePath(QStringLiteral("machine"));
    if (blockWithFile) {
        // A plain file at the machine folder's path leaves the store no way to make a folder
        // there.
        QFile blocker(machine);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        {
            auto key = store().openKey(SettingsScope::Machine, QStringLiteral("Software\\Quennel\\Plomo"),
                                       KeyAccess::Create);
            key->writeInteger(QStringLiteral("RESETTS"), 3);
        }
        const QString folder = machine + QStringLiteral("/Quennel");
        // Drops write permission on the settings file and on its folder, so nothing in the scope
        // can be changed or created.
        QFile::setPermissions(store().fileName(SettingsScope::Machine), QFile::ReadOwner | QFile::ReadOther);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        // Accounts that ignore permissions could still write, so a probe file decides. If the
        // probe can be written, the folder is made writable again and the test is skipped.
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this account writes into read-only folders");
        }
    }

    const SettingsStore s = store();
    QVERIFY(!s.openKey(SettingsScope::Machine, QStringLiteral("Software\\Quennel\\Plomo"), KeyAccess::Write));
    QVERIFY(!s.openKey(SettingsScope::Machine, QStringLiteral("Software\\Other"), KeyAccess::Create));
    QVERIFY(!s.deleteKey(SettingsScope::Machine, QStringLiteral("Software\\Quennel\\Plomo")));
    if (!blockWithFile) {
        const auto key =
            s.openKey(SettingsScope::Machine, QStringLiteral("Software\\Quennel\\Plomo"), KeyAccess::Read);
        QVERIFY(key);
        QCOMPARE(key->readInteger(QStringLiteral("RESETTS")), std::optional<qint32>(3));
        // Restores write access so that the temporary directory can be removed afterwards.
        QFile::setPermissions(machine + QStringLiteral("/Quennel"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The user scope is unaffected.
    QVERIFY(s.openKey(SettingsScope::User, QStringLiteral("Software\\Other"), KeyAccess::Create));
}

// fromEnvironment takes its root from PLOMO_SETTINGS_ROOT and places each scope's settings.ini in
// a fixed subfolder under user and machine.
void TestSettingsStore::environmentMovesBothScopes()
{
    qputenv("PLOMO_SETTINGS_ROOT", m_dir->path().toUtf8());
    const SettingsStore s = SettingsStore::fromEnvironment();
    QCOMPARE(s.fileName(SettingsScope::User), m_dir->filePath(QStringLiteral("user/Quennel/settings.ini")));
    QCOMPARE(s.fileName(SettingsScope::Machine),
             m_dir->filePath(QStringLiteral("machine/Quennel/settings.ini")));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
