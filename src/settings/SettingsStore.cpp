#include "settings/SettingsStore.h"

#include "settings/SettingsLog.h"
#include "util/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

Q_LOGGING_CATEGORY(lcSettings, "plomo.settings")

namespace {

// An INI file only knows groups that hold values; this value makes a created key exist while it
// has nothing else, as an empty registry key does.
const QString kKeyMarker = QStringLiteral("(key)");

struct ResolvedKey
{
    std::unique_ptr<QSettings> settings;
    bool exists = true;
};

// Enters the key's group, using the stored spelling of every key name that exists; with create,
// each missing key on the way gets its marker.
ResolvedKey enterKey(const QString& file, const QString& path, bool create)
{
    ResolvedKey key{std::make_unique<QSettings>(file, QSettings::IniFormat), true};
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const QStringList names = path.split(separators, Qt::SkipEmptyParts);
    for (const QString& name : names) {
        QString stored = name;
        bool found = false;
        if (key.exists) {
            const QStringList groups = key.settings->childGroups();
            for (const QString& group : groups) {
                if (group.compare(name, Qt::CaseInsensitive) == 0) {
                    stored = group;
                    found = true;
                    break;
                }
            }
        }
        key.exists = key.exists && found;
        key.settings->beginGroup(stored);
        if (!found && create)
            key.settings->setValue(kKeyMarker, QString());
    }
    return key;
}

} // namespace

SettingsStore::SettingsStore(QString userFolder, QString machineFolder)
    : m_userFolder(std::move(userFolder)), m_machineFolder(std::move(machineFolder))
{
}

SettingsStore SettingsStore::fromEnvironment()
{
    const QString root = qEnvironmentVariable("PLOMO_SETTINGS_ROOT");
    if (!root.isEmpty())
        return SettingsStore(root + QStringLiteral("/user"), root + QStringLiteral("/machine"));
    return SettingsStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                         QLibraryInfo::path(QLibraryInfo::SettingsPath));
}

QString SettingsStore::fileName(SettingsScope scope) const
{
    const QString& folder = scope == SettingsScope::User ? m_userFolder : m_machineFolder;
    return QDir(folder).filePath(QStringLiteral("Quennel/settings.ini"));
}

std::optional<SettingsKey> SettingsStore::openKey(SettingsScope scope, const QString& path,
                                                  KeyAccess access) const
{
    const QString file = fileName(scope);
    ResolvedKey key = enterKey(file, path, false);
    if (!key.exists && access != KeyAccess::Create)
        return std::nullopt;
    if (access != KeyAccess::Read) {
        // Checked before any write, so that a scope we may not write is never touched.
        if (!key.settings->isWritable()) {
            qCDebug(lcSettings) << "Settings file is not writable:" << file;
            return std::nullopt;
        }
    }
    if (!key.exists) {
        key = enterKey(file, path, true);
        key.settings->sync();
        if (key.settings->status() != QSettings::NoError)
            return std::nullopt;
        if (scope == SettingsScope::User)
            restrictUserFile();
    }
    SettingsKey opened(std::move(key.settings), access != KeyAccess::Read);
    // The machine scope is read by every account of the computer; the user scope is private.
    opened.setPrivateFile(scope == SettingsScope::User);
    return opened;
}

void SettingsStore::restrictUserFile() const
{
    const QString file = fileName(SettingsScope::User);
    PrivateFiles::restrictFile(file);
    PrivateFiles::restrictFolder(QFileInfo(file).path());
}

bool SettingsStore::keyExists(SettingsScope scope, const QString& path) const
{
    return openKey(scope, path, KeyAccess::Read).has_value();
}

bool SettingsStore::deleteKey(SettingsScope scope, const QString& path) const
{
    if (!openKey(scope, path, KeyAccess::Write))
        return false;
    ResolvedKey key = enterKey(fileName(scope), path, false);
    const QString name = key.settings->group().section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        return false;
    // Removing the group from its parent takes its values and sub-keys with it.
    key.settings->endGroup();
    key.settings->remove(name);
    key.settings->sync();
    if (scope == SettingsScope::User)
        restrictUserFile();
    return key.settings->status() == QSettings::NoError;
}
