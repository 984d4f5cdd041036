/*
 * Keeps the published releases of a data folder. publish verifies a signed package, copies it into
 * the releases folder under a temporary name, renames it into place and then rewrites
 * releases.json, giving each file owner-only modes. list serves that index to every request from a
 * mutex-guarded cache and re-reads it only when stat shows a different file. requiredBuild walks
 * the list to tell whether a client's build is behind the newest mandatory release.
 * checkOwnedByPublisher refuses when the data folder or anything directly in the releases folder
 * belongs to another user than this process.
 */
#include "operations/UpdateReleases.h"

#include "util/Errors.h"
#include "util/UpdatePackage.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace UpdateReleases {

namespace {

QString indexPath(const QString& dataFolder)
{
    return QDir(folder(dataFolder)).filePath(QStringLiteral("releases.json"));
}

constexpr QFileDevice::Permissions OwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OwnerFolder = OwnerFile | QFileDevice::ExeOwner;

// The service (the publisher's own user, see checkOwnedByPublisher) reads what publish leaves,
// whatever the umask or the package's own mode: the folder 0700, its files 0600.
void giveToService(const QString& path, QFileDevice::Permissions permissions)
{
    if (!QFile::setPermissions(path, permissions))
        throw EPlomoError(
            QStringLiteral("Cannot make %1 readable for the service").arg(QDir::toNativeSeparators(path)));
}

// The whole list is written each time. Sizes go through double because JSON numbers are doubles,
// which is exact for sizes up to 2^53 bytes.
void writeIndex(const QString& dataFolder, const QList<Release>& releases)
{
    QJsonArray list;
    for (const Release& release : releases) {
        list.append(QJsonObject{{QStringLiteral("file"), release.file},
                                {QStringLiteral("version"), release.version},
                                {QStringLiteral("build"), release.build},
                                {QStringLiteral("mandatory"), release.mandatory},
                                {QStringLiteral("size"), double(release.size)}});
    }
    // On commit, QSaveFile replaces the index with a completed file, so list() never reads a
    // half-written index, and its stat changes so the kept copy is dropped.
    QSaveFile out(indexPath(dataFolder));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(list).toJson()) < 0 || !out.commit())
        throw EPlomoError(QStringLiteral("Cannot write %1").arg(indexPath(dataFolder)));
    // The permissions are set after commit because the committed index is a newly created file.
    giveToService(indexPath(dataFolder), OwnerFile);
}

} // namespace

QString folder(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("releases"));
}

namespace {

// A missing or unreadable index gives no releases, and so does text that is not a JSON array. A
// missing field reads as an empty string, false or 0.
QList<Release> readIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Release> releases;
    const QJsonArray list = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue& value : list) {
        const QJsonObject object = value.toObject();
        Release release;
        release.file = object.value(QStringLiteral("file")).toString();
        release.version = object.value(QStringLiteral("version")).toString();
        release.build = object.value(QStringLiteral("build")).toString();
        release.mandatory = object.value(QStringLiteral("mandatory")).toBool();
        release.size = qint64(object.value(QStringLiteral("size")).toDouble());
        // Only plain file names are kept: an entry naming a path, or anything isSafeRelativePath
        // refuses, is left out, so getUpdatePackage can only open files directly in the releases
        // folder.
        if (UpdatePackage::isSafeRelativePath(release.file) && !release.file.contains(QLatin1Char('/')))
            releases.append(release);
    }
    return releases;
}

// The list as last read, kept while the index file is the same one: a publish replaces the file
// (a new inode), so every poll costs one stat instead of reading and parsing the list.
struct KeptIndex
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    qint64 modifiedNs = -1;
    QList<Release> releases;
};

std::mutex keptMutex;
// Keyed by the index path, so each data folder keeps its own entry.
QHash<QString, KeptIndex> kept;

} // namespace

QList<Release> list(const QString& dataFolder)
{
    const QString path = indexPath(dataFolder);
    struct stat info
    {
    };
    // No index (nothing published yet) drops any kept entry and answers an empty list.
    // UpdateOperations then falls back to release.ini.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        std::lock_guard lock(keptMutex);
        kept.remove(path);
        return {};
    }
    // The modification time in nanoseconds, e.g. 5 s and 20 ns give 5000000020.
    const qint64 modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    {
        std::lock_guard lock(keptMutex);
        const auto found = kept.constFind(path);
        // All four must match: the size and time also catch an index rewritten in place, which
        // keeps its inode.
        if (found != kept.constEnd() && found->device == info.st_dev && found->inode == info.st_ino &&
            found->size == info.st_size && found->modifiedNs == modifiedNs)
            return found->releases;
    }
    // The read happens outside the lock, so a slow read does not hold up other callers. If two
    // callers read at once, the later insert wins.
    const QList<Release> releases = readIndex(path);
    std::lock_guard lock(keptMutex);
    kept.insert(path, {info.st_dev, info.st_ino, info.st_size, modifiedNs, releases});
    return releases;
}

