/*
 * Builds the main window's actions from static tables of name, English caption and optional
 * shortcut. Each action is parented to the window and added to it, so it can be found by object
 * name with find(). The view and language actions become checkable members of exclusive groups
 * whose data is their table position. isPlaceholder() tells a fixed subset of names apart.
 */
#include "mainwindow/MainWindowActions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QSet>
#include <QWidget>

namespace {

// name becomes the object name; a null shortcut means none.
struct ActionSpec
{
    const char* name;
    const char* caption;
    const char* shortcut;
};

// Captions use & for mnemonics; && shows a literal ampersand.
const ActionSpec Actions[] = {
    {"actNewTask", "New Task", "Ctrl+N"},
    {"actNewRecurrentTask", "New Recurrent Task", "Ctrl+R"},
    {"actSynchronize", "Synchronize", "F5"},
    {"actTotalSynchronize", "Total Synchronize", "Ctrl+F5"},
    {"actRecurrenceManager", "Manage Recurrences", nullptr},
    {"actPrintTasklist", "Print Task List", "Ctrl+P"},
    {"actSearch", "Search...", "F3"},
    {"actOptions", "Options", nullptr},
    {"actLogOut", "Log Out User...", nullptr},
    {"actExit", "Close Application", nullptr},
    {"actAddCoworker", "Add a Co-Worker to Your Network", nullptr},
    {"actManageCoworkers", "Manage Co-Workers", nullptr},
    {"actMyProfile", "My Profile", nullptr},
    {"actOnlineReports", "On-Line Reports", nullptr},
    {"actInviteCoworker", "Invite", nullptr},
    {"actRunWizard", "Introduction Wizard", nullptr},
    {"actCopyTaskInfo", "Copy Task Info", "Ctrl+C"},
    {"actCopyTaskInfoComments", "Copy Task Info With Comments", "Ctrl+Shift+C"},
    {"actKillMultipleTasks", "Kill Selected Tasks", "Delete"},
    {"actForward", "Forward Task", nullptr},
    {"actHelpTopics", "Help Topics", nullptr},
    {"actOpenHelp", "Help", "F1"},
    {"actWhatIs", "What Is This Program?", nullptr},
    {"actWhatsNew", "What's New", nullptr},
    {"actComments", "&Send FeedBack", nullptr},
    {"actAbout", "About...", nullptr},
};

// Order fixes each view's data, 0 to 3.
const ActionSpec Views[] = {
    {"actViewAllTasks", "View All Tasks", nullptr},
    {"actViewDueTasks", "View Past Due Tasks", nullptr},
    {"actViewTodayDue", "View Today && Due Tasks", nullptr},
    {"actViewFutureTasks", "View Future Tasks", nullptr},
};

// Data 0 to 2 in this order, one below the language's LANGUAGEID.
const ActionSpec Languages[] = {
    {"actLanguageEng", "English", nullptr},
    {"actLanguageEsp", "Espanol", nullptr},
    {"actLanguageGer", "Deutsch", nullptr},
};

// Checkable but not exclusive; both can be on at once.
const ActionSpec Panels[] = {
    {"actShowHideQuickTask", "&Quick Task", nullptr},
    {"actShowHideInviteCwkr", "&Invite Coworker", nullptr},
};

// Adding the action to the window lets its shortcut work while the window has focus.
QAction* make(QWidget* window, const ActionSpec& entry)
{
    auto* action = new QAction(QString::fromUtf8(entry.caption), window);
    action->setObjectName(QLatin1String(entry.name));
    if (entry.shortcut)
        action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
    window->addAction(action);
    return action;
}

// Checking one member unchecks the others; no member starts checked.
void makeGroup(QWidget* window, const char* groupName, const ActionSpec* specs, int count)
{
    auto* group = new QActionGroup(window);
    group->setObjectName(QLatin1String(groupName));
    group->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        QAction* action = make(window, specs[i]);
        action->setCheckable(true);
        action->setData(i);
        group->addAction(action);
    }
}

} // namespace

namespace MainWindowActions {

void create(QWidget* window)
{
    for (const ActionSpec& entry : Actions)
        make(window, entry);
    makeGroup(window, "grpViews", Views, int(std::size(Views)));
    makeGroup(window, "grpLanguages", Languages, int(std::size(Languages)));
    for (const ActionSpec& entry : Panels)
        make(window, entry)->setCheckable(true);
}

QAction* find(const QWidget* window, const QString& name)
{
    // Only actions parented directly to the window are found, including actExport from
    // ExportAction; an unknown name gives null.
    return window->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

bool isPlaceholder(const QString& name)
{
    // Holds 19 names from the Actions table. The other seven there (actSynchronize,
    // actTotalSynchronize, actLogOut, actExit, actCopyTaskInfo, actCopyTaskInfoComments,
    // actKillMultipleTasks) and all view, language and panel actions give false.
    static const QSet<QString> placeholders = {
        QStringLiteral("actNewTask"),        QStringLiteral("actNewRecurrentTask"),
        QStringLiteral("actRecurrenceManager"), QStringLiteral("actPrintTasklist"),
        QStringLiteral("actSearch"),         QStringLiteral("actOptions"),
        QStringLiteral("actAddCoworker"),    QStringLiteral("actManageCoworkers"),
        QStringLiteral("actMyProfile"),      QStringLiteral("actOnlineReports"),
        QStringLiteral("actInviteCoworker"), QStringLiteral("actRunWizard"),
        QStringLiteral("actForward"),        QStringLiteral("actHelpTopics"),
        QStringLiteral("actOpenHelp"),       QStringLiteral("actWhatIs"),
        QStringLiteral("actWhatsNew"),       QStringLiteral("actComments"),
        QStringLiteral("actAbout"),
    };
    return placeholders.contains(name);
}

} // namespace MainWindowActions
