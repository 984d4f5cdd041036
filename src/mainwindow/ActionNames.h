/*
 * Gives each main-window action name as a constant whose value equals its own spelling, for use as
 * object names, for example QLatin1String(ActionNames::actPrintTasklist). Because the constants
 * are inline constexpr, every file that includes this header shares one definition of each. The
 * view and language names form exclusive groups in MainWindowActions.cpp, and each of their
 * actions carries its position in the group as data.
 */
#pragma once

// The main window's action names, which are also the actions' object names: the one spelling
// that the window, its controllers and the tests use, so a misspelt name fails to compile instead
// of finding nothing.
namespace ActionNames {

// Plain commands, created ungrouped from the Actions table of MainWindowActions.cpp.
inline constexpr char actNewTask[] = "actNewTask";
inline constexpr char actNewRecurrentTask[] = "actNewRecurrentTask";
inline constexpr char actSynchronize[] = "actSynchronize";
inline constexpr char actTotalSynchronize[] = "actTotalSynchronize";
inline constexpr char actRecurrenceManager[] = "actRecurrenceManager";
inline constexpr char actPrintTasklist[] = "actPrintTasklist";
inline constexpr char actSearch[] = "actSearch";
inline constexpr char actOptions[] = "actOptions";
inline constexpr char actLogOut[] = "actLogOut";
inline constexpr char actExit[] = "actExit";
inline constexpr char actAddCoworker[] = "actAddCoworker";
inline constexpr char actManageCoworkers[] = "actManageCoworkers";
inline constexpr char actMyProfile[] = "actMyProfile";
inline constexpr char actOnlineReports[] = "actOnlineReports";
inline constexpr char actInviteCoworker[] = "actInviteCoworker";
inline constexpr char actRunWizard[] = "actRunWizard";
inline constexpr char actCopyTaskInfo[] = "actCopyTaskInfo";
inline constexpr char actCopyTaskInfoComments[] = "actCopyTaskInfoComments";
inline constexpr char actKillMultipleTasks[] = "actKillMultipleTasks";
inline constexpr char actForward[] = "actForward";
inline constexpr char actHelpTopics[] = "actHelpTopics";
inline constexpr char actOpenHelp[] = "actOpenHelp";
inline constexpr char actWhatIs[] = "actWhatIs";
inline constexpr char actWhatsNew[] = "actWhatsNew";
inline constexpr char actComments[] = "actComments";
inline constexpr char actSearchForUpdates[] = "actSearchForUpdates";
inline constexpr char actAbout[] = "actAbout";
// The four view actions. Their data is 0 to 3 in this order within grpViews.
inline constexpr char actViewAllTasks[] = "actViewAllTasks";
inline constexpr char actViewDueTasks[] = "actViewDueTasks";
inline constexpr char actViewTodayDue[] = "actViewTodayDue";
inline constexpr char actViewFutureTasks[] = "actViewFutureTasks";
// The language actions, with data 0 to 2 within grpLanguages. The data is 0-based while LANGUAGEID
// is 1-based, so actLanguageEsp carries 1 while Spanish is id 2.
inline constexpr char actLanguageEng[] = "actLanguageEng";
inline constexpr char actLanguageEsp[] = "actLanguageEsp";
inline constexpr char actLanguageGer[] = "actLanguageGer";
// Checkable toggles that belong to no group.
inline constexpr char actShowHideQuickTask[] = "actShowHideQuickTask";
inline constexpr char actShowHideInviteCwkr[] = "actShowHideInviteCwkr";

} // namespace ActionNames
