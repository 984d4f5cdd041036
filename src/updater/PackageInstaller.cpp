/*
 * Checks a signed package against the installed version, then writes every file into a hidden
 * staging folder beside the program folder. It syncs that folder to disk and exchanges it with the
 * program folder. The step hook runs after each stage, so a run can stop anywhere. recover() puts
 * back a folder that was moved aside and removes staging leftovers.
 */
#include "updater/PackageInstaller.h"

#include "util/SystemInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Hidden names beside the program folder: ".<name>.new-<id>" while a release is written,
// ".<name>.previous" where the exchange is not supported and the old folder is moved aside.
const QString kNewMark = QStringLiteral(".new-");
const QString kPreviousMark = QStringLiteral(".previous");

// Flushes a directory's entries to disk so that new files and renames are kept. A folder that
// cannot be opened is skipped without an error.
void syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Swaps both names in one call; when it fails, errno tells whether the file system lacks the
// exchange.
bool exchange(const QString& a, const QString& b)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

} // namespace

PackageInstaller::PackageInstaller(QString programFolder, QByteArray publicKey)
    : m_programFolder(QDir::cleanPath(programFolder)), m_publicKey(std::move(publicKey))
{
}

// For example, program folder /opt/app with suffix ".previous" gives /opt/.app.previous, in the
// same parent folder as the program folder.
QString PackageInstaller::sibling(const QString& suffix) const
{
    const QFileInfo folder(m_programFolder);
    return QDir(folder.path()).filePath(QLatin1Char('.') + folder.fileName() + suffix);
}

void PackageInstaller::step(Step s) const
{
    if (m_hook)
        m_hook(s);
}

bool PackageInstaller::isSystemInstall(const QString& programFolder)
{
    return SystemInstall::isSystemInstall(programFolder);
}

QString PackageInstaller::installedVersion(const QString& fallbackVersion) const
{
    const auto installed = UpdatePackage::installedManifest(m_programFolder);
    return installed ? installed->version : fallbackVersion;
}

PackageInstaller::Result PackageInstaller::check(const QString& packagePath,
                                                 const QString& fallbackVersion) const
{
    return judge(UpdatePackage::verify(packagePath, m_publicKey), fallbackVersion);
}

PackageInstaller::Result PackageInstaller::judge(const UpdatePackage::Verified& package,
                                                 const QString& fallbackVersion) const
{
    Result result;
    if (!package.ok()) {
        result.outcome = Outcome::Refused;
        result.refusal = package.refusal;
        result.detail = package.detail;
        return result;
    }
    result.build = package.manifest.build;
    result.version = package.manifest.version;
    const QString installed = installedVersion(fallbackVersion);
    // An equal version is accepted, so a release can be installed again; only a strictly older one
    // is refused as a downgrade.
    if (UpdatePackage::compareVersions(package.manifest.version, installed) < 0) {
        result.outcome = Outcome::Refused;
        result.downgrade = true;
        result.detail =
            QStringLiteral("%1 is older than the installed %2").arg(package.manifest.version, installed);
        return result;
    }
    result.outcome = Outcome::Installed;
    return result;
}

PackageInstaller::Result PackageInstaller::install(const QString& packagePath, const QString& fallbackVersion)
{
    // Verified here, whatever an earlier check() found (the file may have changed since), and
    // every file is hashed again as it is written.
    const UpdatePackage::Verified package = UpdatePackage::verify(packagePath, m_publicKey);
    // Verification failures and downgrades return here before anything on disk is touched.
    Result result = judge(package, fallbackVersion);
    if (result.outcome != Outcome::Installed)
        return result;
    step(Verified);

    // The staging name carries the first 12 hex digits of a random UUID, so separate runs get
    // separate folders.
    const QString staging = sibling(kNewMark + QUuid::createUuid().toString(QUuid::Id128).left(12));
    // Every failure after this point removes the staging folder and returns the result marked
    // Failed, with the reason in detail.
    const auto failWith = [&](const QString& why) {
        QDir(staging).removeRecursively();
        result.outcome = Outcome::Failed;
        result.detail = why;
        return result;
    };
    if (!QDir().mkdir(staging))
        return failWith(QStringLiteral("cannot create %1").arg(staging));
    // As readable as the program folder was (its sub-folders follow it).
    QFile::setPermissions(staging, QFileInfo(m_programFolder).permissions() | QFileDevice::ReadOwner |
                                       QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    step(StagingCreated);

    QString why;
    // The progress callback fires the FirstFileWritten step only for the file with index 0.
    const bool extracted = UpdatePackage::extract(packagePath, package, staging, &why, [this](int index) {
        if (index == 0)
            step(FirstFileWritten);
    });
    if (!extracted)
        return failWith(why);
    step(FilesWritten);

    // QSaveFile writes the release record to a temporary file and renames it on commit, so a
    // partly written record does not appear under the record's name.
    QSaveFile record(QDir(staging).filePath(QLatin1String(UpdatePackage::InstalledRecordName)));
    if (!record.open(QIODevice::WriteOnly) || record.write(package.manifestJson) < 0 || !record.commit())
        return failWith(QStringLiteral("cannot write the release record"));
    step(RecordWritten);

    // The staging folder is synced before its parent, so the new files are on disk before the
    // exchange makes them the program folder.
    syncPath(staging);
    syncPath(QFileInfo(m_programFolder).path());
    step(StagingSynced);

    if (!exchange(staging, m_programFolder)) {
        // Only these errno values are taken to mean the exchange is unavailable. Any other failure
        // stops the install with the old release still in place.
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return failWith(QStringLiteral("cannot replace %1: %2")
                                .arg(m_programFolder, QString::fromLocal8Bit(strerror(errno))));
        // Without the exchange the old folder is moved aside first; recover() moves it back when
        // the second rename never happened.
        const QString previous = sibling(kPreviousMark);
        QDir(previous).removeRecursively();
        if (!QDir().rename(m_programFolder, previous))
            return failWith(QStringLiteral("cannot move %1 aside").arg(m_programFolder));
        // If the new release cannot be renamed in, the old folder is moved back before failing.
        if (!QDir().rename(staging, m_programFolder)) {
            QDir().rename(previous, m_programFolder);
            return failWith(QStringLiteral("cannot put the new release in place"));
        }
        // Moving the old release to the staging name lets the removal below clear it on both
        // paths.
        QDir().rename(previous, staging);
    }
    syncPath(QFileInfo(m_programFolder).path());
    step(Exchanged);

    // The new-folder name now holds the old release.
    step(OldFolderRemoving);
    QDir(staging).removeRecursively();
    step(OldFolderRemoved);
    step(Finished);
    return result;
}

// The order matters: a folder that was moved aside comes back first, and the previous folder is
// removed only once a program folder exists.
void PackageInstaller::recover() const
{
    const QString previous = sibling(kPreviousMark);
    if (!QFileInfo::exists(m_programFolder) && QFileInfo::exists(previous))
        QDir().rename(previous, m_programFolder);
    const QFileInfo folder(m_programFolder);
    const QString prefix = QLatin1Char('.') + folder.fileName() + kNewMark;
    const QStringList leftovers =
        QDir(folder.path())
            .entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    // Each hidden sibling with the new-folder prefix is removed, whether it is a half-written
    // release or an old release left after an exchange.
    for (const QString& name : leftovers)
        QDir(QDir(folder.path()).filePath(name)).removeRecursively();
    if (QFileInfo::exists(m_programFolder))
        QDir(previous).removeRecursively();
}
