/*
 * Shows one stored task in its own window and runs the moves its user may make on it. load reads
 * the record through TaskWindowData, derives the two move buttons from TaskWindowRules and fills
 * the labels, the notes history and the attachment group. Each move first goes through TaskRules,
 * then saves the typed note, stores new attachments, tells the task rows and closes, with
 * closeAfterAction bypassing the unsaved-input question. The read mark waits for Wire.
 * RefreshIfChanged reloads after a synchronisation only while nothing is typed or attached.
 * Copying and printing build an HTML block in the hidden m_reHeader.
 */
#include "tasks/windows/fEditTask.h"

#include "lang/LanguageTable.h"
#include "lang/SilenceableConfirmation.h"
#include "session/AppInfo.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskSending.h"
#include "tasks/TaskStatus.h"
#include "tasks/TasksLog.h"
#include "tasks/windows/AttachmentListBox.h"
#include "tasks/windows/HelpPage.h"
#include "tasks/windows/fProposal.h"
#include "tasks/windows/fTaskResult.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/ToolBarKeys.h"
#include "ui/windows/WindowTranslator.h"
#include "util/DayCount.h"
#include "util/Errors.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A rule line of underscores, placed under the product title and around the history caption in the
// header block.
const QString Underscores = QString(83, QLatin1Char('_'));

