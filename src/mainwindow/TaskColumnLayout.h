#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The columns of a task list as the user arranged them, kept in the settings as text: the
// columns in display order, each as "column:width" (for example "0:60 2:150 1:130 ...").
struct TaskColumnLayout
{
    QList<int> order;  // column numbers (TaskColumn) in display order
    QList<int> widths; // pixels, by column number

    QString text() const;
    // nullopt unless the text names every column of the list exactly once with a width that a
    // person could have left, so that a damaged value falls back to the fitted columns.
    static std::optional<TaskColumnLayout> parse(QStringView text);
};
