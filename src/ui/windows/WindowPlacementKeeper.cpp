/*
 * Keep creates a keeper owned by the window that filters its events. On the first Show it reads
 * the section's saved placement and applies it, clamped onto a screen by Visible. On each later
 * Hide or Close of a top-level window it writes the normal geometry and the maximized state back.
 * m_applied makes the reading happen once and keeps anything from being saved before it has
 * happened.
 */
#include "ui/windows/WindowPlacementKeeper.h"

#include "settings/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

WindowPlacementKeeper* WindowPlacementKeeper::Keep(QWidget* window, const SettingsStore& store,
                                                   const QString& section)
{
    return new WindowPlacementKeeper(window, store, section);
}

WindowPlacementKeeper::WindowPlacementKeeper(QWidget* window, const SettingsStore& store,
                                             const QString& section)
    : QObject(window), m_window(window), m_store(store), m_section(section)
{
    window->installEventFilter(this);
}

// The rectangle shrinks first, so the shifts below never conflict. Wanted 1800,0 at 400 wide
// inside 0,0 at 1920 wide: right 2199 exceeds 1919, so it moves to left 1520.
QRect WindowPlacementKeeper::Visible(const QRect& wanted, const QRect& available)
{
    QRect rect = wanted;
    rect.setWidth(std::min(rect.width(), available.width()));
    rect.setHeight(std::min(rect.height(), available.height()));
    if (rect.right() > available.right())
        rect.moveRight(available.right());
    if (rect.bottom() > available.bottom())
        rect.moveBottom(available.bottom());
    if (rect.left() < available.left())
        rect.moveLeft(available.left());
    if (rect.top() < available.top())
        rect.moveTop(available.top());
    return rect;
}

bool WindowPlacementKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show && !m_applied) {
            m_applied = true;
            apply();
        } else if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && m_applied &&
                   m_window->isWindow()) {
            save();
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacementKeeper::apply()
{
    const WindowPlacement placement = WindowPlacementStore(m_store).Read(m_section);
    if (!placement.saved)
        return;
    QRect geometry = m_window->geometry();
    // The position is used only when both left and top were saved.
    if (placement.left && placement.top)
        geometry.moveTopLeft(QPoint(*placement.left, *placement.top));
    // A fixed-size window (minimum equal to maximum) keeps its own size and takes only the saved
    // position.
    if (placement.right && placement.bottom && m_window->minimumSize() != m_window->maximumSize())
        geometry.setBottomRight(QPoint(*placement.right, *placement.bottom));
    geometry.setSize(geometry.size().expandedTo(m_window->minimumSize()));
    // The screen is the one under the rectangle's center, else the primary one; with no screen at
    // all, no clamping happens.
    QScreen* screen = QGuiApplication::screenAt(geometry.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        geometry = Visible(geometry, screen->availableGeometry());
    m_window->setGeometry(geometry);
    // Maximizing comes after setGeometry, so restoring the window returns it to the saved
    // rectangle.
    if (placement.maximized.value_or(false))
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

void WindowPlacementKeeper::save() const
{
    // A maximized window's normal geometry is its restored rectangle; before it has one, the
    // current geometry is used.
    const QRect geometry =
        m_window->normalGeometry().isValid() ? m_window->normalGeometry() : m_window->geometry();
    WindowPlacement placement;
    placement.maximized = m_window->isMaximized();
    placement.left = geometry.left();
    placement.top = geometry.top();
    // QRect's right and bottom are inclusive, which matches setBottomRight in apply.
    placement.right = geometry.right();
    placement.bottom = geometry.bottom();
    WindowPlacementStore(m_store).Write(m_section, placement);
}