// Value labels can be selected with the mouse, so the user can copy a single value.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The object name is how BuildHeaderBlock finds a caption label again to read its current,
// translated text.
QLabel* captionLabel(QWidget* parent, const char* name, const char* english)
{
    auto* label = new QLabel(QString::fromUtf8(english), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Escapes first, then turns newlines into breaks, so the inserted "<br>" is not escaped itself.
// For example, "a<b\nc" becomes "a&lt;b<br>c".
QString html(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString boldItalic(const QString& text)
{
    return QStringLiteral("<b><i>%1</i></b>").arg(html(text));
}

} // namespace

// The order matters. The actions exist before the controls that place and connect them. The
// translator exists before load, because load ends in languageChanged, which calls m_translator
// directly. m_task.localTaskId is set before load, which reads it.
TfrmEditTask::TfrmEditTask(TdtmAppData& data, int localTaskId, TaskSending* cycle, QWidget* parent)
    : QWidget(parent, Qt::Window), m_data(data), m_cycle(cycle)
{
    setObjectName(QStringLiteral("frmEditTask"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_task.localTaskId = localTaskId;
    buildActions();
    buildControls();
    m_translator = new WindowTranslator(this, QString::fromLatin1(Table), [this] { languageChanged(); });
    load();
    m_translator->retranslate();
    resize(640, 680);
}

TfrmEditTask::~TfrmEditTask() = default;

// While the translator does not exist yet (during construction), texts come straight from the
// language table under Table.
QString TfrmEditTask::t(const char* key) const
{
    return m_translator ? m_translator->text(QString::fromLatin1(key))
                        : LanguageTable::text(QString::fromLatin1(Table), QString::fromLatin1(key));
}

// The session's product title, or the application's when the session holds none.
QString TfrmEditTask::productTitle() const
{
    const QString title = m_data.session().ProductTitle;
    return title.isEmpty() ? AppInfo::productTitle() : title;
}

void TfrmEditTask::buildActions()
{
    // An action gets its English caption here. A shortcut is active only while focus is inside
    // this window, and adding the action to the window is what makes its shortcut work.
    auto make = [this](QAction*& action, const char* name, const char* caption, QKeySequence shortcut = {}) {
        action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(action);
    };
    make(m_actPositiveAction, "actPositiveAction", "Close");
    make(m_actNegativeAction, "actNegativeAction", "Reject");
    make(m_actAttach, "actAttach", "Attach Files");
    make(m_actKillTask, "actKillTask", "Kill Task");
    make(m_actPrint, "actPrint", "Print");
    make(m_actSaveAndExit, "actSaveAndExit", "Send && Exit");
    make(m_actCopyTaskData, "actCopyTaskData", "Copy All Data to Clipboard...");
    make(m_actCopyResult, "actCopyResult", "Copy to Clipboard...");
    make(m_actCopyNotes, "actCopyNotes", "Copy");
    make(m_actSelectAll, "actSelectAll", "Select All");

    // The moves are read from m_buttons when triggered, so after a reload the same two actions run
    // the new moves.
    connect(m_actPositiveAction, &QAction::triggered, this, [this] { runMove(m_buttons.positive.move); });
    connect(m_actNegativeAction, &QAction::triggered, this, [this] { runMove(m_buttons.negative.move); });
    connect(m_actKillTask, &QAction::triggered, this, &TfrmEditTask::killTask);
    connect(m_actPrint, &QAction::triggered, this, &TfrmEditTask::print);
    connect(m_actSaveAndExit, &QAction::triggered, this, &TfrmEditTask::sendAndExit);
    connect(m_actCopyTaskData, &QAction::triggered, this, &TfrmEditTask::copyTaskData);
    connect(m_actCopyResult, &QAction::triggered, this, &TfrmEditTask::copyResult);
    // Only the selected part of the history is copied, as plain text.
    connect(m_actCopyNotes, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(m_reHistory->textCursor().selection().toPlainText());
    });
    connect(m_actSelectAll, &QAction::triggered, this, [this] {
        m_reHistory->selectAll();
        updateActions();
    });

    make(m_actOpenHelp, "actOpenHelp", "Help", QKeySequence(Qt::Key_F1));
    connect(m_actOpenHelp, &QAction::triggered, this, [] { OpenHelpPage(HelpPages::Reply); });

    // Escape goes through close(), so closeEvent still asks about unsaved input.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// Builds the window from top to bottom: the toolbar, the heading, the field grid with the proposal
// panel, the expected result, the history, the new note, the deposit warning, the attachment group
// and the bottom Send & Exit button.
void TfrmEditTask::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbEditTask"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->addAction(m_actPositiveAction);
    // The tool buttons of the two move actions get fixed object names of their own.
    toolbar->widgetForAction(m_actPositiveAction)->setObjectName(QStringLiteral("btnPositive"));
    toolbar->addAction(m_actNegativeAction);
    toolbar->widgetForAction(m_actNegativeAction)->setObjectName(QStringLiteral("btnNegative"));
    toolbar->addSeparator();
    toolbar->addAction(m_actAttach);
    toolbar->addAction(m_actKillTask);
    toolbar->addAction(m_actPrint);
    toolbar->addSeparator();
    toolbar->addAction(m_actSaveAndExit);
    toolbar->addAction(m_actOpenHelp);
    ToolBarKeys::reachByTab(toolbar);
    layout->addWidget(toolbar);

    m_pnlTitle = new QLabel(this);
    m_pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    QFont headingFont = m_pnlTitle->font();
    headingFont.setBold(true);
    // The heading is bold and 1.3 times the usual size: a 9 pt font becomes 11.7 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_pnlTitle->setFont(headingFont);
    layout->addWidget(m_pnlTitle);

    auto* grid = new QGridLayout;
    int row = 0;
    // Each row has its caption in column 0 and its value spanning columns 1 to 5. row is shared
    // with the hand-placed rows below.
    auto addRow = [&](const char* captionName, const char* caption, QLabel* value) {
        grid->addWidget(captionLabel(this, captionName, caption), row, 0);
        grid->addWidget(value, row, 1, 1, 5);
        ++row;
    };
    m_lblTitle = valueLabel(this, "lblTitle");
    m_lblTitle->setWordWrap(true);
    m_lblInitiator = valueLabel(this, "lblInitiator");
    m_lblPerformer = valueLabel(this, "lblPerformer");
    addRow("lblTitleCap", "Subject", m_lblTitle);
    addRow("lblInitiatorCap", "From", m_lblInitiator);
    addRow("lblPerformerCap", "To", m_lblPerformer);

    m_lblDueDate = valueLabel(this, "lblDueDate");
    m_lblDueTime = valueLabel(this, "lblDueTime");
    m_lblHoursToSpend = valueLabel(this, "lblHoursToSpend");
    m_lblMinutesToSpend = valueLabel(this, "lblMinutesToSpend");
    // The due date and the due time share one row, in columns 0 to 3.
    grid->addWidget(captionLabel(this, "lblDueDateCap", "Due Date"), row, 0);
    grid->addWidget(m_lblDueDate, row, 1);
    grid->addWidget(captionLabel(this, "lblDueTimeCap", "Due Time"), row, 2);
    grid->addWidget(m_lblDueTime, row, 3);
    ++row;
    auto* estimate = new QHBoxLayout;
    estimate->addWidget(m_lblHoursToSpend);
    estimate->addWidget(captionLabel(this, "lblHoursCap", "h"));
    estimate->addWidget(m_lblMinutesToSpend);
    estimate->addWidget(captionLabel(this, "lblMinutesCap", "m"));
    estimate->addStretch();
    grid->addWidget(captionLabel(this, "lblTimeToSpendCap", "Time to Spend"), row, 0);
    grid->addLayout(estimate, row, 1, 1, 5);
    ++row;

    // The proposal fields live in one widget, so showTask can hide them all with a single call.
    // The zero margins keep them aligned with the outer grid.
    m_pnlProposal = new QWidget(this);
    m_pnlProposal->setObjectName(QStringLiteral("pnlProposal"));
    auto* proposal = new QGridLayout(m_pnlProposal);
    proposal->setContentsMargins(0, 0, 0, 0);
    m_lblDueDate1 = valueLabel(m_pnlProposal, "lblDueDate1");
    m_lblDueTime1 = valueLabel(m_pnlProposal, "lblDueTime1");
    m_lblHourstoSpend1 = valueLabel(m_pnlProposal, "lblHourstoSpend1");
    m_lblMinutestoSpend1 = valueLabel(m_pnlProposal, "lblMinutestoSpend1");
    proposal->addWidget(captionLabel(m_pnlProposal, "lblProposedDueDateCap", "Proposed Due Date"), 0, 0);
    proposal->addWidget(m_lblDueDate1, 0, 1);
    proposal->addWidget(captionLabel(m_pnlProposal, "lblProposedDueTimeCap", "Proposed Due Time"), 0, 2);
    proposal->addWidget(m_lblDueTime1, 0, 3);
    proposal->addWidget(captionLabel(m_pnlProposal, "lblProposedTimeCap", "Proposed Time"), 1, 0);
    auto* proposedEstimate = new QHBoxLayout;
    proposedEstimate->addWidget(m_lblHourstoSpend1);
    proposedEstimate->addWidget(captionLabel(m_pnlProposal, "lblProposedHoursCap", "h"));
    proposedEstimate->addWidget(m_lblMinutestoSpend1);
    proposedEstimate->addWidget(captionLabel(m_pnlProposal, "lblProposedMinutesCap", "m"));
    proposedEstimate->addStretch();
    proposal->addLayout(proposedEstimate, 1, 1, 1, 3);
    grid->addWidget(m_pnlProposal, row, 0, 1, 6);
    ++row;

    m_lblExpResult = captionLabel(this, "lblExpResult", "Expected Result");
    m_lblExpectedResult = valueLabel(this, "lblExpectedResult");
    // The menu opens only when a result value exists; otherwise a right click on the label does
    // nothing.
    m_lblExpectedResult->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lblExpectedResult, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (m_task.resultValue.isEmpty())
            return;
        QMenu menu(this);
        menu.addAction(m_actCopyResult);
        menu.exec(m_lblExpectedResult->mapToGlobal(pos));
    });
    grid->addWidget(m_lblExpResult, row, 0);
    grid->addWidget(m_lblExpectedResult, row, 1, 1, 5);
    ++row;
    // Column 5 takes the extra width, so the caption and value columns stay compact.
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);

    QLabel* lblHistory = captionLabel(this, "lblHistory", "Notes history");
    layout->addWidget(lblHistory);
    m_reHistory = new QTextEdit(this);
    lblHistory->setBuddy(m_reHistory);
    m_reHistory->setObjectName(QStringLiteral("reHistory"));
    m_reHistory->setReadOnly(true);
    m_reHistory->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_reHistory, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The actions are refreshed before the menu opens, so Copy matches the current selection.
        updateActions();
        QMenu menu(this);
        menu.addAction(m_actCopyNotes);
        menu.addAction(m_actSelectAll);
        menu.exec(m_reHistory->viewport()->mapToGlobal(pos));
    });
    connect(m_reHistory, &QTextEdit::selectionChanged, this, &TfrmEditTask::updateActions);
    // The Copy shortcut belongs to the history alone. With a widget context it fires only while
    // the history has focus, and taking the action off the window leaves Ctrl+C in the note editor
    // to that editor.
    m_reHistory->addAction(m_actCopyNotes);
    m_actCopyNotes->setShortcut(QKeySequence::Copy);
    m_actCopyNotes->setShortcutContext(Qt::WidgetShortcut);
    removeAction(m_actCopyNotes);
    // The history is what the window is read for: at least eight lines, whatever the other parts ask.
    m_reHistory->setMinimumHeight(
        8 * m_reHistory->fontMetrics().lineSpacing() +
        2 * (m_reHistory->frameWidth() + int(m_reHistory->document()->documentMargin())));
    // The stretch of 3 against the note's 1 gives the history three quarters of any extra height.
    // For its minimum, a line spacing of 16, a frame of 1 and a document margin of 4 give 8*16 +
    // 2*(1+4) = 138 pixels.
    layout->addWidget(m_reHistory, 3);

    // This editor is never shown. It only holds the document that copying and printing produce.
    m_reHeader = new QTextEdit(this);
    m_reHeader->setObjectName(QStringLiteral("reHeader"));
    m_reHeader->setReadOnly(true);
    m_reHeader->hide();

    QLabel* lblNotes = captionLabel(this, "lblNotes", "New Note");
    layout->addWidget(lblNotes);
    m_memNotes = new QPlainTextEdit(this);
    lblNotes->setBuddy(m_memNotes);
    m_memNotes->setObjectName(QStringLiteral("memNotes"));
    connect(m_memNotes, &QPlainTextEdit::textChanged, this, &TfrmEditTask::updateActions);
    layout->addWidget(m_memNotes, 1);

    // The warning is shown only while the task has no TASKID (see showTask).
    m_lblSaveNoteWarning = new QLabel(this);
    m_lblSaveNoteWarning->setObjectName(QStringLiteral("lblSaveNoteWarning"));
    m_lblSaveNoteWarning->setWordWrap(true);
    m_lblSaveNoteWarning->setText(QStringLiteral(
        "* In order to save notes or add attachments, please deposit this task to the server clicking on "
        "Synchronize (make sure that your connection works correctly)."));
    layout->addWidget(m_lblSaveNoteWarning);

    // The group gets the window's own language table and the sending cycle. It is hidden while it
    // lists nothing.
    m_attachments = new AttachmentListBox(m_data, m_cycle, AttachmentListBox::Kind::TaskWindow,
                                          QString::fromLatin1(Table), this);
    m_attachments->setMinimumHeight(110);
    layout->addWidget(m_attachments);
    connect(m_actAttach, &QAction::triggered, m_attachments, &AttachmentListBox::chooseFiles);
    // Send & Exit depends on the count of new entries, so the actions are refreshed on every
    // change.
    connect(m_attachments, &AttachmentListBox::entriesChanged, this, [this] {
        m_attachments->setVisible(!m_attachments->entries().isEmpty());
        updateActions();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* btnSaveAndExit = new QToolButton(this);
    btnSaveAndExit->setObjectName(QStringLiteral("btnSaveAndExit"));
    btnSaveAndExit->setDefaultAction(m_actSaveAndExit);
    bottom->addWidget(btnSaveAndExit);
    layout->addLayout(bottom);

    // A right click elsewhere in the window offers copying the whole task.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(m_actCopyTaskData);
        menu.exec(mapToGlobal(pos));
    });
}

