/*
 * Gives each button of the tool bar TabFocus and chains them in action order with setTabOrder.
 * Separators and actions without a button are skipped.
 */
#include "ui/windows/ToolBarKeys.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace ToolBarKeys {

void reachByTab(QToolBar* toolbar)
{
    QWidget* previous = nullptr;
    for (QAction* action : toolbar->actions()) {
        QWidget* button = toolbar->widgetForAction(action);
        if (!button || action->isSeparator())
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

} // namespace ToolBarKeys
