/*
 * Builds and runs the main window: a toolbar, an invitation row, two task lists (the user's own
 * and others') in a vertical splitter, a status bar, menus and a tray icon, all wired to named
 * actions looked up through MainWindowActions. UpdateActions works out every action's enabled
 * state from the session's sign-in and online state, the list that has focus, its selection, and
 * the names marked unavailable. It runs again on session changes, focus changes, selection changes
 * and edits to the invite field. RefreshTaskLists reloads both models for the current view, keeps
 * each list's sort and current row, and reports the late count and unread flag by signal. The
 * view, the panel toggles and the column layouts are written into the user's settings, which are
 * saved only while signed in; column layouts go through a debounce timer that flushColumnLayouts
 * drains.
 */
#include "mainwindow/windows/fPlomoMainWindow.h"

#include "lang/LanguageTable.h"
#include "lang/SilenceableConfirmation.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/MainWindowLog.h"
#include "mainwindow/TaskInfoCopy.h"
#include "mainwindow/windows/MainWindowActions.h"
#include "mainwindow/windows/TaskListColumns.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/TaskRowDelegate.h"
#include "session/AppInfo.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "tasks/TaskRules.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/WindowTranslator.h"
#include "util/DayCount.h"
#include "util/EmailUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Fixed height of the invitation row; placeInvitePanel gives the panel inside it the same height,
// at the row's top.
constexpr int InviteRowHeight = 30;

// Makes a panel with tight margins holding one bold label and returns the label through title.
// Callers add more widgets (the off-line label, a stretch) by casting the panel's layout to
// QHBoxLayout, so this layout type must not change.
QWidget* titlePanel(const char* name, QLabel*& title, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    title = new QLabel(panel);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    return panel;
}

} // namespace

TfrmPlomoMainWindow::TfrmPlomoMainWindow(TdtmAppData& data, QWidget* parent)
    : QMainWindow(parent), m_data(data)
{
    setObjectName(QStringLiteral("frmPlomoMainWindow"));
    setMinimumSize(780, 400);
    setWindowIcon(QIcon(QStringLiteral(":/images/tarvix.svg")));

    // The named actions must exist before any build step, because every step finds them with
    // action(). They are checked here, before connectActions, so the toggled handlers that write
    // and save settings do not run for these initial states.
    MainWindowActions::create(this);
    action(QLatin1String(ActionNames::actViewAllTasks))->setChecked(true);
    action(QLatin1String(ActionNames::actShowHideQuickTask))->setChecked(true);
    action(QLatin1String(ActionNames::actShowHideInviteCwkr))->setChecked(true);

    buildLayout();
    buildMenus();
    buildTray();
    connectActions();

    // The first retranslate runs languageChanged, which sets the placeholder and off-line texts,
    // refreshes both lists and fits the columns. keepColumnLayouts saves nothing yet, because
    // m_columnsRestored is still false.
    m_translator = new WindowTranslator(this, QString::fromLatin1(Table), [this] { languageChanged(); });
    m_translator->retranslate();

    // The actions follow the session's state, the focused list and its selection.
    connect(&m_data.session(), &Session::stateChanged, this, [this] {
        // The off-line notice shows only when the user is signed in but not online; while signed
        // out it stays hidden.
        const Session& session = m_data.session();
        m_lblOffLine->setVisible(session.IsSignedIn() && !session.isOnline());
        UpdateActions();
    });
    // focusedTaskList depends on which list has keyboard focus, so any focus move can change the
    // selection-based actions.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateActions(); });

    applyCaption();
    UpdateActions();
}

TfrmPlomoMainWindow::~TfrmPlomoMainWindow()
{
    // Closing the widgets below moves the focus, and the handler must not reach this half-gone window.
    disconnect(qApp, nullptr, this, nullptr);
    // A pending layout is written here, before the timer (a child of this window) is destroyed
    // along with its pending timeout.
    flushColumnLayouts();
}

void TfrmPlomoMainWindow::flushColumnLayouts()
{
    // A layout changed just before log-out or exit is written now rather than lost with the timer.
    if (m_saveColumns->isActive()) {
        // Stopping first means the timer cannot fire a second save for the same change.
        m_saveColumns->stop();
        m_data.settings().SaveUserSettings();
    }
}

// Lookup by object name; the set helper in UpdateActions allows for a null result.
QAction* TfrmPlomoMainWindow::action(const QString& name) const
{
    return MainWindowActions::find(this, name);
}

// m_unavailable holds names that stay disabled whatever the session state; UpdateActions applies
// the change at once.
void TfrmPlomoMainWindow::setActionAvailable(const QString& name, bool available)
{
    if (available)
        m_unavailable.remove(name);
    else
        m_unavailable.insert(name);
    UpdateActions();
}

