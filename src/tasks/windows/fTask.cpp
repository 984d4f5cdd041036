/*
 * Runs a window for composing a new task. It builds the form and tool bar, fills the performer and
 * e-mail lists from the session, and applies the defaults. The Assign action stays enabled only
 * while a performer is chosen, a title is present and no assign is under way. Assign checks the
 * due moment and the e-mail, packs the form into NewTaskValues and hands them to NewTaskCreation,
 * whose callback reports the new task to the task rows and closes the window. Until the user types
 * a title, the title follows the body's first line. The due moment is checked again whenever focus
 * leaves the date and time editors.
 */
#include "tasks/windows/fTask.h"

#include "lang/LanguageTable.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "tasks/NewTaskRules.h"
#include "tasks/QuickTaskRules.h"
#include "tasks/TaskCreation.h"
#include "tasks/TaskSending.h"
#include "tasks/windows/AttachmentListBox.h"
#include "tasks/windows/HelpPage.h"
#include "tasks/windows/TaskFormFields.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/ToolBarKeys.h"
#include "ui/windows/WindowPlacementKeeper.h"
#include "ui/windows/WindowTranslator.h"
#include "util/DayCount.h"
#include "util/Errors.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

namespace {

// The confirmation box answers Ok (or Yes, where it shows Yes and No).
bool isYes(MessageResult answer)
{
    return answer == MessageResult::Ok || answer == MessageResult::Yes;
}

QString text(QStringView key)
{
    // Looks the key up in this window's own language table, named by TfrmNewTask::Table.
    return LanguageTable::text(QString::fromLatin1(TfrmNewTask::Table), key);
}

QLabel* caption(const char* name, QWidget* parent)
{
    // The label starts without text; only its object name is set here, so its text has to be given
    // by name later.
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QComboBox* list(const char* name, int items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // The longest item of some languages would widen the window past the screen.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The width is sized for 16 characters rather than for the longest item, so a long translated
    // item cannot stretch the window.
    combo->setMinimumContentsLength(16);
    // Creates placeholder items "0" to items-1, e.g. "0".."4" for five items. Only the chosen
    // index is read back, since Assign stores currentIndex.
    for (int i = 0; i < items; ++i)
        combo->addItem(QString::number(i));
    return combo;
}

} // namespace

// Keeps references to data and cycle, so both must outlive the window.
TfrmNewTask::TfrmNewTask(TdtmAppData& data, TaskSending& cycle, QWidget* parent)
    : QWidget(parent, Qt::Window), m_data(data), m_cycle(cycle)
{
    setObjectName(QStringLiteral("frmNewTask"));
    // The window deletes itself when closed, so a pointer returned by Open is not valid after the
    // window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/images/tarvix.svg")));
    WindowPlacementKeeper::Keep(this, data.settings().store(), QStringLiteral("NewTask"));
    // The controls must exist before the translator is made, because languageChanged touches the
    // date editor and the title.
    buildControls();
    m_translator = new WindowTranslator(this, QString::fromLatin1(Table), [this] { languageChanged(); });
    m_translator->retranslate();

    // Creation: the lists, the three result lists at their first item, the deposit box from
    // SENDTASKIMMEDIATELY, then the defaults.
    FillCoworkers();
    m_cmbResultControl->setCurrentIndex(0);
    m_cmbResultAction->setCurrentIndex(0);
    m_cmbNotifyMethod->setCurrentIndex(0);
    // Deposit-now starts from the user setting; showEvent later clears and disables it while the
    // session is offline.
    m_chkDepositNow->setChecked(m_data.settings().user().sendTaskImmediately);
    applyDefaults();
    // Sets the initial enabled state of the notify controls, shows the untitled caption, clears
    // m_titleTyped and sets the Assign action.
    updateNotifyControls();
    titleChanged(QString());
    updateAssign();

    // Refills both lists whenever the co-workers change, for as long as this window lives.
    m_cycle.WhenCoworkersChange(this, [this] { FillCoworkers(); });
    // Focus changes are watched for the whole application; onFocusChanged ignores those that lead
    // out of this window.
    connect(qApp, &QApplication::focusChanged, this, &TfrmNewTask::onFocusChanged);
    setAcceptDrops(true);
    resize(620, 640);
    // The keyboard starts at the subject (the performer is already chosen), not on the tool bar.
    m_edtTitle->setFocus();
}

void TfrmNewTask::buildControls()
{
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbNewTask"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_actAssign = new QAction(this);
    m_actAssign->setObjectName(QStringLiteral("actAssign"));
    // Both Ctrl+Return and the keypad's Ctrl+Enter assign the task.
    m_actAssign->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    m_actAssign->setShortcutContext(Qt::WindowShortcut);
    connect(m_actAssign, &QAction::triggered, this, [this] { Assign(); });
    m_actAttachFile = new QAction(this);
    m_actAttachFile->setObjectName(QStringLiteral("actAttachFile"));
    m_actOpenHelp = new QAction(this);
    m_actOpenHelp->setObjectName(QStringLiteral("actOpenHelp"));
    m_actOpenHelp->setShortcut(QKeySequence(Qt::Key_F1));
    m_actOpenHelp->setShortcutContext(Qt::WindowShortcut);
    connect(m_actOpenHelp, &QAction::triggered, this, [] { OpenHelpPage(HelpPages::CreateNewTask); });
    toolbar->addAction(m_actAssign);
    toolbar->addAction(m_actAttachFile);
    toolbar->addAction(m_actOpenHelp);
    ToolBarKeys::reachByTab(toolbar);
    // Also added to the window itself, so the Assign and F1 shortcuts belong to this window.
    addAction(m_actAssign);
    addAction(m_actOpenHelp);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Goes through close(), so Escape gets the same confirmation as any other close.
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_cmbPerformer = new QComboBox(this);
    m_cmbPerformer->setObjectName(QStringLiteral("cmbPerformer"));
    m_edtTitle = new QLineEdit(this);
    m_edtTitle->setObjectName(QStringLiteral("edtTitle"));
    // bodyChanged cuts the copied first line to this same length.
    m_edtTitle->setMaxLength(255);
    m_memBody = new QPlainTextEdit(this);
    m_memBody->setObjectName(QStringLiteral("memBody"));
    m_dtpDueDate = new QDateEdit(this);
    m_dtpDueDate->setObjectName(QStringLiteral("dtpDueDate"));
    m_dtpDueDate->setCalendarPopup(true);
    m_dtpDueTime = new QTimeEdit(this);
    m_dtpDueTime->setObjectName(QStringLiteral("dtpDueTime"));
    m_dtpDueTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_edtHoursToSpend = new QSpinBox(this);
    m_edtHoursToSpend->setObjectName(QStringLiteral("edtHoursToSpend"));
    // The hours and the minutes both accept 0 to 99.
    m_edtHoursToSpend->setRange(0, 99);
    m_edtMinutesToSpend = new QSpinBox(this);
    m_edtMinutesToSpend->setObjectName(QStringLiteral("edtMinutesToSpend"));
    m_edtMinutesToSpend->setRange(0, 99);
    m_cmbResultControl = list("cmbResultControl", 5, this);
    m_cmbResultAction = list("cmbResultAction", 4, this);
    // Of the notify methods, index 1 is the one that enables the e-mail box.
    m_cmbNotifyMethod = list("cmbNotifyMethod", 2, this);
    m_cmbEmail = new QComboBox(this);
    m_cmbEmail->setObjectName(QStringLiteral("cmbEmail"));
    m_cmbEmail->setEditable(true);
    // A typed address is not added to the list. The 128-character limit and the key filter in
    // eventFilter both act on the line edit inside the combo box.
    m_cmbEmail->setInsertPolicy(QComboBox::NoInsert);
    m_cmbEmail->lineEdit()->setMaxLength(128);
    m_cmbEmail->lineEdit()->installEventFilter(this);
    m_chkDepositNow = new QCheckBox(this);
    m_chkDepositNow->setObjectName(QStringLiteral("chkDepositNow"));
    m_chkSEndCopyToPerformer = new QCheckBox(this);
    m_chkSEndCopyToPerformer->setObjectName(QStringLiteral("chkSEndCopyToPerformer"));
    // The attachment box shares the send cycle and reads its texts from this window's table.
    m_attachments = new AttachmentListBox(m_data, &m_cycle, AttachmentListBox::Kind::Composer,
                                          QString::fromLatin1(Table), this);
    m_attachments->setMinimumHeight(110);
    connect(m_actAttachFile, &QAction::triggered, m_attachments, &AttachmentListBox::chooseFiles);

    // Each caption is its control's buddy: a screen reader names the control after it.
    const auto labelFor = [this](const char* name, QWidget* control) {
        QLabel* label = caption(name, this);
        label->setBuddy(control);
        return label;
    };
    // A six-column grid: captions sit in column 0 and most fields span columns 1 to 5. Column 5
    // and the body row take up the extra space.
    auto* form = new QGridLayout;
    form->addWidget(labelFor("lblPerformer", m_cmbPerformer), 0, 0);
    form->addWidget(m_cmbPerformer, 0, 1, 1, 5);
    form->addWidget(labelFor("lblTitle", m_edtTitle), 1, 0);
    form->addWidget(m_edtTitle, 1, 1, 1, 5);
    form->addWidget(labelFor("lblDueDate", m_dtpDueDate), 2, 0);
    form->addWidget(m_dtpDueDate, 2, 1);
    form->addWidget(labelFor("lblDueTime", m_dtpDueTime), 2, 2);
    form->addWidget(m_dtpDueTime, 2, 3);
    // This caption gets no buddy, because it stands for two spin boxes.
    form->addWidget(caption("lblTimeToSpend", this), 3, 0);
    auto* estimate = new QHBoxLayout;
    estimate->addWidget(m_edtHoursToSpend);
    estimate->addWidget(caption("lblHours", this));
    estimate->addWidget(m_edtMinutesToSpend);
    estimate->addWidget(caption("lblMinutes", this));
    estimate->addStretch();
    form->addLayout(estimate, 3, 1, 1, 3);
    form->addWidget(labelFor("lblBody", m_memBody), 4, 0, Qt::AlignTop);
    form->addWidget(m_memBody, 4, 1, 1, 5);
    form->addWidget(labelFor("lblResultControl", m_cmbResultControl), 5, 0);
    form->addWidget(m_cmbResultControl, 5, 1, 1, 2);
    form->addWidget(labelFor("lblResultAction", m_cmbResultAction), 6, 0);
    form->addWidget(m_cmbResultAction, 6, 1, 1, 2);
    form->addWidget(labelFor("lblNotifyMethod", m_cmbNotifyMethod), 6, 3);
    form->addWidget(m_cmbNotifyMethod, 6, 4, 1, 2);
    form->addWidget(labelFor("lblEmail", m_cmbEmail), 7, 0);
    form->addWidget(m_cmbEmail, 7, 1, 1, 5);
    form->addWidget(m_chkDepositNow, 8, 0, 1, 6);
    form->addWidget(m_chkSEndCopyToPerformer, 9, 0, 1, 6);
    form->setColumnStretch(5, 1);
    form->setRowStretch(4, 1);

    // Tab follows the form as it reads, top to bottom and left to right.
    QWidget* order[] = {m_cmbPerformer,          m_edtTitle,          m_dtpDueDate, m_dtpDueTime,
                        m_edtHoursToSpend,       m_edtMinutesToSpend, m_memBody,    m_cmbResultControl,
                        m_cmbResultAction,       m_cmbNotifyMethod,   m_cmbEmail,   m_chkDepositNow,
                        m_chkSEndCopyToPerformer};
    // Links each widget to the next one; 13 widgets give 12 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    // As the layout's menu bar, the tool bar sits above the form, and the top margin is 0.
    layout->setMenuBar(toolbar);
    // Extra height is shared 3 to 1 between the form and the attachment list.
    layout->addLayout(form, 3);
    layout->addWidget(m_attachments, 1);

    // The calendar popup's window is filtered so that eventFilter can track whether it is shown in
    // m_pickerOpen.
    if (QCalendarWidget* calendar = m_dtpDueDate->calendarWidget()) {
        m_calendarPopup = calendar->window();
        m_calendarPopup->installEventFilter(this);
    }

    connect(m_cmbPerformer, &QComboBox::currentIndexChanged, this, &TfrmNewTask::updateAssign);
    // textEdited fires only for the user's own edits, not for setText. m_titleTyped therefore
    // records whether the user typed a title, and clearing the title by hand resets it.
    connect(m_edtTitle, &QLineEdit::textEdited, this,
            [this](const QString& typed) { m_titleTyped = !typed.isEmpty(); });
    // textChanged fires for both typed and programmatic changes, so the caption and the Assign
    // state always follow the title.
    connect(m_edtTitle, &QLineEdit::textChanged, this, &TfrmNewTask::titleChanged);
    connect(m_memBody, &QPlainTextEdit::textChanged, this, &TfrmNewTask::bodyChanged);
    connect(m_cmbResultAction, &QComboBox::currentIndexChanged, this, &TfrmNewTask::updateNotifyControls);
    connect(m_cmbNotifyMethod, &QComboBox::currentIndexChanged, this, &TfrmNewTask::updateNotifyControls);
}

TfrmNewTask* TfrmNewTask::Open(TdtmAppData& data, TaskSending& cycle)
{
    // Has no parent; the window owns itself through WA_DeleteOnClose.
    auto* window = new TfrmNewTask(data, cycle);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

TfrmNewTask* TfrmNewTask::OpenForward(TdtmAppData& data, TaskSending& cycle, int localTaskId)
{
    auto* window = new TfrmNewTask(data, cycle);
    // The window is filled before it is shown. The result of ForwardTask is not checked, so an
    // unknown id leaves the defaults in place.
    window->ForwardTask(localTaskId);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

TfrmNewTask* TfrmNewTask::OpenWithFile(TdtmAppData& data, TaskSending& cycle, const QString& path)
{
    // The window is shown first, so the error box appears over an open composer, and a refused
    // file leaves the window open.
    TfrmNewTask* window = Open(data, cycle);
    try {
        window->AttachFile(path);
    } catch (const EPlomoError& e) {
        ShowMessageDlg(MessageKind::Error, data.session().ProductTitle, QString(), e.message());
    }
    return window;
}

void TfrmNewTask::FillCoworkers()
{
    const Session& session = m_data.session();
    // Saves the chosen performer's id (-1 when none is chosen) and the e-mail text, so that both
    // can be put back after the refill.
    const int selected = m_cmbPerformer->currentIndex() >= 0 ? m_cmbPerformer->currentData().toInt() : -1;
    const QString email = m_cmbEmail->currentText();
    const QList<TUserContactItem> recipients = NewTaskRules::TaskRecipients(m_data.queries(), session);
    formFields().FillPerformers(recipients, selected, m_data.settings().user().lastTaskPerformer,
                                session.Profile.fullName());
    {
        // The e-mail list is rebuilt without emitting change signals. Only co-workers that have an
        // address are listed, and afterwards the edit text is restored.
        const QSignalBlocker block(m_cmbEmail);
        m_cmbEmail->clear();
        for (const TUserContactItem& coworker : session.Coworkers) {
            if (!coworker.email.isEmpty())
                m_cmbEmail->addItem(coworker.email);
        }
        m_cmbEmail->setEditText(email);
    }
    // After the refill, the performer may be gone or newly chosen.
    updateAssign();
}

TaskFormFields TfrmNewTask::formFields() const
{
    // A fresh bundle of the field pointers is built on each call.
    return {m_cmbPerformer, m_dtpDueDate, m_dtpDueTime, m_edtHoursToSpend, m_edtMinutesToSpend};
}

void TfrmNewTask::applyDefaults()
{
    // The defaults come from the user settings and the current clock time.
    formFields().Apply(QuickTaskRules::DefaultsFor(m_data.settings().user(), m_data.clock().now()));
}

void TfrmNewTask::languageChanged()
{
    const QLocale locale = LanguageTable::locale();
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Forces a four-digit year, e.g. "dd.MM.yy" becomes "dd.MM.yyyy". A format that already has
    // "yyyy" is left as it is.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    m_dtpDueDate->setLocale(locale);
    m_dtpDueDate->setDisplayFormat(format);
    if (QCalendarWidget* calendar = m_dtpDueDate->calendarWidget())
        calendar->setLocale(locale);
    // Re-applies the title so that the untitled caption shows in the new language.
    titleChanged(m_edtTitle->text());
}

void TfrmNewTask::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs on every show. When offline, the box is cleared and disabled, and nothing here enables
    // it again.
    if (!m_data.session().isOnline()) {
        m_chkDepositNow->setChecked(false);
        m_chkDepositNow->setEnabled(false);
    }
}

void TfrmNewTask::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag is refused unless attaching is possible and it carries files, so no drop follows.
    if (m_attachments->attachEnabled() && !AttachmentListBox::droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmNewTask::dropEvent(QDropEvent* event)
{
    // The file list is taken now, while the event's MIME data still exists, and copied into the
    // queued call.
    const QStringList files = AttachmentListBox::droppedFiles(event->mimeData());
    event->acceptProposedAction();
    // After the drop has ended, so that a question or an error box does not run inside the drag.
    QMetaObject::invokeMethod(
        m_attachments, [box = m_attachments, files] { box->attachAll(files); }, Qt::QueuedConnection);
}

void TfrmNewTask::updateAssign()
{
    // Example: with a performer chosen and the title "Report", the action is enabled. An empty
    // title or a running Assign disables it.
    m_actAssign->setEnabled(!m_assigning && m_cmbPerformer->currentIndex() >= 0 &&
                            !m_edtTitle->text().isEmpty());
}

void TfrmNewTask::updateNotifyControls()
{
    // Result action 0 turns notification off. Example: action 2 with method 1 enables both the
    // method and the e-mail box.
    const bool notify = m_cmbResultAction->currentIndex() > 0;
    m_cmbNotifyMethod->setEnabled(notify);
    m_cmbEmail->setEnabled(notify && m_cmbNotifyMethod->currentIndex() == 1);
    // An enabled but empty e-mail box gets the user's own profile address.
    if (m_cmbEmail->isEnabled() && m_cmbEmail->currentText().isEmpty())
        m_cmbEmail->setEditText(m_data.session().Profile.email);
}

void TfrmNewTask::titleChanged(const QString& title)
{
    // An empty title clears m_titleTyped, so the body can drive the title again.
    if (title.isEmpty())
        m_titleTyped = false;
    setWindowTitle(title.isEmpty() ? text(u"stUNTITLED") : title);
    updateAssign();
}

void TfrmNewTask::bodyChanged()
{
    // A title typed by the user is never overwritten by the body.
    if (m_titleTyped)
        return;
    const QString body = m_memBody->toPlainText();
    // Example: the body "Call supplier\r\nabout order" gives the title "Call supplier". setText
    // fires textChanged but not textEdited, so m_titleTyped stays false.
    const QString firstLine = body.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    m_edtTitle->setText(firstLine.left(m_edtTitle->maxLength()));
}

bool TfrmNewTask::validateDueMoment()
{
    if (IsDueMomentValid(m_dtpDueDate->date(), m_dtpDueTime->time(), m_data.clock().now()))
        return true;
    // The message box is shown only while the window is visible, but focus still moves to the date
    // either way.
    if (isVisible())
        ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(),
                       text(u"stEXMSGINVALIDDATE"));
    // Moving focus into the date panel does not trigger another check in onFocusChanged.
    m_dtpDueDate->setFocus();
    return false;
}

bool TfrmNewTask::Assign()
{
    updateAssign();
    if (!m_actAssign->isEnabled())
        return false;
    // m_assigning blocks a second run, e.g. a shortcut pressed again while a message box is open.
    // Restore clears it and any wait cursor on every return path.
    m_assigning = true;
    m_actAssign->setEnabled(false);
    struct Restore
    {
        TfrmNewTask* window;
        bool cursor = false;
        ~Restore()
        {
            if (cursor)
                QApplication::restoreOverrideCursor();
            window->m_assigning = false;
            window->updateAssign();
        }
    } restore{this};

    if (!validateDueMoment())
        return false;
    // A disabled e-mail box sends an empty address.
    const QString email = m_cmbEmail->isEnabled() ? m_cmbEmail->currentText() : QString();
    NewTaskCreation creation(m_data.queries(), m_data.session(), m_data.clock(), m_data.settings(), m_cycle);
    // Of Check's answers, only InvalidEmail stops the assign here.
    if (creation.Check(m_dtpDueDate->date(), m_dtpDueTime->time(), email) == NewTaskProblem::InvalidEmail) {
        ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(),
                       text(u"stNOTVALIDEMAIL"));
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Marks the cursor so that Restore undoes the override.
    restore.cursor = true;
    NewTaskValues values;
    values.performerId = m_cmbPerformer->currentData().toInt();
    values.title = m_edtTitle->text();
    values.body = m_memBody->toPlainText();
    values.hours = m_edtHoursToSpend->value();
    values.minutes = m_edtMinutesToSpend->value();
    values.resultControl = m_cmbResultControl->currentIndex();
    values.resultAction = m_cmbResultAction->currentIndex();
    values.resultNotify = m_cmbNotifyMethod->currentIndex();
    values.notifyEmail = email;
    values.sendCopyByMail = m_chkSEndCopyToPerformer->isChecked();
    values.attachments = m_attachments->newFilePaths();
    // Returns true once Create has been called; the window closes only when the callback runs with
    // the new local id.
    creation.Create(values, m_dtpDueDate->date(), m_dtpDueTime->time(), m_chkDepositNow->isChecked(),
                    [this](int localTaskId) {
                        m_data.taskRows().NotifyChanged(localTaskId);
                        // The title is cleared first, so closeEvent closes without asking.
                        m_edtTitle->clear();
                        close();
                    });
    return true;
}

bool TfrmNewTask::AttachFile(const QString& path)
{
    // Exceptions from the attachment box reach the caller.
    return m_attachments->attach(path);
}

bool TfrmNewTask::ForwardTask(int localTaskId)
{
    const ForwardContent content =
        NewTaskRules::ForwardContentOf(m_data.queries(), m_data.session(), localTaskId);
    if (!content.found)
        return false;
    // m_titleTyped is set before the body is set, so bodyChanged does not replace the forwarded
    // title with the body's first line.
    m_cmbPerformer->setCurrentIndex(-1);
    m_titleTyped = true;
    m_memBody->setPlainText(content.body);
    m_edtHoursToSpend->setValue(content.hours);
    m_edtMinutesToSpend->setValue(content.minutes);
    m_cmbResultControl->setCurrentIndex(content.resultControl);
    // Seconds are dropped from the due time.
    const QDateTime due = DayCount::toDateTime(content.dueLocal);
    m_dtpDueDate->setDate(due.date());
    m_dtpDueTime->setTime(QTime(due.time().hour(), due.time().minute()));
    for (const QString& path : content.files) {
        // Each file is tried on its own, so a refused file is reported and the rest still get
        // attached.
        try {
            m_attachments->attach(path);
        } catch (const EPlomoError& e) {
            ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(), e.message());
        }
    }
    m_edtTitle->setText(content.title);
    // Set again because setting an empty title runs titleChanged, which clears the flag.
    m_titleTyped = true;
    // When shown with a title, the first performer is selected.
    if (m_cmbPerformer->count() > 0)
        m_cmbPerformer->setCurrentIndex(0);
    if (!content.missing.isEmpty())
        ShowMessageDlg(MessageKind::Information, m_data.session().ProductTitle,
                       text(u"stNOTAVLB") + content.missing.join(QLatin1Char(' ')), text(u"stNOTAVLBNOTE"));
    return true;
}

void TfrmNewTask::closeEvent(QCloseEvent* event)
{
    // Setting the discardChanges property skips the question; an empty title also closes without
    // asking.
    if (!property("discardChanges").toBool() && !m_edtTitle->text().isEmpty()) {
        const MessageResult answer = ShowMessageDlg(MessageKind::Confirmation, m_data.session().ProductTitle,
                                                    text(u"stPLZCNFRM"), text(u"stCNCLCHNGTSK"));
        if (!isYes(answer)) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void TfrmNewTask::onFocusChanged(QWidget* old, QWidget* now)
{
    // Leaving the due date and time for another control of this window checks the due moment,
    // unless the calendar is dropped down.
    const auto inDatePanel = [this](const QWidget* w) {
        for (; w; w = w->parentWidget()) {
            if (w == m_dtpDueDate || w == m_dtpDueTime)
                return true;
        }
        return false;
    };
    // Example: tabbing from the time to the hours box runs the check. Moving from the date to the
    // time, into another window, or while the calendar is open does not.
    if (m_pickerOpen || !old || !now || !inDatePanel(old) || inDatePanel(now) || now->window() != this)
        return;
    validateDueMoment();
}

bool TfrmNewTask::eventFilter(QObject* watched, QEvent* event)
{
    // Only records whether the popup is showing. It returns false, so the popup still gets every
    // event.
    if (m_calendarPopup && watched == m_calendarPopup) {
        if (event->type() == QEvent::Show)
            m_pickerOpen = true;
        else if (event->type() == QEvent::Hide)
            m_pickerOpen = false;
        return false;
    }
    if (watched == m_cmbEmail->lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Copy, paste, cut and backspace always pass; pasted text is not screened by this filter.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut) || key->key() == Qt::Key_Backspace)
            return false;
        const QString typed = key->text();
        // Drops a printable key whose first character is not an e-mail character. Keys with no
        // text or no printable text, such as arrows, pass through.
        if (!typed.isEmpty() && typed.at(0).isPrint() && !NewTaskRules::IsEmailCharacter(typed.at(0)))
            return true; // swallowed
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
