/*
 * Keeps alarming rows red when selected by setting the highlighted-text colour after the base
 * style option is filled.
 */
#include "mainwindow/TaskRowDelegate.h"

#include "mainwindow/TaskListModel.h"

void TaskRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(TaskListModel::AlarmingRole).toBool())
        option->palette.setColor(QPalette::HighlightedText, Qt::red);
}