// The steps run in order: the record, the buttons derived from its facts, the read mark, then the
// display. Only the performer or the initiator of an unread task gets a pending read mark; any
// other viewer never marks it.
void TfrmEditTask::load()
{
    const int me = m_data.session().UserId();
    m_task = TaskWindowData::Load(m_data.queries(), me, m_task.localTaskId);
    m_buttons = TaskWindowRules::Buttons(m_task.facts, me);
    // The read marking waits for Wire, so that the owner hears of it.
    m_pendingReadMark =
        !m_task.facts.read && (me == m_task.facts.performerId || me == m_task.facts.initiatorId);
    showTask();
}

// The values carry a leading space. Dates are stored in service time and are shown as local date
// and time in the short format of the current locale.
void TfrmEditTask::showTask()
{
    const QLocale locale = LanguageTable::locale();
    const TaskFacts& facts = m_task.facts;
    m_lblTitle->setText(QLatin1Char(' ') + m_task.title);
    m_lblInitiator->setText(QLatin1Char(' ') + m_task.initiatorName);
    m_lblPerformer->setText(QLatin1Char(' ') + m_task.performerName);
    const QDateTime due = DayCount::toDateTime(m_data.ToLocalTime(m_task.dueDate));
    m_lblDueDate->setText(locale.toString(due.date(), QLocale::ShortFormat));
    m_lblDueTime->setText(locale.toString(due.time(), QLocale::ShortFormat));
    m_lblHoursToSpend->setText(QString::number(m_task.hours));
    m_lblMinutesToSpend->setText(QString::number(m_task.minutes));

    // The proposal panel appears only for a NeedMoreTime task.
    const bool proposal = facts.status == TaskStatus::NeedMoreTime;
    m_pnlProposal->setVisible(proposal);
    // The current due moment is superseded by the proposal: shown in the palette's grey, readable
    // on the window's background (a light grey text would vanish on it).
    const QString grey = proposal ? QStringLiteral("color: %1;")
                                        .arg(palette().color(QPalette::Disabled, QPalette::WindowText).name())
                                  : QString();
    // An empty style sheet restores the usual colour, so a reload after the proposal is settled
    // drops the grey.
    for (QLabel* label : {m_lblDueDate, m_lblDueTime, m_lblHoursToSpend, m_lblMinutesToSpend})
        label->setStyleSheet(grey);
    if (proposal) {
        const QDateTime proposed = DayCount::toDateTime(m_data.ToLocalTime(m_task.proposalDue));
        // Without a stored proposal, the proposed date and time stay blank, while the proposed
        // hours and minutes are always shown.
        m_lblDueDate1->setText(m_task.hasProposal ? locale.toString(proposed.date(), QLocale::ShortFormat)
                                                  : QString());
        m_lblDueTime1->setText(m_task.hasProposal ? locale.toString(proposed.time(), QLocale::ShortFormat)
                                                  : QString());
        m_lblHourstoSpend1->setText(QString::number(m_task.proposalHours));
        m_lblMinutestoSpend1->setText(QString::number(m_task.proposalMinutes));
    }

    // Notes can be written only on a deposited task that is not killed.
    m_memNotes->setEnabled(facts.status != TaskStatus::Killed && facts.taskId > 0);
    m_lblSaveNoteWarning->setVisible(facts.taskId == 0);
    // loadTask keeps no new entry. Reloads happen only at construction or, through
    // RefreshIfChanged, when nothing new is listed.
    m_attachments->loadTask(m_task.localTaskId);
    m_attachments->setAttachEnabled(mayAttach());
    m_attachments->list()->setEnabled(facts.taskId > 0);
    m_attachments->setVisible(!m_attachments->entries().isEmpty());
    setAcceptDrops(mayAttach());
    fillHistory();
    // Called last, because the heading, the window title and the captions depend on the status and
    // result just loaded.
    languageChanged();
}

