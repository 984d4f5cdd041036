/*
 * Builds, checks and unpacks signed update packages. A package holds an 8-byte mark, a 4-byte
 * big-endian manifest length, the manifest JSON and a 64-byte detached libsodium signature over
 * those three, followed by every file's bytes joined in manifest order. create walks a folder,
 * builds the manifest, signs it and appends the files. verify reads back the same layout and
 * checks the signature, the manifest rules, the total size and each hash, and records where the
 * contents start. extract accepts only a verified package and hashes each file again while it
 * writes it.
 */
#include "util/UpdatePackage.h"

#include "ReleaseKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>
#include <sodium.h>
#include <unistd.h>

namespace UpdatePackage {

namespace {

constexpr char Mark[] = "PLOMOUP1";
// Exactly the 8 visible characters of Mark are used; its terminating NUL is never written or
// compared.
constexpr int MarkBytes = 8;
constexpr int SignatureBytes = 64;
// A manifest of a few thousand files fits many times over; a larger length is not ours.
constexpr quint32 MaxManifestBytes = 4 * 1024 * 1024;
// Files move in 256 KiB chunks, so a large file is never held in memory whole.
constexpr qint64 ChunkBytes = 256 * 1024;

bool initSodium()
{
    // sodium_init runs once per process. A negative result is remembered, so every later call
    // reports failure as well.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Stores the reason in *why when one is given and also returns it, so a caller can use either.
QString fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return reason;
}

// The signed part: the mark, the length and the manifest, so that neither can be swapped alone.
QByteArray signedHeader(const QByteArray& manifestJson)
{
    QByteArray header(Mark, MarkBytes);
    char length[4];
    // A 300-byte manifest gives the length bytes 00 00 01 2C.
    qToBigEndian(quint32(manifestJson.size()), length);
    header.append(length, 4);
    header.append(manifestJson);
    return header;
}

const QRegularExpression& buildPattern()
{
    // A build is 1 to 64 letters, digits, '.', '_' or '-'.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    return pattern;
}

// Names the program writes itself into a program folder; a package may not bring them.
bool isReservedName(const QString& path)
{
    // The whole path is compared without regard to case, so only entries at the top of the package
    // match.
    return path.compare(QLatin1String(InstalledRecordName), Qt::CaseInsensitive) == 0 ||
           path.startsWith(QLatin1String("NewUpdates.vt"), Qt::CaseInsensitive);
}

// Reads `size` bytes of `file` in chunks, hashing them and handing each chunk to `sink`.
bool copyHashed(QFile& file, qint64 size, QByteArray* digest,
                const std::function<bool(const QByteArray&)>& sink = {})
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 left = size;
    while (left > 0) {
        const QByteArray chunk = file.read(qMin(left, ChunkBytes));
        // An empty read means end of file or an error, so a file shorter than its listed size
        // makes this return false.
        if (chunk.isEmpty())
            return false;
        hash.addData(chunk);
        // A failing sink stops the copy at once, and the digest is written only after every byte
        // has passed.
        if (sink && !sink(chunk))
            return false;
        left -= chunk.size();
    }
    *digest = hash.result();
    return true;
}

} // namespace

