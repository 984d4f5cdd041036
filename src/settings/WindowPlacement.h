#pragma once

#include "settings/SettingsStore.h"

#include <QString>
#include <optional>

// The remembered size and position of one window: the normal-position rectangle, whether it was
// maximized, and whether a placement was ever saved. A missing value keeps the window's own.
struct WindowPlacement
{
    std::optional<bool> maximized;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> right;  // only windows with a sizeable border
    std::optional<int> bottom; // only windows with a sizeable border
    bool saved = false;        // once true, the window no longer centres itself when created
};

// Placements kept in the user scope under "Software\Quennel\PlomoScr", one section (sub-key) per
// window: "MainWnd", "NewTask", "EditTask", "CoWorkers".
class WindowPlacementStore
{
public:
    explicit WindowPlacementStore(SettingsStore store);

    WindowPlacement Read(const QString& section) const;
    // Writes the values that are present and marks the section as saved.
    void Write(const QString& section, const WindowPlacement& placement) const;

private:
    SettingsStore m_store;
};