void TfrmEditTask::fillHistory()
{
    const QLocale locale = LanguageTable::locale();
    const QList<TaskNoteLine> notes =
        TaskWindowData::Notes(m_data.queries(), m_data.session().UserId(), m_task.facts.taskId);
    // Kept so that RefreshIfChanged can tell when notes came or went.
    m_noteCount = int(notes.size());
    // The newest note stands at the top, the task's own text at the bottom.
    QStringList entries;
    const QDate created = DayCount::toDateTime(m_data.ToLocalTime(m_task.creationDate)).date();
    entries.prepend(QStringLiteral("<p>%1 %2</p>")
                        .arg(boldItalic(QStringLiteral("[%1] %2 -")
                                            .arg(m_task.initiatorInitials,
                                                 locale.toString(created, QLocale::ShortFormat))),
                             html(m_task.body)));
    // Each note is put in front of the ones before it, so notes A then B read B, A, and then the
    // task's text.
    for (const TaskNoteLine& note : notes) {
        const QDateTime when = DayCount::toDateTime(m_data.ToLocalTime(note.noteDate));
        const QString stamp = locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                              locale.toString(when.time(), QLocale::ShortFormat);
        entries.prepend(
            QStringLiteral("<p>%1 %2</p>")
                .arg(boldItalic(QStringLiteral("[%1] %2 -").arg(note.initials, stamp)), html(note.text)));
    }
    // Entries are separated by an empty paragraph.
    m_reHistory->setHtml(entries.join(QStringLiteral("<p></p>")));
}

