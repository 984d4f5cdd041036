#pragma once

#include <QStyledItemDelegate>

// Paints selected alarming rows with red text on the highlight, as unselected ones are red on
// their own background.
class TaskRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
