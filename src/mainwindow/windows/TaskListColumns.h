#pragma once

#include <QObject>
#include <QString>

class QTreeView;

// The columns of one task list: each column but the subject as wide as its header and the widest
// text it can show in the active language, the subject taking the rest of the width, and the
// user's order and widths kept as a settings text (TaskColumnLayout).
class TaskListColumns : public QObject
{
    Q_OBJECT

public:
    explicit TaskListColumns(QTreeView* list);

    // The width that shows the column's header (with room for the sort mark) and its widest text
    // in the list's bold font (unread rows are bold) without cutting either.
    int neededWidth(int column) const;
    // Sizes every column but the subject to what it needs; the order stays.
    void fitToTexts();
    // Applies a layout text. Widths below what a column needs are raised, so a layout saved in
    // another language cuts nothing; an unreadable text leaves the fitted columns and gives false.
    bool restore(const QString& text);
    QString layoutText() const;

signals:
    // The user moved or resized a column (not the subject's width, which follows the window).
    void changedByUser();

private:
    QTreeView* m_list;
    bool m_applying = false;
};