void TfrmEditTask::languageChanged()
{
    const QString headingKey = TaskWindowRules::HeadingKey(m_task.facts.status);
    // A status without a heading key shows stNEWTSKRCVD from the window's own table. The heading
    // is indented by eight spaces.
    m_pnlTitle->setText(QString(8, QLatin1Char(' ')) +
                        (headingKey.isEmpty() ? t("stNEWTSKRCVD") : m_translator->text(headingKey)));
    // The title label already starts with a space, so task 42 titled "Report" gives the window
    // title "42 - Report".
    setWindowTitle(QStringLiteral("%1 -%2").arg(m_task.facts.taskId).arg(m_lblTitle->text()));

    const bool hasResult = !m_task.resultValue.isEmpty();
    // With a stored result, the caption reads stRESULT and the label shows the value. Otherwise it
    // shows the text for the kind of result expected.
    m_lblExpResult->setText(hasResult ? t("stRESULT") : t("lblExpResult"));
    m_lblExpectedResult->setText(
        QLatin1Char(' ') + (hasResult
                                ? m_task.resultValue
                                : m_translator->text(TaskWindowRules::ResultKindKey(m_task.resultControl))));
    // The font is taken from the value label and its bold is set either way, so a result that
    // disappears also removes the bold.
    QFont font = m_lblExpectedResult->font();
    font.setBold(hasResult);
    m_lblExpResult->setFont(font);
    m_lblExpectedResult->setFont(font);

    m_actPositiveAction->setText(m_translator->text(m_buttons.positive.captionKey));
    m_actNegativeAction->setText(m_translator->text(m_buttons.negative.captionKey));
    updateActions();
    // Every action stays in sight, longer captions widen the window instead of folding the bar.
    if (auto* toolbar = findChild<QToolBar*>(QStringLiteral("tbEditTask"))) {
        toolbar->setMinimumWidth(toolbar->sizeHint().width());
        if (width() < minimumSizeHint().width())
            resize(minimumSizeHint().width(), height());
    }
}

void TfrmEditTask::updateActions()
{
    const int me = m_data.session().UserId();
    // A move button works only when its rule gives it a move and enables it.
    m_actPositiveAction->setEnabled(m_buttons.positive.move != TaskMove::None && m_buttons.positive.enabled);
    m_actNegativeAction->setEnabled(m_buttons.negative.move != TaskMove::None && m_buttons.negative.enabled);
    m_actKillTask->setEnabled(TaskRules::CanKill(m_task.facts, me));
    m_actAttach->setEnabled(mayAttach());
    // Send & Exit needs a typed note or at least one new attachment.
    m_actSaveAndExit->setEnabled(!m_memNotes->toPlainText().isEmpty() || m_attachments->newEntryCount() > 0);
    m_actCopyNotes->setEnabled(m_reHistory->textCursor().hasSelection());
    m_actCopyResult->setEnabled(!m_task.resultValue.isEmpty());
}

// Runs once: the flag is cleared before marking, so a later call does nothing even when MarkRead
// reports no change. The owner is told only when the mark is made.
void TfrmEditTask::Wire()
{
    if (!m_pendingReadMark)
        return;
    m_pendingReadMark = false;
    TaskRules rules(m_data.queries(), m_data.session());
    // The read marking travels with the next cycle that sends changed rows; it raises no PendingSend.
    if (rules.MarkRead(m_task.localTaskId)) {
        m_task.facts.read = true;
        notifyOwner();
    }
}

bool TfrmEditTask::hasUnsavedInput() const
{
    return !m_memNotes->toPlainText().isEmpty() || m_attachments->newEntryCount() > 0;
}