void TfrmPlomoMainWindow::buildLayout()
{
    auto* toolbar = addToolBar(QString());
    toolbar->setObjectName(QStringLiteral("tbMain"));
    toolbar->setMovable(false);
    // Each pair gives the object name of the button the toolbar creates for that action, so the
    // button can be found by name.
    const std::pair<const char*, const char*> buttons[] = {
        {ActionNames::actNewTask, "btnNewTask"},
        {ActionNames::actNewRecurrentTask, "btnRecurrentTask"},
        {ActionNames::actSynchronize, "btnSynchronize"}};
    for (const auto& [actionName, buttonName] : buttons) {
        QAction* act = action(QLatin1String(actionName));
        toolbar->addAction(act);
        toolbar->widgetForAction(act)->setObjectName(QLatin1String(buttonName));
    }
    // Mouse presses on the toolbar collapse the quick-task panel; eventFilter recognises the
    // toolbar by its object name "tbMain", because no member points to it.
    toolbar->installEventFilter(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The invitation panel keeps its own geometry inside a row (placeInvitePanel).
    auto* inviteRow = new QWidget(central);
    inviteRow->setObjectName(QStringLiteral("pnlInviteRow"));
    // The panel below is a child of this row but is not in any layout, so placeInvitePanel
    // positions it by hand. Hiding the row hides the panel, which is why the toggle and
    // ApplyUserSettings go through parentWidget().
    inviteRow->setFixedHeight(InviteRowHeight);
    m_pnlInvite = new QWidget(inviteRow);
    m_pnlInvite->setObjectName(QStringLiteral("pnlInvite"));
    auto* inviteLayout = new QHBoxLayout(m_pnlInvite);
    inviteLayout->setContentsMargins(2, 2, 2, 2);
    m_edtInvite = new QLineEdit(m_pnlInvite);
    m_edtInvite->setObjectName(QStringLiteral("edtInvite"));
    inviteLayout->addWidget(m_edtInvite, 1);
    auto* btnInvite = new QToolButton(m_pnlInvite);
    btnInvite->setObjectName(QStringLiteral("btnInvite"));
    btnInvite->setDefaultAction(action(QLatin1String(ActionNames::actInviteCoworker)));
    inviteLayout->addWidget(btnInvite);
    // Invite is enabled only for a valid e-mail address while online, so each keystroke must run
    // the check again.
    connect(m_edtInvite, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    // Enter in the field invites, as the button beside it does.
    connect(m_edtInvite, &QLineEdit::returnPressed, this, [this] {
        // Only an enabled action is triggered, so Enter follows the same online-and-valid-address
        // rule as the button.
        QAction* invite = action(QLatin1String(ActionNames::actInviteCoworker));
        if (invite->isEnabled())
            invite->trigger();
    });
    // The row's resize events reach eventFilter, which places the panel again to match the new
    // width.
    inviteRow->installEventFilter(this);
    layout->addWidget(inviteRow);

    m_spTasks = new QSplitter(Qt::Vertical, central);
    m_spTasks->setObjectName(QStringLiteral("spTasks"));
    // Neither list can be dragged down to zero height.
    m_spTasks->setChildrenCollapsible(false);

    auto* upper = new QWidget(m_spTasks);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    m_pnlMyTasksTitle = titlePanel("pnlMyTasksTitle", m_lblMyTasksTitle, upper);
    m_lblMyTasksTitle->setObjectName(QStringLiteral("lblMyTasksTitle"));
    m_lblOffLine = new QLabel(m_pnlMyTasksTitle);
    m_lblOffLine->setObjectName(QStringLiteral("lblOffLine"));
    m_lblOffLine->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_lblOffLine->setVisible(false);
    // The stretch pushes the title and off-line label to the left edge.
    static_cast<QHBoxLayout*>(m_pnlMyTasksTitle->layout())->addWidget(m_lblOffLine);
    static_cast<QHBoxLayout*>(m_pnlMyTasksTitle->layout())->addStretch(1);
    upperLayout->addWidget(m_pnlMyTasksTitle);
    // The quick-task panel starts with an empty layout; this file only shows or hides it.
    m_pnlQuickTask = new QWidget(upper);
    m_pnlQuickTask->setObjectName(QStringLiteral("pnlQuickTask"));
    auto* quickLayout = new QVBoxLayout(m_pnlQuickTask);
    quickLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(m_pnlQuickTask);
    m_myModel = new TaskListModel(TaskListKind::Mine, this);
    m_lvMyTasks = buildList("lvMyTasks", m_myModel);
    // TaskListColumns manages the list's column layout: it restores a stored layout text, fits to
    // the texts, and reports the user's changes.
    m_myColumns = new TaskListColumns(m_lvMyTasks);
    upperLayout->addWidget(m_lvMyTasks, 1);

    auto* lower = new QWidget(m_spTasks);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    m_pnlOtherTasksPanel = titlePanel("pnlOtherTasksPanel", m_lblOthersTasksTitle, lower);
    m_lblOthersTasksTitle->setObjectName(QStringLiteral("lblOthersTasksTitle"));
    static_cast<QHBoxLayout*>(m_pnlOtherTasksPanel->layout())->addStretch(1);
    lowerLayout->addWidget(m_pnlOtherTasksPanel);
    m_othersModel = new TaskListModel(TaskListKind::Others, this);
    m_lvOthersTasks = buildList("lvOthersTasks", m_othersModel);
    m_othersColumns = new TaskListColumns(m_lvOthersTasks);
    // A drag on a column border reports every pixel; the settings are written once it rests.
    m_saveColumns = new QTimer(this);
    // QTimer::start restarts a running timer, so a drag that reports widths for two seconds saves
    // once, 500 ms after the last movement.
    m_saveColumns->setSingleShot(true);
    m_saveColumns->setInterval(500);
    connect(m_saveColumns, &QTimer::timeout, this, [this] {
        // Changes made while signed out are not saved.
        if (m_data.session().IsSignedIn())
            m_data.settings().SaveUserSettings();
    });
    // A user change to either list's columns stores both layouts and restarts the one timer.
    for (TaskListColumns* columns : {m_myColumns, m_othersColumns})
        connect(columns, &TaskListColumns::changedByUser, this, [this] { keepColumnLayouts(); });
    lowerLayout->addWidget(m_lvOthersTasks, 1);

    m_spTasks->addWidget(upper);
    m_spTasks->addWidget(lower);
    // Extra height is shared between the two halves in the ratio 2 to 3.
    m_spTasks->setStretchFactor(0, 2);
    m_spTasks->setStretchFactor(1, 3);
    layout->addWidget(m_spTasks, 1);
    setCentralWidget(central);

    // Presses on either title panel collapse the quick-task panel.
    m_pnlMyTasksTitle->installEventFilter(this);
    m_pnlOtherTasksPanel->installEventFilter(this);

    m_pnlGMT = new QLabel(this);
    m_pnlGMT->setObjectName(QStringLiteral("pnlGMT"));
    m_pnlStatus = new QLabel(this);
    m_pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    m_pnlAttSpace = new QLabel(this);
    m_pnlAttSpace->setObjectName(QStringLiteral("pnlAttSpace"));
    m_pnlRefused = new QLabel(this);
    m_pnlRefused->setObjectName(QStringLiteral("pnlRefused"));
    // This label shows rich text and stays hidden until something sets it visible.
    m_pnlRefused->setTextFormat(Qt::RichText);
    m_pnlRefused->setVisible(false);
    statusBar()->addWidget(m_pnlGMT);
    statusBar()->addWidget(m_pnlStatus, 1);
    statusBar()->addPermanentWidget(m_pnlRefused);
    statusBar()->addPermanentWidget(m_pnlAttSpace);
}

QTreeView* TfrmPlomoMainWindow::buildList(const char* name, TaskListModel* model)
{
    auto* list = new QTreeView(this);
    list->setObjectName(QLatin1String(name));
    list->setModel(model);
    // A flat list: no root decoration and no expanding. Uniform row heights let the view skip
    // measuring each row.
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    // Several whole rows can be selected, and cells are never edited in place.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    list->setAlternatingRowColors(true);
    list->setItemDelegate(new TaskRowDelegate(list));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Header clicks go to SortTaskList, which keeps its own per-list sort state, instead of the
    // view's built-in sorting.
    list->header()->setSectionsClickable(true);
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this, list](int column) { SortTaskList(list, column); });
    // The task is named by the row's LocalTaskIdRole data, not by the row number.
    connect(list, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        emit openTaskRequested(index.data(TaskListModel::LocalTaskIdRole).toInt());
    });
    // Actions are brought up to date first, so the shared context menu matches the current
    // selection.
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& pos) {
        UpdateActions();
        m_listMenu->popup(list->viewport()->mapToGlobal(pos));
    });
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateActions(); });
    // Presses on the viewport collapse the quick-task panel; key presses on the list itself let
    // Enter open a task.
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this); // Enter opens the current row's task
    return list;
}

