/*
 * Loads the main window's two task lists from the database and turns each row into display texts.
 * LoadTaskList runs the list's query and reads each row's facts through a TaskRowReader. It counts
 * the total and, for Mine, late and unread tasks, and formats texts only for rows the view
 * accepts. TaskRowReader and TaskDueFormatter cache texts by status, person, day and minute, so
 * many rows share one string. The other functions supply status names, sizing samples, the list
 * title and the column sort order.
 */
#include "mainwindow/TaskListQuery.h"

#include "lang/LanguageTable.h"
#include "mainwindow/TimeLeft.h"
#include "store/SqlStatement.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskStatus.h"
#include "util/DayCount.h"

#include <QHash>
#include <QLocale>
#include <cmath>

// The column order here is the index order that facts() and texts() read: 0–6 for facts, 7 the
// title, 8 and 9 the initials.
const QString TaskRowSelect = QStringLiteral(
    "SELECT T.LOCALTASKID, T.TASKID, T.TASKSTATUS, T.INITIATORID, T.PERFORMERID, T.READED, T.DUEDATE, "
    "T.TITLE, "
    "(SELECT INITIALS FROM USERLIST WHERE USERID = T.INITIATORID LIMIT 1) AS INITIATORINITIALS, "
    "(SELECT INITIALS FROM USERLIST WHERE USERID = T.PERFORMERID LIMIT 1) AS PERFORMERINITIALS ");