// Attaching needs a deposited task (TASKID of 1 or more). It is closed only to the performer of a
// completed task, so the initiator may still attach to it.
bool TfrmEditTask::mayAttach() const
{
    const TaskFacts& facts = m_task.facts;
    return facts.taskId >= 1 &&
           !(facts.status == TaskStatus::Complete && m_data.session().UserId() == facts.performerId);
}

// A drag is accepted only while attaching is enabled and the drag carries local files; otherwise
// the desktop shows that nothing can be dropped here.
void TfrmEditTask::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_attachments->attachEnabled() && !AttachmentListBox::droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmEditTask::dropEvent(QDropEvent* event)
{
    // The file list is copied into the queued call, because the drop's data does not outlive this
    // event.
    const QStringList files = AttachmentListBox::droppedFiles(event->mimeData());
    event->acceptProposedAction();
    // Attached once the drop has ended, so that a question or a refusal does not hold the desktop's drag.
    QMetaObject::invokeMethod(
        this, [this, files] { m_attachments->attachAll(files); }, Qt::QueuedConnection);
}

// Stores each new file against the local task, then reloads the list, so newEntryCount drops to
// zero and the window no longer counts unsaved input. With no new files, nothing is stored,
// announced or pushed.
void TfrmEditTask::pushAttachments()
{
    const QStringList files = m_attachments->newFilePaths();
    if (files.isEmpty())
        return;
    for (const QString& path : files)
        TaskWindowData::StoreAttachment(m_data.queries(), m_data.session(), m_task.localTaskId, path);
    m_attachments->loadTask(m_task.localTaskId); // the files are stored: nothing new is left
    notifyOwner();
    pushTask();
}

// Returns true only when the window reloaded. The note count is taken for the freshly read TASKID,
// so a deposit (TASKID going from 0 to a value) also counts as a change.
bool TfrmEditTask::RefreshIfChanged()
{
    const int me = m_data.session().UserId();
    TaskWindowRecord now;
    try {
        now = TaskWindowData::Load(m_data.queries(), me, m_task.localTaskId);
    } catch (const EBusinessRuleException&) {
        return false; // the row went (a rebuild of the mirror); the window keeps what it shows
    }
    const int notes = int(TaskWindowData::Notes(m_data.queries(), me, now.facts.taskId).size());
    const bool changed = now.facts.status != m_task.facts.status ||
                         now.facts.actionBelongsTo != m_task.facts.actionBelongsTo ||
                         now.facts.taskId != m_task.facts.taskId || now.dueDate != m_task.dueDate ||
                         now.hours != m_task.hours || now.minutes != m_task.minutes ||
                         now.resultValue != m_task.resultValue || now.proposalDue != m_task.proposalDue ||
                         notes != m_noteCount;
    // A typed note or a new attachment keeps the window as it is, because a reload would rebuild
    // the attachment list without its new entries.
    if (!changed || hasUnsavedInput())
        return false;
    qCDebug(lcTasks) << "task window" << m_task.localTaskId << "reloads after a synchronisation";
    load();
    return true;
}

void TfrmEditTask::notifyOwner()
{
    m_data.taskRows().NotifyChanged(m_task.localTaskId);
}

// Granting and redefining share one dialog path, told apart by the flag. None does nothing.
void TfrmEditTask::runMove(TaskMove move)
{
    switch (move) {
    case TaskMove::SaveAndClose:
        saveAndClose();
        break;
    case TaskMove::Complete:
        complete();
        break;
    case TaskMove::RequestMoreTime:
        requestMoreTime();
        break;
    case TaskMove::GrantTime:
        grantOrRedefine(false);
        break;
    case TaskMove::AcceptProposal:
        acceptProposal();
        break;
    case TaskMove::Redefine:
        grantOrRedefine(true);
        break;
    case TaskMove::CloseTask:
        closeTask();
        break;
    case TaskMove::RejectCompletion:
        rejectCompletion();
        break;
    case TaskMove::None:
        break;
    }
}

// The editor is cleared only when the note was saved, so after a failed save the text is still
// there.
void TfrmEditTask::saveNote()
{
    if (TaskWindowData::SaveNote(m_data.queries(), m_data.session(), m_data.clock(), m_task.facts.taskId,
                                 m_memNotes->toPlainText()))
        m_memNotes->clear();
}

// The flag must be set before close(), so that closeEvent lets the window go without asking.
void TfrmEditTask::closeAfterAction()
{
    m_closingByAction = true;
    close();
}

// A killed task gets the note but no new attachments.
void TfrmEditTask::saveAndClose()
{
    saveNote();
    if (m_task.facts.status != TaskStatus::Killed)
        pushAttachments();
    notifyOwner();
    closeAfterAction();
}

void TfrmEditTask::sendAndExit()
{
    saveNote();
    pushAttachments();
    notifyOwner();
    closeAfterAction();
}

// The close is recorded before the note is saved.
void TfrmEditTask::closeTask()
{
    TaskRules(m_data.queries(), m_data.session()).Close(m_task.localTaskId);
    notifyOwner();
    saveNote();
    closeAfterAction();
}