namespace {

QString ownerName(const QFileInfo& info)
{
    // Falls back to the numeric user id when no user name resolves.
    return info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
}

} // namespace

void checkOwnedByPublisher(const QString& dataFolder)
{
    const QFileInfo data(dataFolder);
    // A data folder that does not exist yet passes this check.
    if (data.exists() && data.ownerId() != ::geteuid()) {
        const QString owner = ownerName(data);
        throw EPlomoError(QStringLiteral("%1 belongs to the user %2, who runs the service: publish as that "
                                         "user (sudo -u %2 plomo-service publish ...), or the service "
                                         "could not read the release")
                              .arg(QDir::toNativeSeparators(dataFolder), owner));
    }
    // What an earlier publish by another account (root) left in the releases folder: the service,
    // which owns the data folder, could not read it, nor would it read the index written beside it.
    const QString releases = folder(dataFolder);
    // The releases folder itself and its direct entries, hidden ones included. The contents of
    // subfolders are not visited.
    QStringList paths{releases};
    const QDir releaseDir(releases);
    for (const QString& name :
         releaseDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        paths << releaseDir.filePath(name);
    for (const QString& path : std::as_const(paths)) {
        const QFileInfo info(path);
        if (!info.exists() || info.ownerId() == ::geteuid())
            continue;
        const QString self = ownerName(data);
        throw EPlomoError(
            QStringLiteral("%1 belongs to the user %2, but the data folder and the service's files "
                           "belong to %3: give it back (chown -R %3 %4) before publishing")
                .arg(QDir::toNativeSeparators(path), ownerName(info), self,
                     QDir::toNativeSeparators(releases)));
    }
}

Release publish(const QString& dataFolder, const QString& packagePath, bool mandatory,
                const QByteArray& publicKey)
{
    // The signature is checked before the list is read or anything is written.
    const UpdatePackage::Verified package = UpdatePackage::verify(packagePath, publicKey);
    if (!package.ok())
        throw EPlomoError(QStringLiteral("The package is refused: %1").arg(package.detail));
    QList<Release> releases = list(dataFolder);
    for (const Release& earlier : std::as_const(releases)) {
        if (earlier.build == package.manifest.build)
            throw EPlomoError(QStringLiteral("Build %1 is already published").arg(earlier.build));
    }
    if (!releases.isEmpty() &&
        UpdatePackage::compareVersions(package.manifest.version, releases.last().version) <= 0)
        throw EPlomoError(QStringLiteral("Version %1 is not newer than the published %2")
                              .arg(package.manifest.version, releases.last().version));
    if (!QDir().mkpath(folder(dataFolder)))
        throw EPlomoError(QStringLiteral("Cannot create %1").arg(folder(dataFolder)));
    // The mode is set on every publish, also when the folder already existed.
    giveToService(folder(dataFolder), OwnerFolder);
    Release release;
    release.file =
        QStringLiteral("plomo-%1-%2.plomoup").arg(package.manifest.version, package.manifest.build);
    release.version = package.manifest.version;
    release.build = package.manifest.build;
    release.mandatory = mandatory;
    release.size = QFileInfo(packagePath).size();
    // Copied under a temporary name first, so the index never names a half-copied package.
    const QString target = QDir(folder(dataFolder)).filePath(release.file);
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a .part left by an earlier failed run is removed first.
    QFile::remove(partial);
    // The copy takes the package's mode; it is set before the package is read back.
    if (!QFile::copy(packagePath, partial) || !QFile::setPermissions(partial, OwnerFile) ||
        !UpdatePackage::verify(partial, publicKey).ok()) {
        QFile::remove(partial);
        throw EPlomoError(QStringLiteral("Cannot copy the package into %1").arg(folder(dataFolder)));
    }
    // QFile::rename does not overwrite either, so a file already holding this name is removed
    // first.
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        throw EPlomoError(QStringLiteral("Cannot store %1").arg(target));
    releases.append(release);
    // The index is written last: a failure before this point leaves the list unchanged, and at
    // most an unlisted package file behind.
    writeIndex(dataFolder, releases);
    return release;
}

// Finds the index of the last mandatory release and the client's index. For releases [A, B
// mandatory, C], client A (index 0, before 1) gets C, and client B or C keeps its own build. An
// unknown build has index -1, so it gets C. With no mandatory release, every client keeps its own
// build.
std::optional<QString> requiredBuild(const QString& dataFolder, const QString& clientBuild)
{
    const QList<Release> releases = list(dataFolder);
    if (releases.isEmpty())
        return std::nullopt;
    qsizetype lastMandatory = -1;
    qsizetype clientIndex = -1;
    for (qsizetype i = 0; i < releases.size(); ++i) {
        if (releases.at(i).mandatory)
            lastMandatory = i;
        if (releases.at(i).build == clientBuild)
            clientIndex = i;
    }
    // A build the service never released (a developer's, "EmptyKey") counts as older than all.
    if (lastMandatory < 0 || clientIndex >= lastMandatory)
        return clientBuild;
    return releases.last().build;
}

} // namespace UpdateReleases
