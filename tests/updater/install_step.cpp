// Runs one install of a package into a program folder and kills itself (SIGKILL) after step N,
// as a power cut or `kill -9` would stop the updater there.
//
//     updater_install_step <program folder> <package> <public key hex> <step>
#include "updater/PackageInstaller.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    PackageInstaller installer(args.at(1),
                               *UpdatePackage::keyFromHex(args.at(3), UpdatePackage::PublicKeyBytes));
    const int stopAt = args.at(4).toInt();
    installer.setStepHook([stopAt](PackageInstaller::Step step) {
        if (step == stopAt)
            std::raise(SIGKILL);
    });
    installer.recover();
    const auto result = installer.install(args.at(2), QStringLiteral("1.0.0.1"));
    return result.outcome == PackageInstaller::Outcome::Installed ? 0 : 1;
}
