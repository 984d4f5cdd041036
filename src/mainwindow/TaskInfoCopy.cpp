/*
 * Builds the clipboard text for the given task rows in two forms at once: a tab-separated plain
 * table and an HTML table. For each row it appends to both forms, so they always hold the same
 * cells in the same order. Id, status, parties, due date and time left come from the list rows.
 * Title, body and, on request, notes are read from the database for each row.
 */
#include "mainwindow/TaskInfoCopy.h"

#include "store/TADOQueryPool.h"

#include <QStringList>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// Turns CR and LF into blanks so a value cannot break a tab-separated line; a CR LF pair becomes
// two blanks.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Escapes every cell with toHtmlEscaped, so a title such as a<b stays text. The header row passes
// "th" as the tag.
QString htmlRow(const QStringList& cells, const QString& tag = QStringLiteral("td"))
{
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
    return row + QStringLiteral("</tr>");
}

// The empty first cell puts a note under the ID column, and colspan 7 spans the other seven
// columns.
QString htmlNoteRow(const QString& text)
{
    return QStringLiteral("<tr><td></td><td colspan=\"7\">%1</td></tr>").arg(text.toHtmlEscaped());
}

} // namespace

TaskInfoText BuildTaskInfoText(TADOQueryPool& queries, int ownerId, const QList<TaskListRow>& rows,
                               bool withNotes)
{
    const QStringList header = {QStringLiteral("TASK ID"),   QStringLiteral("STATUS"),
                                QStringLiteral("TITLE"),     QStringLiteral("BODY"),
                                QStringLiteral("INITIATOR"), QStringLiteral("PERFORMER"),
                                QStringLiteral("DUE DATE"),  QStringLiteral("TIME LEFT")};
    TaskInfoText out;
    out.plain = header.join(QLatin1Char('\t')) + LineEnd + LineEnd;
    out.html = QStringLiteral("<html><body><table border=\"1\" cellspacing=\"0\">") +
               htmlRow(header, QStringLiteral("th"));

    for (const TaskListRow& row : rows) {
        QString title;
        QString body;
        {
            // The inner block ends the task query's PooledQuery before a notes query is acquired.
            PooledQuery task =
                queries.AcquireQuery(QStringLiteral("SELECT TITLE, BODY FROM TASKS WHERE LOCALTASKID = "
                                                    ":LOCALTASKID AND OWNERID = :OWNERID LIMIT 1"));
            task->bind(u"LOCALTASKID", row.localTaskId).bind(u"OWNERID", ownerId);
            // If the task is no longer stored for this owner, the row keeps an empty title and
            // body.
            if (task->next()) {
                title = oneLine(task->text(0));
                body = oneLine(task->text(1));
            }
        }
        const QStringList cells = {row.idText, row.statusText, title,       body,
                                   row.from,   row.to,         row.dueText, row.timeLeft};
        out.plain += cells.join(QLatin1Char('\t')) + LineEnd;
        out.html += htmlRow(cells);

        // Notes hang on the service id; a task not yet on the service has none to show.
        if (!withNotes || row.taskId == 0)
            continue;
        PooledQuery notes =
            queries.AcquireQuery(QStringLiteral("SELECT TASKNOTE FROM TASKNOTES WHERE TASKID = :TASKID AND "
                                                "OWNERID = :OWNERID ORDER BY LOCALNOTEID"));
        notes->bind(u"TASKID", row.taskId).bind(u"OWNERID", ownerId);
        // The NOTES heading is written just before the first note, so a task without notes adds no
        // lines.
        bool first = true;
        while (notes->next()) {
            if (first) {
                out.plain += QStringLiteral("\tNOTES") + LineEnd;
                out.html += htmlNoteRow(QStringLiteral("NOTES"));
                first = false;
            }
            const QString note = oneLine(notes->text(0));
            out.plain += QLatin1Char('\t') + note + LineEnd;
            out.html += htmlNoteRow(note);
        }
    }
    out.html += QStringLiteral("</table></body></html>");
    return out;
}
