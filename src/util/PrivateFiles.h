#pragma once

#include <QString>

// Files that only the computer account running the program may read: secrets, the mirror, settings,
// crash reports, caches and the service's data. New files become private through the process umask;
// files and folders made by an older version are tightened where the program opens them.
namespace PrivateFiles {

// umask 077: every file and folder this process creates from now on is readable by its owner only.
void restrictNewFiles();

// 0600 for a file, 0700 for a folder; false when the path is missing or cannot be changed.
bool restrictFile(const QString& path);
bool restrictFolder(const QString& path);

// Creates the folder (and those above it) when missing; the folder itself ends with mode 0700.
bool makePrivateFolder(const QString& path);

// The folder 0700 and everything below it 0600 (files) or 0700 (folders); symbolic links are left
// alone, so a link cannot make the program change a file elsewhere.
void restrictTree(const QString& folder);

} // namespace PrivateFiles
