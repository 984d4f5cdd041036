#pragma once

#include "util/UpdatePackage.h"

#include <QString>
#include <functional>

// Installs a verified update package into the program folder without ever leaving a half-written
// one: the files go into a new folder beside it, which then takes the program folder's place in
// one atomic exchange (renameat2 RENAME_EXCHANGE). Killed at any moment, the program folder holds
// either the old release or the new one, whole; recover() clears what an interrupted run left.
class PackageInstaller
{
public:
    enum class Outcome { Installed, Refused, Failed };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        UpdatePackage::Refusal refusal = UpdatePackage::Refusal::None;
        bool downgrade = false;
        QString detail;
        QString build;
        QString version;
    };

    // Steps of an install, in order; the step hook runs after each (tests stop the process there).
    enum Step {
        Verified = 1,
        StagingCreated,
        FirstFileWritten,
        FilesWritten,
        RecordWritten,
        StagingSynced,
        Exchanged,
        OldFolderRemoving,
        OldFolderRemoved,
        Finished,
    };

    PackageInstaller(QString programFolder, QByteArray publicKey);

    void setStepHook(std::function<void(Step)> hook) { m_hook = std::move(hook); }

    // The installed release's version: the folder's record, else `fallbackVersion`.
    QString installedVersion(const QString& fallbackVersion) const;

    // Checks the package (signature, manifest, every file, not older than what is installed).
    Result check(const QString& packagePath, const QString& fallbackVersion) const;
    Result install(const QString& packagePath, const QString& fallbackVersion);

    // Undoes or finishes what a killed install left: leftover new folders, the old folder after
    // the exchange, or (where the exchange is unsupported) a program folder moved aside.
    void recover() const;

    // Installed by the system (under /usr, owned by another user, or a folder this user may not
    // change): the system's
    // package manager updates it, never the updater.
    static bool isSystemInstall(const QString& programFolder);

private:
    // What check() answers for a package already verified.
    Result judge(const UpdatePackage::Verified& package, const QString& fallbackVersion) const;
    QString sibling(const QString& suffix) const;
    void step(Step s) const;

    QString m_programFolder;
    QByteArray m_publicKey;
    std::function<void(Step)> m_hook;
};
