#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class TaskListColumns;
class TaskListModel;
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

    QLineEdit* edTexttoSearch() const { return m_edText; }
    QTreeView* lvMyTasks() const { return m_list; }
    QLabel* lblResult() const { return m_lblResult; }

    // Runs the search with what the window holds now.
    void Search();
    // Empties the results and the text, ticks both boxes, focuses the text.
    void Clear();
    // Opens the selected result's task window.
    void OpenSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void languageChanged();
    void updateActions();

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
};

// The main window's "Search..." opens the search window, modal to the main window and freed when
// it closes; its results open through the main window's task windows.
void WireTaskSearch(TdtmAppData& data, TfrmPlomoMainWindow& window, TaskWindows& taskWindows);
