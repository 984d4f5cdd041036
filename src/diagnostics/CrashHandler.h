#pragma once

#include <QList>
#include <QString>

// The crash handler: a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) writes a report with
// a stack trace into the crash folder, then the process dies of the same signal. The report is
// written only with async-signal-safe calls; everything it needs is prepared by Install.
namespace CrashHandler {

// Creates the folder and installs the handlers (again, when called twice). appVersion goes into
// every report. False when the folder cannot be created.
bool Install(const QString& crashFolder, const QString& appVersion);
// The user id written into a report (0 = nobody signed in); call on every sign-in and sign-out.
void SetOwnerId(int userId);

// The per-user folder where reports wait for the next start.
QString DefaultCrashFolder();

// One report found in the crash folder.
struct Report
{
    QString fileName;
    QString signalName; // "SIGSEGV"; "unknown" when the report does not say
    int signalNumber = 0;
    int ownerId = 0;
    QString text; // the whole report
};
QList<Report> PendingReports(const QString& crashFolder);

} // namespace CrashHandler
