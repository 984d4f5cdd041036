#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A signed update package: the program folder's files and a manifest that names each file with
// its size and SHA-256, signed with the release's Ed25519 key. One file, laid out as
//
//     "PLOMOUP1"                       8 bytes, the format's mark
//     manifest length                  4 bytes, big-endian
//     manifest                         UTF-8 JSON (see Manifest)
//     signature                        64 bytes, Ed25519 over the mark, the length and the manifest
//     file contents                    in the manifest's order, nothing after the last one
//
// Nothing of a package is trusted before its signature has been checked; every file is checked
// against its hash again while it is written out.
namespace UpdatePackage {

inline constexpr int PublicKeyBytes = 32;
inline constexpr int SecretKeyBytes = 64;
// Written into an installed program folder: the manifest of the release that is installed there.
inline constexpr const char* InstalledRecordName = "plomo-release.json";

struct FileEntry
{
    QString path; // relative, "/" between folders
    qint64 size = 0;
    QByteArray sha256; // raw 32 bytes
    bool executable = false;
};

struct Manifest
{
    QString version; // 1 to 4 dot-separated numbers
    QString build;   // the build identifier (CheckSum) of the release
    QList<FileEntry> files;

    QByteArray toJson() const;
    // Nothing (with the reason in `why`) when the text is not a well-formed manifest, a path is
    // not a plain relative path inside the folder, or a path is given twice.
    static std::optional<Manifest> fromJson(const QByteArray& json, QString* why = nullptr);
};

enum class Refusal {
    None,
    Unreadable,   // the file cannot be opened
    NotAPackage,  // wrong mark, or cut short before the signature
    NoKey,        // no public key to check against
    BadSignature, // the manifest is not signed by the key
    BadManifest,  // signed, but not a well-formed manifest (or an unsafe path)
    WrongSize,    // the contents are longer or shorter than the manifest says
    WrongHash,    // a file's bytes do not match its hash
};

struct Verified
{
    Refusal refusal = Refusal::Unreadable;
    QString detail;
    Manifest manifest;
    QByteArray manifestJson;
    qint64 contentsOffset = 0;

    bool ok() const { return refusal == Refusal::None; }
};

// Checks the signature, the manifest and every file of the package at `path`.
Verified verify(const QString& path, const QByteArray& publicKey);

// Writes the files of a verified package under `folder` (which must exist and be empty), hashing
// every file again as it is written; `afterFile` runs after each file. False with the reason when
// anything fails; the caller removes the folder.
bool extract(const QString& path, const Verified& package, const QString& folder, QString* why,
             const std::function<void(int fileIndex)>& afterFile = {});

// Packs every regular file under `folder` (symbolic links are refused) into a package signed
// with `secretKey`. False with the reason when it fails.
bool create(const QString& folder, const QString& version, const QString& build, const QByteArray& secretKey,
            const QString& packagePath, QString* why);

// A fresh key pair: {public key, secret key}.
std::pair<QByteArray, QByteArray> generateKeyPair();
// The key given as hex digits, when it has exactly `bytes` bytes.
std::optional<QByteArray> keyFromHex(const QString& hex, int bytes);
// The release key built into this program (build setting PLOMO_RELEASE_PUBLIC_KEY); empty when
// the build has none, and then no package is accepted.
QByteArray builtInPublicKey();

bool isValidVersion(const QString& version);
// <0, 0, >0 as a is older than, the same as, newer than b; missing parts count as 0.
int compareVersions(const QString& a, const QString& b);
// A relative path of plain names ("a/b.so"): no "..", ".", empty part, absolute path or "\".
bool isSafeRelativePath(const QString& path);

// The manifest recorded in an installed program folder, when it has one.
std::optional<Manifest> installedManifest(const QString& programFolder);

} // namespace UpdatePackage
