// Program entry of the reference service.
#include "BuildConfig.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--version")) {
            QTextStream(stdout) << "plomo-service " << BuildConfig::ProductVersion << '\n';
            return 0;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            QTextStream(stdout)
                << "Usage: plomo-service [--listen 127.0.0.1:8417] [--data <folder>] [--demo]\n"
                   "                     [--tls-cert <file> --tls-key <file>]\n"
                   "       plomo-service adduser <email> <password> <first> <last> [--data <folder>]\n";
            return 0;
        }
    }
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "plomo-service " << BuildConfig::ProductVersion << ": no operations yet.\n";
    return 0;
}
