// Program entry of the desktop client.
#include "app/AppInfo.h"

#include <QApplication>
#include <QTextStream>

namespace {

int printUsage()
{
    QTextStream(stdout) << "Usage: plomo [/AL] [/sendto:<file>] [--version] [--help]\n"
                           "  /AL              start minimised, sign in with the remembered login and synchronise\n"
                           "  /sendto:<file>   open a new task with the file attached\n"
                           "                   (handed to the running instance when there is one)\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--version")) {
            QTextStream(stdout) << "plomo " << AppInfo::appVersion() << '\n';
            return 0;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return printUsage();
    }

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("plomo"));
    app.setApplicationVersion(AppInfo::appVersion());
    QTextStream(stderr) << "plomo " << AppInfo::appVersion() << ": the main window is not built yet.\n";
    return 0;
}
