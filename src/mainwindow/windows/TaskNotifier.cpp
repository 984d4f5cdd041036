/*
 * Turns the tasks waiting for the signed-in user into desktop notifications and answers their
 * actions. AnnounceTasks loads the Mine list, lets TaskNoticeTracker choose what to announce, and
 * show sends each notice. The server's reply gives an id that m_shown maps back to the notice's
 * kind and task, and m_idOfTask maps each task to its latest notification so that a new one
 * replaces it. actionInvoked opens the task, snoozes it or raises the main window. The single-shot
 * snooze timer calls AnnounceTasks again when the earliest snooze ends, and sign-out clears
 * everything.
 */
#include "mainwindow/windows/TaskNotifier.h"

#include "mainwindow/MainWindowLog.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/windows/DesktopNotifier.h"
#include "mainwindow/windows/TaskWindows.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "util/DayCount.h"

#include <algorithm>

using MainWindowTexts::text;

TaskNotifier::TaskNotifier(TdtmAppData& data, TfrmPlomoMainWindow& window, TaskWindows& taskWindows,
                           QObject* parent)
    : QObject(parent), m_data(data), m_window(window), m_taskWindows(taskWindows),
      m_notifier(new DesktopNotifier(this))
{
    m_snoozeTimer.setObjectName(QStringLiteral("tmrSnooze"));
    m_snoozeTimer.setSingleShot(true);
    // Single shot: armSnoozeTimer starts it again for each next snooze end.
    connect(&m_snoozeTimer, &QTimer::timeout, this, &TaskNotifier::AnnounceTasks);
    connect(m_notifier, &DesktopNotifier::actionInvoked, this, &TaskNotifier::actionInvoked);
    connect(m_notifier, &DesktopNotifier::notificationClosed, this, [this](uint id) {
        // Ids not in m_shown belong to other programs or were already forgotten.
        const auto shown = m_shown.constFind(id);
        if (shown == m_shown.cend())
            return;
        // The task's entry is removed only while it still names this id, so a later notification
        // for the same task keeps its entry.
        if (m_idOfTask.value(shown->localTaskId) == id)
            m_idOfTask.remove(shown->localTaskId);
        m_shown.erase(shown);
    });
    // The next user starts with nothing announced, and the last one's notifications go.
    connect(&m_data.session(), &Session::signedInChanged, this, [this] {
        // Only sign-out clears the state; signing in changes nothing here.
        if (!m_data.session().IsSignedIn())
            forgetAll();
    });
}

bool TaskNotifier::isActive()
{
    // All three conditions must hold; without action support, no notices are sent at all.
    return m_data.session().IsSignedIn() && m_data.settings().user().showHintsOnTray &&
           m_notifier->supportsActions();
}

void TaskNotifier::AnnounceTasks()
{
    if (!isActive())
        return;
    const Session& session = m_data.session();
    const double nowLocal = DayCount::fromDateTime(m_data.clock().now());
    // The whole Mine list in the All view, using the user's GMT offset and the current time as a
    // local day count; the tracker compares these rows with what it has already announced.
    const TaskListResult mine = LoadTaskList(m_data.queries(), TaskListKind::Mine, session.UserId(),
                                             session.GmtDelta, TaskView::All, nowLocal);
    for (const TaskNotice& notice : m_tracker.Collect(mine.rows, m_data.clock().nowUtc()))
        show(notice);
    // Re-armed after every pass, so the timer follows the tracker's earliest snooze end or stops
    // when none is left.
    armSnoozeTimer();
}

void TaskNotifier::show(const TaskNotice& notice)
{
    QString summary;
    QString body;
    QList<DesktopNotifier::Action> actions{
        {DesktopNotifier::DefaultAction, m_data.session().ProductTitle.trimmed()}};
    switch (notice.kind) {
    case TaskNotice::Kind::NeedsYou:
    case TaskNotice::Kind::Late:
        summary = text(notice.kind == TaskNotice::Kind::Late ? u"stNoticeTaskLate" : u"stNoticeTaskNeedsYou");
        body = text(u"stNoticeTaskText").arg(notice.title, notice.statusText, notice.dueText);
        actions.append({OpenAction, text(u"stNoticeOpen")});
        // Only late tasks can be snoozed.
        if (notice.kind == TaskNotice::Kind::Late)
            actions.append({SnoozeAction, text(u"stNoticeSnooze")});
        break;
    case TaskNotice::Kind::Several:
        // A batch of tasks gets one summary with their count and no task actions.
        summary = text(u"stNoticeSeveralTasks").arg(notice.count);
        body = text(u"stNoticeSeveralText");
        break;
    }
    // A server that reads markup would take "<" in a title for a tag.
    if (m_notifier->capabilities().contains(QStringLiteral("body-markup")))
        body = body.toHtmlEscaped();
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("plomo"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    // Kind and task are copied because the reply comes later, when notice may no longer exist.
    const int task = notice.localTaskId;
    const TaskNotice::Kind kind = notice.kind;
    // A notice with a positive task id replaces that task's earlier notification; 0 asks for a new
    // one.
    const uint replaces = task > 0 ? m_idOfTask.value(task) : 0;
    m_notifier->notify(m_data.session().ProductTitle.trimmed(), replaces, QStringLiteral("plomo"), summary,
                       body, actions, hints, [this, task, kind](uint id) {
                           // The id is only known from the server's reply, so both maps are filled
                           // here.
                           m_shown.insert(id, {kind, task});
                           if (task > 0)
                               m_idOfTask.insert(task, id);
                       });
}

void TaskNotifier::actionInvoked(uint id, const QString& key)
{
    const auto found = m_shown.constFind(id);
    if (found == m_shown.cend())
        return; // another program's notification
    const Shown shown = *found;
    qCDebug(lcMainWindow) << "notification action" << key << "for task" << shown.localTaskId;
    // Open and Snooze act only for a positive task id.
    if (key == OpenAction && shown.localTaskId > 0) {
        m_taskWindows.OpenTaskWindow(shown.localTaskId);
    } else if (key == SnoozeAction && shown.localTaskId > 0) {
        // The tracker holds the task back until its snooze ends; arming the timer makes
        // AnnounceTasks run at that moment.
        m_tracker.Snooze(shown.localTaskId, m_data.clock().nowUtc());
        armSnoozeTimer();
    } else if (key == DesktopNotifier::DefaultAction) {
        bringMainWindowToFront();
    }
}

void TaskNotifier::armSnoozeTimer()
{
    const std::optional<QDateTime> next = m_tracker.NextSnoozeEnd();
    if (!next) {
        m_snoozeTimer.stop();
        return;
    }
    // Clamped to 0..INT_MAX because QTimer takes an int; an end already past fires at once, and
    // one ten minutes ahead gives 600000 ms.
    const qint64 ms = std::max<qint64>(0, m_data.clock().nowUtc().msecsTo(*next));
    m_snoozeTimer.start(int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
}

void TaskNotifier::bringMainWindowToFront()
{
    // showNormal restores a minimised or hidden window before it is raised and activated.
    if (m_window.isMinimized() || !m_window.isVisible())
        m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

void TaskNotifier::forgetAll()
{
    m_tracker.Reset();
    m_snoozeTimer.stop();
    // Closes each notification this program still shows, then empties both maps so that old ids
    // match nothing.
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it)
        m_notifier->closeNotification(it.key());
    m_shown.clear();
    m_idOfTask.clear();
}
