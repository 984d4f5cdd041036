/*
 * Turns the "--export-ics" and "--export-csv" options into a request and carries it out without
 * windows. parse picks the paths out of the arguments. RunExportRequest opens the local data,
 * finds the user to export for and writes each requested file. It reports on standard error and
 * returns the process exit code.
 */
#include "app/CommandLineExport.h"

#include "lang/LanguageTable.h"
#include "mainwindow/TaskExport.h"
#include "session/dmData.h"
#include "util/Errors.h"

#include <QTextStream>
#include <optional>

ExportRequest ExportRequest::parse(const QStringList& arguments)
{
    ExportRequest request;
    // Starts at 1 to skip the program name. Any argument other than the two options is passed
    // over, and a repeated option keeps its last path.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        QString* target = arg == QLatin1String("--export-ics")   ? &request.icsPath
                          : arg == QLatin1String("--export-csv") ? &request.csvPath
                                                                 : nullptr;
        if (!target)
            continue;
        // A missing or empty value ends parsing with the error, e.g. ["plomo", "--export-ics"] or
        // ["plomo", "--export-ics", ""].
        if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
            request.error = arg + QStringLiteral(" needs the path of the file to write");
            return request;
        }
        *target = arguments.at(++i);
    }
    return request;
}

int RunExportRequest(const ExportRequest& request, const QString& dataFolder)
{
    if (!request.error.isEmpty()) {
        QTextStream(stderr) << "plomo: " << request.error << '\n';
        // Exit code 2 marks a malformed command line; a failed export gives 1.
        return 2;
    }
    try {
        // The status texts are the language table's, in the user's language, as in the menu's export.
        std::optional<LanguageTable> language;
        // A table is created only when none is current, and it lives until the try block ends.
        if (!LanguageTable::current())
            language.emplace();
        TdtmAppData data(dataFolder);
        const int userId = ExportUserId(data.settings(), data.queries());
        if (userId == 0) {
            QTextStream(stderr) << "plomo: no user has signed in on this computer account yet\n";
            return 1;
        }
        const double gmtDelta = ExportGmtDelta(data.queries(), userId, data.session().GmtDelta);
        int rc = 0;
        // An empty path means that format was not asked for. A failure sets rc to 1, but the other
        // file is still tried.
        const auto write = [&](const QString& path, ExportFormat format) {
            if (path.isEmpty())
                return;
            const QString error = WriteTaskExport(data.queries(), userId, gmtDelta, path, format);
            if (!error.isEmpty()) {
                QTextStream(stderr) << "plomo: cannot write " << path << ": " << error << '\n';
                rc = 1;
            }
        };
        write(request.icsPath, ExportFormat::ICalendar);
        write(request.csvPath, ExportFormat::Csv);
        return rc;
    } catch (const EPlomoError& e) {
        QTextStream(stderr) << "plomo: " << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "plomo: " << e.what() << '\n';
        return 1;
    }
}
