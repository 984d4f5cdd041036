#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;
class TaskListColumns;
class TaskListModel;
class TaskSearchRun;
class TaskWindows;
class TdtmAppData;
class TfrmPlomoMainWindow;
class WindowTranslator;

// The search window: the words to find, where to look (subject; body and notes), and the tasks
// found, each opened in its task window by a double click or Enter. It stays open after opening.
class TfrmTaskSearch : public QDialog
{
    Q_OBJECT

public:
    using OpenTask = std::function<void(int localTaskId)>;

    TfrmTaskSearch(TdtmAppData& data, OpenTask openTask, QWidget* parent = nullptr);
    ~TfrmTaskSearch() override;

    QLineEdit* edTexttoSearch() const { return m_edText; }
    QTreeView* lvMyTasks() const { return m_list; }
    QLabel* lblResult() const { return m_lblResult; }

    // Found tasks shown at once; the rest follow this many per turn of the event loop.
    static constexpr int FirstPage = 200;
    static constexpr int NextPage = 2000;

    // Runs the search with what the window holds now: shows the first found tasks and adds the
    // rest while the window stays responsive.
    void Search();
    // True while found tasks are still being added.
    bool isSearching() const { return m_run != nullptr; }
    // Empties the results and the text, ticks both boxes, focuses the text.
    void Clear();
    // Opens the selected result's task window.
    void OpenSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void languageChanged();
    void updateActions();
    void addMore();
    void stopRun();

    TdtmAppData& m_data;
    OpenTask m_openTask;
    WindowTranslator* m_translator = nullptr;
    QLineEdit* m_edText = nullptr;
    QCheckBox* m_chxTitle = nullptr;
    QCheckBox* m_chxComments = nullptr;
    QPushButton* m_btnSearch = nullptr;
    QPushButton* m_btnClear = nullptr;
    QPushButton* m_btnClose = nullptr;
    QTreeView* m_list = nullptr;
    TaskListColumns* m_columns = nullptr;
    TaskListModel* m_model = nullptr;
    QLabel* m_lblResult = nullptr;
    int m_count = 0;
    std::unique_ptr<TaskSearchRun> m_run; // the search still adding found tasks
    QTimer* m_more = nullptr;
};

// The main window's "Search..." opens the search window, modal to the main window and freed when
// it closes; its results open through the main window's task windows.
void WireTaskSearch(TdtmAppData& data, TfrmPlomoMainWindow& window, TaskWindows& taskWindows);
