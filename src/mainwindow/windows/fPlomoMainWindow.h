#pragma once

#include "mainwindow/ActionNames.h"
#include "mainwindow/TaskListQuery.h"

#include <QMainWindow>
#include <QSet>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QTimer;
class QTreeView;
class TaskListColumns;
class TaskListModel;
class TdtmAppData;
class WindowTranslator;

// The task monitor: the list of tasks waiting for the signed-in user's action above the list of
// tasks waiting for somebody else, a view shared by both, the menus, the tray icon and the
// action table. Synchronisation, alerts, the quick task panel and sign-in plug into the actions,
// panes and containers it exposes.
class TfrmPlomoMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char* Table = "fPlomoMainWindow";

    explicit TfrmPlomoMainWindow(TdtmAppData& data, QWidget* parent = nullptr);
    ~TfrmPlomoMainWindow() override;

    TdtmAppData& data() { return m_data; }

    // The named action of the action table (ActionNames::actSynchronize); nullptr when there is none.
    QAction* action(const QString& name) const;
    // Actions whose windows this build does not have yet start unavailable (always disabled); the code
    // that connects such an action makes it available.
    void setActionAvailable(const QString& name, bool available);
    // Re-evaluates every action's enabled state; also runs on focus, selection and session changes.
    void UpdateActions();

    QSystemTrayIcon* trayIcon() const { return m_tray; }
    QMenu* trayMenu() const { return m_trayMenu; }
    QLabel* pnlGMT() const { return m_pnlGMT; }
    QLabel* pnlStatus() const { return m_pnlStatus; }
    QLabel* pnlAttSpace() const { return m_pnlAttSpace; }
    // The notice of changes the service refused; hidden while there are none.
    QLabel* pnlRefused() const { return m_pnlRefused; }
    // The empty container (with a vertical layout) that holds the quick task panel.
    QWidget* pnlQuickTask() const { return m_pnlQuickTask; }
    QWidget* pnlInvite() const { return m_pnlInvite; }
    QLineEdit* edtInvite() const { return m_edtInvite; }
    QTreeView* lvMyTasks() const { return m_lvMyTasks; }
    QTreeView* lvOthersTasks() const { return m_lvOthersTasks; }
    TaskListModel* myTasksModel() const { return m_myModel; }
    TaskListModel* othersTasksModel() const { return m_othersModel; }
    TaskListColumns* myTasksColumns() const { return m_myColumns; }
    TaskListColumns* othersTasksColumns() const { return m_othersColumns; }

    // Rebuilds both lists from the local database, keeping each list's sort and selected row.
    void RefreshTaskLists();
    // From the last refresh, for the alerts: late, not killed tasks of the upper list's query
    // (whatever the view), and whether any of them is unread.
    int lateCount() const { return m_lateCount; }
    bool hasUnread() const { return m_unread; }

    TaskView currentView() const { return m_view; }
    // Makes the view current, checks its action, stores FILTERINDEX and refreshes.
    void SetView(TaskView view);
    // Applies the signed-in user's settings: the stored view, the language's check mark, the
    // quick task and invitation panels, and each list's columns.
    void ApplyUserSettings();
    // Forgets both lists' sort (a new sign-in starts unsorted).
    void ResetTaskListSort();
    // Empties both lists and their counters (log-out).
    void ClearTaskLists();
    // Sorts a list by a column as a header click does: ascending, or descending when the same
    // column was just sorted ascending.
    void SortTaskList(QTreeView* list, int column);
    // Activates a language (1 English, 2 Spanish, 3 German), stores it and refreshes.
    void SwitchLanguage(int languageId);

    // The list with the keyboard focus, or nullptr; its selected rows in list order.
    QTreeView* focusedTaskList() const;
    QList<TaskListRow> selectedRows(const QTreeView* list) const;

    void CopyTaskInfo(bool withNotes);
    // Asks (unless silenced by CONFIRMKILLTASK), then kills the focused list's selected tasks.
    void KillSelectedTasks();

signals:
    // After every RefreshTaskLists, with the counters the alerts read.
    void taskListsRefreshed(int lateCount, bool unread);
    // A click on a list, a title panel or the toolbar, or a main menu change.
    void collapseQuickTaskRequested();
    // A double click on a task row.
    void openTaskRequested(int localTaskId);
    // After the window has been re-translated into another language.
    void languageSwitched();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ListState
    {
        int sortColumn = -1;
        Qt::SortOrder sortOrder = Qt::AscendingOrder;
    };

    void buildLayout();
    QTreeView* buildList(const char* name, TaskListModel* model);
    void buildMenus();
    void buildTray();
    void connectActions();
    void refreshList(QTreeView* list, TaskListModel* model, ListState& state, QLabel* title, double nowLocal);
    void setListTitle(QTreeView* list, QLabel* title, const QString& text);
    void languageChanged();
    void applyCaption();
    void placeInvitePanel();
    // Copies both lists' column layouts into the user's settings and saves them a moment later.
    void keepColumnLayouts();
    void flushColumnLayouts();
    ListState& stateOf(const QTreeView* list);
    bool killAllowed() const;

    TdtmAppData& m_data;
    WindowTranslator* m_translator = nullptr;
    QSet<QString> m_unavailable;

    TaskListModel* m_myModel = nullptr;
    TaskListModel* m_othersModel = nullptr;
    TaskListColumns* m_myColumns = nullptr;
    TaskListColumns* m_othersColumns = nullptr;
    QTimer* m_saveColumns = nullptr;
    bool m_columnsRestored = false; // the signed-in user's layouts are on the lists
    QTreeView* m_lvMyTasks = nullptr;
    QTreeView* m_lvOthersTasks = nullptr;
    QLabel* m_lblMyTasksTitle = nullptr;
    QLabel* m_lblOthersTasksTitle = nullptr;
    QLabel* m_lblOffLine = nullptr;
    QWidget* m_pnlMyTasksTitle = nullptr;
    QWidget* m_pnlOtherTasksPanel = nullptr;
    QWidget* m_pnlQuickTask = nullptr;
    QWidget* m_pnlInvite = nullptr;
    QLineEdit* m_edtInvite = nullptr;
    QSplitter* m_spTasks = nullptr;
    QLabel* m_pnlGMT = nullptr;
    QLabel* m_pnlStatus = nullptr;
    QLabel* m_pnlAttSpace = nullptr;
    QLabel* m_pnlRefused = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_trayMenu = nullptr;
    QMenu* m_listMenu = nullptr;

    ListState m_myState;
    ListState m_othersState;
    TaskView m_view = TaskView::All;
    int m_lateCount = 0;
    bool m_unread = false;
};
