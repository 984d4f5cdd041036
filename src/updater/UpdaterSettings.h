#pragma once

#include <QString>
#include <optional>

// The few values the updater shares with the client, read and written in the client's settings
// files (the same INI layout with typed values: "sz:" strings, "dword:" integers). The updater
// links no part of the client, so it reads the files itself.
class UpdaterSettings
{
public:
    // The folders of the two scopes, as the client finds them (PLOMO_SETTINGS_ROOT for tests).
    static UpdaterSettings fromEnvironment();
    UpdaterSettings(QString userFile, QString machineFile);

    int languageId() const;        // LANGUAGEID, 1 when missing or not 1..3
    QString updaterStatus() const; // SHOWATSTART, "1" when missing or empty
    QString updateUrl() const;     // UpdateURL of the machine scope, empty when missing
    QString checkSum() const;      // CheckSum of the machine scope, "EmptyKey" when missing
    // SHOWATSTART "2" (ticked) or "1"; runs the settings' reset check (RESETTS) first.
    void saveUpdaterStatus(bool alwaysNotify) const;
    // False when the machine scope cannot be written (a system-wide settings folder).
    bool writeCheckSum(const QString& build) const;

private:
    QString m_userFile;
    QString m_machineFile;
};
