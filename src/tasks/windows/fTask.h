#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class AttachmentListBox;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimeEdit;
class TaskSending;
struct TaskFormFields;
class TdtmAppData;
class WindowTranslator;

// The new-task composer: performer, subject, body, due date and time, estimate, result kind and
// notification, attachments, and "Assign Task", which stores the task (CreateLocalTask), deposits
// it at once when asked and on line, and tells its owner. Modeless; several may be open at once;
// each frees itself when closed, asking first while a title is typed.
class TfrmNewTask : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* Table = "fTask";

    // A task created here is told to the data module's task rows (taskChanged).
    TfrmNewTask(TdtmAppData& data, TaskSending& cycle, QWidget* parent = nullptr);

    // Creates an empty composer with the defaults and shows it.
    static TfrmNewTask* Open(TdtmAppData& data, TaskSending& cycle);
    // Creates a composer filled from the owner's task with that LOCALTASKID (its attachments that are
    // here go along; the others are named in a message) and shows it.
    static TfrmNewTask* OpenForward(TdtmAppData& data, TaskSending& cycle, int localTaskId);
    // Creates an empty composer, shows it and attaches the file ("/sendto:", a second start); a
    // refused file is reported and the window stays open.
    static TfrmNewTask* OpenWithFile(TdtmAppData& data, TaskSending& cycle, const QString& path);

    // Fills the window from the task (ForwardTask); false when there is no such task.
    bool ForwardTask(int localTaskId);
    // AttachFile; throws EBusinessRuleException when the file is refused.
    bool AttachFile(const QString& path);
    // actAssign. True when a task was stored (the window then closes).
    bool Assign();
    // The co-worker list changed: refills the performers and the e-mail list.
    void FillCoworkers();

    AttachmentListBox* attachments() const { return m_attachments; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void applyDefaults();
    void languageChanged();
    void updateAssign();
    void updateNotifyControls();
    void titleChanged(const QString& title);
    void bodyChanged();
    bool validateDueMoment();
    TaskFormFields formFields() const;
    void onFocusChanged(QWidget* old, QWidget* now);

    TdtmAppData& m_data;
    TaskSending& m_cycle;
    WindowTranslator* m_translator = nullptr;

    QComboBox* m_cmbPerformer = nullptr;
    QLineEdit* m_edtTitle = nullptr;
    QPlainTextEdit* m_memBody = nullptr;
    QDateEdit* m_dtpDueDate = nullptr;
    QTimeEdit* m_dtpDueTime = nullptr;
    QSpinBox* m_edtHoursToSpend = nullptr;
    QSpinBox* m_edtMinutesToSpend = nullptr;
    QComboBox* m_cmbResultControl = nullptr;
    QComboBox* m_cmbResultAction = nullptr;
    QComboBox* m_cmbNotifyMethod = nullptr;
    QComboBox* m_cmbEmail = nullptr;
    QCheckBox* m_chkDepositNow = nullptr;
    QCheckBox* m_chkSEndCopyToPerformer = nullptr;
    AttachmentListBox* m_attachments = nullptr;
    QAction* m_actAssign = nullptr;
    QAction* m_actAttachFile = nullptr;
    QAction* m_actOpenHelp = nullptr;
    QPointer<QWidget> m_calendarPopup;

    bool m_titleTyped = false;
    bool m_pickerOpen = false;
    bool m_assigning = false;
};
