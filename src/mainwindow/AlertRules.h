#pragma once

#include <QString>
#include <optional>

// What the tray does after a synchronisation.
enum class TrayAlert {
    Raise,            // animate, sound when unread, balloon
    QuietWithBalloon, // still late image, then the balloon
    Quiet,            // still image; the normal one when nothing is late
};

// The texts of the alert balloon, as the active language has them.
struct AlertTexts
{
    QString someTaskDelayedChngd; // "Some tasks need your attention!"
    QString admSign;              // " "
    QString delayedTasksOne;      // " Delayed Task!"
    QString delayedTasks;         // " Delayed Tasks!"
    QString someTaskDelayedOne;   // " Task is delayed! Take action now!"
    QString someTaskDelayed;      // " Tasks are delayed! Take Action Now!"
    QString taskNeedAtention;     // "Some tasks need Your Attention!"

    // The main window's texts in the active language.
    static AlertTexts current();
};

struct AlertDecision
{
    TrayAlert tray = TrayAlert::Quiet;
    // The new balloon text; nullopt keeps the one of the last alert.
    std::optional<QString> balloonText;
};

// The alert after a synchronisation from the late count and the unread flag of the upper list.
AlertDecision DecideAlert(int lateCount, bool unread, const AlertTexts& texts);
