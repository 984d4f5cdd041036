/*
 * Presents the rows of one task list as a flat table for a view. Rows arrive whole through setRows
 * or a page at a time through appendRows. data maps each cell to its text, a spoken text for
 * screen readers, the row's local task id, its alarming flag, and a bold font for unread rows of
 * the Mine list. sort reorders the rows in place and moves persistent indexes with them.
 * headerData fetches captions from the language table, so retranslateHeaders only has to announce
 * that they changed.
 */
#include "mainwindow/windows/TaskListModel.h"

#include "lang/LanguageTable.h"
#include "mainwindow/TimeLeft.h"

#include <QFont>
#include <algorithm>
#include <numeric>

namespace {

// headerData indexes this array by section, so entry n must be the caption key of column n.
const char16_t* const HeaderKeys[] = {u"stCOLID",   u"stCOLSTATUS", u"stCOLDUEDATE", u"stCOLTIMELEFT",
                                      u"stCOLFROM", u"stCOLTO",     u"stCOLSUBJECT"};

QString cellText(const TaskListRow& row, int column)
{
    switch (TaskColumn(column)) {
    case TaskColumn::Id:
        return row.idText;
    case TaskColumn::Status:
        return row.statusText;
    case TaskColumn::DueDate:
        return row.dueText;
    case TaskColumn::TimeLeft:
        return row.timeLeft;
    case TaskColumn::From:
        return row.from;
    case TaskColumn::To:
        return row.to;
    case TaskColumn::Subject:
        return row.title;
    // Count is not a real column; it falls through to an empty text.
    case TaskColumn::Count:
        break;
    }
    return {};
}

// What a screen reader says of a cell: what it shows, and what only its look tells (bold: the
// task changed since it was last read; a plain duration: the time still left).
QString spokenText(const TaskListRow& row, int column, TaskListKind kind)
{
    const QString table = QStringLiteral("fPlomoMainWindow");
    switch (TaskColumn(column)) {
    case TaskColumn::Status:
        // Only the Mine list marks unread rows, matching the bold font that data gives them there.
        if (kind == TaskListKind::Mine && !row.read)
            return LanguageTable::text(table, u"stA11YUNREAD").arg(row.statusText);
        return row.statusText;
    case TaskColumn::TimeLeft:
        // An empty cell or a late text is spoken as shown; any other value is a duration and is
        // read inside the time-left wording.
        if (row.timeLeft.isEmpty() || IsLateText(row.timeLeft))
            return row.timeLeft;
        return LanguageTable::text(table, u"stA11YTIMELEFT").arg(row.timeLeft);
    default:
        return cellText(row, column);
    }
}

} // namespace

TaskListModel::TaskListModel(TaskListKind kind, QObject* parent) : QAbstractTableModel(parent), m_kind(kind)
{
}

void TaskListModel::setRows(QList<TaskListRow> rows)
{
    // A full reset tells attached views to drop their rows, selection and persistent indexes
    // before the list is replaced.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TaskListModel::appendRows(QList<TaskListRow> rows)
{
    // An empty page is skipped, since an insert range whose last row comes before its first is not
    // valid.
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    // With 10 rows and a page of 5, rows 10 to 14 are announced as inserted.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TaskListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(TaskColumn::Count);
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    // Indexes from another model or out of range are rejected before m_rows.at is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaskListRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the text, so a cell cut off by a narrow column can still be read.
    case Qt::ToolTipRole:
        return cellText(row, index.column());
    case Qt::AccessibleTextRole:
        return spokenText(row, index.column(), m_kind);
    case LocalTaskIdRole:
        return row.localTaskId;
    case AlarmingRole:
        return row.alarming();
    case Qt::FontRole:
        // Other rows return no font, so the view's own font applies.
        if (m_kind == TaskListKind::Mine && !row.read) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles keep the base class's behaviour.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= int(TaskColumn::Count))
        return QAbstractTableModel::headerData(section, orientation, role);
    return LanguageTable::text(u"fPlomoMainWindow", HeaderKeys[section]);
}

void TaskListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= int(TaskColumn::Count))
        return;
    // Views are told first; the persistent indexes read next are moved to the rows' new places
    // before layoutChanged is emitted.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();

    // order_ lists old row numbers in sorted order; stable_sort keeps equal rows in their former
    // order, and the reverse for descending puts equal rows in reversed order.
    QList<int> order_(m_rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return CompareTaskRows(m_rows.at(a), m_rows.at(b), TaskColumn(column)) < 0;
    });
    if (order == Qt::DescendingOrder)
        std::reverse(order_.begin(), order_.end());

    QList<int> newPosition(m_rows.size());
    QList<TaskListRow> sorted;
    sorted.reserve(m_rows.size());
    for (int i = 0; i < order_.size(); ++i) {
        // newPosition maps old rows to new ones: for order_ [2, 0, 1], old row 2 goes to 0, row 0
        // to 1 and row 1 to 2.
        newPosition[order_[i]] = i;
        sorted.append(std::move(m_rows[order_[i]]));
    }
    m_rows = std::move(sorted);

    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newPosition.at(index.row()), index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TaskListModel::retranslateHeaders()
{
    // Covers every column, so views fetch each caption again from the language table.
    emit headerDataChanged(Qt::Horizontal, 0, int(TaskColumn::Count) - 1);
}
