#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The releases the update server offers: signed update packages in "<data>/releases/", listed in
// "releases.json" there in the order they were published (each newer than the one before).
namespace UpdateReleases {

struct Release
{
    QString file; // package file name inside the releases folder
    QString version;
    QString build;
    bool mandatory = false;
    qint64 size = 0; // bytes
};

QString folder(const QString& dataFolder);
QList<Release> list(const QString& dataFolder);

// Refuses (EPlomoError naming the owner and what to do) when the data folder belongs to another
// user than this process's, or the releases folder or anything in it to another user than the
// data folder's: files published there (by root, say) could be unreadable to the service, which
// would then answer "no update" and say nothing.
void checkOwnedByPublisher(const QString& dataFolder);

// Verifies the package's signature with `publicKey` and adds it as the newest release. Throws
// EPlomoError with the reason when the package is refused or cannot be stored.
Release publish(const QString& dataFolder, const QString& packagePath, bool mandatory,
                const QByteArray& publicKey);

// The build a client that signed in with `clientBuild` must run: its own while it is at or after
// the newest mandatory release, the newest release's build otherwise. Nothing when no release has
// been published.
std::optional<QString> requiredBuild(const QString& dataFolder, const QString& clientBuild);

} // namespace UpdateReleases
