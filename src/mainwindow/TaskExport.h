#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TADOQueryPool;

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
