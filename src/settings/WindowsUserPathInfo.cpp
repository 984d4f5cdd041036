/*
 * Reads the user's standard writable folders from Qt once, at construction, and makes the
 * program's own cache folder below the generic cache location as a private folder, before any page
 * is written there.
 */
#include "settings/WindowsUserPathInfo.h"

#include "util/PrivateFiles.h"

#include <QDir>
#include <QStandardPaths>

// The six plain paths are empty where Qt cannot determine that location.
TWindowsUserPathInfo::TWindowsUserPathInfo()
    : m_appData(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)),
      m_localAppData(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)),
      m_desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)),
      m_documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
      m_music(QStandardPaths::writableLocation(QStandardPaths::MusicLocation)),
      m_pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)),
      m_cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
              QStringLiteral("/plomo"))
{
    // Pages written here carry the user's names and texts.
    PrivateFiles::makePrivateFolder(m_cache);
}
