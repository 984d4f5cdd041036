#pragma once

#include <QObject>

// The news of the task rows. Whoever writes a task row from a window (a move, the read marking, a
// new task, a stored note or attachment) tells it here, and the windows that show tasks listen,
// so the writer needs to know none of them.
class TaskRows : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void NotifyChanged(int localTaskId) { emit taskChanged(localTaskId); }

signals:
    // The task's row (or one of its notes, proposals or attachments) changed or was created.
    void taskChanged(int localTaskId);
};
