/*
 * Picks a readable red for the text of alarming task rows and keeps the selection colours the same
 * with or without focus. Contrast compares two colours by relative luminance. AlarmTextColor steps
 * a red's lightness until that contrast reaches ReadableContrast. initStyleOption applies the
 * result to both the row's text and its selected text.
 */
#include "mainwindow/windows/TaskRowDelegate.h"

#include "mainwindow/windows/TaskListModel.h"

#include <cmath>

namespace {

// The minimum contrast ratio AlarmTextColor looks for.
constexpr double ReadableContrast = 4.5;

double channel(double value)
{
    // Standard sRGB linearisation of one colour channel in 0..1.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

} // namespace

double TaskRowDelegate::Contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05: white on black gives 1.05 / 0.05 =
    // 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TaskRowDelegate::AlarmTextColor(const QColor& background)
{
    // Pure red reads on neither white nor black at 4.5:1; walk its lightness away from the
    // background until it does.
    const bool darker = Contrast(Qt::black, background) >= Contrast(Qt::white, background);
    QColor best = QColor::fromHslF(0, 1, 0.5);
    // Steps of 0.01 from lightness 0.5, down to 0.1 or up to 0.95; if no step reaches 4.5, the
    // last colour tried is returned.
    for (double lightness = 0.5; lightness >= 0.1 && lightness <= 0.95; lightness += darker ? -0.01 : 0.01) {
        best = QColor::fromHslF(0, 1, lightness);
        if (Contrast(best, background) >= ReadableContrast)
            break;
    }
    return best;
}

void TaskRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    QPalette& palette = option->palette;
    // Styles dim the selection of a list without the focus; here it stays the one clear highlight.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    if (!index.data(TaskListModel::AlarmingRole).toBool())
        return;
    // Alternate rows have their own background, so the red is chosen against the colour actually
    // behind the text.
    const bool alternate = option->features & QStyleOptionViewItem::Alternate;
    const QColor background = palette.color(alternate ? QPalette::AlternateBase : QPalette::Base);
    palette.setColor(QPalette::Text, AlarmTextColor(background));
    // Selected rows get a second red, chosen against the highlight.
    palette.setColor(QPalette::HighlightedText, AlarmTextColor(palette.color(QPalette::Highlight)));
}