namespace {

const QString SelectList = TaskRowSelect + QStringLiteral("FROM TASKS T ");

// The two conditions never overlap. Others needs READED = 1 together with another action holder,
// and Mine's second clause excludes exactly that pair.
QString querySql(TaskListKind kind)
{
    if (kind == TaskListKind::Mine)
        return SelectList + QStringLiteral("WHERE (T.OWNERID = :ME) AND ((TASKSTATUS < 75) OR READED = 0) "
                                           "AND ((ACTIONBELONGSTO = :ME) OR (READED = 0))");
    return SelectList + QStringLiteral("WHERE (OWNERID = :ME) AND (ACTIONBELONGSTO <> :ME) AND (READED = 1) "
                                       "AND (TASKSTATUS < 75)");
}

// Empty texts sort after non-empty ones: compareText("", "a") is 1.
int compareText(const QString& a, const QString& b)
{
    if (a.isEmpty() != b.isEmpty())
        return a.isEmpty() ? 1 : -1;
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Uses only <, so it works for ints and doubles alike.
template <typename T> int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

bool TaskListRow::alarming() const
{
    return status == TaskStatus::Killed || status == TaskStatus::Removed || IsLateText(timeLeft);
}

TaskRowReader::TaskRowReader(double gmtDelta, double nowLocal)
    : m_gmtDelta(gmtDelta), m_nowLocal(nowLocal),
      m_notAvailable(LanguageTable::text(u"fPlomoMainWindow", u"stNA"))
{
}

// Reads only columns 0–6. The due day count is shifted by gmtDelta hours (a delta of -6 subtracts
// 0.25 day), and time left is measured from nowLocal.
TaskListRow TaskRowReader::facts(const SqlStatement& query)
{
    TaskListRow row;
    row.localTaskId = int(query.integer(0));
    row.taskId = int(query.integer(1));
    row.status = int(query.integer(2));
    row.initiatorId = int(query.integer(3));
    row.performerId = int(query.integer(4));
    row.read = query.integer(5) != 0;
    row.dueLocal = query.number(6) + m_gmtDelta / 24.0;
    row.timeLeft = m_timeLeft.text(row.dueLocal, m_nowLocal);
    return row;
}

// The first row seen for a person fixes that person's initials; later rows reuse the same string
// instead of reading the column.
QString TaskRowReader::initialsOf(const SqlStatement& query, int userId, int column)
{
    auto kept = m_initials.find(userId);
    if (kept == m_initials.end())
        kept = m_initials.insert(userId, query.text(column));
    return *kept;
}

void TaskRowReader::texts(const SqlStatement& query, TaskListRow& row)
{
    row.title = query.text(7);
    row.from = initialsOf(query, row.initiatorId, 8);
    row.to = initialsOf(query, row.performerId, 9);
    row.idText = row.taskId == 0 ? m_notAvailable : QString::number(row.taskId);
    // Each status's text is looked up once per reader, then shared.
    auto status = m_statusTexts.find(row.status);
    if (status == m_statusTexts.end())
        status = m_statusTexts.insert(row.status, TaskListStatusText(row.status));
    row.statusText = *status;
    row.dueText = m_due.text(row.dueLocal);
}

TaskListResult LoadTaskList(TADOQueryPool& queries, TaskListKind kind, int ownerId, double gmtDelta,
                            TaskView view, double nowLocal)
{
    TaskListResult result;
    // One reader per load, so its caches last for the whole query.
    TaskRowReader reader(gmtDelta, nowLocal);
    PooledQuery query = queries.AcquireQuery(querySql(kind));
    query->bind(u"ME", ownerId);
    while (query->next()) {
        ++result.total;
        // Facts are read before the view filter, because the filter needs the due moment and
        // status.
        TaskListRow row = reader.facts(*query);
        if (kind == TaskListKind::Mine) {
            if (row.status != TaskStatus::Killed && reader.isLate(row.timeLeft))
                ++result.lateCount;
            if (!row.read)
                result.unread = true;
        }
        // The texts only of the rows the view shows.
        if (!TaskViewAccepts(view, row.dueLocal, row.status, nowLocal))
            continue;
        reader.texts(*query, row);
        result.rows.append(std::move(row));
    }
    return result;
}

// PastDue and Future are strict, so a task due exactly now is in neither. TodayAndDue compares
// whole days, so a task due at 23:00 today is accepted at 08:00. Every view except All hides
// killed tasks.
bool TaskViewAccepts(TaskView view, double dueLocal, int status, double nowLocal)
{
    switch (view) {
    case TaskView::All:
        return true;
    case TaskView::PastDue:
        return nowLocal > dueLocal && status != TaskStatus::Killed;
    case TaskView::TodayAndDue:
        return std::floor(dueLocal) <= std::floor(nowLocal) && status != TaskStatus::Killed;
    case TaskView::Future:
        return dueLocal > nowLocal && status != TaskStatus::Killed;
    }
    // Reached only for a value outside the enum, for example a stored FILTERINDEX of 7, which then
    // shows every row.
    return true;
}

TaskDueFormatter::TaskDueFormatter()
    : m_locale(LanguageTable::locale()),
      m_dateFormat(LanguageTable::text(u"fPlomoMainWindow", u"stDUEDATEFORMAT")),
      m_timeFormat(m_locale.timeFormat(QLocale::ShortFormat))
{
}

QString TaskDueFormatter::text(double dueLocal)
{
    const QDateTime due = DayCount::toDateTime(dueLocal);
    const QDate date = due.date();
    const QTime time = due.time();
    // Packs day and time into one key: Julian day × 86,400,000 plus milliseconds since midnight.
    // The key is unique because the second part stays below 86,400,000.
    const qint64 key = date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
    if (const auto kept = m_texts.constFind(key); kept != m_texts.constEnd())
        return *kept;
    // Day texts are cached separately, so all times on one date format the date once.
    auto day = m_days.find(date.toJulianDay());
    if (day == m_days.end())
        day = m_days.insert(date.toJulianDay(), m_locale.toString(date, m_dateFormat));
    // Time texts are cached by millisecond of the day and shared across every date.
    auto clock = m_times.find(time.msecsSinceStartOfDay());
    if (clock == m_times.end())
        clock = m_times.insert(time.msecsSinceStartOfDay(), m_locale.toString(time, m_timeFormat));
    return *m_texts.insert(key, *day + QLatin1Char(' ') + *clock);
}

QString TaskDueText(double dueLocal)
{
    // Builds a new formatter on each call, looking up the locale and format again each time; a
    // loop over rows should keep one TaskDueFormatter instead.
    return TaskDueFormatter().text(dueLocal);
}

QString TaskListStatusText(int status)
{
    switch (status) {
    case TaskStatus::Removed:
        return TaskStatus::StatusText(TaskStatus::Killed);
    case TaskStatus::Confirmed:
        return LanguageTable::text(u"fPlomoMainWindow", u"stSTATUSENDED");
    default:
        return TaskStatus::StatusText(status);
    }
}

QStringList TaskColumnSampleTexts(TaskColumn column)
{
    QStringList samples;
    switch (column) {
    case TaskColumn::Status:
        // Every status a row can show, so the widest name in the active language sizes the column.
        for (int status :
             {TaskStatus::NonDeposited, TaskStatus::NotRead, TaskStatus::WorkingOnIt,
              TaskStatus::NeedMoreTime, TaskStatus::Complete, TaskStatus::Rejected, TaskStatus::Killed,
              TaskStatus::Closed, TaskStatus::Removed, TaskStatus::Confirmed})
            samples << TaskListStatusText(status);
        break;
    case TaskColumn::DueDate:
        // Every month's name, with two-digit days and hours in the morning and the evening.
        for (int month = 1; month <= 12; ++month) {
            // The 28th exists in every month. 10:58 and 23:58 give two-digit hours and minutes on
            // both 12-hour and 24-hour clocks.
            const double day = DayCount::fromDate(QDate(2028, month, 28));
            samples << TaskDueText(day + (10 * 60 + 58) / 1440.0)
                    << TaskDueText(day + (23 * 60 + 58) / 1440.0);
        }
        break;
    case TaskColumn::TimeLeft:
        // The longest number of each unit, late; 99 months is more than eight years.
        for (double minutes : {59.0, 47 * 60.0, 29 * 1440.0, 99 * 30 * 1440.0})
            samples << TimeLeftText(0, minutes / 1440.0);
        break;
    default:
        break;
    }
    return samples;
}

QString TaskListTitle(TaskListKind kind, int shown, int total)
{
    QString title = LanguageTable::text(
        u"fPlomoMainWindow", kind == TaskListKind::Mine ? u"stMYTASKSTITLE" : u"stOTHERSTASKSTITLE");
    // Example: 40 shown of 120 appends " (40/120)"; when shown equals total nothing is added.
    if (shown < total)
        title += QStringLiteral(" (%1/%2)").arg(shown).arg(total);
    return title;
}

int CompareTaskRows(const TaskListRow& a, const TaskListRow& b, TaskColumn column)
{
    switch (column) {
    case TaskColumn::Id:
        return compareValues(a.localTaskId, b.localTaskId);
    case TaskColumn::DueDate:
    case TaskColumn::TimeLeft:
        return compareValues(a.dueLocal, b.dueLocal);
    case TaskColumn::Status:
        return compareText(a.statusText, b.statusText);
    case TaskColumn::From:
        return compareText(a.from, b.from);
    case TaskColumn::To:
        return compareText(a.to, b.to);
    case TaskColumn::Subject:
        return compareText(a.title, b.title);
    // Count is not a column; it falls through to 0, so the rows count as equal.
    case TaskColumn::Count:
        break;
    }
    return 0;
}