void TfrmPlomoMainWindow::buildMenus()
{
    // A nullptr in the name list becomes a separator.
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (!name)
                menu->addSeparator();
            else
                menu->addAction(action(QLatin1String(name)));
        }
    };
    // Opening any menu built here collapses the quick-task panel.
    auto menu = [this](QWidget* parent, const char* name, const char* title) {
        auto* m = new QMenu(QString::fromUtf8(title), parent);
        m->setObjectName(QLatin1String(name));
        connect(m, &QMenu::aboutToShow, this, &TfrmPlomoMainWindow::collapseQuickTaskRequested);
        return m;
    };
    // These four view actions appear both in the View menu and in the list's context menu.
    constexpr const char* views[] = {ActionNames::actViewAllTasks, ActionNames::actViewDueTasks,
                                     ActionNames::actViewTodayDue, ActionNames::actViewFutureTasks};

    QMenu* task = menu(this, "mnuTask", "&Task");
    add(task, {ActionNames::actNewTask, ActionNames::actNewRecurrentTask, ActionNames::actRecurrenceManager,
               nullptr, ActionNames::actPrintTasklist, nullptr, ActionNames::actSynchronize,
               ActionNames::actTotalSynchronize, nullptr, ActionNames::actLogOut, ActionNames::actExit});
    QMenu* view = menu(this, "mnuView", "&View");
    add(view, {ActionNames::actSearch, nullptr});
    for (const char* name : views)
        view->addAction(action(QLatin1String(name)));
    add(view, {nullptr, ActionNames::actShowHideQuickTask, ActionNames::actShowHideInviteCwkr});
    QMenu* coworkers = menu(this, "mnuCoworkers", "&Co-Workers");
    add(coworkers, {ActionNames::actAddCoworker, ActionNames::actManageCoworkers, nullptr,
                    ActionNames::actOnlineReports});
    QMenu* configuration = menu(this, "mnuConfiguration", "C&onfiguration");
    add(configuration, {ActionNames::actMyProfile});
    // The language submenu is a child of Configuration and is added to it between My Profile and
    // Options.
    QMenu* language = menu(configuration, "mnuLanguage", "&Language");
    add(language, {ActionNames::actLanguageEng, ActionNames::actLanguageEsp, ActionNames::actLanguageGer});
    configuration->addMenu(language);
    add(configuration, {ActionNames::actOptions});
    QMenu* help = menu(this, "mnuHelp", "&Help");
    add(help, {ActionNames::actHelpTopics, ActionNames::actRunWizard, nullptr, ActionNames::actWhatIs,
               ActionNames::actWhatsNew, ActionNames::actComments, nullptr, ActionNames::actSearchForUpdates,
               ActionNames::actAbout});
    for (QMenu* m : {task, view, coworkers, configuration, help})
        menuBar()->addMenu(m);
    // Open Help is in no menu. Adding it to the window lets it fire from the window, for example
    // through a shortcut.
    addAction(action(QLatin1String(ActionNames::actOpenHelp)));

    // One context menu serves both lists.
    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("pmTaskList"));
    QMenu* listView = menu(m_listMenu, "mnuListView", "&View");
    for (const char* name : views)
        listView->addAction(action(QLatin1String(name)));
    m_listMenu->addMenu(listView);
    add(m_listMenu, {nullptr, ActionNames::actCopyTaskInfo, ActionNames::actCopyTaskInfoComments, nullptr,
                     ActionNames::actForward, nullptr, ActionNames::actKillMultipleTasks});
}