QByteArray Manifest::toJson() const
{
    QJsonArray list;
    for (const FileEntry& file : files) {
        // Size is stored as a JSON number (a double); fromJson accepts only values up to 9e15,
        // which a double holds exactly.
        list.append(QJsonObject{{QStringLiteral("path"), file.path},
                                {QStringLiteral("size"), double(file.size)},
                                {QStringLiteral("sha256"), QString::fromLatin1(file.sha256.toHex())},
                                {QStringLiteral("exec"), file.executable}});
    }
    const QJsonObject root{{QStringLiteral("product"), QStringLiteral("plomo")},
                           {QStringLiteral("version"), version},
                           {QStringLiteral("build"), build},
                           {QStringLiteral("files"), list}};
    // The signature covers these exact bytes, so verify hands on the bytes it read rather than
    // writing the manifest out again.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<Manifest> Manifest::fromJson(const QByteArray& json, QString* why)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        fail(why, QStringLiteral("the manifest is not JSON"));
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    Manifest manifest;
    manifest.version = root.value(QStringLiteral("version")).toString();
    manifest.build = root.value(QStringLiteral("build")).toString();
    if (root.value(QStringLiteral("product")).toString() != QLatin1String("plomo") ||
        !isValidVersion(manifest.version) || !buildPattern().match(manifest.build).hasMatch()) {
        fail(why, QStringLiteral("the manifest names no valid product, version or build"));
        return std::nullopt;
    }
    QSet<QString> seen;
    QSet<QString> folders;
    const QJsonArray list = root.value(QStringLiteral("files")).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject object = value.toObject();
        FileEntry file;
        file.path = object.value(QStringLiteral("path")).toString();
        // A missing or non-numeric size reads as -1 and is refused below.
        const double size = object.value(QStringLiteral("size")).toDouble(-1);
        // A hash that does not decode to exactly 32 bytes is refused below.
        file.sha256 = QByteArray::fromHex(object.value(QStringLiteral("sha256")).toString().toLatin1());
        file.executable = object.value(QStringLiteral("exec")).toBool();
        if (!isSafeRelativePath(file.path) || isReservedName(file.path)) {
            fail(why, QStringLiteral("unsafe path in the manifest: %1").arg(file.path));
            return std::nullopt;
        }
        // The round trip through qint64 refuses fractions: 1.5 becomes 1, which differs from 1.5.
        if (size < 0 || size > 9e15 || size != double(qint64(size)) || file.sha256.size() != 32) {
            fail(why, QStringLiteral("bad size or hash of %1").arg(file.path));
            return std::nullopt;
        }
        file.size = qint64(size);
        // A path given twice, or used both as a file and as a folder, could overwrite a checked file.
        if (seen.contains(file.path) || folders.contains(file.path)) {
            fail(why, QStringLiteral("path given twice: %1").arg(file.path));
            return std::nullopt;
        }
        const QStringList parts = file.path.split(QLatin1Char('/'));
        // For "a/b/c" the folders "a" and "a/b" are recorded. An earlier file named "a/b" fails
        // here, and a later file named "a" fails the check above.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString folder = parts.mid(0, i).join(QLatin1Char('/'));
            if (seen.contains(folder)) {
                fail(why, QStringLiteral("path given twice: %1").arg(folder));
                return std::nullopt;
            }
            folders.insert(folder);
        }
        seen.insert(file.path);
        manifest.files.append(file);
    }
    return manifest;
}

bool isValidVersion(const QString& version)
{
    // One to four dot-separated numbers of at most 9 digits each, so every part fits the qint64
    // that compareVersions uses.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
    return pattern.match(version).hasMatch();
}

int compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        // Missing parts count as 0, so "1.2" equals "1.2.0". Parts compare as numbers, so "1.10"
        // is newer than "1.9".
        const qint64 x = i < left.size() ? left.at(i).toLongLong() : 0;
        const qint64 y = i < right.size() ? right.at(i).toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool isSafeRelativePath(const QString& path)
{
    if (path.isEmpty() || path.size() > 1024 || path.startsWith(QLatin1Char('/')) ||
        path.contains(QLatin1Char('\\')) || path.contains(QChar(0)))
        return false;
    // Each part needs 1 to 255 allowed characters, so an empty part from "a//b" or a trailing '/'
    // fails, as do "." and "..".
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9._+@ -]{1,255}$"));
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String("..") || !name.match(part).hasMatch())
            return false;
    }
    return true;
}

