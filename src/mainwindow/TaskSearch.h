#pragma once

#include "mainwindow/TaskListQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

class TADOQueryPool;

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

// "1 Task Found", "0 Tasks Found", "12 Tasks Found" in the active language.
QString TaskSearchCountText(int count);
