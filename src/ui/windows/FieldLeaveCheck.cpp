/*
 * Watches a group of fields for focus-out. The constructor stores each field as a guarded pointer,
 * turns off keyboard tracking for spin boxes and installs itself as their event filter. A
 * qualifying focus-out queues a check on the event loop. The check runs the callback only if the
 * focus then rests on another control of the same visible window outside the group.
 */
#include "ui/windows/FieldLeaveCheck.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

FieldLeaveCheck::FieldLeaveCheck(const QList<QWidget*>& fields, std::function<void()> check, QObject* parent)
    : QObject(parent), m_check(std::move(check))
{
    for (QWidget* field : fields) {
        m_fields.append(field);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            spin->setKeyboardTracking(false);
        field->installEventFilter(this);
    }
}

bool FieldLeaveCheck::inGroup(const QWidget* widget) const
{
    // Walks from the widget up through its parents, so a widget inside a field counts as part of
    // the group. A deleted field is a null pointer and matches nothing.
    for (; widget; widget = widget->parentWidget()) {
        for (const QPointer<QWidget>& field : m_fields) {
            if (field == widget)
                return true;
        }
    }
    return false;
}

bool FieldLeaveCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const auto* field = qobject_cast<QWidget*>(watched);
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && field) {
            // After the field has read its text (its own focus-out handler runs after this
            // filter), and only when the focus went to a control outside the group.
            QPointer<QWidget> window = field->window();
            // The context object `this` drops the queued call if the filter is destroyed first.
            // The guarded window turns null if the window is deleted meanwhile.
            QTimer::singleShot(0, this, [this, window] {
                const QWidget* focus = QApplication::focusWidget();
                if (!window || !window->isVisible() || !focus || focus->window() != window || inGroup(focus))
                    return;
                m_check();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
