#pragma once

#include "settings/SettingsStore.h"

#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// Keeps a window's placement in its section of the placement store ("NewTask", "EditTask",
// "CoWorkers", ...): applied when the window is first shown, written each time it is hidden or
// closed. A placement that no screen shows any more (a monitor taken away) is moved onto the
// nearest screen, so a window never opens out of sight.
class WindowPlacementKeeper : public QObject
{
    Q_OBJECT

public:
    // Owned by the window.
    static WindowPlacementKeeper* Keep(QWidget* window, const SettingsStore& store, const QString& section);

    // The rectangle moved and shrunk as little as needed to lie inside `available`.
    static QRect Visible(const QRect& wanted, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPlacementKeeper(QWidget* window, const SettingsStore& store, const QString& section);
    void apply();
    void save() const;

    QWidget* m_window;
    SettingsStore m_store;
    QString m_section;
    bool m_applied = false;
};
