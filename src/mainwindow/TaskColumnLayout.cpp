/*
 * Converts a task list's column layout to and from its settings text.
 */
#include "mainwindow/TaskColumnLayout.h"

#include "mainwindow/TaskListQuery.h"

#include <QStringList>

namespace {

constexpr int MaxWidth = 10000;

} // namespace

// A column missing from widths is written with width 0.
QString TaskColumnLayout::text() const
{
    QStringList parts;
    for (int column : order)
        parts << QStringLiteral("%1:%2").arg(column).arg(widths.value(column));
    return parts.join(QLatin1Char(' '));
}

std::optional<TaskColumnLayout> TaskColumnLayout::parse(QStringView text)
{
    const int count = int(TaskColumn::Count);
    TaskColumnLayout layout;
    // -1 marks a column not yet seen, so a repeated column is refused.
    layout.widths = QList<int>(count, -1);
    for (QStringView part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        bool columnOk = false;
        bool widthOk = false;
        // A part without a colon leaves both flags false and is refused.
        const int column = colon < 0 ? -1 : part.left(colon).toInt(&columnOk);
        const int width = colon < 0 ? -1 : part.mid(colon + 1).toInt(&widthOk);
        if (!columnOk || !widthOk || column < 0 || column >= count || layout.widths.at(column) >= 0 ||
            width < 0 || width > MaxWidth)
            return std::nullopt;
        layout.order << column;
        layout.widths[column] = width;
    }
    // With every listed column distinct and in range, Count entries means none is missing: "0:60
    // 1:50" has 2 of 7 and fails here.
    if (layout.order.size() != count)
        return std::nullopt;
    return layout;
}
