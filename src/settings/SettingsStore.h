#pragma once

#include "settings/SettingsKey.h"

#include <QString>
#include <optional>

// Machine scope is shared by every account of the computer; user scope belongs to one account.
enum class SettingsScope { Machine, User };

enum class KeyAccess {
    Read,   // the key must exist
    Write,  // the key must exist and its scope be writable
    Create, // the key (and every key above it) is created when missing; the scope must be writable
};

// A registry-like store of keys and typed values kept in one INI file per scope. Key paths use "\"
// (or "/") between key names and are matched without regard to letter case.
class SettingsStore
{
public:
    // The folders of the two scopes, each holding "Quennel/settings.ini".
    SettingsStore(QString userFolder, QString machineFolder);

    // The user's config folder and the system config folder, or <root>/user and <root>/machine when
    // the environment variable PLOMO_SETTINGS_ROOT names a root.
    static SettingsStore fromEnvironment();

    QString fileName(SettingsScope scope) const;

    // Nothing when the key cannot be opened with that access.
    std::optional<SettingsKey> openKey(SettingsScope scope, const QString& path, KeyAccess access) const;
    bool keyExists(SettingsScope scope, const QString& path) const;
    // Removes the key with its values and sub-keys; false when it does not exist or cannot be written.
    bool deleteKey(SettingsScope scope, const QString& path) const;

    // The user scope's file 0600 and its folder 0700 (a file written by an older version may be
    // readable by everybody); every write through this store keeps them so.
    void restrictUserFile() const;

private:
    QString m_userFolder;
    QString m_machineFolder;
};