Verified verify(const QString& path, const QByteArray& publicKey)
{
    Verified result;
    if (publicKey.size() != PublicKeyBytes || !initSodium()) {
        result.refusal = Refusal::NoKey;
        result.detail = QStringLiteral("no release key to check the package against");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.refusal = Refusal::Unreadable;
        result.detail = file.errorString();
        return result;
    }
    // The mark and the length are read first, so the length can be checked before the manifest is
    // read.
    const QByteArray head = file.read(MarkBytes + 4);
    if (head.size() != MarkBytes + 4 || !head.startsWith(QByteArray(Mark, MarkBytes))) {
        result.refusal = Refusal::NotAPackage;
        result.detail = QStringLiteral("not an update package");
        return result;
    }
    const quint32 length = qFromBigEndian<quint32>(head.constData() + MarkBytes);
    if (length > MaxManifestBytes) {
        result.refusal = Refusal::NotAPackage;
        result.detail = QStringLiteral("manifest too large");
        return result;
    }
    // A truncated file gives short reads, which the size checks below catch.
    const QByteArray json = file.read(length);
    const QByteArray signature = file.read(SignatureBytes);
    if (json.size() != qsizetype(length) || signature.size() != SignatureBytes) {
        result.refusal = Refusal::NotAPackage;
        result.detail = QStringLiteral("the package is cut short");
        return result;
    }
    // The header is rebuilt from the bytes just read, which are the same bytes create signed.
    const QByteArray header = signedHeader(json);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(header.constData()),
                                    quint64(header.size()),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0) {
        result.refusal = Refusal::BadSignature;
        result.detail = QStringLiteral("the signature does not match the release key");
        return result;
    }
    QString why;
    // The manifest is parsed only after its signature matched.
    const auto manifest = Manifest::fromJson(json, &why);
    if (!manifest) {
        result.refusal = Refusal::BadManifest;
        result.detail = why;
        return result;
    }
    // The position is now 8 + 4 + length + 64, the first byte of the first file.
    result.contentsOffset = file.pos();
    qint64 total = 0;
    for (const FileEntry& entry : manifest->files)
        total += entry.size;
    // Trailing bytes are refused as well as missing ones, so the contents must be exactly the
    // listed files.
    if (file.size() - result.contentsOffset != total) {
        result.refusal = Refusal::WrongSize;
        result.detail = QStringLiteral("the contents are %1 bytes, the manifest lists %2")
                            .arg(file.size() - result.contentsOffset)
                            .arg(total);
        return result;
    }
    // Hashing starts at the current position and follows manifest order, the order in which create
    // appended the files.
    for (const FileEntry& entry : manifest->files) {
        QByteArray digest;
        if (!copyHashed(file, entry.size, &digest) || digest != entry.sha256) {
            result.refusal = Refusal::WrongHash;
            result.detail = QStringLiteral("%1 does not match its hash").arg(entry.path);
            return result;
        }
    }
    result.refusal = Refusal::None;
    result.manifest = *manifest;
    result.manifestJson = json;
    return result;
}

bool extract(const QString& path, const Verified& package, const QString& folder, QString* why,
             const std::function<void(int fileIndex)>& afterFile)
{
    if (!package.ok()) {
        fail(why, QStringLiteral("the package was not verified"));
        return false;
    }
    QFile source(path);
    // Seeking to contentsOffset skips the header without checking it again. The hash check at each
    // file below catches contents that changed after verify.
    if (!source.open(QIODevice::ReadOnly) || !source.seek(package.contentsOffset)) {
        fail(why, source.errorString());
        return false;
    }
    const QDir root(folder);
    // The target folder's permissions are read once and copied onto every sub-folder created
    // below.
    const QFileDevice::Permissions folderPermissions = QFileInfo(folder).permissions();
    for (int i = 0; i < package.manifest.files.size(); ++i) {
        const FileEntry& entry = package.manifest.files.at(i);
        const QString target = root.filePath(entry.path);
        // The folder is new and every path is plain, so no link can lead outside it.
        if (!root.mkpath(QFileInfo(entry.path).path())) {
            fail(why, QStringLiteral("cannot create the folder of %1").arg(entry.path));
            return false;
        }
        // Sub-folders are as readable as the folder itself, whatever umask the updater inherited
        // (the client's is 077).
        for (QString sub = QFileInfo(entry.path).path(); sub != QLatin1String(".") && !sub.isEmpty();
             sub = QFileInfo(sub).path())
            QFile::setPermissions(root.filePath(sub), folderPermissions);
        QFile out(target);
        // NewOnly fails when the target already exists, so no file that is already present is
        // overwritten.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            fail(why, QStringLiteral("cannot write %1: %2").arg(entry.path, out.errorString()));
            return false;
        }
        QByteArray digest;
        const bool copied = copyHashed(source, entry.size, &digest, [&out](const QByteArray& chunk) {
            return out.write(chunk) == chunk.size();
        });
        // The copy is flushed before the fsync below, so the bytes written reach the descriptor
        // that fsync syncs.
        if (!copied || digest != entry.sha256 || !out.flush()) {
            fail(why, QStringLiteral("%1 changed while it was written").arg(entry.path));
            return false;
        }
        ::fsync(out.handle());
        // Modes are set explicitly to 0644, or to 0755 for executables, whatever the umask.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (entry.executable)
            permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        out.setPermissions(permissions);
        out.close();
        // Called with the index of each file after it is closed.
        if (afterFile)
            afterFile(i);
    }
    return true;
}

