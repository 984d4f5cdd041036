/*
 * Builds and runs the time dialog that proposes a new due moment, a new estimate and a note for a
 * task. buildControls gives each control an object name, and start and languageChanged find the
 * labels and groups by those names. start fills the fields from the task's due moment, which is
 * converted from service time to local time, and stores the opening button's caption that
 * languageChanged shows. The date and time editors are checked as one moment when the user leaves
 * them and again at Ok. values turns the chosen moment back into service time.
 */
#include "tasks/windows/fProposal.h"

#include "lang/LanguageTable.h"
#include "tasks/TaskWindowData.h"
#include "tasks/windows/HelpPage.h"
#include "ui/windows/FieldLeaveCheck.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WindowTranslator.h"
#include "util/DayCount.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The object name is what start and languageChanged use with findChild to reach the label later,
// so renaming one here breaks those lookups silently.
QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// QSpinBox clamps out-of-range values, so a task estimate of 120 hours shows, and is returned, as
// 99.
QSpinBox* estimateBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 99);
    return box;
}

} // namespace

TfrmProposal::TfrmProposal(const ServiceClock& time, Mode mode, QWidget* parent)
    : QDialog(parent), m_time(time), m_mode(mode)
{
    setObjectName(QStringLiteral("frmProposal"));
    buildControls();
    // Built after the controls so that it finds them; start runs languageChanged again once the
    // button caption is known.
    m_translator = new WindowTranslator(this, QString::fromLatin1(Table), [this] { languageChanged(); });
    m_translator->retranslate();
}

void TfrmProposal::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    QLabel* heading = namedLabel(this, "pnlTitle", QStringLiteral(" Need More Time/Info "));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);

    auto* current = new QFormLayout;
    current->addRow(namedLabel(this, "lblTitleCap", QStringLiteral("Subject")), namedLabel(this, "lblTitle"));
    current->addRow(namedLabel(this, "lblInitiatorCap", QStringLiteral("From")),
                    namedLabel(this, "lblInitiator"));
    current->addRow(namedLabel(this, "lblPerformerCap", QStringLiteral("To")),
                    namedLabel(this, "lblPerformer"));
    auto* due = new QHBoxLayout;
    due->addWidget(namedLabel(this, "lblDueDate"));
    due->addWidget(namedLabel(this, "lblDueTime"));
    due->addWidget(namedLabel(this, "lblHoursToSpend"));
    due->addWidget(namedLabel(this, "lblHoursCap", QStringLiteral("h")));
    due->addWidget(namedLabel(this, "lblMinutesToSpend"));
    due->addWidget(namedLabel(this, "lblMinutesCap", QStringLiteral("m")));
    due->addStretch();
    current->addRow(namedLabel(this, "lblCurrentDueCap", QStringLiteral("Due Date")), due);
    layout->addLayout(current);

    auto* request = new QGroupBox(QStringLiteral("Request More Time "), this);
    request->setObjectName(QStringLiteral("gbxrquesttime"));
    auto* requestLayout = new QFormLayout(request);
    m_dtpDueDate = new QDateEdit(request);
    m_dtpDueDate->setObjectName(QStringLiteral("dtpDueDate"));
    m_dtpDueDate->setCalendarPopup(true);
    m_dtpDueTime = new QTimeEdit(request);
    m_dtpDueTime->setObjectName(QStringLiteral("dtpDueTime"));
    // Uses the short time format of the language table's locale, the same one start uses for
    // lblDueTime, so both times read alike.
    m_dtpDueTime->setDisplayFormat(LanguageTable::locale().timeFormat(QLocale::ShortFormat));
    m_edtHoursToSpend = estimateBox(request, "edtHoursToSpend");
    m_edtMinutesToSpend = estimateBox(request, "edtMinutesToSpend");
    requestLayout->addRow(namedLabel(request, "lblNewDueDate", QStringLiteral("New Due Date")), m_dtpDueDate);
    requestLayout->addRow(namedLabel(request, "lblNewDueTime", QStringLiteral("New Due Time")), m_dtpDueTime);
    auto* estimate = new QHBoxLayout;
    estimate->addWidget(m_edtHoursToSpend);
    estimate->addWidget(namedLabel(request, "lblNewHoursCap", QStringLiteral("h")));
    estimate->addWidget(m_edtMinutesToSpend);
    estimate->addWidget(namedLabel(request, "lblNewMinutesCap", QStringLiteral("m")));
    estimate->addStretch();
    requestLayout->addRow(namedLabel(request, "lblNewTimeCap", QStringLiteral("Time to Spend")), estimate);
    layout->addWidget(request);

    auto* notes = new QGroupBox(QStringLiteral(" Request More Info/Note "), this);
    notes->setObjectName(QStringLiteral("gbxNotes"));
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(namedLabel(notes, "lblnotes", QStringLiteral("Information Needed/ Note")));
    m_memNotes = new QPlainTextEdit(notes);
    m_memNotes->setObjectName(QStringLiteral("memNotes"));
    notesLayout->addWidget(m_memNotes);
    // The stretch factor of 1 gives the notes group all the extra height when the dialog grows.
    layout->addWidget(notes, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("RzBitBtn2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmProposal::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmProposal::reject);
    layout->addWidget(buttons);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens the Reply help page whatever the mode.
    connect(help, &QShortcut::activated, this, [] { OpenHelpPage(HelpPages::Reply); });

    // The date and the time make one moment: judged when the user leaves them, and at Ok.
    new FieldLeaveCheck(
        {m_dtpDueDate, m_dtpDueTime}, [this] { checkDue(); }, this);
}

void TfrmProposal::start(const TaskWindowRecord& task, const QString& notes, const QString& buttonCaption)
{
    m_buttonCaption = buttonCaption;
    const QLocale locale = LanguageTable::locale();
    // The due date is stored in service time as a day count and is converted to local time before
    // it is shown or edited.
    const QDateTime due = DayCount::toDateTime(m_time.ToLocalTime(task.dueDate));
    auto set = [this](const char* name, const QString& text) {
        // A label that is not found is skipped without an error.
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->setText(text);
    };
    set("lblTitle", QLatin1Char(' ') + task.title);
    set("lblInitiator", QLatin1Char(' ') + task.initiatorName);
    set("lblPerformer", QLatin1Char(' ') + task.performerName);
    set("lblDueDate", locale.toString(due.date(), QLocale::ShortFormat));
    set("lblDueTime", locale.toString(due.time(), QLocale::ShortFormat));
    set("lblHoursToSpend", QString::number(task.hours));
    set("lblMinutesToSpend", QString::number(task.minutes));
    // The editors start at the current due moment, so pressing Ok unchanged fails checkDue when
    // that moment has already passed.
    m_dtpDueDate->setDate(due.date());
    m_dtpDueTime->setTime(due.time());
    m_edtHoursToSpend->setValue(task.hours);
    m_edtMinutesToSpend->setValue(task.minutes);
    // Seeded with the task window's unsaved note, so the text typed there is carried into the
    // proposal.
    m_memNotes->setPlainText(notes);
    languageChanged();
}

void TfrmProposal::languageChanged()
{
    // In Ask mode the captions stay as buildControls or the translator left them, and the button
    // caption is ignored.
    if (m_mode == Mode::Ask)
        return; // the design captions
    // Grant titles the window with the opening button's caption and Redefine with the stREDEFINE
    // text; both put the button caption on the heading and on the request group.
    const QString caption = m_mode == Mode::Grant ? m_buttonCaption : m_translator->text(u"stREDEFINE");
    setWindowTitle(caption);
    for (const char* name : {"pnlTitle"})
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->setText(m_buttonCaption);
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("gbxrquesttime")))
        group->setTitle(m_buttonCaption);
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("gbxNotes")))
        group->setTitle(m_translator->text(m_mode == Mode::Grant ? u"stGRANTNOTES" : u"stREJECTNOTES"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("lblnotes")))
        label->setText(m_translator->text(u"stINFO"));
}

