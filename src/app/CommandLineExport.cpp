#include "app/CommandLineExport.h"

#include "lang/LanguageTable.h"
#include "mainwindow/TaskExport.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "util/Errors.h"

#include <QSaveFile>
#include <QTextStream>

namespace {

int writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        QTextStream(stderr) << "plomo: cannot write " << path << ": " << file.errorString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

ExportRequest ExportRequest::parse(const QStringList& arguments)
{
    ExportRequest request;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        QString* target = arg == QLatin1String("--export-ics")   ? &request.icsPath
                          : arg == QLatin1String("--export-csv") ? &request.csvPath
                                                                 : nullptr;
        if (!target)
            continue;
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
        return 2;
    }
    try {
        TdtmAppData data(dataFolder);
        QString email;
        QString password;
        data.settings().GetDefaultLoginInfo(email, password);
        password.fill(QLatin1Char(' '));
        int userId = 0;
        if (!email.isEmpty()) {
            PooledQuery query = data.queries().AcquireQuery(
                QStringLiteral("SELECT USERID FROM USERPROFILE WHERE lower(EMAIL) = lower(:EMAIL) LIMIT 1"));
            query->bind(u"EMAIL", email);
            if (query->next())
                userId = int(query->integer(0));
        }
        if (userId == 0) {
            QTextStream(stderr) << "plomo: no user has signed in on this computer account yet\n";
            return 1;
        }
        const QList<ExportTask> tasks = LoadExportTasks(data.queries(), userId, data.session().GmtDelta);
        int rc = 0;
        if (!request.icsPath.isEmpty())
            rc |= writeFile(request.icsPath, TasksToICalendar(tasks));
        if (!request.csvPath.isEmpty())
            rc |= writeFile(request.csvPath, TasksToCsv(tasks));
        return rc;
    } catch (const EPlomoError& e) {
        QTextStream(stderr) << "plomo: " << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "plomo: " << e.what() << '\n';
        return 1;
    }
}
