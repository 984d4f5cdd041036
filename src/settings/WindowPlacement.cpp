/*
 * Reads and writes one window's placement as typed values under a per-window sub-key of the user
 * scope's placement key; section "MainWnd", for example, becomes
 * "Software\Quennel\PlomoScr\MainWnd".
 */
#include "settings/WindowPlacement.h"

namespace {

const QString kPlacementKey = QStringLiteral("Software\\Quennel\\PlomoScr");

QString sectionPath(const QString& section)
{
    return kPlacementKey + u'\\' + section;
}

} // namespace

WindowPlacementStore::WindowPlacementStore(SettingsStore store) : m_store(std::move(store)) {}

WindowPlacement WindowPlacementStore::Read(const QString& section) const
{
    WindowPlacement placement;
    const auto key = m_store.openKey(SettingsScope::User, sectionPath(section), KeyAccess::Read);
    // A section never written reads as an empty placement with saved false, so the window keeps
    // its own geometry.
    if (!key)
        return placement;
    placement.maximized = key->readBool(QStringLiteral("Maximized"));
    placement.left = key->readInteger(QStringLiteral("Left"));
    placement.top = key->readInteger(QStringLiteral("Top"));
    placement.right = key->readInteger(QStringLiteral("Right"));
    placement.bottom = key->readInteger(QStringLiteral("Bottom"));
    placement.saved = key->readBool(QStringLiteral("Saved")).value_or(false);
    return placement;
}

void WindowPlacementStore::Write(const QString& section, const WindowPlacement& placement) const
{
    // Create makes the key and its parents when missing; when the settings file cannot be written,
    // the placement is dropped silently.
    auto key = m_store.openKey(SettingsScope::User, sectionPath(section), KeyAccess::Create);
    if (!key)
        return;
    // Absent fields are skipped, so a value stored earlier stays in the file.
    if (placement.maximized)
        key->writeBool(QStringLiteral("Maximized"), *placement.maximized);
    if (placement.left)
        key->writeInteger(QStringLiteral("Left"), *placement.left);
    if (placement.top)
        key->writeInteger(QStringLiteral("Top"), *placement.top);
    if (placement.right)
        key->writeInteger(QStringLiteral("Right"), *placement.right);
    if (placement.bottom)
        key->writeInteger(QStringLiteral("Bottom"), *placement.bottom);
    // Saved is set on every write; the values reach the file when key goes out of scope at the end
    // of this method.
    key->writeBool(QStringLiteral("Saved"), true);
}