void TfrmPlomoMainWindow::buildTray()
{
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("pmTray"));
    for (const char* name : {ActionNames::actNewTask, ActionNames::actNewRecurrentTask,
                             ActionNames::actAddCoworker, ActionNames::actLogOut, ActionNames::actExit})
        m_trayMenu->addAction(action(QLatin1String(name)));
    m_tray = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/tray/normal_0.svg")), this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setContextMenu(m_trayMenu);
    const QString title = m_data.session().ProductTitle;
    // An empty product title from the session falls back to AppInfo's title.
    m_tray->setToolTip(title.isEmpty() ? AppInfo::productTitle() : title);
    // Clicking the icon brings the window back; its menu holds the rest.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a click or a double click restores the window; the context click is left to the
        // menu.
        if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick)
            return;
        if (isMinimized() || !isVisible())
            showNormal();
        raise();
        activateWindow();
    });
    // Without a tray on the desktop the alerts fall back to the title and desktop notifications.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}

void TfrmPlomoMainWindow::connectActions()
{
    // Each view action carries its TaskView value in data(). Each language action carries its
    // language id minus one, so data 0 switches to language 1.
    const auto viewActions = findChild<QActionGroup*>(QStringLiteral("grpViews"))->actions();
    for (QAction* view : viewActions)
        connect(view, &QAction::triggered, this, [this, view] { SetView(TaskView(view->data().toInt())); });
    const auto languageActions = findChild<QActionGroup*>(QStringLiteral("grpLanguages"))->actions();
    for (QAction* language : languageActions)
        connect(language, &QAction::triggered, this,
                [this, language] { SwitchLanguage(language->data().toInt() + 1); });

    // Each toggle shows or hides its panel, stores the choice in the user's settings, and saves it
    // only while signed in.
    connect(action(QLatin1String(ActionNames::actShowHideQuickTask)), &QAction::toggled, this,
            [this](bool on) {
                m_pnlQuickTask->setVisible(on);
                m_data.settings().user().viewQuickTask = on;
                if (m_data.session().IsSignedIn())
                    m_data.settings().SaveUserSettings();
            });
    connect(action(QLatin1String(ActionNames::actShowHideInviteCwkr)), &QAction::toggled, this,
            [this](bool on) {
                // The whole invitation row is hidden, not only the panel, so no empty strip
                // remains.
                m_pnlInvite->parentWidget()->setVisible(on);
                m_data.settings().user().viewInviteCoworker = on;
                if (m_data.session().IsSignedIn())
                    m_data.settings().SaveUserSettings();
            });
    connect(action(QLatin1String(ActionNames::actCopyTaskInfo)), &QAction::triggered, this,
            [this] { CopyTaskInfo(false); });
    connect(action(QLatin1String(ActionNames::actCopyTaskInfoComments)), &QAction::triggered, this,
            [this] { CopyTaskInfo(true); });
    connect(action(QLatin1String(ActionNames::actKillMultipleTasks)), &QAction::triggered, this,
            [this] { KillSelectedTasks(); });
    // New task, new recurrent task and Options also collapse the quick-task panel.
    connect(action(QLatin1String(ActionNames::actNewTask)), &QAction::triggered, this,
            &TfrmPlomoMainWindow::collapseQuickTaskRequested);
    connect(action(QLatin1String(ActionNames::actNewRecurrentTask)), &QAction::triggered, this,
            &TfrmPlomoMainWindow::collapseQuickTaskRequested);
    connect(action(QLatin1String(ActionNames::actOptions)), &QAction::triggered, this,
            &TfrmPlomoMainWindow::collapseQuickTaskRequested);
}

