#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The updater's command line: [options] <product title...> <mode> 0, as the client passes it.
//   --service <url>            the service the client uses (its update server)
//   --program-folder <folder>  the program folder to update (default: the updater's own folder)
//   --release-key <hex>        check packages against this Ed25519 public key instead of the one
//                              built in (for test releases; nothing else honours another key)
struct UpdaterCommandLine
{
    int mode = 0; // 0 search on request, 1 download at once, 2 show and wait
    QString displayTitle = QStringLiteral("Tarvix\u2122"); // what the user reads, never the file name
    QString programFolder;
    QString serviceUrl;           // empty: PLOMO_SERVICE_URL, else the built-in address
    bool startedByClient = false; // the client's command line (title, mode, "0") was given
    QByteArray releaseKey;        // empty: the built-in key
    QString error;                // a malformed option

    // `arguments` without the program name.
    static UpdaterCommandLine parse(QStringList arguments);
};
