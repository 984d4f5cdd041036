#pragma once

#include <QString>
#include <QStringList>

// The updater's files in the program folder. The client starts only the copy ActualUpdater, so a
// setup run by that copy can bring a new Updater; the next start moves it into place.
namespace UpdaterFiles {

QString actualUpdaterPath(const QString& programFolder);
QString updaterPath(const QString& programFolder);
QString backupPath(const QString& programFolder);

// Puts a newly installed Updater in place of ActualUpdater, keeping the old copy as Updater.bkp
// until the rename succeeded. Throws EPlomoError (stUpdateDeleteManually with the path) when the
// old copy cannot be moved aside.
void ReplaceUpdater(const QString& programFolder);

// The updater's command line: "--service" and the service address the client uses (so the Updater
// asks the same server), the product title (split at blanks as a command line would be), the
// mode digit and "0".
QStringList UpdaterArguments(const QString& serviceAddress, const QString& productTitle, const QString& mode);

} // namespace UpdaterFiles
