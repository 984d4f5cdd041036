#pragma once

#include "mainwindow/TaskListQuery.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

// One desktop notification about the tasks that wait for the signed-in user.
struct TaskNotice
{
    enum class Kind {
        NeedsYou, // new or changed, unread: "Open"
        Late,     // past its due date: "Open" and "Snooze"
        Several,  // more at once than single notices would fit: opens the main window only
    };
    Kind kind = Kind::NeedsYou;
    int localTaskId = 0; // 0 for Several
    int count = 1;       // Several: how many tasks
    QString title;
    QString statusText;
    QString dueText;
};

// Which tasks of the upper list to announce after a synchronisation, so that each new or changed
// task is announced once while it stays unread, and each late task once while it stays late,
// again when a snooze of it ends. Tasks that were read, answered or moved are forgotten, so a
// later change or lateness is announced anew.
class TaskNoticeTracker
{
public:
    static constexpr int SnoozeMinutes = 10;
    // More notices at once become one "Several" notice (the first synchronisation of a day).
    static constexpr int MostSingleNotices = 3;

    // rows: the upper list's rows whatever the view (LoadTaskList with TaskView::All).
    QList<TaskNotice> Collect(const QList<TaskListRow>& rows, const QDateTime& now);
    // The late task's notice comes back SnoozeMinutes after now (at the first Collect from then).
    void Snooze(int localTaskId, const QDateTime& now);
    // When the earliest snooze ends; nullopt when none runs.
    std::optional<QDateTime> NextSnoozeEnd() const;
    // Sign-out: the next user starts with nothing announced.
    void Reset();

private:
    QSet<int> m_unreadAnnounced;
    QSet<int> m_lateAnnounced;
    QHash<int, QDateTime> m_snoozedUntil;
};
