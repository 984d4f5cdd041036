#pragma once

#include "mainwindow/TaskListQuery.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of one task list for a QTreeView: seven columns of text, the local task id under
// LocalTaskIdRole, whether the row is alarming under AlarmingRole (TaskRowDelegate paints it in
// the palette's colours) and, in the upper list, bold unread rows.
class TaskListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { LocalTaskIdRole = Qt::UserRole + 1, AlarmingRole };

    explicit TaskListModel(TaskListKind kind, QObject* parent = nullptr);

    TaskListKind kind() const { return m_kind; }
    void setRows(QList<TaskListRow> rows);
    // Adds rows after the last one (a search that delivers its results a page at a time).
    void appendRows(QList<TaskListRow> rows);
    const QList<TaskListRow>& rows() const { return m_rows; }
    const TaskListRow& row(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Descending is the exact reverse of ascending.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Column captions come from the language table; call after a language switch.
    void retranslateHeaders();

private:
    TaskListKind m_kind;
    QList<TaskListRow> m_rows;
};
