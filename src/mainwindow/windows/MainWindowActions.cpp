/*
 * Builds the main window's actions from static tables of name, caption and shortcuts, and looks
 * them up again by object name. Plain actions come first, then two exclusive groups for views and
 * languages whose actions carry their table index as data, then two checkable panel toggles. Every
 * action is parented to and added to the window, so find can fetch it as a direct child and its
 * shortcuts work in that window.
 */
#include "mainwindow/windows/MainWindowActions.h"

#include "mainwindow/ActionNames.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QSet>
#include <QWidget>

namespace {

// One table row: object name, caption with & marking the mnemonic, and up to two shortcuts; a null
// shortcut means none.
struct ActionSpec
{
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* secondShortcut = nullptr;
};

const ActionSpec Actions[] = {
    {ActionNames::actNewTask, "&New Task", "Ctrl+N"},
    {ActionNames::actNewRecurrentTask, "New &Recurrent Task", "Ctrl+R"},
    {ActionNames::actSynchronize, "&Synchronize", "F5"},
    // Ctrl+F5 switches workspaces on many desktops; Shift+F5 reaches it there.
    {ActionNames::actTotalSynchronize, "&Total Synchronize", "Ctrl+F5", "Shift+F5"},
    {ActionNames::actRecurrenceManager, "&Manage Recurrences", nullptr},
    {ActionNames::actPrintTasklist, "&Print Task List", "Ctrl+P"},
    {ActionNames::actSearch, "&Search...", "F3"},
    {ActionNames::actOptions, "&Options", nullptr},
    {ActionNames::actLogOut, "&Log Out User...", nullptr},
    {ActionNames::actExit, "&Close Application", nullptr},
    {ActionNames::actAddCoworker, "&Add a Co-Worker to Your Network", nullptr},
    {ActionNames::actManageCoworkers, "&Manage Co-Workers", nullptr},
    {ActionNames::actMyProfile, "&My Profile", nullptr},
    {ActionNames::actOnlineReports, "On-Line &Reports", nullptr},
    {ActionNames::actInviteCoworker, "&Invite", nullptr},
    {ActionNames::actRunWizard, "&Introduction Wizard", nullptr},
    {ActionNames::actCopyTaskInfo, "&Copy Task Info", "Ctrl+C"},
    {ActionNames::actCopyTaskInfoComments, "Copy Task Info &With Comments", "Ctrl+Shift+C"},
    {ActionNames::actKillMultipleTasks, "&Kill Selected Tasks", "Delete"},
    {ActionNames::actForward, "&Forward Task", nullptr},
    {ActionNames::actHelpTopics, "&Help Topics", nullptr},
    {ActionNames::actOpenHelp, "&Help", "F1"},
    {ActionNames::actWhatIs, "&What Is This Program?", nullptr},
    {ActionNames::actWhatsNew, "What's &New", nullptr},
    {ActionNames::actComments, "&Send FeedBack", nullptr},
    {ActionNames::actSearchForUpdates, "Search For &Updates...", nullptr},
    {ActionNames::actAbout, "&About...", nullptr},
};

// The order here sets each view action's data value 0 to 3 in makeGroup; "&&" in a caption shows
// one literal ampersand.
const ActionSpec Views[] = {
    {ActionNames::actViewAllTasks, "View &All Tasks", nullptr},
    {ActionNames::actViewDueTasks, "View Past &Due Tasks", nullptr},
    {ActionNames::actViewTodayDue, "View &Today && Due Tasks", nullptr},
    {ActionNames::actViewFutureTasks, "View &Future Tasks", nullptr},
};

// Captions are read as UTF-8 in make, so "Español" keeps its ñ.
const ActionSpec Languages[] = {
    {ActionNames::actLanguageEng, "&English", nullptr},
    {ActionNames::actLanguageEsp, "E&spañol", nullptr},
    {ActionNames::actLanguageGer, "&Deutsch", nullptr},
};

const ActionSpec Panels[] = {
    {ActionNames::actShowHideQuickTask, "&Quick Task", nullptr},
    {ActionNames::actShowHideInviteCwkr, "&Invite Coworker", nullptr},
};

QAction* make(QWidget* window, const ActionSpec& entry)
{
    auto* action = new QAction(QString::fromUtf8(entry.caption), window);
    action->setObjectName(QLatin1String(entry.name));
    // With two shortcuts both are set as a list, the first being the primary one; e.g. Total
    // Synchronize answers Ctrl+F5 and Shift+F5.
    if (entry.shortcut && entry.secondShortcut)
        action->setShortcuts(
            {QKeySequence(QLatin1String(entry.shortcut)), QKeySequence(QLatin1String(entry.secondShortcut))});
    else if (entry.shortcut)
        action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
    window->addAction(action);
    return action;
}

void makeGroup(QWidget* window, const char* groupName, const ActionSpec* specs, int count)
{
    auto* group = new QActionGroup(window);
    group->setObjectName(QLatin1String(groupName));
    // Exclusive: checking one view or language unchecks the others in its group.
    group->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        QAction* action = make(window, specs[i]);
        action->setCheckable(true);
        // The data value is the index into the spec array, e.g. View Future Tasks carries 3 and
        // Deutsch 2.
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
    // Panels are checkable but in no group, so each toggles on its own.
    for (const ActionSpec& entry : Panels)
        make(window, entry)->setCheckable(true);
}

QAction* find(const QWidget* window, const QString& name)
{
    // Only direct children are searched, which is where make parents the actions; the result is
    // null when no action has that name.
    return window->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

} // namespace MainWindowActions
