#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class TADOQueryPool;
class TRegistryInfo;

// The user's tasks of both lists as other programs read them: iCalendar to-dos (RFC 5545) for
// calendar programs and comma-separated values (RFC 4180, UTF-8, one header row) for spreadsheets.
struct ExportNote
{
    QString author;
    QString text;
};

struct ExportTask
{
    int localTaskId = 0;
    int taskId = 0;
    int status = 0;
    QString statusText;
    QString title;
    QString body;
    double dueLocal = 0;     // day count, the user's local time
    double createdLocal = 0; // day count, the user's local time; 0 when unknown
    QString initiatorName;
    QString initiatorEmail;
    QString performerName;
    QString performerEmail;
    QList<ExportNote> notes; // oldest first
};

// The tasks of both of the user's lists (those waiting for him and those in course), by local id.
QList<ExportTask> LoadExportTasks(TADOQueryPool& queries, int ownerId, double gmtDelta);

// One VCALENDAR with a VTODO per task: summary, description, due date (local time), status,
// organizer (initiator) and attendee (performer), and each note as a comment.
QByteArray TasksToICalendar(const QList<ExportTask>& tasks);
// A header row and a row per task; fields quoted where they hold a comma, quote or line break.
QByteArray TasksToCsv(const QList<ExportTask>& tasks);

enum class ExportFormat { ICalendar, Csv };

// The format a file name asks for: ".csv" CSV, ".ics" iCalendar (in any letter case), else the
// fallback (the filter the user chose).
ExportFormat ExportFormatOf(const QString& path, ExportFormat fallback);

// The one road of every export, from the menu and from the command line: the user's tasks
// (those `keep` accepts, when given), status texts in the active language, written whole or not
// at all to `path`. Empty when the file was written, else the reason.
QString WriteTaskExport(TADOQueryPool& queries, int ownerId, double gmtDelta, const QString& path,
                        ExportFormat format, const std::function<bool(const ExportTask&)>& keep = {});

// The user whose tasks a command-line export writes: the one last signed in on this computer
// account (on line or off line, whether or not the login is remembered), else the remembered
// login's; 0 when nobody has signed in here, or the user's profile is not in this database.
int ExportUserId(const TRegistryInfo& settings, TADOQueryPool& queries);
// The user's offset from the service's time in hours, from the time zone of his stored profile;
// the fallback when the zone is unknown.
double ExportGmtDelta(TADOQueryPool& queries, int userId, double fallback);