void TfrmPlomoMainWindow::UpdateActions()
{
    const Session& session = m_data.session();
    const bool signedIn = session.IsSignedIn();
    const bool online = signedIn && session.isOnline();
    const QTreeView* list = focusedTaskList();
    // With no list focused, the count is 0. Copy then needs at least one selected row, Forward
    // needs exactly one, and Kill needs a selection made up entirely of tasks the user initiated.
    const int selected = list ? int(list->selectionModel()->selectedRows().size()) : 0;

    // A name in m_unavailable stays disabled even when its condition holds.
    auto set = [this](const char* name, bool enabled) {
        const QString key = QLatin1String(name);
        if (QAction* act = action(key))
            act->setEnabled(enabled && !m_unavailable.contains(key));
    };
    // These actions need a signed-in user.
    for (const char* name :
         {ActionNames::actNewTask, ActionNames::actNewRecurrentTask, ActionNames::actSynchronize,
          ActionNames::actTotalSynchronize, ActionNames::actRecurrenceManager, ActionNames::actPrintTasklist,
          ActionNames::actSearch, ActionNames::actViewAllTasks, ActionNames::actViewDueTasks,
          ActionNames::actViewTodayDue, ActionNames::actViewFutureTasks, ActionNames::actOptions,
          ActionNames::actLogOut, ActionNames::actRunWizard})
        set(name, signedIn);
    // These need a signed-in user who is also online.
    for (const char* name : {ActionNames::actAddCoworker, ActionNames::actManageCoworkers,
                             ActionNames::actMyProfile, ActionNames::actOnlineReports})
        set(name, online);
    set(ActionNames::actInviteCoworker, online && IsValidEmail(m_edtInvite->text().trimmed()));
    set(ActionNames::actCopyTaskInfo, selected > 0);
    set(ActionNames::actCopyTaskInfoComments, selected > 0);
    set(ActionNames::actForward, selected == 1);
    set(ActionNames::actKillMultipleTasks, killAllowed());
    // These actions are always enabled unless they are marked unavailable.
    for (const char* name :
         {ActionNames::actHelpTopics, ActionNames::actOpenHelp, ActionNames::actAbout,
          ActionNames::actComments, ActionNames::actWhatIs, ActionNames::actWhatsNew, ActionNames::actExit,
          ActionNames::actSearchForUpdates, ActionNames::actLanguageEng, ActionNames::actLanguageEsp,
          ActionNames::actLanguageGer, ActionNames::actShowHideQuickTask, ActionNames::actShowHideInviteCwkr})
        set(name, true);
}

// True only when the user is signed in, a list has focus, at least one row is selected, and every
// selected row's initiatorId equals the user's id. With three rows selected, one started by a
// coworker, the result is false.
bool TfrmPlomoMainWindow::killAllowed() const
{
    const Session& session = m_data.session();
    const QTreeView* list = focusedTaskList();
    if (!session.IsSignedIn() || !list)
        return false;
    const QList<TaskListRow> rows = selectedRows(list);
    return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [&](const TaskListRow& row) {
        return row.initiatorId == session.UserId();
    });
}

// Only a list with keyboard focus counts. Focus in the invite field gives null, which disables the
// selection-based actions.
QTreeView* TfrmPlomoMainWindow::focusedTaskList() const
{
    for (QTreeView* list : {m_lvMyTasks, m_lvOthersTasks}) {
        if (list->hasFocus())
            return list;
    }
    return nullptr;
}