// True only when the answer is Ok. The user preference confirmReject is passed along with the
// question.
bool TfrmEditTask::confirmReject()
{
    DialogUserQuestions questions;
    return ConfirmSilenceable(questions, m_data.settings(), &UserPreferences::confirmReject,
                              MessageKind::Confirmation, t("stPLZCNFRM"), t("stCNFRMRJCT"),
                              t("stASKRJCTTSK")) == MessageResult::Ok;
}

void TfrmEditTask::rejectCompletion()
{
    if (!confirmReject())
        return;
    // Rejecting goes through the same confirmation that redefining asks for.
    TaskRules(m_data.queries(), m_data.session()).RejectCompletion(m_task.localTaskId);
    notifyOwner();
    saveNote();
    pushAttachments();
    closeAfterAction();
}

void TfrmEditTask::killTask()
{
    DialogUserQuestions questions;
    if (ConfirmSilenceable(questions, m_data.settings(), &UserPreferences::confirmKillTask,
                           MessageKind::Confirmation, t("stKILLTSK"), t("stPLZCNFRM"),
                           t("stASKKILLTSK")) != MessageResult::Ok)
        return;
    // Killing stores no new attachments; only the typed note is saved.
    TaskRules(m_data.queries(), m_data.session()).Kill(m_task.localTaskId);
    notifyOwner();
    saveNote();
    closeAfterAction();
}

void TfrmEditTask::requestMoreTime()
{
    // The dialog starts from the task, the typed note and the negative button's caption. A cancel
    // leaves the task and the window untouched.
    TfrmProposal dialog(m_data.serviceClock(), TfrmProposal::Mode::Ask, this);
    dialog.start(m_task, m_memNotes->toPlainText(), m_actNegativeAction->text());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ProposalValues values = dialog.values();
    TaskRules(m_data.queries(), m_data.session())
        .RequestMoreTime(m_task.localTaskId, values.dueDate, values.hours, values.minutes);
    // A note typed in the dialog replaces the editor's text. With none, saveNote saves what the
    // editor already holds.
    if (!values.notes.isEmpty())
        m_memNotes->setPlainText(values.notes);
    saveNote();
    pushAttachments();
    notifyOwner();
    closeAfterAction();
}

void TfrmEditTask::grantOrRedefine(bool redefine)
{
    // Redefining is asked as a rejection first. A refusal, or a cancelled dialog, changes nothing.
    if (redefine && !confirmReject())
        return;
    TfrmProposal dialog(m_data.serviceClock(),
                        redefine ? TfrmProposal::Mode::Redefine : TfrmProposal::Mode::Grant, this);
    dialog.start(m_task, m_memNotes->toPlainText(), m_actNegativeAction->text());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ProposalValues values = dialog.values();
    TaskRules rules(m_data.queries(), m_data.session());
    if (redefine)
        rules.Redefine(m_task.localTaskId, values.dueDate, values.hours, values.minutes);
    else
        rules.GrantTime(m_task.localTaskId, values.dueDate, values.hours, values.minutes);
    // Redefining takes the dialog's note even when empty; granting only a typed one.
    if (redefine || !values.notes.isEmpty())
        m_memNotes->setPlainText(values.notes);
    notifyOwner();
    saveNote();
    pushAttachments();
    closeAfterAction();
}

void TfrmEditTask::acceptProposal()
{
    // The proposal is taken as it stands, with no dialog. The owner is told before the note is
    // saved.
    TaskRules(m_data.queries(), m_data.session()).AcceptProposal(m_task.localTaskId);
    notifyOwner();
    saveNote();
    pushAttachments();
    closeAfterAction();
}

