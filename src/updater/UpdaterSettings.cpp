/*
 * Reads and writes the client's values in two INI files, one per user and one per machine, under a
 * shared key path. Each value is a string that carries a type tag such as "sz:" or "dword:". Key
 * and value names are matched without regard to case. The getters supply the defaults for values
 * that are missing or cannot be read.
 */
#include "updater/UpdaterSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kSharedKey = QStringLiteral("Software/Quennel/Plomo");
const QString kStringTag = QStringLiteral("sz:");
const QString kIntegerTag = QStringLiteral("dword:");

// Key and value names are matched without regard to letter case, as the client does.
QString storedGroup(QSettings& settings, const QString& name)
{
    const QStringList groups = settings.childGroups();
    for (const QString& group : groups) {
        if (group.compare(name, Qt::CaseInsensitive) == 0)
            return group;
    }
    // With no match, the name is used as given, so beginGroup reaches or creates a group with that
    // spelling.
    return name;
}

void enterKey(QSettings& settings, const QString& path)
{
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        settings.beginGroup(storedGroup(settings, name));
}

QString storedKey(QSettings& settings, const QString& name)
{
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    }
    return name;
}

// The value's text without its type prefix; an untagged value counts as a string.
std::optional<QString> readValue(const QString& file, const QString& name, const QString& tag)
{
    if (!QFileInfo::exists(file))
        return std::nullopt;
    QSettings settings(file, QSettings::IniFormat);
    enterKey(settings, kSharedKey);
    // Only text values count; a value that QSettings reads as a list or another type gives
    // nullopt.
    const QVariant value = settings.value(storedKey(settings, name));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    // For example, "dword:3" read with "dword:" gives "3", while read with "sz:" it gives nullopt.
    // A plain "abc" read with "sz:" gives "abc".
    if (text.startsWith(tag))
        return text.mid(tag.size());
    const bool tagged = text.startsWith(kStringTag) || text.startsWith(kIntegerTag) ||
                        text.startsWith(QLatin1String("datetime:"));
    if (tag == kStringTag && !tagged)
        return text;
    return std::nullopt;
}

bool writeValue(const QString& file, const QString& name, const QString& taggedValue)
{
    if (!QDir().mkpath(QFileInfo(file).path()))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    if (!settings.isWritable())
        return false;
    enterKey(settings, kSharedKey);
    const QString stored = storedKey(settings, name);
    // A key stored with different letter case is removed first, so the file keeps a single entry
    // under the given spelling.
    if (stored != name)
        settings.remove(stored);
    settings.setValue(name, taggedValue);
    settings.sync();
    // Success needs the parent folder to exist, the file to be writable and the sync to report no
    // error.
    return settings.status() == QSettings::NoError;
}

} // namespace

UpdaterSettings UpdaterSettings::fromEnvironment()
{
    const QString name = QStringLiteral("Quennel/settings.ini");
    const QString root = qEnvironmentVariable("PLOMO_SETTINGS_ROOT");
    // With PLOMO_SETTINGS_ROOT set, both files sit under it in user and machine sub-folders.
    // Otherwise the user file is in the generic config location and the machine file in Qt's
    // settings path.
    if (!root.isEmpty())
        return {root + QStringLiteral("/user/") + name, root + QStringLiteral("/machine/") + name};
    return {QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(name),
            QDir(QLibraryInfo::path(QLibraryInfo::SettingsPath)).filePath(name)};
}

UpdaterSettings::UpdaterSettings(QString userFile, QString machineFile)
    : m_userFile(std::move(userFile)), m_machineFile(std::move(machineFile))
{
}

int UpdaterSettings::languageId() const
{
    bool ok = false;
    const int id =
        readValue(m_userFile, QStringLiteral("LANGUAGEID"), kIntegerTag).value_or(QString()).toInt(&ok);
    // A value that is missing, not a number or outside 1 to 3 gives 1.
    return ok && id >= 1 && id <= 3 ? id : 1;
}

QString UpdaterSettings::updaterStatus() const
{
    const QString status =
        readValue(m_userFile, QStringLiteral("SHOWATSTART"), kStringTag).value_or(QString());
    return status.isEmpty() ? QStringLiteral("1") : status;
}

QString UpdaterSettings::updateUrl() const
{
    return readValue(m_machineFile, QStringLiteral("UpdateURL"), kStringTag).value_or(QString()).trimmed();
}

QString UpdaterSettings::checkSum() const
{
    const QString sum = readValue(m_machineFile, QStringLiteral("CheckSum"), kStringTag).value_or(QString());
    return sum.isEmpty() ? QStringLiteral("EmptyKey") : sum;
}

void UpdaterSettings::saveUpdaterStatus(bool alwaysNotify) const
{
    // The reset check: a setup asks every user of the account for a full synchronisation.
    bool ok = false;
    const int reset =
        readValue(m_machineFile, QStringLiteral("RESETTS"), kIntegerTag).value_or(QString()).toInt(&ok);
    // Only groups whose names begin with USER, in any letter case, get LASTSYNCHRO rewritten.
    // RESETTS is then set to 0, so the reset runs once until the next setup raises it. The results
    // of these writes are not checked.
    if (ok && reset > 0) {
        QSettings settings(m_userFile, QSettings::IniFormat);
        enterKey(settings, kSharedKey);
        const QStringList users = settings.childGroups();
        for (const QString& user : users) {
            if (user.left(4).toUpper() != QLatin1String("USER"))
                continue;
            settings.beginGroup(user);
            settings.setValue(storedKey(settings, QStringLiteral("LASTSYNCHRO")),
                              QStringLiteral("sz:00000000000000"));
            settings.endGroup();
        }
        settings.sync();
        writeValue(m_machineFile, QStringLiteral("RESETTS"), kIntegerTag + QStringLiteral("0"));
    }
    // SHOWATSTART is written whether or not the reset ran.
    writeValue(m_userFile, QStringLiteral("SHOWATSTART"),
               kStringTag + (alwaysNotify ? QStringLiteral("2") : QStringLiteral("1")));
}

bool UpdaterSettings::writeCheckSum(const QString& build) const
{
    return writeValue(m_machineFile, QStringLiteral("CheckSum"), kStringTag + build);
}
