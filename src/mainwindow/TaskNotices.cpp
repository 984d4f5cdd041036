/*
 * Turns the upper list's rows into desktop notices, remembering across calls which tasks were
 * already announced as unread or as late, and which late notices are snoozed until when. Collect
 * first shrinks that memory to the tasks that are still unread or late. It then walks the rows: a
 * late task is announced when it is new to the late set or its snooze has ended, and any other
 * unread task is announced once. Snooze and NextSnoozeEnd let the caller hide a late notice and
 * time the next Collect; Reset empties all three sets.
 */
#include "mainwindow/TaskNotices.h"

#include "mainwindow/TimeLeft.h"
#include "tasks/TaskStatus.h"

namespace {

// As the alert counts late tasks: past due and not killed.
bool isLate(const TaskListRow& row)
{
    // A killed task never counts as late, even when its time-left text carries the late word.
    return row.status != TaskStatus::Killed && IsLateText(row.timeLeft);
}

TaskNotice noticeOf(TaskNotice::Kind kind, const TaskListRow& row)
{
    TaskNotice notice;
    notice.kind = kind;
    notice.localTaskId = row.localTaskId;
    notice.title = row.title;
    notice.statusText = row.statusText;
    notice.dueText = row.dueText;
    return notice;
}

} // namespace

QList<TaskNotice> TaskNoticeTracker::Collect(const QList<TaskListRow>& rows, const QDateTime& now)
{
    QSet<int> unread;
    QSet<int> late;
    for (const TaskListRow& row : rows) {
        if (!row.read)
            unread.insert(row.localTaskId);
        if (isLate(row))
            late.insert(row.localTaskId);
    }
    // A task read, no longer late or gone is forgotten: its next change or lateness is news.
    m_unreadAnnounced.intersect(unread);
    m_lateAnnounced.intersect(late);
    // A snooze lasts only while its task stays late, so a task that becomes late again later is
    // announced at once.
    for (auto it = m_snoozedUntil.begin(); it != m_snoozedUntil.end();)
        it = late.contains(it.key()) ? std::next(it) : m_snoozedUntil.erase(it);

    QList<TaskNotice> notices;
    for (const TaskListRow& row : rows) {
        const int id = row.localTaskId;
        if (late.contains(id)) {
            if (const auto snoozed = m_snoozedUntil.constFind(id); snoozed != m_snoozedUntil.cend()) {
                // Snoozed at 10:00 until 10:10: a Collect at 10:05 skips the task, and one at
                // 10:12 drops the snooze and announces it again.
                if (now < *snoozed)
                    continue;
                m_snoozedUntil.remove(id);
            } else if (m_lateAnnounced.contains(id)) {
                continue;
            }
            m_lateAnnounced.insert(id);
            // A late notice also stands for the unread one, so the task gets no NeedsYou notice
            // once it stops being late.
            if (unread.contains(id))
                m_unreadAnnounced.insert(id);
            notices.append(noticeOf(TaskNotice::Kind::Late, row));
        } else if (unread.contains(id) && !m_unreadAnnounced.contains(id)) {
            m_unreadAnnounced.insert(id);
            notices.append(noticeOf(TaskNotice::Kind::NeedsYou, row));
        }
    }
    // With four notices the caller gets one Several notice with count 4, but all four tasks are
    // already marked as announced.
    if (notices.size() > MostSingleNotices) {
        TaskNotice several;
        several.kind = TaskNotice::Kind::Several;
        several.count = int(notices.size());
        return {several};
    }
    return notices;
}

void TaskNoticeTracker::Snooze(int localTaskId, const QDateTime& now)
{
    m_snoozedUntil.insert(localTaskId, now.addSecs(SnoozeMinutes * 60));
}

std::optional<QDateTime> TaskNoticeTracker::NextSnoozeEnd() const
{
    std::optional<QDateTime> next;
    for (const QDateTime& until : m_snoozedUntil) {
        if (!next || until < *next)
            next = until;
    }
    return next;
}

void TaskNoticeTracker::Reset()
{
    m_unreadAnnounced.clear();
    m_lateAnnounced.clear();
    m_snoozedUntil.clear();
}
