// Makes release keys and signed update packages. The secret key stays with whoever publishes
// releases; it is read from a file and never printed.
//
//     plomo-release keygen <secret key file>            prints the public key (hex); never
//                                                       overwrites an existing file
//     plomo-release sign <folder> --version <v> --build <id> --key <secret key file> --out <package>
//     plomo-release verify <package> --public-key <hex>
#include "util/UpdatePackage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

QString option(QStringList& args, const QString& name)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return {};
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

int usage()
{
    QTextStream(stderr)
        << "Usage: plomo-release keygen <secret key file>\n"
           "       plomo-release sign <folder> --version <v> --build <id> --key <secret key file>"
           " --out <package>\n"
           "       plomo-release verify <package> --public-key <hex>\n";
    return 2;
}

int keygen(const QString& secretFile)
{
    // A secret key is never overwritten: the releases signed with it could not be followed by
    // another, and clients built with its public key would refuse every later package.
    if (QFileInfo::exists(secretFile) || QFileInfo(secretFile).isSymLink()) {
        QTextStream(stderr) << secretFile << " already exists; a key file is never overwritten\n";
        return 1;
    }
    const auto [publicKey, secretKey] = UpdatePackage::generateKeyPair();
    QSaveFile out(secretFile);
    if (!out.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "Cannot write " << secretFile << '\n';
        return 1;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(secretKey.toHex() + '\n');
    if (!out.commit()) {
        QTextStream(stderr) << "Cannot write " << secretFile << '\n';
        return 1;
    }
    QTextStream(stdout) << publicKey.toHex() << '\n';
    return 0;
}

int sign(QStringList args)
{
    const QString version = option(args, QStringLiteral("--version"));
    const QString build = option(args, QStringLiteral("--build"));
    const QString keyFile = option(args, QStringLiteral("--key"));
    const QString out = option(args, QStringLiteral("--out"));
    if (args.size() != 1 || version.isEmpty() || build.isEmpty() || keyFile.isEmpty() || out.isEmpty())
        return usage();
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "Cannot read " << keyFile << '\n';
        return 1;
    }
    const auto key =
        UpdatePackage::keyFromHex(QString::fromLatin1(file.readAll()), UpdatePackage::SecretKeyBytes);
    if (!key) {
        QTextStream(stderr) << keyFile << " holds no secret key\n";
        return 1;
    }
    QString why;
    if (!UpdatePackage::create(args.first(), version, build, *key, out, &why)) {
        QTextStream(stderr) << "Cannot make the package: " << why << '\n';
        return 1;
    }
    return 0;
}

int verify(QStringList args)
{
    const auto key = UpdatePackage::keyFromHex(option(args, QStringLiteral("--public-key")),
                                               UpdatePackage::PublicKeyBytes);
    if (args.size() != 1 || !key)
        return usage();
    const UpdatePackage::Verified package = UpdatePackage::verify(args.first(), *key);
    if (!package.ok()) {
        QTextStream(stderr) << "Refused: " << package.detail << '\n';
        return 1;
    }
    QTextStream(stdout) << package.manifest.version << ' ' << package.manifest.build << ' '
                        << package.manifest.files.size() << " files\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("keygen") && args.size() == 1)
        return keygen(args.first());
    if (command == QLatin1String("sign"))
        return sign(args);
    if (command == QLatin1String("verify"))
        return verify(args);
    return usage();
}