void TfrmEditTask::complete()
{
    std::optional<QString> result;
    // Files attached in this window count as a file result: no dialog, no RESULTVALUE.
    const bool filesAttached =
        m_task.resultControl == TaskWindowRules::FileResult && m_attachments->newEntryCount() > 0;
    // A result kind above NoResult asks for a value, unless the files are the result. Cancelling
    // the dialog returns before anything is written.
    if (m_task.resultControl > TaskWindowRules::NoResult && !filesAttached) {
        TfrmTaskResult dialog(m_task.title, m_task.resultControl, productTitle(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // StoredResult turns the dialog's value into what Complete stores. Without a dialog,
        // result stays empty. For example, a file result with two new entries completes with no
        // dialog and no stored value.
        result = TaskWindowRules::StoredResult(m_task.resultControl, dialog.value());
        // Attached before anything is written: a refused file leaves the task as it was. A copy the
        // user declined is not attached, and the completion goes on.
        if (m_task.resultControl == TaskWindowRules::FileResult)
            m_attachments->attach(dialog.value());
    }
    TaskRules(m_data.queries(), m_data.session()).Complete(m_task.localTaskId, result);
    qCInfo(lcTasks) << "task" << m_task.localTaskId << "completed";
    saveNote();
    pushAttachments();
    notifyOwner();
    closeAfterAction();
}

// Without a cycle, the task stays stored locally and waits for a later send.
void TfrmEditTask::pushTask()
{
    if (m_cycle)
        m_cycle->PushTask(m_task.localTaskId);
}

// The block holds the product title at 14 pt, a rule line, the task id, From, To and Subject, the
// proposed values (only for NeedMoreTime), the result line, the due line, the history caption
// between rule lines, and then the history's own HTML. Captions are read from the labels, so they
// follow the current language; a missing label gives an empty caption.
QString TfrmEditTask::BuildHeaderBlock()
{
    const QLocale locale = LanguageTable::locale();
    auto field = [](const QString& caption, const QString& value) {
        return QStringLiteral("<p>%1 %2</p><p></p>").arg(boldItalic(caption + QLatin1Char(':')), html(value));
    };
    auto caption = [this](const char* name) {
        const auto* label = findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    };
    const QString two = QStringLiteral("&nbsp;&nbsp;");
    QString block = QStringLiteral("<p style=\"font-size:14pt\">%1</p>").arg(boldItalic(productTitle()));
    block += QStringLiteral("<p>%1</p>").arg(Underscores);
    block += field(t("stTASK_ID"), QString::number(m_task.facts.taskId));
    block += field(caption("lblInitiatorCap"), m_lblInitiator->text());
    block += field(caption("lblPerformerCap"), m_lblPerformer->text());
    block += field(caption("lblTitleCap"), m_lblTitle->text());
    if (m_task.facts.status == TaskStatus::NeedMoreTime) {
        // The proposed values share one paragraph, with each caption followed by its value and two
        // non-breaking spaces between items.
        block += QStringLiteral("<p>%1</p>")
                     .arg(QStringList{
                         boldItalic(caption("lblProposedDueDateCap")), html(m_lblDueDate1->text()),
                         boldItalic(caption("lblProposedDueTimeCap")), html(m_lblDueTime1->text()),
                         boldItalic(caption("lblProposedTimeCap")),
                         boldItalic(caption("lblProposedHoursCap")), html(m_lblHourstoSpend1->text()),
                         boldItalic(caption("lblProposedMinutesCap")), html(m_lblMinutestoSpend1->text())}
                              .join(two));
    }
    block += field(m_lblExpResult->text(), m_lblExpectedResult->text());
    block += QStringLiteral("<p>%1</p>")
                 .arg(QStringList{boldItalic(caption("lblDueDateCap")), html(m_lblDueDate->text()),
                                  boldItalic(caption("lblDueTimeCap")), html(m_lblDueTime->text()),
                                  boldItalic(caption("lblTimeToSpendCap")), html(m_lblHoursToSpend->text()),
                                  boldItalic(caption("lblHoursCap")), html(m_lblMinutesToSpend->text()),
                                  boldItalic(caption("lblMinutesCap"))}
                          .join(two));
    block += QStringLiteral("<p>%1</p><p>&nbsp;</p><p>%2</p><p>%1</p>")
                 .arg(Underscores, boldItalic(caption("lblHistory")));
    // The history is appended as the full HTML of its document, after everything else.
    block += m_reHistory->toHtml();
    // Built afresh from the window each time, so a second copy or print holds the block once.
    m_reHeader->setHtml(block);
    Q_UNUSED(locale);
    return block;
}

void TfrmEditTask::copyTaskData()
{
    BuildHeaderBlock();
    // Both the HTML and the plain text are offered, so the paste target can pick either. The
    // clipboard takes over the mime data.
    auto* mime = new QMimeData;
    mime->setHtml(m_reHeader->toHtml());
    mime->setText(m_reHeader->toPlainText());
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TfrmEditTask::copyResult()
{
    // The label's text is copied as shown, leading space included.
    QGuiApplication::clipboard()->setText(m_lblExpectedResult->text());
}

// Prints the same block that copying produces, named after the product title.
void TfrmEditTask::PrintTo(QPrinter& printer)
{
    BuildHeaderBlock();
    printer.setDocName(productTitle());
    m_reHeader->document()->print(&printer);
}

void TfrmEditTask::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog prints nothing and shows nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintTo(printer);
    // The success note appears only while confirmPrint is set. Ticking "don't show" clears it, and
    // the settings are saved at once.
    if (!m_data.settings().user().confirmPrint)
        return;
    bool dontShow = false;
    ConfirmWithDontShow(MessageKind::Information, productTitle(), t("stPRINT"), dontShow,
                        t("stPRINTSUCCESS"));
    m_data.settings().user().confirmPrint = !dontShow;
    m_data.settings().SaveUserSettings();
}

void TfrmEditTask::closeEvent(QCloseEvent* event)
{
    // The window closes without a question when a move closes it, when the discardChanges property
    // is set, or when nothing is typed or attached.
    if (m_closingByAction || property("discardChanges").toBool() || !hasUnsavedInput()) {
        event->accept();
        return;
    }
    // The caption's key has no text in any language: the question shows an empty caption.
    if (ShowMessageDlg(MessageKind::Confirmation, QString(), t("stPLZCNFRM"), t("stCNCLCHNGTSK")) !=
        MessageResult::Ok)
        event->ignore();
    else
        event->accept();
}
