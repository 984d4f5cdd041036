/*
 * Builds a text description of the computer and keeps error reports as rows of APPEXCEPTIONS, then
 * posts each waiting row of the signed-in owner to the service and marks it sent. RecordError adds
 * the machine description itself, while RecordReport takes the machine text from its caller.
 * SendStoredErrors reads every waiting row before it posts any of them, so the posts and updates
 * run after the select has ended.
 */
#include "diagnostics/StoredErrors.h"

#include "net/MultipartForm.h"
#include "protocol/DataPacket.h"
#include "session/ExchangeContext.h"
#include "store/TADOQueryPool.h"

#include <QFile>
#include <QSysInfo>

namespace {

// Total and available physical memory in kB, from the kernel's meminfo.
std::pair<qint64, qint64> physicalMemory()
{
    // Both values stay 0 when the file cannot be opened or lacks the line, as on a system without
    // /proc.
    qint64 total = 0;
    qint64 available = 0;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : meminfo.readAll().split('\n')) {
            // simplified() folds the runs of spaces, so "MemTotal:   16384 kB" splits into
            // "MemTotal:", "16384" and "kB", and the value is the second part.
            const QList<QByteArray> parts = line.simplified().split(' ');
            // Blank lines and lines with a single part are skipped.
            if (parts.size() < 2)
                continue;
            if (parts[0] == "MemTotal:")
                total = parts[1].toLongLong();
            else if (parts[0] == "MemAvailable:")
                available = parts[1].toLongLong();
        }
    }
    return {total, available};
}

} // namespace

namespace StoredErrors {

QString MachineDescription()
{
    QStringList lines;
    lines << QStringLiteral("ComputerName=%1").arg(QSysInfo::machineHostName())
          << QStringLiteral("CurrentOS=%1").arg(QSysInfo::prettyProductName())
          << QStringLiteral("CurrentSP=%1").arg(QSysInfo::kernelVersion());
    // A variable the system does not set still gets its line, with an empty value, such as
    // "HOMEDRIVE=".
    for (const char* name :
         {"PROCESSOR_IDENTIFIER", "PROCESSOR_ARCHITECTURE", "HOMEDRIVE", "SYSTEMDRIVE", "SYSTEMROOT"})
        lines << QStringLiteral("%1=%2").arg(QLatin1String(name), qEnvironmentVariable(name));
    const auto [total, available] = physicalMemory();
    // Both numbers are in kB, as meminfo gives them.
    lines << QStringLiteral("PhysicalMem=%1").arg(total) << QStringLiteral("AvailableMem=%1").arg(available);
    return lines.join(QLatin1Char('\n'));
}

void RecordError(TADOQueryPool& queries, int ownerId, const QString& className, const QString& message)
{
    RecordReport(queries, ownerId, className, message, MachineDescription());
}

void RecordReport(TADOQueryPool& queries, int ownerId, const QString& className, const QString& message,
                  const QString& machineInfo)
{
    PooledQuery insert = queries.AcquireQuery(
        QStringLiteral("INSERT INTO APPEXCEPTIONS (OWNERID, CLASSNAME, EXCEPTIONTEXT, MACHINEINFO) "
                       "VALUES (:OWNERID, :CLASSNAME, :EXCEPTIONTEXT, :MACHINEINFO)"));
    insert->bind(u"OWNERID", ownerId).bind(u"CLASSNAME", className).bind(u"EXCEPTIONTEXT", message);
    // SENT is not set here; SendStoredErrors later picks up every row whose SENT is not 1.
    insert->bind(u"MACHINEINFO", machineInfo).execute();
}

void SendStoredErrors(ExchangeContext& context)
{
    struct Report
    {
        qint64 localId;
        QString text, className, machine;
    };
    QList<Report> reports;
    {
        // The select lives only in this block, so it has ended before any row is posted or marked.
        PooledQuery select = context.queries.AcquireQuery(QStringLiteral(
            "SELECT LOCALEXCEPTIONID, EXCEPTIONTEXT, CLASSNAME, MACHINEINFO FROM APPEXCEPTIONS "
            "WHERE OWNERID = :OWNERID AND SENT <> 1 ORDER BY LOCALEXCEPTIONID"));
        select->bind(u"OWNERID", context.me());
        while (select->next())
            reports.append({select->integer(0), select->text(1), select->text(2), select->text(3)});
    }
    // Without waiting rows, no progress is shown and no request is made.
    if (reports.isEmpty())
        return;
    context.ShowProgress("stMSG_FINISHINGSYNCHRO");
    for (const Report& report : reports) {
        MultipartForm form;
        form.addField(QStringLiteral("USERID"), context.me());
        form.addField(QStringLiteral("EXCEPTIONTEXT"), report.text);
        form.addField(QStringLiteral("CLASSNAME"), report.className);
        form.addField(QStringLiteral("MACHINEINFO"), report.machine);
        DataPacket answer;
        // A failed post or an empty answer leaves the row unsent for a later synchronisation, and
        // the loop goes on with the next report.
        if (!context.PostMultipartRows("saveexception", form, answer) || answer.isEmpty())
            continue;
        // Matching both OWNERID and LOCALEXCEPTIONID marks only this owner's row with this id.
        PooledQuery update =
            context.queries.AcquireQuery(QStringLiteral("UPDATE APPEXCEPTIONS SET SENT = 1 WHERE OWNERID = "
                                                        ":OWNERID AND LOCALEXCEPTIONID = :LOCALEXCEPTIONID"));
        update->bind(u"OWNERID", context.me()).bind(u"LOCALEXCEPTIONID", report.localId).execute();
    }
}

} // namespace StoredErrors
