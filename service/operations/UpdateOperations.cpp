// The update server's check: is the caller's build the released one? The release is described by
// "release.ini" in the data folder, read on every request so a new release needs no restart:
//
//     [release]
//     crc=5A1F09C3        ; build identifier (CheckSum) of the released build
//     version=1.0.3.72
//     mandatory=false     ; true: every other build must update before it synchronises again
//     softid=3            ; product number (3 unless set)
//
// Without the file (or without crc) every build is current. Published packages
// (operations/UpdateReleases.h) take the place of release.ini: once one exists, the file is not read.
#include "operations/ServiceSettings.h"
#include "operations/UpdateReleases.h"
#include "requests/OperationError.h"
#include "requests/OperationPreludes.h"
#include "requests/OperationRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <optional>

namespace {

struct Release
{
    QString crc;
    QString version;
    bool mandatory = false;
    qint64 softwareId = 3;
};

std::optional<Release> configuredRelease(const ServiceConfig& config)
{
    const QString file = QDir(config.dataFolder).filePath(QStringLiteral("release.ini"));
    if (!QFileInfo::exists(file))
        return std::nullopt;
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("release"));
    Release release;
    release.crc = ini.value(QStringLiteral("crc")).toString().trimmed();
    release.version = ini.value(QStringLiteral("version")).toString().trimmed();
    release.mandatory = ini.value(QStringLiteral("mandatory"), false).toBool();
    release.softwareId = ini.value(QStringLiteral("softid"), 3).toLongLong();
    if (release.crc.isEmpty())
        return std::nullopt;
    return release;
}

// "," = the caller's build is current (or the product has no release); otherwise the release's
// version after a flag: "0" an optional update, "1" a mandatory one.
QByteArray verifyUpdate(OperationContext& ctx)
{
    const qint64 softwareId = ctx.request.requireInt(QStringLiteral("softid"));
    const QString checkSum = ctx.request.text(QStringLiteral("CHCKSUM")).trimmed();
    const QList<UpdateReleases::Release> releases = UpdateReleases::list(ctx.config.dataFolder);
    if (!releases.isEmpty()) {
        const UpdateReleases::Release& newest = releases.last();
        if (softwareId != 3 || newest.build == checkSum)
            return QByteArrayLiteral(",");
        const bool mandatory = UpdateReleases::requiredBuild(ctx.config.dataFolder, checkSum) != checkSum;
        return ((mandatory ? QStringLiteral("1") : QStringLiteral("0")) + newest.version).toUtf8();
    }
    const auto release = configuredRelease(ctx.config);
    if (!release || release->softwareId != softwareId || release->crc == checkSum)
        return QByteArrayLiteral(",");
    const QString flag = release->mandatory ? QStringLiteral("1") : QStringLiteral("0");
    return (flag + release->version).toUtf8();
}

// The updater's check: "," when the caller runs the newest published build, otherwise the flag
// ("1" mandatory for this caller, "0" optional) and the release's name, its size in KB and the
// address of its package, relative to this page.
QByteArray checkUpdates(OperationContext& ctx)
{
    const qint64 softwareId = ctx.request.requireInt(QStringLiteral("softid"));
    const QString checkSum = ctx.request.text(QStringLiteral("CHCKSUM")).trimmed();
    const QList<UpdateReleases::Release> releases = UpdateReleases::list(ctx.config.dataFolder);
    if (releases.isEmpty() || softwareId != 3 || releases.last().build == checkSum)
        return QByteArrayLiteral(",");
    const UpdateReleases::Release& newest = releases.last();
    const bool mandatory = UpdateReleases::requiredBuild(ctx.config.dataFolder, checkSum) != checkSum;
    const qint64 kilobytes = (newest.size + 1023) / 1024;
    return QStringLiteral("%1Tarvix™ %2,%3,getupdatepackage.dbsp?release=%4")
        .arg(mandatory ? QStringLiteral("1") : QStringLiteral("0"), newest.version)
        .arg(kilobytes)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(newest.file)))
        .toUtf8();
}

// The package of a published release, by the file name CheckUpdates gave; nothing else of the
// data folder can be named.
QByteArray getUpdatePackage(OperationContext& ctx)
{
    const QString name = ctx.request.text(QStringLiteral("release"));
    for (const UpdateReleases::Release& release : UpdateReleases::list(ctx.config.dataFolder)) {
        if (release.file != name)
            continue;
        QFile file(QDir(UpdateReleases::folder(ctx.config.dataFolder)).filePath(release.file));
        if (!file.open(QIODevice::ReadOnly))
            break;
        return file.readAll();
    }
    throw EOperationError(404, QStringLiteral("No such release"));
}

// The synchronisation's CURRENTAPPCRC follows a mandatory release, so a client that skipped the
// check at start is sent to the updater by its next cycle; an optional release never forces one.
void followRelease(OperationContext& ctx)
{
    const auto release = configuredRelease(ctx.config);
    if (!release)
        return;
    ServiceSettings::set(ctx.db, QStringLiteral("CURRENTAPPCRC"),
                         release->mandatory ? std::optional<QString>(release->crc) : std::nullopt);
}

const OperationGroup updateOperations({
    {"verifyupdate", Access::Open, &verifyUpdate},
    {"CheckUpdates", Access::Open, &checkUpdates},
    {"getupdatepackage", Access::Open, &getUpdatePackage},
});

const OperationPrelude releaseBeforeLastChange("getlastchange", &followRelease);

} // namespace
