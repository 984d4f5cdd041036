#pragma once

#include <QString>
#include <QStringList>

// "--export-ics FILE" and "--export-csv FILE": the tasks of the user last signed in on this
// computer account written to a file, without windows and without asking a running instance
// (the local database is opened beside it, as a second reader).
struct ExportRequest
{
    QString icsPath;
    QString csvPath;
    QString error; // a malformed option

    bool wanted() const { return !icsPath.isEmpty() || !csvPath.isEmpty() || !error.isEmpty(); }
    // `arguments` includes the program name.
    static ExportRequest parse(const QStringList& arguments);
};

// Writes the files for the user last signed in on this computer account (remembered login or
// not) from the local database in dataFolder, with the texts of the user's language; messages go
// to standard error. The process exit code: 0 when every file was written.
int RunExportRequest(const ExportRequest& request, const QString& dataFolder);
