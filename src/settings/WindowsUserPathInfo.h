#pragma once

#include <QString>

// The user's standard folders, read once at creation (XDG locations). Only the cache folder is
// used: pages shown by the embedded browser are written there.
class TWindowsUserPathInfo
{
public:
    TWindowsUserPathInfo();

    const QString& appDataPath() const { return m_appData; }
    const QString& localAppDataPath() const { return m_localAppData; }
    const QString& desktopPath() const { return m_desktop; }
    // Empty: desktops have no favourites folder.
    const QString& favoritesPath() const { return m_favorites; }
    const QString& documentsPath() const { return m_documents; }
    const QString& musicPath() const { return m_music; }
    const QString& picturesPath() const { return m_pictures; }
    // The program's own per-user cache folder, created when missing; no trailing "/".
    const QString& cachePath() const { return m_cache; }

private:
    QString m_appData;
    QString m_localAppData;
    QString m_desktop;
    QString m_favorites;
    QString m_documents;
    QString m_music;
    QString m_pictures;
    QString m_cache;
};
