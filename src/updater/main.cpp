// Program entry of the update wizard.
#include "BuildConfig.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--version")) {
            QTextStream(stdout) << "Updater " << BuildConfig::ProductVersion << '\n';
            return 0;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            QTextStream(stdout) << "Usage: Updater <product title> <mode> 0\n"
                                   "  mode 0: manual, 1: download without asking, 2: notify first\n";
            return 0;
        }
    }
    QApplication app(argc, argv);
    QTextStream(stderr) << "Updater " << BuildConfig::ProductVersion << ": the wizard is not built yet.\n";
    return 0;
}
