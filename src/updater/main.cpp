// Program entry of the update wizard.
#include "BuildConfig.h"
#include "updater/UpdaterCommandLine.h"
#include "updater/UpdaterSettings.h"
#include "updater/UpdaterTexts.h"
#include "updater/windows/fUpdater.h"
#include "util/InstanceChannel.h"

#include <QApplication>
#include <QLockFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // --version and --help are handled before QApplication is built, so they print and return 0
    // without starting the GUI.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--version")) {
            QTextStream(stdout) << "Updater " << BuildConfig::ProductVersion << '\n';
            return 0;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            QTextStream(stdout)
                << "Usage: Updater [--service <url>] [--program-folder <folder>] [--release-key <hex>]"
                   " <product title> <mode> 0\n"
                   "  --service: the service the client uses (default: PLOMO_SERVICE_URL, else the built-in "
                   "one)\n"
                   "  mode 0: manual, 1: download without asking, 2: notify first\n"
                   "  --release-key: check packages against this public key instead of the built-in one\n";
            return 0;
        }
    }
    QApplication app(argc, argv);
    const UpdaterCommandLine commandLine = UpdaterCommandLine::parse(app.arguments().mid(1));
    // A bad command line ends with exit code 2 and the parser's message on stderr.
    if (!commandLine.error.isEmpty()) {
        QTextStream(stderr) << "Updater: " << commandLine.error << '\n';
        return 2;
    }
    // One updater at a time for this user and settings root: a second one (a second question
    // answered, a second menu click) ends at once and leaves the first at work.
    QLockFile single(InstanceChannel::runtimeFolder() + QLatin1Char('/') + InstanceChannel::defaultKey() +
                     QStringLiteral(".updater.lock"));
    // A stale time of 0 means no lock is treated as stale because of its age. tryLock(0) returns
    // at once instead of waiting for the lock.
    single.setStaleLockTime(0);
    if (!single.tryLock(0)) {
        QTextStream(stderr) << "Updater: another updater is already running\n";
        // The second updater exits with code 0, not with an error code.
        return 0;
    }
    const UpdaterSettings settings = UpdaterSettings::fromEnvironment();
    // The language is installed before the window is built, because the constructor ends with
    // retranslate and so fills every caption in this language.
    UpdaterTexts::activate(settings.languageId());
    TfrmUpdater window(commandLine, settings);
    window.show();
    return app.exec();
}
