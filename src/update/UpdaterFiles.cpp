/*
 * Builds the paths of the updater's three files in the program folder and swaps a newly installed
 * Updater in for ActualUpdater, keeping a backup that is restored if the swap fails. It also
 * builds the command line the client starts the updater with.
 */
#include "update/UpdaterFiles.h"

#include "lang/LanguageTable.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString inFolder(const QString& programFolder, const QString& name)
{
    return QDir(programFolder).filePath(name);
}

// Adds owner write permission only to a file that exists and is not writable, so the removes and
// renames that follow are not blocked by a read-only flag.
void clearReadOnly(const QString& path)
{
    QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

} // namespace

namespace UpdaterFiles {

QString actualUpdaterPath(const QString& programFolder)
{
    return inFolder(programFolder, QStringLiteral("ActualUpdater"));
}

QString updaterPath(const QString& programFolder)
{
    return inFolder(programFolder, QStringLiteral("Updater"));
}

QString backupPath(const QString& programFolder)
{
    return inFolder(programFolder, QStringLiteral("Updater.bkp"));
}

void ReplaceUpdater(const QString& programFolder)
{
    const QString actual = actualUpdaterPath(programFolder);
    const QString backup = backupPath(programFolder);
    const QString fresh = updaterPath(programFolder);
    for (const QString& path : {actual, backup, fresh})
        clearReadOnly(path);
    // A backup left by an earlier run is dropped so the rename to Updater.bkp below has a free
    // target.
    QFile::remove(backup);
    if (!QFileInfo::exists(fresh))
        return;
    if (!QFileInfo::exists(actual)) {
        QFile::rename(fresh, actual);
        return;
    }
    if (!QFile::rename(actual, backup)) {
        throw EPlomoError(LanguageTable::text(u"uUpdateCheck", u"stUpdateDeleteManually")
                              .arg(QDir::toNativeSeparators(actual)));
    }
    // If the new copy cannot be renamed in, the old copy is renamed back, so ActualUpdater is
    // present either way.
    if (QFile::rename(fresh, actual))
        QFile::remove(backup);
    else
        QFile::rename(backup, actual);
}

QStringList UpdaterArguments(const QString& serviceAddress, const QString& productTitle, const QString& mode)
{
    QStringList arguments;
    if (!serviceAddress.isEmpty())
        arguments << QStringLiteral("--service") << serviceAddress;
    // For example, title "My App 2" with mode "1" and an empty service address gives "My", "App",
    // "2", "1", "0".
    arguments << productTitle.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << mode << QStringLiteral("0");
    return arguments;
}

} // namespace UpdaterFiles
