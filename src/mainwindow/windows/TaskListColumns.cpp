/*
 * Sizes and arranges the columns of one task list's header. The constructor makes the columns
 * movable and sized by hand, and lets the subject stretch. fitToTexts and restore set widths from
 * neededWidth, which measures the caption and the sample texts. layoutText turns the current order
 * and widths back into a TaskColumnLayout text. While fitToTexts or restore run, m_applying is
 * set, so the header's own move and resize signals are not reported as the user's changes.
 */
#include "mainwindow/windows/TaskListColumns.h"

#include "mainwindow/TaskColumnLayout.h"
#include "mainwindow/TaskListQuery.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace {

// Logical index of the subject column, the one that stretches and is never sized here.
constexpr int Subject = int(TaskColumn::Subject);

// Texts of the columns whose content is short and unbounded: a seven-digit service id, initials.
QStringList extraSamples(TaskColumn column)
{
    // Id, From and To get fixed samples; every other column takes its samples from
    // TaskColumnSampleTexts.
    switch (column) {
    case TaskColumn::Id:
        return {QStringLiteral("0000000")};
    case TaskColumn::From:
    case TaskColumn::To:
        return {QStringLiteral("WWW")};
    default:
        return TaskColumnSampleTexts(column);
    }
}

} // namespace

TaskListColumns::TaskListColumns(QTreeView* list) : QObject(list), m_list(list)
{
    QHeaderView* header = list->header();
    header->setSectionsMovable(true);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The subject takes whatever the other columns leave, wherever the user moved it.
    header->setSectionResizeMode(Subject, QHeaderView::Stretch);
    // Moves made by restore happen while m_applying is true, so they are not reported as the
    // user's.
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        if (!m_applying)
            emit changedByUser();
    });
    // The subject's size changes whenever the window or another column does, so only the other
    // columns count as the user's resizing.
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (!m_applying && column != Subject)
            emit changedByUser();
    });
}

int TaskListColumns::neededWidth(int column) const
{
    const QHeaderView* header = m_list->header();
    const QStyle* style = m_list->style();
    const int headerMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int sortMark = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    const QString caption = m_list->model()->headerData(column, Qt::Horizontal).toString();
    // The caption width plus three header margins and the sort mark: a 40-pixel caption with
    // margins of 4 and a 16-pixel mark needs 40 + 12 + 16 = 68.
    int width = header->fontMetrics().horizontalAdvance(caption) + 3 * headerMargin + sortMark;

    QFont bold = m_list->font();
    bold.setBold(true);
    const QFontMetrics cells(bold);
    // Cell samples are measured in bold, with a margin of two focus-frame margins plus two; if a
    // sample needs 60 and the caption 68, the column gets 68 + 4 = 72.
    const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1);
    for (const QString& sample : extraSamples(TaskColumn(column)))
        width = std::max(width, cells.horizontalAdvance(sample) + cellMargin);
    // A few pixels of air, so that neighbouring texts do not touch.
    return width + 4;
}

void TaskListColumns::fitToTexts()
{
    // The rollback restores m_applying on return, so the resizes below emit no changedByUser.
    const QScopedValueRollback applying(m_applying, true);
    for (int column = 0; column < int(TaskColumn::Count); ++column) {
        if (column != Subject)
            m_list->header()->resizeSection(column, neededWidth(column));
    }
}

bool TaskListColumns::restore(const QString& text)
{
    const std::optional<TaskColumnLayout> layout = TaskColumnLayout::parse(text);
    // A text that does not parse changes nothing, and the caller keeps the fitted widths.
    if (!layout)
        return false;
    const QScopedValueRollback applying(m_applying, true);
    QHeaderView* header = m_list->header();
    // Visual positions are filled left to right: moving a column from a later position to this one
    // shifts only the positions after it, so the columns already placed stay put.
    for (int visual = 0; visual < layout->order.size(); ++visual)
        header->moveSection(header->visualIndex(layout->order.at(visual)), visual);
    // Each saved width is raised to at least neededWidth; the subject's saved width is skipped
    // because it stretches.
    for (int column = 0; column < int(TaskColumn::Count); ++column) {
        if (column != Subject)
            header->resizeSection(column, std::max(layout->widths.at(column), neededWidth(column)));
    }
    return true;
}

QString TaskListColumns::layoutText() const
{
    const QHeaderView* header = m_list->header();
    TaskColumnLayout layout;
    // order holds the logical column at each visual position; widths are kept by logical column,
    // the subject's included.
    for (int visual = 0; visual < header->count(); ++visual)
        layout.order << header->logicalIndex(visual);
    for (int column = 0; column < header->count(); ++column)
        layout.widths << header->sectionSize(column);
    return layout.text();
}
