#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Paints the task rows in the colours of the desktop's palette: the style's alternate rows, the
// highlight for the selection (as clear when the list has lost the focus), and alarming rows (late
// or killed) in a red that stays readable on the row's background, selected or not.
class TaskRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The red of alarming text on a background: as red as can be with a contrast of 4.5 to 1
    // (darker on light backgrounds, lighter on dark ones), or the closest to it.
    static QColor AlarmTextColor(const QColor& background);
    // The contrast ratio of two colours (1 to 21), as accessibility guidelines measure it.
    static double Contrast(const QColor& a, const QColor& b);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
