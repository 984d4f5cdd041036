// The update server's check: is the caller's build the released one? The release is described by
// "release.ini" in the data folder, read on every request so a new release needs no restart:
//
//     [release]
//     crc=5A1F09C3        ; build identifier (CheckSum) of the released build
//     version=1.0.3.72
//     mandatory=false     ; true: every other build must update before it synchronises again
//     softid=3            ; product number (3 unless set)
//
// Without the file (or without crc) every build is current.
#include "framework/OperationPreludes.h"
#include "framework/OperationRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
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
    const auto release = configuredRelease(ctx.config);
    if (!release || release->softwareId != softwareId || release->crc == checkSum)
        return QByteArrayLiteral(",");
    const QString flag = release->mandatory ? QStringLiteral("1") : QStringLiteral("0");
    return (flag + release->version).toUtf8();
}

// The synchronisation's CURRENTAPPCRC follows a mandatory release, so a client that skipped the
// check at start is sent to the updater by its next cycle; an optional release never forces one.
void followRelease(OperationContext& ctx)
{
    const auto release = configuredRelease(ctx.config);
    if (!release)
        return;
    if (release->mandatory) {
        ctx.db.execute(
            QStringLiteral(
                "INSERT INTO SERVICESETTINGS (NAME, VALUE) VALUES ('CURRENTAPPCRC', ?) "
                "ON CONFLICT (NAME) DO UPDATE SET VALUE = excluded.VALUE"),
            {release->crc});
    } else {
        ctx.db.execute(QStringLiteral("DELETE FROM SERVICESETTINGS WHERE NAME = 'CURRENTAPPCRC'"));
    }
}

const OperationGroup updateOperations({
    {"verifyupdate", Access::Open, &verifyUpdate},
});

const OperationPrelude releaseBeforeLastChange("getlastchange", &followRelease);

} // namespace
