#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class SyncCycle;
struct TaskFormFields;
class TdtmAppData;
class WindowTranslator;

// The quick task panel above the upper task list: a one-line prompt that expands into performer,
// subject, due date and time and estimate, and assigns the task without the composer.
class QuickTaskPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CollapsedHeight = 25;
    // Expanded, the panel is this high unless the desktop's font needs more.
    static constexpr int ExpandedHeight = 50;

    QuickTaskPanel(TdtmAppData& data, SyncCycle& cycle, QWidget* parent = nullptr);

    // Puts the panel into the window's container (pnlQuickTask), whose height then follows it; in the
    // main window the panel also collapses on the window's collapseQuickTaskRequested.
    void attachTo(QWidget* container);
    // True while the window synchronises; a click on the prompt then leaves the panel collapsed, as
    // it does while any cycle holds SyncRunning.
    void setSynchronizing(std::function<bool()> synchronizing) { m_synchronizing = std::move(synchronizing); }

    void CollapseQuickTask();
    void ExpandQuickTask();
    void FillQuickTaskPerformers();
    void ApplyQuickTaskDefaults();
    // actCreateQuickTask.
    void CreateQuickTask();

    bool isExpanded() const { return m_expanded; }
    bool isPickerOpen() const { return m_pickerOpen; }
    QAction* createAction() const { return m_actCreateQuickTask; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void languageChanged();
    int expandedHeight() const;
    void updateAction();
    void setPanelHeight(int height);
    TaskFormFields formFields() const;
    bool handleKey(QObject* watched, int key);
    bool contains(const QWidget* widget) const;
    void onFocusChanged(QWidget* old, QWidget* now);

    TdtmAppData& m_data;
    SyncCycle& m_cycle;
    std::function<bool()> m_synchronizing;
    QPointer<QWidget> m_container;
    WindowTranslator* m_translator = nullptr;

    QLabel* m_lblQuickTask = nullptr;
    QWidget* m_editor = nullptr;
    QComboBox* m_cmbPerformer = nullptr;
    QLineEdit* m_edtQTTitle = nullptr;
    QDateEdit* m_dtpDueDate = nullptr;
    QTimeEdit* m_dtpDueTime = nullptr;
    QSpinBox* m_edtHoursToSpend = nullptr;
    QSpinBox* m_edtMinutesToSpend = nullptr;
    QToolButton* m_btnSaveQT = nullptr;
    QPushButton* m_btnCancelQT = nullptr;
    QAction* m_actCreateQuickTask = nullptr;
    QPointer<QWidget> m_calendarPopup;

    bool m_expanded = true; // so that the first collapse runs
    bool m_pickerOpen = false;
};
