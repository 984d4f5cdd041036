#pragma once

#include <QString>

// Whether a program folder belongs to the system's package manager: under /usr, owned by another
// user (root, for a package) or a folder this user may not change. Neither the client nor the
// Updater ever renames or writes a file of such a folder.
namespace SystemInstall {

bool isSystemInstall(const QString& programFolder);

} // namespace SystemInstall
