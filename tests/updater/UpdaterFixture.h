#pragma once

#include "util/UpdatePackage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <sodium.h>

// Program folders and packages for the updater's tests. A "program folder" here holds a shell
// script named plomo that stands in for the client: it prints its version and, when
// PLOMO_TEST_MARKER names a file, writes its version and arguments there.
namespace UpdaterFixture {

inline bool writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

inline QByteArray clientScript(const QString& version)
{
    return QStringLiteral(
               "#!/bin/sh\necho \"plomo %1\"\n"
               "[ -n \"$PLOMO_TEST_MARKER\" ] && echo \"%1 $*\" > \"$PLOMO_TEST_MARKER\"\nexit 0\n")
        .arg(version)
        .toUtf8();
}

// A program folder as a release leaves it: the client, the updater, a library in a sub-folder.
inline bool makeProgramFolder(const QString& folder, const QString& version)
{
    return writeFile(folder + QStringLiteral("/plomo"), clientScript(version), true) &&
           writeFile(folder + QStringLiteral("/Updater"), "updater " + version.toUtf8(), true) &&
           writeFile(folder + QStringLiteral("/lib/libplomo_util.so"),
                     QByteArray(4096, 'u') + version.toUtf8());
}

// The output of the folder's client, or "" when it does not start.
inline QString runClient(const QString& folder)
{
    QProcess process;
    process.start(folder + QStringLiteral("/plomo"), {});
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// A package signed with `secretKey` over any manifest text: for manifests the packer would refuse.
inline QByteArray signedPackage(const QByteArray& manifestJson, const QByteArray& contents,
                                const QByteArray& secretKey)
{
    QByteArray header("PLOMOUP1");
    char length[4];
    qToBigEndian(quint32(manifestJson.size()), length);
    header.append(length, 4);
    header.append(manifestJson);
    QByteArray signature(64, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(header.constData()), quint64(header.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return header + signature + contents;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything beside the program folder other than itself (leftovers of an install).
inline QStringList besideProgramFolder(const QString& programFolder)
{
    const QFileInfo info(programFolder);
    QStringList names = QDir(info.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(info.fileName());
    return names;
}

} // namespace UpdaterFixture
