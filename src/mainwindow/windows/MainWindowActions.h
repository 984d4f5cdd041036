#pragma once

#include <QString>

class QAction;
class QActionGroup;
class QWidget;

// The main window's action table: every action, named as other windows and tests find it
// (window->findChild<QAction*>("actSynchronize")), with its shortcut, check state and group.
// Captions come from the language table by object name; the English ones here are the fallback.
namespace MainWindowActions {

// Creates the actions as children of the window, with the views in one exclusive group
// ("grpViews") and the languages in another ("grpLanguages").
void create(QWidget* window);

// The named action of the window; nullptr when there is none.
QAction* find(const QWidget* window, const QString& name);

} // namespace MainWindowActions