// Indexes are sorted by row, so the result follows display order rather than the order of clicks:
// selecting row 5 and then row 2 gives rows 2 and 5.
QList<TaskListRow> TfrmPlomoMainWindow::selectedRows(const QTreeView* list) const
{
    const auto* model = static_cast<const TaskListModel*>(list->model());
    QModelIndexList indexes = list->selectionModel()->selectedRows();
    std::sort(indexes.begin(), indexes.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<TaskListRow> rows;
    rows.reserve(indexes.size());
    for (const QModelIndex& index : indexes)
        rows.append(model->row(index.row()));
    return rows;
}

// Any list other than m_lvMyTasks maps to the others' state.
TfrmPlomoMainWindow::ListState& TfrmPlomoMainWindow::stateOf(const QTreeView* list)
{
    return list == m_lvMyTasks ? m_myState : m_othersState;
}

void TfrmPlomoMainWindow::RefreshTaskLists()
{
    // Both counters start at zero; only the refresh of the Mine list sets them again.
    m_lateCount = 0;
    m_unread = false;
    // One moment, taken once, is shared by both lists, so they judge due and late tasks against
    // the same time.
    const double nowLocal = DayCount::fromDateTime(m_data.clock().now());
    refreshList(m_lvMyTasks, m_myModel, m_myState, m_lblMyTasksTitle, nowLocal);
    refreshList(m_lvOthersTasks, m_othersModel, m_othersState, m_lblOthersTasksTitle, nowLocal);

    m_pnlStatus->clear();
    applyCaption();
    const Session& session = m_data.session();
    m_lblOffLine->setVisible(session.IsSignedIn() && !session.isOnline());
    UpdateActions();
    emit taskListsRefreshed(m_lateCount, m_unread);
}

void TfrmPlomoMainWindow::refreshList(QTreeView* list, TaskListModel* model, ListState& state, QLabel* title,
                                      double nowLocal)
{
    // The current row's number is kept, not its task. If the reloaded list has fewer rows than
    // that number, nothing is selected again.
    const QModelIndex current = list->currentIndex();
    const int selectedRow = current.isValid() ? current.row() : -1;
    // Updates are off while rows are replaced, sorted and reselected, so the list repaints once.
    list->setUpdatesEnabled(false);

    const Session& session = m_data.session();
    TaskListResult result;
    // While signed out the result keeps its default value, and the model receives that result's
    // rows.
    if (session.IsSignedIn())
        result = LoadTaskList(m_data.queries(), model->kind(), session.UserId(), session.GmtDelta, m_view,
                              nowLocal);
    // Only the Mine list feeds the late count and unread flag, so refreshing the Others list does
    // not overwrite them.
    if (model->kind() == TaskListKind::Mine) {
        m_lateCount = result.lateCount;
        m_unread = result.unread;
    }
    // Counted before the rows are moved into the model.
    const int shown = int(result.rows.size());
    model->setRows(std::move(result.rows));
    // A negative column means no sort has been chosen for this list.
    if (state.sortColumn >= 0)
        model->sort(state.sortColumn, state.sortOrder);
    if (selectedRow >= 0 && selectedRow < model->rowCount()) {
        const QModelIndex index = model->index(selectedRow, 0);
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    }
    list->setUpdatesEnabled(true);
    // The title is built from the list kind, the number of rows shown and the result's total.
    setListTitle(list, title, TaskListTitle(model->kind(), shown, result.total));
}

void TfrmPlomoMainWindow::setListTitle(QTreeView* list, QLabel* title, const QString& text)
{
    title->setText(text);
    // The heading sits in a panel above the list, so no buddy names it: a screen reader says
    // the heading ("Tasks That Require My Action (3/7)"), not "tree".
    list->setAccessibleName(text.trimmed());
}

// Clicking the ascending column again sorts it descending; any other click sorts ascending. Three
// clicks on column 2 give ascending, descending, then ascending; clicking column 3 after that
// always starts ascending.
void TfrmPlomoMainWindow::SortTaskList(QTreeView* list, int column)
{
    ListState& state = stateOf(list);
    const Qt::SortOrder order = state.sortColumn == column && state.sortOrder == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    state.sortColumn = column;
    state.sortOrder = order;
    list->model()->sort(column, order);
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(column, order);
    emit collapseQuickTaskRequested();
}

// Only the state and the indicator are reset; rows keep their present order until the next refresh
// reloads them unsorted.
void TfrmPlomoMainWindow::ResetTaskListSort()
{
    for (QTreeView* list : {m_lvMyTasks, m_lvOthersTasks}) {
        stateOf(list) = ListState{};
        list->header()->setSortIndicatorShown(false);
    }
}

void TfrmPlomoMainWindow::ClearTaskLists()
{
    m_myModel->setRows({});
    m_othersModel->setRows({});
    m_lateCount = 0;
    m_unread = false;
    // The pending layout is written while the settings still hold it. After this,
    // keepColumnLayouts ignores column changes until ApplyUserSettings restores a layout.
    flushColumnLayouts();
    m_columnsRestored = false;
    setListTitle(m_lvMyTasks, m_lblMyTasksTitle, TaskListTitle(TaskListKind::Mine, 0, 0));
    setListTitle(m_lvOthersTasks, m_lblOthersTasksTitle, TaskListTitle(TaskListKind::Others, 0, 0));
    UpdateActions();
}

// The group's action order must match the TaskView values, because the view is used as an index
// into it. The choice is saved when signed in and the lists are reloaded for it.
void TfrmPlomoMainWindow::SetView(TaskView view)
{
    m_view = view;
    const auto views = findChild<QActionGroup*>(QStringLiteral("grpViews"))->actions();
    views.at(int(view))->setChecked(true);
    m_data.settings().user().filterIndex = int(view);
    if (m_data.session().IsSignedIn())
        m_data.settings().SaveUserSettings();
    RefreshTaskLists();
}

void TfrmPlomoMainWindow::ApplyUserSettings()
{
    const UserPreferences& prefs = m_data.settings().user();
    // A stored index outside 0..3 is clamped, so 7 gives view 3 and -1 gives view 0.
    m_view = TaskView(std::clamp(prefs.filterIndex, 0, 3));
    findChild<QActionGroup*>(QStringLiteral("grpViews"))->actions().at(int(m_view))->setChecked(true);
    if (const LanguageTable* table = LanguageTable::current())
        findChild<QActionGroup*>(QStringLiteral("grpLanguages"))
            ->actions()
            .at(table->languageId() - 1)
            ->setChecked(true);
    const bool quick = prefs.viewQuickTask;
    const bool invite = prefs.viewInviteCoworker;
    QAction* quickAction = action(QLatin1String(ActionNames::actShowHideQuickTask));
    QAction* inviteAction = action(QLatin1String(ActionNames::actShowHideInviteCwkr));
    {
        // Blocked so the toggled handlers do not write these same values back and save them; for
        // that reason the panels' visibility is set by hand below.
        const QSignalBlocker blockQuick(quickAction);
        const QSignalBlocker blockInvite(inviteAction);
        quickAction->setChecked(quick);
        inviteAction->setChecked(invite);
    }
    m_pnlQuickTask->setVisible(quick);
    m_pnlInvite->parentWidget()->setVisible(invite);
    // A layout text that cannot be restored falls back to fitting the columns to their texts.
    if (!m_myColumns->restore(prefs.myTasksColumns))
        m_myColumns->fitToTexts();
    if (!m_othersColumns->restore(prefs.othersTasksColumns))
        m_othersColumns->fitToTexts();
    // From here on, column changes are stored and saved.
    m_columnsRestored = true;
    UpdateActions();
}

// Copies both lists' layout texts into the user's settings and restarts the debounce timer, which
// saves them.
void TfrmPlomoMainWindow::keepColumnLayouts()
{
    // Until the user's own layouts are applied, the lists show nothing worth keeping.
    if (!m_columnsRestored || !m_data.session().IsSignedIn())
        return;
    UserPreferences& prefs = m_data.settings().user();
    prefs.myTasksColumns = m_myColumns->layoutText();
    prefs.othersTasksColumns = m_othersColumns->layoutText();
    m_saveColumns->start();
}

void TfrmPlomoMainWindow::SwitchLanguage(int languageId)
{
    LanguageTable* table = LanguageTable::current();
    // Without a language table, or if the table refuses the id, neither the settings nor the texts
    // change.
    if (!table || !table->setLanguage(languageId))
        return;
    m_data.settings().SetLanguageId(languageId);
    // Re-translating now runs the handler once; the LanguageChange events that follow find the
    // window already in the new language.
    m_translator->retranslate();
}

// Runs on every retranslation: it re-translates the header texts and field texts, re-checks the
// current language's action when its index is in range, and refreshes both lists.
void TfrmPlomoMainWindow::languageChanged()
{
    m_myModel->retranslateHeaders();
    m_othersModel->retranslateHeaders();
    m_edtInvite->setPlaceholderText(m_translator->text(u"stWRITEEMAILADD"));
    m_lblOffLine->setText(m_translator->text(u"stOFFLINE"));
    if (const LanguageTable* table = LanguageTable::current()) {
        const auto languages = findChild<QActionGroup*>(QStringLiteral("grpLanguages"))->actions();
        const int index = table->languageId() - 1;
        if (index >= 0 && index < languages.size())
            languages.at(index)->setChecked(true);
    }
    RefreshTaskLists();
    // Texts of another length: each column fits the new language, in the user's order.
    m_myColumns->fitToTexts();
    m_othersColumns->fitToTexts();
    // The fitted widths are stored as the user's layout, but only once layouts have been restored
    // and while signed in.
    keepColumnLayouts();
    emit languageSwitched();
}

void TfrmPlomoMainWindow::applyCaption()
{
    const Session& session = m_data.session();
    // An empty session caption falls back to AppInfo's caption; while signed in, " - " and the
    // profile's full name are added.
    QString caption = session.AppCaption.isEmpty() ? AppInfo::appCaption() : session.AppCaption;
    if (session.IsSignedIn())
        caption += QStringLiteral(" - ") + session.Profile.fullName();
    setWindowTitle(caption);
}

// Copies the focused list's selected rows, with or without notes, as both plain text and HTML in
// one QMimeData. The clipboard takes ownership of the QMimeData.
void TfrmPlomoMainWindow::CopyTaskInfo(bool withNotes)
{
    const QTreeView* list = focusedTaskList();
    if (!list || !m_data.session().IsSignedIn())
        return;
    const QList<TaskListRow> rows = selectedRows(list);
    if (rows.isEmpty())
        return;
    const TaskInfoText text = BuildTaskInfoText(m_data.queries(), m_data.session().UserId(), rows, withNotes);
    auto* mime = new QMimeData;
    mime->setText(text.plain);
    mime->setHtml(text.html);
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TfrmPlomoMainWindow::KillSelectedTasks()
{
    QTreeView* list = focusedTaskList();
    // Checked again, because focus or selection may have changed after the action was last
    // enabled.
    if (!list || !killAllowed())
        return;
    const QList<TaskListRow> rows = selectedRows(list);
    DialogUserQuestions questions;
    const QString title = m_data.session().ProductTitle;
    // The confirmation can be silenced through the confirmKillTask preference. Any answer other
    // than Ok leaves every task as it is.
    if (ConfirmSilenceable(questions, m_data.settings(), &UserPreferences::confirmKillTask,
                           MessageKind::Confirmation, title.isEmpty() ? AppInfo::productTitle() : title,
                           QString(), m_translator->text(u"stASKKILLTASKS")) != MessageResult::Ok)
        return;
    TaskRules rules(m_data.queries(), m_data.session());
    // Each task is killed by its local id, one by one, in display order; one refresh follows after
    // all of them.
    for (const TaskListRow& row : rows)
        rules.Kill(row.localTaskId);
    qCInfo(lcMainWindow) << "killed" << rows.size() << "tasks";
    RefreshTaskLists();
}

void TfrmPlomoMainWindow::closeEvent(QCloseEvent* event)
{
    // The close box puts the program away in the tray. Without a tray nothing would bring the
    // window back but the task bar, so there it ends the program as "Close Application" does.
    event->ignore();
    // With a tray icon showing, the window is only hidden; clicking the icon brings it back.
    if (QSystemTrayIcon::isSystemTrayAvailable() && m_tray->isVisible()) {
        hide();
        return;
    }
    // Queued: the exit may synchronise first, which must not run inside the close event.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Exit goes through the same action as the menu item, so closing the window follows
            // the same exit path.
            if (QAction* exit = action(QLatin1String(ActionNames::actExit)))
                exit->trigger();
        },
        Qt::QueuedConnection);
}

void TfrmPlomoMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The invitation row changes width with the window, so the panel must be placed again.
    placeInvitePanel();
}

void TfrmPlomoMainWindow::placeInvitePanel()
{
    // From a row width of 796 up, the panel is 400 wide and 6 from the right edge: at 1000 it sits
    // at x 594. Below that, it starts at x 391 and fills all but 396 pixels: at 700 it is 304
    // wide, and at 300 its width is 0. At 796 the two rules nearly meet (x 390 against 391, both
    // 400 wide).
    const int width = m_pnlInvite->parentWidget()->width();
    if (width >= 796)
        m_pnlInvite->setGeometry(width - 406, 0, 400, InviteRowHeight);
    else
        m_pnlInvite->setGeometry(391, 0, std::max(0, width - 396), InviteRowHeight);
}

bool TfrmPlomoMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Return on a list with a valid current row opens that row's task and consumes the
    // key; without a current row the key passes on.
    if (event->type() == QEvent::KeyPress && (watched == m_lvMyTasks || watched == m_lvOthersTasks)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = static_cast<QTreeView*>(watched)->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) {
            emit openTaskRequested(current.data(TaskListModel::LocalTaskIdRole).toInt());
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // The null checks keep the filter usable for events that arrive before buildLayout has
        // created the lists.
        const bool onList = (m_lvMyTasks && watched == m_lvMyTasks->viewport()) ||
                            (m_lvOthersTasks && watched == m_lvOthersTasks->viewport());
        // These presses collapse the quick-task panel but are not consumed, so the click still
        // selects, sorts or presses the button.
        if (onList || watched == m_pnlMyTasksTitle || watched == m_pnlOtherTasksPanel ||
            watched->objectName() == QLatin1String("tbMain"))
            emit collapseQuickTaskRequested();
    }
    // A resize of the invitation row places the panel again; the row is found through the panel's
    // parent.
    if (event->type() == QEvent::Resize && m_pnlInvite && watched == m_pnlInvite->parentWidget())
        placeInvitePanel();
    return QMainWindow::eventFilter(watched, event);
}
