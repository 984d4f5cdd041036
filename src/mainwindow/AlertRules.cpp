/*
 * Turns the late count and unread flag after a synchronisation into a tray behaviour and an
 * optional new balloon text, built from translated pieces.
 */
#include "mainwindow/AlertRules.h"

#include "mainwindow/MainWindowTexts.h"

AlertTexts AlertTexts::current()
{
    using MainWindowTexts::text;
    return {text(u"stSomeTaskDelayedChngd"), text(u"stAdmSign"),
            text(u"stDelayedTasksOne"),      text(u"stDelayedTasks"),
            text(u"stSomeTaskDelayedOne"),   text(u"stSomeTaskDelayed"),
            text(u"stTaskNeedAtention")};
}

// Late 1 and unread gives Raise with someTaskDelayedChngd + admSign + "1" + delayedTasksOne. Late
// 3 and read gives QuietWithBalloon with admSign + "3" + someTaskDelayed. A count of 0 or less
// with unread false gives Quiet with no text, keeping the old balloon.
AlertDecision DecideAlert(int lateCount, bool unread, const AlertTexts& texts)
{
    const QString count = QString::number(lateCount);
    if (lateCount > 0 && unread)
        return {TrayAlert::Raise, texts.someTaskDelayedChngd + texts.admSign + count +
                                      (lateCount == 1 ? texts.delayedTasksOne : texts.delayedTasks)};
    if (lateCount > 0)
        return {TrayAlert::QuietWithBalloon,
                texts.admSign + count + (lateCount == 1 ? texts.someTaskDelayedOne : texts.someTaskDelayed)};
    if (unread)
        return {TrayAlert::Raise, texts.taskNeedAtention};
    return {TrayAlert::Quiet, std::nullopt};
}
