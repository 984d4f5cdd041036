/*
 * Gives owner-only modes to the files and folders the program keeps private. setMode is the only
 * place here that changes a mode, and it refuses missing paths and symbolic links. restrictFile
 * and restrictFolder pick 0600 or 0700, makePrivateFolder creates a folder and then restricts it,
 * and restrictTree walks a whole folder. restrictNewFiles changes the process umask, so it affects
 * only files and folders created after it.
 */
#include "util/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool setMode(const QString& path, QFileDevice::Permissions mode)
{
    const QFileInfo info(path);
    // A link is refused rather than passed to setPermissions, so the mode of whatever it points to
    // stays as it is.
    if (!info.exists() || info.isSymLink())
        return false;
    return QFile::setPermissions(path, mode);
}

} // namespace

namespace PrivateFiles {

void restrictNewFiles()
{
    ::umask(077);
}

bool restrictFile(const QString& path)
{
    return setMode(path, kOwnerFile);
}

bool restrictFolder(const QString& path)
{
    return setMode(path, kOwnerFolder);
}

bool makePrivateFolder(const QString& path)
{
    // mkpath also succeeds for a folder that already exists, which then still gets 0700. Parent
    // folders that mkpath creates are not restricted here.
    if (!QDir().mkpath(path))
        return false;
    return restrictFolder(path);
}

void restrictTree(const QString& folder)
{
    restrictFolder(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Links are skipped, and without QDirIterator::FollowSymlinks the walk does not descend
        // through a linked folder.
        if (info.isSymLink())
            continue;
        setMode(info.filePath(), info.isDir() ? kOwnerFolder : kOwnerFile);
    }
}

} // namespace PrivateFiles