double TfrmProposal::dueLocal() const
{
    // Tagging the wall-clock fields as UTC makes the conversion apply no zone shift, so the day
    // count holds the local moment exactly as typed.
    return DayCount::fromDateTime(QDateTime(m_dtpDueDate->date(), m_dtpDueTime->time(), Qt::UTC));
}

bool TfrmProposal::dueIsValid() const
{
    // The present is rebuilt from its date and time with the same UTC tag, so both sides of the
    // comparison are converted alike.
    const QDateTime now = m_time.clock.now();
    // The test is strict, so a moment equal to now is rejected.
    return dueLocal() > DayCount::fromDateTime(QDateTime(now.date(), now.time(), Qt::UTC));
}

bool TfrmProposal::checkDue()
{
    if (dueIsValid())
        return true;
    // When hidden, for example during a leave check before the dialog is shown, the result is
    // still false but no message appears.
    if (isVisible())
        ShowMessageDlg(MessageKind::Error, m_translator->text(u"stERRORCAPTION"),
                       m_translator->text(u"stINVALIDDATE"), m_translator->text(u"stEXMSGINVALIDDATE"));
    return false;
}

void TfrmProposal::accept()
{
    // Ok by its shortcut leaves a typed date unread while the fields do not track each key.
    m_dtpDueDate->interpretText();
    // Commits text that is typed but not yet parsed, so the check judges what the user sees.
    m_dtpDueTime->interpretText();
    // On failure the dialog stays open with the error shown and nothing is accepted.
    if (checkDue())
        QDialog::accept();
}

ProposalValues TfrmProposal::values() const
{
    // The estimate is taken as it stands, each part within 0 to 99, and only the due moment is
    // converted back to service time.
    return {m_time.ToServerTime(dueLocal()), m_edtHoursToSpend->value(), m_edtMinutesToSpend->value(),
            m_memNotes->toPlainText()};
}
