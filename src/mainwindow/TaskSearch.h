#pragma once

#include "mainwindow/TaskListQuery.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class SqlStatement;
class TADOQueryPool;
template <typename T> class PoolLease;

// Task search on the local mirror: the signed-in user's tasks (closed ones left out, killed ones
// in) whose subject, body or one note contains every word typed. Words are separated by blanks;
// double quotes keep words together as one. Letter case and accents do not count (SearchFold.h).
struct TaskSearchRequest
{
    QString text;
    bool inTitle = true;    // search the subject
    bool inComments = true; // search the body and the notes known to the service
};

// The words of a search text, folded; empty words are dropped.
QStringList TaskSearchWords(const QString& text);

// True when the text is long enough to search (at least 2 characters, trimmed).
bool TaskSearchAllowed(const QString& text);

// The found tasks, each once: those found by subject first, then by body, then by notes.
// gmtDelta is in hours; nowLocal is the user's local time as a day count.
QList<TaskListRow> SearchTasks(TADOQueryPool& queries, int ownerId, double gmtDelta, double nowLocal,
                               const TaskSearchRequest& request);

// The same search read a page at a time, so that a window shows the first found tasks at once and
// adds the rest while the user looks (a common word finds most tasks). Between pages the run keeps
// one statement of the pool open; the pool must outlive the run.
class TaskSearchRun
{
public:
    TaskSearchRun(TADOQueryPool& queries, int ownerId, double gmtDelta, double nowLocal,
                  const TaskSearchRequest& request);
    ~TaskSearchRun();
    TaskSearchRun(const TaskSearchRun&) = delete;
    TaskSearchRun& operator=(const TaskSearchRun&) = delete;

    // The next found tasks, at most `count`, in the order SearchTasks lists them.
    QList<TaskListRow> next(int count);
    bool atEnd() const { return m_step >= m_steps.size(); }

private:
    struct Step
    {
        QString sql;
        QString match; // the word index's query; empty when the index cannot help
    };

    TADOQueryPool& m_queries;
    int m_ownerId;
    QStringList m_words;
    QList<Step> m_steps;
    qsizetype m_step = 0;
    std::unique_ptr<PoolLease<SqlStatement>> m_query; // of the step under way
    TaskRowReader m_reader;
    QSet<int> m_listed; // a task found in two places is listed once
};

// "1 Task Found", "0 Tasks Found", "12 Tasks Found" in the active language.
QString TaskSearchCountText(int count);
