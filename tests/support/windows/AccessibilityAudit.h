#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <cstdlib>

// What a screen reader and a keyboard user meet in a window, read through QAccessible: focusable
// controls without a name, two captions answering one Alt key, and Tab steps that go back up.
namespace AccessibilityAudit {

inline QString describe(QAccessibleInterface* item)
{
    QObject* object = item->object();
    QString what = object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("item");
    if (object && !object->objectName().isEmpty())
        what += QLatin1Char(' ') + object->objectName();
    return what + QStringLiteral(" (role %1)").arg(int(item->role()));
}

// Roles whose children are rows and cells of a model: their names come from the model.
inline bool isItemView(QAccessible::Role role)
{
    return role == QAccessible::Table || role == QAccessible::Tree || role == QAccessible::List ||
           role == QAccessible::TreeItem;
}

inline bool hasBuddyLabel(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget && !label->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

// Qt names a field without a name or a labelling buddy after the group box around it: right for
// the one field of a group, but then several fields of one group all say the group's title.
inline bool namedOnlyByCrowdedGroup(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* group = widget ? qobject_cast<QGroupBox*>(widget->parentWidget()) : nullptr;
    if (!group || qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget) ||
        !widget->accessibleName().isEmpty() || hasBuddyLabel(widget))
        return false;
    int fields = 0;
    for (QWidget* sibling : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractButton*>(sibling) &&
            !qobject_cast<QLabel*>(sibling))
            ++fields;
    }
    return fields > 1;
}

inline void collectUnnamed(QAccessibleInterface* parent, QStringList& faults, int depth = 0)
{
    if (!parent || depth > 40)
        return;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child)
            continue;
        const QAccessible::State state = child->state();
        if (state.invisible || state.offscreen)
            continue;
        // A window of its own (a menu, a calendar pop-up) is read when it opens.
        if (auto* widget = qobject_cast<QWidget*>(child->object()); widget && widget->isWindow())
            continue;
        if (state.focusable && child->text(QAccessible::Name).trimmed().isEmpty())
            faults << describe(child);
        else if (state.focusable && namedOnlyByCrowdedGroup(child->object()))
            faults << describe(child) + QStringLiteral(" says only its group's title \"") +
                          child->text(QAccessible::Name) + QLatin1Char('"');
        if (!isItemView(child->role()))
            collectUnnamed(child, faults, depth + 1);
    }
}

// The focusable controls of a window that a screen reader would announce without a name.
inline QStringList unnamedControls(QWidget* window)
{
    QStringList faults;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root)
        return {QStringLiteral("no accessible interface")};
    if (root->text(QAccessible::Name).trimmed().isEmpty())
        faults << QStringLiteral("the window itself");
    collectUnnamed(root, faults);
    return faults;
}

// The character that Alt presses for a caption: the one after a single "&".
inline QChar mnemonicOf(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return {};
}

// Captions shown in a window that answer Alt and a letter: buttons, labels of a control, tabs,
// checkable group boxes and the menu bar's menus.
inline QStringList mnemonicClashes(QWidget* window)
{
    QHash<QChar, QString> taken;
    QStringList faults;
    const auto take = [&](const QString& caption) {
        const QChar key = mnemonicOf(caption);
        if (key.isNull())
            return;
        if (taken.contains(key))
            faults << QStringLiteral("\"%1\" and \"%2\" share %3").arg(taken.value(key), caption, key);
        else
            taken.insert(key, caption);
    };
    const auto shown = [window](QWidget* widget) {
        return widget->window() == window && widget->isVisibleTo(window);
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (shown(button))
            take(button->text());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (shown(label) && label->buddy())
            take(label->text());
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (shown(group) && group->isCheckable())
            take(group->title());
    }
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!shown(tabs))
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                take(tabs->tabText(i));
        }
    }
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* menu : bar->actions()) {
            if (menu->isVisible())
                take(menu->text());
        }
    }
    return faults;
}

// The controls that Tab reaches, in the order Tab reaches them, from the window's first.
inline QList<QWidget*> tabChain(QWidget* window)
{
    QList<QWidget*> chain;
    QWidget* widget = window;
    for (int guard = 0; guard < 1000; ++guard) {
        widget = widget->nextInFocusChain();
        if (widget == window)
            break;
        if (widget->window() == window && widget->isVisibleTo(window) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            chain.append(widget);
    }
    return chain;
}

// Tab never jumps back up a window: each control reached is at or below the row of the one
// before it (a row is the height of a line of text), and on the same row not to its left, unless
// it starts a column to the right.
inline QStringList tabOrderFaults(QWidget* window)
{
    const QList<QWidget*> chain = tabChain(window);
    const int row = window->fontMetrics().height();
    QStringList faults;
    for (int i = 1; i < chain.size(); ++i) {
        const QPoint before = chain.at(i - 1)->mapTo(window, QPoint(0, 0));
        const QPoint after = chain.at(i)->mapTo(window, QPoint(0, 0));
        // Up is fine into a column to the right of the control before (a form beside another).
        const bool nextColumn = after.x() >= before.x() + chain.at(i - 1)->width();
        const bool up = after.y() < before.y() - row / 2 && !nextColumn;
        const bool left = std::abs(after.y() - before.y()) <= row / 2 && after.x() < before.x();
        const auto name = [](const QWidget* widget) {
            return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->objectName();
        };
        if (up || left)
            faults << QStringLiteral("%1 -> %2").arg(name(chain.at(i - 1)), name(chain.at(i)));
    }
    return faults;
}

// Every fault of the window, one line each.
inline QStringList faults(QWidget* window)
{
    QStringList all;
    for (const QString& fault : unnamedControls(window))
        all << QStringLiteral("no name: ") + fault;
    for (const QString& fault : mnemonicClashes(window))
        all << QStringLiteral("mnemonic: ") + fault;
    for (const QString& fault : tabOrderFaults(window))
        all << QStringLiteral("tab order: ") + fault;
    return all;
}

} // namespace AccessibilityAudit
