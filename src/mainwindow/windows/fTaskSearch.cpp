#include "mainwindow/windows/fTaskSearch.h"

#include "mainwindow/ActionNames.h"
#include "mainwindow/TaskSearch.h"
#include "mainwindow/windows/TaskListColumns.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/TaskRowDelegate.h"
#include "mainwindow/windows/TaskWindows.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "tasks/windows/HelpPage.h"
#include "ui/windows/WindowTranslator.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

TfrmTaskSearch::TfrmTaskSearch(TdtmAppData& data, OpenTask openTask, QWidget* parent)
    : QDialog(parent), m_data(data), m_openTask(std::move(openTask))
{
    setObjectName(QStringLiteral("frmTaskSearch"));
    m_edText = new QLineEdit(this);
    m_edText->setObjectName(QStringLiteral("edTexttoSearch"));
    m_chxTitle = new QCheckBox(QStringLiteral("Task Subject"), this);
    m_chxTitle->setObjectName(QStringLiteral("chxTaskTitle"));
    m_chxTitle->setChecked(true);
    m_chxComments = new QCheckBox(QStringLiteral("Task Comments"), this);
    m_chxComments->setObjectName(QStringLiteral("chxTaskcomments"));
    m_chxComments->setChecked(true);
    m_btnSearch = new QPushButton(QStringLiteral("&Search"), this);
    m_btnSearch->setObjectName(QStringLiteral("actSearch"));
    m_btnClear = new QPushButton(QStringLiteral("&Clear"), this);
    m_btnClear->setObjectName(QStringLiteral("actClear"));
    m_btnClose = new QPushButton(QStringLiteral("Cl&ose"), this);
    m_btnClose->setObjectName(QStringLiteral("actClose"));
    m_btnSearch->setAutoDefault(false);
    m_btnClear->setAutoDefault(false);
    m_btnClose->setAutoDefault(false);

    m_model = new TaskListModel(TaskListKind::Others, this);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("lvMyTasks"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSortingEnabled(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setItemDelegate(new TaskRowDelegate(m_list));
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Fitted as the main window's lists are: every date and time left whole, the subject the rest.
    m_columns = new TaskListColumns(m_list);
    m_lblResult = new QLabel(this);
    m_lblResult->setObjectName(QStringLiteral("lblResult"));

    // Tab as the window reads: the text and its buttons, the boxes, the results, Close.
    QWidget* order[] = {m_edText, m_btnSearch, m_btnClear, m_chxTitle, m_chxComments, m_list, m_btnClose};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto* top = new QHBoxLayout;
    top->addWidget(m_edText, 1);
    top->addWidget(m_btnSearch);
    top->addWidget(m_btnClear);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_chxTitle);
    boxes->addWidget(m_chxComments);
    boxes->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_lblResult, 1);
    bottom->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(boxes);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(760, 420);

    m_more = new QTimer(this);
    m_more->setInterval(0);
    connect(m_more, &QTimer::timeout, this, &TfrmTaskSearch::addMore);
    connect(m_btnSearch, &QPushButton::clicked, this, &TfrmTaskSearch::Search);
    connect(m_btnClear, &QPushButton::clicked, this, &TfrmTaskSearch::Clear);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chxTitle, &QCheckBox::clicked, this, &TfrmTaskSearch::Search);
    connect(m_chxComments, &QCheckBox::clicked, this, &TfrmTaskSearch::Search);
    connect(m_edText, &QLineEdit::textChanged, this, &TfrmTaskSearch::updateActions);
    connect(m_list, &QTreeView::doubleClicked, this, &TfrmTaskSearch::OpenSelected);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { OpenHelpPage(QStringLiteral("taskmonitor.html")); });
    m_edText->installEventFilter(this);
    m_list->installEventFilter(this);

    m_translator = new WindowTranslator(this, QStringLiteral("fTaskSearch"), [this] { languageChanged(); });
    m_translator->retranslate();
    updateActions();
    m_edText->setFocus();
}

TfrmTaskSearch::~TfrmTaskSearch() = default;

void TfrmTaskSearch::languageChanged()
{
    setWindowTitle(m_translator->text(u"stCaption"));
    m_model->retranslateHeaders();
    m_columns->fitToTexts();
    // The rows' status and time-left texts are in the language of the search that made them.
    if (!m_edText->text().trimmed().isEmpty() && m_model->rowCount() > 0)
        Search();
    else
        m_lblResult->setText(TaskSearchCountText(m_count));
}

