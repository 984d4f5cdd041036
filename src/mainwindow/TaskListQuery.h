#pragma once

#include "mainwindow/TimeLeft.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class SqlStatement;
class TADOQueryPool;

// The two task lists of the main window: the tasks that wait for the signed-in user's action
// (an unread task stays here, even killed or closed, until it is read) and those that wait for
// somebody else.
enum class TaskListKind { Mine, Others };

// The view shared by both lists; the numbers are those stored in FILTERINDEX.
enum class TaskView : int { All = 0, PastDue = 1, TodayAndDue = 2, Future = 3 };

// One list row with its display texts. Dates are day counts in the user's local time.
struct TaskListRow
{
    int localTaskId = 0;
    int taskId = 0; // 0 while the task is not on the service
    int status = 0;
    int initiatorId = 0;
    int performerId = 0;
    bool read = true;
    double dueLocal = 0;

    QString idText; // the service id, or the "NA" text
    QString statusText;
    QString dueText; // short date, a blank, short time
    QString timeLeft;
    QString from; // initiator's initials
    QString to;   // performer's initials
    QString title;

    // Shown in red: killed (also a task to oneself), or late.
    bool alarming() const;
};
// Numbers and implicitly shared strings: a list of 100,000 rows grows by moving its memory, not by
// moving each row.
Q_DECLARE_TYPEINFO(TaskListRow, Q_RELOCATABLE_TYPE);

// The columns of both lists, in display order.
enum class TaskColumn : int { Id = 0, Status, DueDate, TimeLeft, From, To, Subject, Count };

struct TaskListResult
{
    QList<TaskListRow> rows; // the rows the view accepts, in the database's order
    int total = 0;           // rows of the query, whatever the view
    // Mine only, whatever the view: late tasks that are not killed, and whether any is unread.
    int lateCount = 0;
    bool unread = false;
};

// Runs the list's query for the owner and builds its rows; gmtDelta is in hours.
TaskListResult LoadTaskList(TADOQueryPool& queries, TaskListKind kind, int ownerId, double gmtDelta,
                            TaskView view, double nowLocal);

bool TaskViewAccepts(TaskView view, double dueLocal, int status, double nowLocal);

// The Due Date column's text: the date with the active language's month name, and the time as
// that language writes it.
QString TaskDueText(double dueLocal);
// TaskDueText with the language's locale and date format looked up once; each day's and each
// minute's text is formatted once and then shared by the rows that have it.
class TaskDueFormatter
{
public:
    TaskDueFormatter();
    QString text(double dueLocal);

private:
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    QHash<qint64, QString> m_days;
    QHash<int, QString> m_times;
    QHash<qint64, QString> m_texts; // by day and time: many tasks share a due date and hour
};

// The Task Status column's text. A task to oneself that was killed (81) reads as killed, and a task
// that ended on the service (90: closed or killed there) as ended, where the status table has no name.
QString TaskListStatusText(int status);
// The widest texts that a column can show in the active language, for sizing it: every status,
// the due date in every month, and the longest time-left texts. Empty for the other columns.
QStringList TaskColumnSampleTexts(TaskColumn column);

// The list's title with " (shown/total)" when the view hid rows.
QString TaskListTitle(TaskListKind kind, int shown, int total);

// Sort order of a column: ID by local id, the two date columns by the due date, the others by
// their text without regard to case, an empty text after every other. Negative, 0 or positive.
int CompareTaskRows(const TaskListRow& a, const TaskListRow& b, TaskColumn column);

// The select list of every query of task rows (the lists and the search), over TASKS as T:
// "SELECT" and the ten columns that TaskRowReader reads, ending in a blank.
extern const QString TaskRowSelect;

// The one reader of task rows for the lists and the search, from a query that starts with
// TaskRowSelect. Every text that does not depend on the row is looked up once per reader, and
// the initials of each person are one shared string.
class TaskRowReader
{
public:
    TaskRowReader(double gmtDelta, double nowLocal);

    // The row's ids, status, parties, read flag, due moment (local time) and time left.
    TaskListRow facts(const SqlStatement& query);
    // The display texts of a row read by facts() from the same query row.
    void texts(const SqlStatement& query, TaskListRow& row);
    bool isLate(const QString& timeLeft) const { return m_timeLeft.isLate(timeLeft); }

private:
    QString initialsOf(const SqlStatement& query, int userId, int column);

    double m_gmtDelta;
    double m_nowLocal;
    QString m_notAvailable;
    TimeLeftWords m_timeLeft;
    TaskDueFormatter m_due;
    QHash<int, QString> m_statusTexts;
    QHash<int, QString> m_initials;
};
