#pragma once

#include <QString>
#include <QStringList>

// Shows a help page by name ("reply.html") from the active language's help folder next to the
// program ("help/<en|es|de>/"), or the English one, in the program's help window (in the
// desktop's browser where the build has no web window). A page that is not installed, or a
// browser that cannot be started, is told to the user. True when the page is shown.
bool OpenHelpPage(const QString& page);

// The file of a help page in a language (1 English, 2 Spanish, 3 German) as the program finds it,
// or empty when it is not installed.
QString HelpPageFile(const QString& page, int languageId);

// Every help page the program opens, the index of "Help Topics" first.
namespace HelpPages {
inline const QString Index = QStringLiteral("index.html");
inline const QString Welcome = QStringLiteral("welcome.html");
inline const QString TaskMonitor = QStringLiteral("taskmonitor.html");
inline const QString Configuration = QStringLiteral("configuration.html");
inline const QString CreateNewTask = QStringLiteral("createnewtask.html");
inline const QString Reply = QStringLiteral("reply.html");
inline const QString RecurrentTask = QStringLiteral("recurrenttask.html");
inline const QString InvitingAdding = QStringLiteral("invitingadding.html");
inline const QString ManageCoworkers = QStringLiteral("managecoworkers.html");
inline const QString WhatsNew = QStringLiteral("whatsnewetc.html");

QStringList all();
// The page of a window by its object name ("fOptions"); the task monitor's for any other.
QString forWindow(const QString& windowName);
} // namespace HelpPages
