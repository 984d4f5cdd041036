#pragma once

#include "session/Clock.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTimeEdit;
class WindowTranslator;
struct TaskWindowRecord;

// What the proposal dialog returns: the new due moment in service time, the estimate, the note.
struct ProposalValues
{
    double dueDate = 0;
    int hours = 0;
    int minutes = 0;
    QString notes;
};

// The time dialog of the task window: the performer asks for more time, the initiator redefines
// the due date of a time request, or grants himself more time on a task to himself. Ok closes it
// only with a due moment later than now.
class TfrmProposal : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* Table = "fProposal";
    enum class Mode { Ask, Grant, Redefine };

    // time converts between the service's time and the user's, and tells the present moment.
    TfrmProposal(const ServiceClock& time, Mode mode, QWidget* parent = nullptr);

    // Starts from the task's current due moment and estimate, with the window's unsaved note;
    // buttonCaption is the caption of the task window's button that opened the dialog.
    void start(const TaskWindowRecord& task, const QString& notes, const QString& buttonCaption);
    ProposalValues values() const;
    // The due moment of the fields is later than the present moment.
    bool dueIsValid() const;

    void accept() override;

private:
    void buildControls();
    void languageChanged();
    // Shows the date error when the dialog is visible and the moment is not valid; run when the
    // user leaves the date and time fields and at Ok, never while he types in them.
    bool checkDue();
    double dueLocal() const;

    ServiceClock m_time;
    Mode m_mode;
    QString m_buttonCaption;
    WindowTranslator* m_translator = nullptr;
    QDateEdit* m_dtpDueDate = nullptr;
    QTimeEdit* m_dtpDueTime = nullptr;
    QSpinBox* m_edtHoursToSpend = nullptr;
    QSpinBox* m_edtMinutesToSpend = nullptr;
    QPlainTextEdit* m_memNotes = nullptr;
};
