#pragma once

class QAction;
class QWidget;
class TdtmAppData;
class UpdateCheck;

// Gives the update check its windows: the wait popup's close, the modal update mode dialog, and
// the main window's "&Search For Updates..." action (actSearchForUpdates, or actCheckForUpdates),
// which starts the updater in manual mode without checking first. The returned action is nullptr
// when the main window has neither.
QAction* InstallUpdateWindows(UpdateCheck& check, TdtmAppData& data, QWidget* mainWindow);
