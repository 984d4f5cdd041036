#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class TADOQueryPool;

// The task report: the signed-in user's tasks of one or both lists, ordered by service id, each
// optionally followed by its notes (newest first) and its body, laid out as HTML for printing.
enum class TaskReportSelection : int { Mine = 1, Others = 2, Both = 3 };

struct TaskReportOptions
{
    TaskReportSelection selection = TaskReportSelection::Both;
    bool includeNotes = true;
    QString productTitle;
    QString userName;
    QDateTime printedLocal;
    double gmtDelta = 0; // hours
    double nowLocal = 0; // day count
    // Only this task, whatever the selection (the task window's print); 0 for the lists.
    int localTaskId = 0;
};

struct TaskReportEntry
{
    QString initials;
    QString text;
    QString dateText;
};

struct TaskReportRow
{
    QString idText;
    QString statusText;
    QString dueText;
    QString timeLeft;
    QString from;
    QString to;
    QString title;
    QList<TaskReportEntry> entries; // notes newest first, then the body; empty without notes
};

// The report's title for the options ("All tasks - Include Task Comments").
QString TaskReportTitle(const TaskReportOptions& options);
QList<TaskReportRow> LoadTaskReport(TADOQueryPool& queries, int ownerId, const TaskReportOptions& options);
// The report's table: the column header (repeated on every page it runs onto), each task's row,
// and under a task with entries the sub-headings "User", "Note", "Note Date" and its entries.
QString TaskReportTableHtml(const QList<TaskReportRow>& rows);
// The whole report on one sheet: the header (product, date, user, title) and the table.
QString TaskReportHtml(const QList<TaskReportRow>& rows, const TaskReportOptions& options);
// "Page n" of the header band of every printed page.
QString TaskReportPageText(int page);
