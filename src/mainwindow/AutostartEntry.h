#pragma once

#include <QString>

// "Start Tarvix™ at log-on": a desktop entry of the user's own under
// $XDG_CONFIG_HOME/autostart (usually ~/.config/autostart/plomo.desktop) that starts the client
// with "/AL". Nothing is installed for every user of the machine; the entry exists only while
// the user asks for it.
namespace AutostartEntry {

// The entry's path in the user's configuration folder.
QString path();
// True when the user's entry exists and is not switched off (Hidden=true or
// X-GNOME-Autostart-enabled=false, as desktops write when the user turns it off there).
bool isEnabled();
// Writes the entry starting `program` (an absolute path, or a name found in PATH) or removes it.
// False, with the reason in *error, when the folder or file cannot be written or removed.
bool setEnabled(bool enabled, const QString& program, QString* error = nullptr);
// The command the entry starts: "plomo" for a system install, the running program's absolute
// path for one in a folder of its own.
QString currentProgram();

} // namespace AutostartEntry
