#pragma once

#include "recurrence/RecurrenceRows.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class TdtmAppData;
class WindowTranslator;

// The modal editor of one recurrence: a task template, its rule, its start and end, and the
// result and notification settings. It writes the row into TASKRECURRENCES; the next
// synchronisation sends it. While the user edits, it shows the rule's description and the next
// due dates the service will give it (the shared calculator), so a wrong rule is seen before it is
// saved.
class TfrmRecurrentTask : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmRecurrentTask(TdtmAppData& data, QWidget* parent = nullptr);

    // A new recurrence with the user's last task settings.
    void OpenForNew();
    // The user's row of that local id; false when there is none (or its performer is unknown).
    bool OpenForEdit(qint64 localId);

    // actSaveNew or actUpdate, whichever the window shows. True when the row was written (the
    // window then closes with a positive result).
    bool Save();

    bool isNew() const { return m_localId == 0; }
    bool isDirty() const { return m_dirty; }
    bool isRuleChanged() const { return m_ruleChanged; }
    // The rule's description and next due dates (local date and time texts) as shown.
    QString descriptionShown() const;
    QStringList nextDatesShown() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void languageChanged();
    void fillNameLists();
    void updateVariantControls();
    void updateNotifyControls();
    void updateActions();
    void refreshPreview();
    void ruleTouched();
    void fieldTouched();
    void startDateChanged(QDate date);
    void endDateChanged(QDate date);
    void bodyChanged();

    RecurrencePattern patternShown() const;
    std::array<bool, 7> weekdaysShown() const;
    void showPattern(const RecurrencePattern& pattern);
    // The record the controls describe, dates in service time.
    RecurrenceRecord recordShown() const;
    QDate today() const;
    bool emailAccepted();
    QString text(QStringView key) const;

    TdtmAppData& m_data;
    RecurrenceRows m_rows;
    WindowTranslator* m_translator = nullptr;
    qint64 m_localId = 0;
    RecurrenceCodes m_loadedCodes;
    std::optional<QDateTime> m_nextTaskDate;
    bool m_ruleChanged = false;
    bool m_dirty = false;
    bool m_subjectTyped = false;
    bool m_loading = false;
    bool m_saving = false;
    bool m_dateRefused = false; // a date rule threw a date back since the flag was cleared
    QDate m_previousStart;
    QDate m_previousEnd;
    QStringList m_nextDates;

    QLabel* m_lblTitle = nullptr;
    QComboBox* m_cbxPerformer = nullptr;
    QLineEdit* m_edTittle = nullptr;
    QPlainTextEdit* m_memBody = nullptr;
    QTimeEdit* m_dtDueTime = nullptr;
    QSpinBox* m_edHoursToSpend = nullptr;
    QSpinBox* m_edMinutesToSpend = nullptr;

    QButtonGroup* m_patterns = nullptr;
    QRadioButton* m_rbDaily = nullptr;
    QRadioButton* m_rbWeekly = nullptr;
    QRadioButton* m_rbMonthly = nullptr;
    QRadioButton* m_rbAnnually = nullptr;
    QStackedWidget* m_ntDetails = nullptr;
    QRadioButton* m_rbDailyA = nullptr;
    QRadioButton* m_rbDailyB = nullptr;
    QSpinBox* m_edDaily = nullptr;
    QSpinBox* m_edWeekly = nullptr;
    QListWidget* m_lbxWeekly = nullptr;
    QRadioButton* m_rbMonthlyA = nullptr;
    QRadioButton* m_rbMonthlyB = nullptr;
    QComboBox* m_cbxMonthlyA = nullptr;
    QSpinBox* m_edMonthlyA = nullptr;
    QComboBox* m_cbxMonthlyBCardinal = nullptr;
    QComboBox* m_cbxMonthlyBDay = nullptr;
    QSpinBox* m_edMonthlyB = nullptr;
    QRadioButton* m_rbAnuallyA = nullptr;
    QRadioButton* m_rbAnuallyB = nullptr;
    QComboBox* m_cbxAnuallyAMonth = nullptr;
    QComboBox* m_cbxAnuallyADay = nullptr;
    QComboBox* m_cbxAnuallyBCardinal = nullptr;
    QComboBox* m_cbxAnuallyBDay = nullptr;
    QComboBox* m_cbxAnuallyBMonth = nullptr;

    QDateEdit* m_dtRepStartAt = nullptr;
    QRadioButton* m_rbRepNeverEnds = nullptr;
    QRadioButton* m_rbRepEndAfter = nullptr;
    QRadioButton* m_rbRepExactDate = nullptr;
    QSpinBox* m_edRepEndAfter = nullptr;
    QDateEdit* m_dtRepEndExactDate = nullptr;
    QSpinBox* m_edDaysBefore = nullptr;
    QLabel* m_lblRule = nullptr;
    QLabel* m_lblUpcoming = nullptr;

    QComboBox* m_cbxResult = nullptr;
    QComboBox* m_cbxAction = nullptr;
    QComboBox* m_cbxNotifyMethod = nullptr;
    QComboBox* m_cmbEmail = nullptr;

    QAction* m_actSaveNew = nullptr;
    QAction* m_actUpdate = nullptr;
    QToolButton* m_btnSave = nullptr;
    QPushButton* m_btnClose = nullptr;
};