void TfrmTaskSearch::updateActions()
{
    m_btnSearch->setEnabled(TaskSearchAllowed(m_edText->text()));
}

void TfrmTaskSearch::Search()
{
    stopRun();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QList<TaskListRow> rows;
    try {
        const Session& session = m_data.session();
        if (session.IsSignedIn()) {
            TaskSearchRequest request;
            request.text = m_edText->text();
            request.inTitle = m_chxTitle->isChecked();
            request.inComments = m_chxComments->isChecked();
            m_run = std::make_unique<TaskSearchRun>(m_data.queries(), session.UserId(), session.GmtDelta,
                                                    DayCount::fromDateTime(m_data.clock().now()), request);
            rows = m_run->next(FirstPage);
        }
    } catch (...) {
        m_run.reset();
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    m_count = int(rows.size());
    m_model->setRows(std::move(rows));
    QGuiApplication::restoreOverrideCursor();
    if (m_run && !m_run->atEnd()) {
        // The count so far; it grows as the rest arrives.
        m_lblResult->setText(TaskSearchCountText(m_count));
        m_more->start();
        return;
    }
    m_run.reset();
    const int sortColumn = m_list->header()->sortIndicatorSection();
    if (sortColumn >= 0 && sortColumn < m_model->columnCount())
        m_model->sort(sortColumn, m_list->header()->sortIndicatorOrder());
    m_lblResult->setText(TaskSearchCountText(m_count));
}

void TfrmTaskSearch::addMore()
{
    if (!m_run)
        return;
    QList<TaskListRow> more;
    try {
        more = m_run->next(NextPage);
    } catch (...) {
        stopRun();
        throw;
    }
    m_count += int(more.size());
    m_model->appendRows(std::move(more));
    m_lblResult->setText(TaskSearchCountText(m_count));
    if (!m_run->atEnd())
        return;
    stopRun();
    // Sorted once whole, so that the rows do not move under the user while they arrive.
    const int sortColumn = m_list->header()->sortIndicatorSection();
    if (sortColumn >= 0 && sortColumn < m_model->columnCount())
        m_model->sort(sortColumn, m_list->header()->sortIndicatorOrder());
}

void TfrmTaskSearch::stopRun()
{
    m_more->stop();
    m_run.reset();
}

void TfrmTaskSearch::Clear()
{
    stopRun();
    m_model->setRows({});
    m_count = 0;
    m_lblResult->setText(TaskSearchCountText(0));
    m_edText->clear();
    m_chxTitle->setChecked(true);
    m_chxComments->setChecked(true);
    m_edText->setFocus();
}

void TfrmTaskSearch::OpenSelected()
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_openTask)
        return;
    m_openTask(m_model->data(current, TaskListModel::LocalTaskIdRole).toInt());
}

bool TfrmTaskSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (watched == m_edText) {
        // The single quote cannot be typed.
        if (key->text() == QLatin1String("'"))
            return true;
        if (code == Qt::Key_Return || code == Qt::Key_Enter) {
            Search();
            return true;
        }
        if (code == Qt::Key_Up || code == Qt::Key_Down) {
            m_list->setFocus();
            if (!m_list->currentIndex().isValid() && m_model->rowCount() > 0)
                m_list->setCurrentIndex(m_model->index(0, 0));
            return true;
        }
    } else if (watched == m_list) {
        if (code == Qt::Key_Return || code == Qt::Key_Enter) {
            OpenSelected();
            return true;
        }
        const bool arrow =
            code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_Left || code == Qt::Key_Right;
        const bool modifierOnly =
            code == Qt::Key_Shift || code == Qt::Key_Control || code == Qt::Key_Alt || code == Qt::Key_Meta;
        if (!arrow && !modifierOnly && code != Qt::Key_Escape) {
            m_edText->setFocus();
            QApplication::sendEvent(m_edText, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void WireTaskSearch(TdtmAppData& data, TfrmPlomoMainWindow& window, TaskWindows& taskWindows)
{
    QAction* action = window.action(QLatin1String(ActionNames::actSearch));
    TfrmPlomoMainWindow* mainWindow = &window;
    TaskWindows* windows = &taskWindows;
    QObject::connect(action, &QAction::triggered, mainWindow, [&data, mainWindow, windows] {
        auto* search = new TfrmTaskSearch(
            data, [windows](int localTaskId) { windows->OpenTaskWindow(localTaskId); }, mainWindow);
        search->setAttribute(Qt::WA_DeleteOnClose);
        // Modal to the main window only: the task windows it opens stay usable.
        search->open();
    });
}
