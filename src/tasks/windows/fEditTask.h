#pragma once

#include "tasks/TaskWindowData.h"
#include "tasks/TaskWindowRules.h"

#include <QWidget>
#include <functional>

class AttachmentListBox;
class QAction;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QTextEdit;
class QToolButton;
class TaskSending;
class TdtmAppData;
class WindowTranslator;

// The task window: one task to either side, its read marking, the moves of the state machine
// that fit the status it loaded and the user's side, the notes, copying and printing. Modeless;
// it frees itself when closed. Every stored change is reported through the owner's callback.
class TfrmEditTask : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* Table = "fEditTask";

    // Open: loads the task and shows nothing yet. The cycle, when given, pushes the task at once
    // after a move that stored files.
    TfrmEditTask(TdtmAppData& data, int localTaskId, TaskSending* cycle = nullptr, QWidget* parent = nullptr);
    ~TfrmEditTask() override;

    // Runs the pending read marking, once the opener listens to the task rows' news.
    void Wire();

    TdtmAppData& data() const { return m_data; }
    int localTaskId() const { return m_task.localTaskId; }
    const TaskWindowRecord& task() const { return m_task; }
    // A note typed and not stored yet.
    bool hasUnsavedInput() const;
    // Reloads the task when its row or notes differ from what the window shows and nothing typed
    // would be lost; true when it reloaded.
    bool RefreshIfChanged();

    // The block of copy and print (reHeader's document as HTML).
    QString BuildHeaderBlock();
    // Prints the block to a printer already set up (actPrint after its dialog).
    void PrintTo(QPrinter& printer);

    AttachmentListBox* attachments() const { return m_attachments; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildActions();
    void load();
    void showTask();
    void fillHistory();
    void languageChanged();
    void updateActions();
    QString t(const char* key) const;
    QString productTitle() const;

    void runMove(TaskMove move);
    void saveAndClose();
    void complete();
    void requestMoreTime();
    void grantOrRedefine(bool redefine);
    void acceptProposal();
    void closeTask();
    void rejectCompletion();
    void killTask();
    void sendAndExit();
    void copyTaskData();
    void copyResult();
    void print();

    bool confirmReject();
    // Stores the typed note (when any) and empties the memo.
    void saveNote();
    // Stores the files attached in this window and pushes the task with them; nothing without any.
    void pushAttachments();
    // Sends the task, its notes and its unsent files at once, when on line and no cycle runs.
    void pushTask();
    // Files may be attached: deposited, and not the performer's completed task.
    bool mayAttach() const;
    void notifyOwner();
    void closeAfterAction();

    TdtmAppData& m_data;
    TaskSending* m_cycle;
    TaskWindowRecord m_task;
    int m_noteCount = 0;
    TaskButtons m_buttons;
    bool m_pendingReadMark = false;
    bool m_closingByAction = false;
    WindowTranslator* m_translator = nullptr;

    AttachmentListBox* m_attachments = nullptr;
    QAction* m_actAttach = nullptr;
    QAction* m_actPositiveAction = nullptr;
    QAction* m_actNegativeAction = nullptr;
    QAction* m_actKillTask = nullptr;
    QAction* m_actPrint = nullptr;
    QAction* m_actSaveAndExit = nullptr;
    QAction* m_actCopyTaskData = nullptr;
    QAction* m_actCopyResult = nullptr;
    QAction* m_actCopyNotes = nullptr;
    QAction* m_actSelectAll = nullptr;
    QAction* m_actOpenHelp = nullptr;
    QLabel* m_pnlTitle = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblInitiator = nullptr;
    QLabel* m_lblPerformer = nullptr;
    QLabel* m_lblDueDate = nullptr;
    QLabel* m_lblDueTime = nullptr;
    QLabel* m_lblHoursToSpend = nullptr;
    QLabel* m_lblMinutesToSpend = nullptr;
    QLabel* m_lblExpResult = nullptr;
    QLabel* m_lblExpectedResult = nullptr;
    QWidget* m_pnlProposal = nullptr;
    QLabel* m_lblDueDate1 = nullptr;
    QLabel* m_lblDueTime1 = nullptr;
    QLabel* m_lblHourstoSpend1 = nullptr;
    QLabel* m_lblMinutestoSpend1 = nullptr;
    QTextEdit* m_reHistory = nullptr;
    QTextEdit* m_reHeader = nullptr;
    QPlainTextEdit* m_memNotes = nullptr;
    QLabel* m_lblSaveNoteWarning = nullptr;
};
