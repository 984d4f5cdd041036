/*
 * Builds the printable task report. LoadTaskReport reads the owner's tasks with one SQL filter
 * chosen from the options and turns service dates into local texts. When notes are wanted, it adds
 * each task's notes and then its body as entries. TaskReportTableHtml and TaskReportHtml escape
 * every value and lay the rows out as HTML tables, taking their labels from the language table's
 * fTaskReport texts. The HTML calls only format the rows they are given.
 */
#include "mainwindow/TaskReport.h"

#include "lang/LanguageTable.h"
#include "mainwindow/TaskListQuery.h"
#include "mainwindow/TimeLeft.h"
#include "store/TADOQueryPool.h"
#include "util/DayCount.h"

#include <QLocale>

namespace {

// Mine takes status up to 75 where the action lies with the owner or the task is unread. Others
// takes read tasks below 75 whose action lies elsewhere, so a read status-75 task with the action
// elsewhere is in neither.
const QString Mine =
    QStringLiteral("((T.OWNERID = :ME) AND (TASKSTATUS <= 75) AND (ACTIONBELONGSTO = :ME OR READED = 0))");
const QString Others =
    QStringLiteral("((T.OWNERID = :ME) AND (ACTIONBELONGSTO <> :ME) AND (READED = 1) AND (TASKSTATUS < 75))");

QString text(QStringView key)
{
    return LanguageTable::text(u"fTaskReport", key);
}

QString localText(double serviceDay, double gmtDelta)
{
    // A zero day count gives an empty date text; otherwise gmtDelta hours become days, so 2 hours
    // adds 2/24 ≈ 0.083 day.
    if (serviceDay == 0)
        return QString();
    return TaskDueText(serviceDay + gmtDelta / 24.0);
}

QString cell(const QString& value)
{
    // Escaping runs before the newline replacement, so the inserted <br> tags stay markup while
    // the user's text cannot add any.
    return value.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

} // namespace

// The selection picks the base title, and the notes suffix is appended to it, giving for example
// the all-tasks title followed by the notes text.
QString TaskReportTitle(const TaskReportOptions& options)
{
    QString title;
    switch (options.selection) {
    case TaskReportSelection::Mine:
        title = text(u"stMYTASKS");
        break;
    case TaskReportSelection::Others:
        title = text(u"stOTHERTASKS");
        break;
    case TaskReportSelection::Both:
        title = text(u"stALLTASKS");
        break;
    }
    if (options.includeNotes)
        title += text(u"stINCLUDENOTES");
    return title;
}

QList<TaskReportRow> LoadTaskReport(TADOQueryPool& queries, int ownerId, const TaskReportOptions& options)
{
    QString filter;
    // A single local task id overrides the selection and is bound as :LOCAL below.
    if (options.localTaskId > 0)
        filter = QStringLiteral("T.OWNERID = :ME AND T.LOCALTASKID = :LOCAL");
    else if (options.selection == TaskReportSelection::Mine)
        filter = Mine;
    else if (options.selection == TaskReportSelection::Others)
        filter = Others;
    else
        filter = Mine + QStringLiteral(" OR ") + Others;
    PooledQuery query = queries.AcquireQuery(
        QStringLiteral("SELECT T.TASKID, T.TASKSTATUS, T.TITLE, T.DUEDATE, T.BODY, T.CREATIONDT, "
                       "(SELECT INITIALS FROM USERLIST WHERE USERID = T.INITIATORID LIMIT 1), "
                       "(SELECT INITIALS FROM USERLIST WHERE USERID = T.PERFORMERID LIMIT 1) "
                       "FROM TASKS T WHERE ") +
        filter + QStringLiteral(" ORDER BY T.TASKID, T.LOCALTASKID"));
    query->bind(u"ME", ownerId);
    if (options.localTaskId > 0)
        query->bind(u"LOCAL", options.localTaskId);
    const QString notAvailable = LanguageTable::text(u"fPlomoMainWindow", u"stNA");
    QList<TaskReportRow> rows;
    // Body and creation date are kept in lists parallel to rows, index for index, because they are
    // needed only when notes are added.
    QList<int> taskIds;
    QStringList bodies;
    QList<double> created;
    while (query->next()) {
        TaskReportRow row;
        const int taskId = int(query->integer(0));
        // A task with service id 0 shows the stNA text of the main window's language section
        // instead of a number.
        row.idText = taskId == 0 ? notAvailable : QString::number(taskId);
        row.statusText = TaskListStatusText(int(query->integer(1)));
        row.title = query->text(2);
        // Due, time left and date texts all use the same shifted value, so the columns agree with
        // each other.
        const double dueLocal = query->number(3) + options.gmtDelta / 24.0;
        row.dueText = TaskDueText(dueLocal);
        row.timeLeft = TimeLeftText(dueLocal, options.nowLocal);
        row.from = query->text(6);
        row.to = query->text(7);
        rows.append(row);
        taskIds.append(taskId);
        bodies.append(query->text(4));
        created.append(query->number(5));
    }
    // The task statement is finished with before the notes statement is taken from the pool.
    query.release();
    if (!options.includeNotes)
        return rows;
    // This statement is acquired once and rebound for each task, which is why it is reset after
    // every task.
    PooledQuery notes = queries.AcquireQuery(QStringLiteral(
        "SELECT (SELECT INITIALS FROM USERLIST WHERE USERID = N.USERID LIMIT 1), N.NOTEDATE, N.TASKNOTE "
        "FROM TASKNOTES N WHERE N.TASKID = :TASKID AND N.OWNERID = :ME ORDER BY N.NOTEDATE DESC, N.NOTEID "
        "DESC"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A task not yet on the service has no notes of its own under id 0.
        if (taskIds.at(i) != 0) {
            notes->bind(u"TASKID", taskIds.at(i)).bind(u"ME", ownerId);
            while (notes->next()) {
                const QString initials = notes->text(0);
                // A note whose user has no initials in USERLIST is left out of the report.
                if (initials.isEmpty())
                    continue;
                rows[i].entries.append(
                    {initials, notes->text(2), localText(notes->number(1), options.gmtDelta)});
            }
            notes->reset();
        }
        // The body always comes last, after the notes, credited to the task's From initials with
        // the creation date, and this holds for id-0 tasks too.
        rows[i].entries.append({rows.at(i).from, bodies.at(i), localText(created.at(i), options.gmtDelta)});
    }
    return rows;
}

QString TaskReportPageText(int page)
{
    return text(u"stPAGE").arg(page);
}

QString TaskReportTableHtml(const QList<TaskReportRow>& rows)
{
    QString html;
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">");
    // A header row repeats at the top of every page the table runs onto.
    const QString header =
        QStringLiteral("<thead><tr><th align=\"left\">%1</th><th align=\"left\">%2</th><th "
                       "align=\"left\">%3</th><th align=\"left\">%4</th><th "
                       "align=\"left\">%5</th><th align=\"left\">%6</th><th "
                       "align=\"left\">%7</th></tr></thead>");
    html += header.arg(text(u"stCOLID"), text(u"stCOLSTATUS"), text(u"stCOLDUE"), text(u"stCOLTIMELEFT"),
                       text(u"stCOLFROM"), text(u"stCOLTO"), text(u"stCOLSUBJECT"));
    const QString entryRow =
        QStringLiteral("<tr><td></td><td>%1</td><td colspan=\"4\">%2</td><td>%3</td></tr>");
    // entryRow is filled first with italic %1..%3 placeholders, and those are then filled with the
    // escaped headings, so the sub-heading gets the same columns as the entries.
    const QString subHeading =
        entryRow.arg(QStringLiteral("<i>%1</i>"), QStringLiteral("<i>%2</i>"), QStringLiteral("<i>%3</i>"))
            .arg(cell(text(u"stCOLUSER")), cell(text(u"stCOLNOTE")), cell(text(u"stCOLNOTEDATE")));
    for (const TaskReportRow& row : rows) {
        // One row per task, with the subject in bold in the last column.
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td>"
                               "<td><b>%7</b></td></tr>")
                    .arg(cell(row.idText), cell(row.statusText), cell(row.dueText), cell(row.timeLeft),
                         cell(row.from), cell(row.to), cell(row.title));
        if (!row.entries.isEmpty())
            html += subHeading;
        for (const TaskReportEntry& entry : row.entries)
            html += entryRow.arg(cell(entry.initials), cell(entry.text), cell(entry.dateText));
    }
    html += QStringLiteral("</table>");
    return html;
}

QString TaskReportHtml(const QList<TaskReportRow>& rows, const TaskReportOptions& options)
{
    QString html;
    html += QStringLiteral("<html><body style=\"font-size: 9pt\">");
    // A two-line header: product and print time, then user name and report title.
    html += QStringLiteral("<table width=\"100%\"><tr><td><b>%1</b></td><td align=\"right\">%2</td></tr>"
                           "<tr><td>%3</td><td align=\"right\"><b>%4</b></td></tr></table><hr>")
                .arg(cell(options.productTitle),
                     cell(QLocale().toString(options.printedLocal, QLocale::ShortFormat)),
                     cell(options.userName), cell(TaskReportTitle(options)));
    html += TaskReportTableHtml(rows);
    html += QStringLiteral("</body></html>");
    return html;
}