bool create(const QString& folder, const QString& version, const QString& build, const QByteArray& secretKey,
            const QString& packagePath, QString* why)
{
    if (!initSodium() || secretKey.size() != SecretKeyBytes) {
        fail(why, QStringLiteral("the secret key must be %1 bytes").arg(SecretKeyBytes));
        return false;
    }
    Manifest manifest;
    manifest.version = version;
    manifest.build = build;
    // Absolute, so that every path found below it is relative to it (a relative folder such as
    // "new/Tarvix" gave paths that named it twice).
    const QDir root(QFileInfo(folder).absoluteFilePath());
    // QDir::Files lists no folders, so an empty folder does not go into the package.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Packing stops at the first link instead of storing what it points to.
        if (info.isSymLink()) {
            fail(why, QStringLiteral("symbolic links cannot be packed: %1").arg(info.filePath()));
            return false;
        }
        paths << root.relativeFilePath(info.filePath());
    }
    // Sorting fixes one order for the manifest and for the contents.
    paths.sort();
    for (const QString& relative : std::as_const(paths)) {
        QFile file(root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            fail(why, QStringLiteral("cannot read %1").arg(relative));
            return false;
        }
        FileEntry entry;
        entry.path = relative;
        entry.size = file.size();
        entry.executable = QFileInfo(file).isExecutable();
        if (!copyHashed(file, entry.size, &entry.sha256)) {
            fail(why, QStringLiteral("cannot read %1").arg(relative));
            return false;
        }
        manifest.files.append(entry);
    }
    const QByteArray json = manifest.toJson();
    QString invalid;
    // Running fromJson on its own output refuses a folder that verify would refuse, such as one
    // with an unsafe or reserved name, before anything is written.
    if (!Manifest::fromJson(json, &invalid)) {
        fail(why, invalid);
        return false;
    }
    const QByteArray header = signedHeader(json);
    QByteArray signature(SignatureBytes, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(header.constData()), quint64(header.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    // QSaveFile replaces packagePath only on commit, so every early return leaves no partial
    // package behind.
    QSaveFile out(packagePath);
    if (!out.open(QIODevice::WriteOnly)) {
        fail(why, out.errorString());
        return false;
    }
    // Header, then signature, then contents: the order in which verify reads them.
    out.write(header);
    out.write(signature);
    for (const FileEntry& entry : std::as_const(manifest.files)) {
        QFile file(root.filePath(entry.path));
        if (!file.open(QIODevice::ReadOnly)) {
            fail(why, QStringLiteral("cannot read %1").arg(entry.path));
            return false;
        }
        QByteArray digest;
        // Each file is read and hashed a second time, so a file that changed after the manifest
        // was built is refused.
        if (!copyHashed(file, entry.size, &digest,
                        [&out](const QByteArray& chunk) { return out.write(chunk) == chunk.size(); }) ||
            digest != entry.sha256) {
            fail(why, QStringLiteral("%1 changed while it was packed").arg(entry.path));
            return false;
        }
    }
    if (!out.commit()) {
        fail(why, out.errorString());
        return false;
    }
    return true;
}

std::pair<QByteArray, QByteArray> generateKeyPair()
{
    initSodium();
    QByteArray publicKey(PublicKeyBytes, '\0');
    QByteArray secretKey(SecretKeyBytes, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
    return {publicKey, secretKey};
}

std::optional<QByteArray> keyFromHex(const QString& hex, int bytes)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]*$"));
    const QString trimmed = hex.trimmed();
    // Surrounding spaces are ignored, and exactly 2 × bytes hex digits in either case are
    // required.
    if (trimmed.size() != bytes * 2 || !digits.match(trimmed).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(trimmed.toLatin1());
}

QByteArray builtInPublicKey()
{
    // A malformed built-in key gives an empty array, which verify then refuses as NoKey because
    // its size is wrong.
    return keyFromHex(QString::fromLatin1(ReleaseKey::PublicKeyHex), PublicKeyBytes).value_or(QByteArray());
}

std::optional<Manifest> installedManifest(const QString& programFolder)
{
    QFile file(QDir(programFolder).filePath(QLatin1String(InstalledRecordName)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // This record carries no signature and is only parsed; at most MaxManifestBytes are read, and
    // a missing or unreadable file gives nullopt.
    return Manifest::fromJson(file.read(MaxManifestBytes));
}

} // namespace UpdatePackage
