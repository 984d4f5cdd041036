#pragma once

#include "mainwindow/TaskListQuery.h"

#include <QList>
#include <QString>

class TADOQueryPool;

// What "Copy Task Info" puts on the clipboard: the same table as tab-separated lines (each ended
// by CR LF) and as an HTML table for rich-text editors.
struct TaskInfoText
{
    QString plain;
    QString html;
};

// The header line, an empty line and one line per row (in the given order) with the task's
// title and body; withNotes adds "\tNOTES" and one line per note of each task that has notes.
// Title, body and notes are read from the owner's rows; line breaks inside them become blanks.
TaskInfoText BuildTaskInfoText(TADOQueryPool& queries, int ownerId, const QList<TaskListRow>& rows,
                               bool withNotes);
