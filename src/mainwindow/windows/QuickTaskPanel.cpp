#include "mainwindow/windows/QuickTaskPanel.h"

#include "lang/LanguageTable.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "sync/SyncCycle.h"
#include "tasks/NewTaskRules.h"
#include "tasks/QuickTaskRules.h"
#include "tasks/TaskCreation.h"
#include "tasks/windows/TaskFormFields.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WindowTranslator.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {

QLabel* caption(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

QuickTaskPanel::QuickTaskPanel(TdtmAppData& data, SyncCycle& cycle, QWidget* parent)
    : QWidget(parent), m_data(data), m_cycle(cycle)
{
    setObjectName(QStringLiteral("QuickTaskPanel"));
    buildControls();
    m_translator =
        new WindowTranslator(this, MainWindowTexts::Table.toString(), [this] { languageChanged(); });
    m_translator->retranslate();
    connect(qApp, &QApplication::focusChanged, this, &QuickTaskPanel::onFocusChanged);
    connect(&m_cycle, &SyncCycle::coworkersChanged, this, &QuickTaskPanel::FillQuickTaskPerformers);
    CollapseQuickTask();
}

void QuickTaskPanel::buildControls()
{
    m_lblQuickTask = new QLabel(this);
    m_lblQuickTask->setObjectName(QStringLiteral("lblQuickTask"));
    m_lblQuickTask->setText(QStringLiteral("Click Here to Create a Quick Task"));
    m_lblQuickTask->setCursor(Qt::PointingHandCursor);
    // Reachable from the keyboard too: Tab stops on it, and Enter or Space expands the panel.
    m_lblQuickTask->setFocusPolicy(Qt::TabFocus);
    m_lblQuickTask->installEventFilter(this);

    m_editor = new QWidget(this);
    m_editor->setObjectName(QStringLiteral("pnlQuickTaskEditor"));
    // Captions above their fields, so that the subject keeps most of the width.
    auto* grid = new QGridLayout(m_editor);
    grid->setContentsMargins(4, 1, 4, 1);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);

    m_cmbPerformer = new QComboBox(m_editor);
    m_cmbPerformer->setObjectName(QStringLiteral("cmbPerformer"));
    m_cmbPerformer->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cmbPerformer->setMinimumContentsLength(10);
    m_edtQTTitle = new QLineEdit(m_editor);
    m_edtQTTitle->setObjectName(QStringLiteral("edtQTTitle"));
    m_edtQTTitle->setMaxLength(255);
    m_dtpDueDate = new QDateEdit(m_editor);
    m_dtpDueDate->setObjectName(QStringLiteral("dtpDueDate"));
    m_dtpDueDate->setCalendarPopup(true);
    m_dtpDueTime = new QTimeEdit(m_editor);
    m_dtpDueTime->setObjectName(QStringLiteral("dtpDueTime"));
    m_dtpDueTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_edtHoursToSpend = new QSpinBox(m_editor);
    m_edtHoursToSpend->setObjectName(QStringLiteral("edtHoursToSpend"));
    m_edtHoursToSpend->setRange(0, 99);
    m_edtMinutesToSpend = new QSpinBox(m_editor);
    m_edtMinutesToSpend->setObjectName(QStringLiteral("edtMinutesToSpend"));
    m_edtMinutesToSpend->setRange(0, 99);
    // Every field but the subject keeps the width its whole text needs.
    for (QWidget* field : std::initializer_list<QWidget*>{m_cmbPerformer, m_dtpDueDate, m_dtpDueTime,
                                                          m_edtHoursToSpend, m_edtMinutesToSpend})
        field->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    m_actCreateQuickTask = new QAction(QStringLiteral("Assign"), this);
    m_actCreateQuickTask->setObjectName(QStringLiteral("actCreateQuickTask"));
    connect(m_actCreateQuickTask, &QAction::triggered, this, [this] { CreateQuickTask(); });
    m_btnSaveQT = new QToolButton(m_editor);
    m_btnSaveQT->setObjectName(QStringLiteral("btnSaveQT"));
    m_btnSaveQT->setDefaultAction(m_actCreateQuickTask);
    m_btnSaveQT->setFocusPolicy(Qt::StrongFocus);
    m_btnSaveQT->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_btnCancelQT = new QPushButton(QStringLiteral("Cancel"), m_editor);
    m_btnCancelQT->setObjectName(QStringLiteral("btnCancelQT"));
    m_btnCancelQT->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(m_btnCancelQT, &QPushButton::clicked, this, [this] { CollapseQuickTask(); });

    const std::pair<const char*, QWidget*> fields[] = {
        {"lblQTPerformer", m_cmbPerformer}, {"lblQTTitle", m_edtQTTitle},
        {"lblQTDueDate", m_dtpDueDate},     {"lblQTDueTime", m_dtpDueTime},
        {"lblQTHours", m_edtHoursToSpend},  {"lblQTMinutes", m_edtMinutesToSpend}};
    int column = 0;
    for (const auto& [captionName, field] : fields) {
        // The caption above each field names it for a screen reader.
        QLabel* label = caption(captionName, m_editor);
        label->setBuddy(field);
        grid->addWidget(label, 0, column, Qt::AlignBottom);
        grid->addWidget(field, 1, column++);
    }
    grid->addWidget(m_btnSaveQT, 1, column++);
    grid->addWidget(m_btnCancelQT, 1, column);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_lblQuickTask);
    layout->addWidget(m_editor);

    // The calendar popup is created before the filters go in: creating it sends events to the edit.
    if (QCalendarWidget* calendar = m_dtpDueDate->calendarWidget()) {
        m_calendarPopup = calendar->window();
        m_calendarPopup->installEventFilter(this);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_cmbPerformer, m_edtQTTitle, m_dtpDueDate, m_dtpDueTime,
                                         m_edtHoursToSpend, m_edtMinutesToSpend, m_btnCancelQT, m_btnSaveQT})
        control->installEventFilter(this);

    connect(m_cmbPerformer, &QComboBox::activated, this, [this] { m_edtQTTitle->setFocus(); });
    connect(m_cmbPerformer, &QComboBox::currentIndexChanged, this, &QuickTaskPanel::updateAction);
    connect(m_edtQTTitle, &QLineEdit::textChanged, this, &QuickTaskPanel::updateAction);
}

void QuickTaskPanel::languageChanged()
{
    // The date in the active language's order, with the whole year, and its calendar's month names.
    const QLocale locale = LanguageTable::locale();
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    m_dtpDueDate->setLocale(locale);
    m_dtpDueDate->setDisplayFormat(format);
    if (QCalendarWidget* calendar = m_dtpDueDate->calendarWidget())
        calendar->setLocale(locale);
    if (m_expanded)
        setPanelHeight(expandedHeight());
}

int QuickTaskPanel::expandedHeight() const
{
    // The fixed height, unless the desktop's font makes the fields taller than it.
    return std::max(ExpandedHeight, m_editor->minimumSizeHint().height());
}

void QuickTaskPanel::attachTo(QWidget* container)
{
    m_container = container;
    if (!container->layout()) {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    setParent(container);
    container->layout()->addWidget(this);
    // Clicks on the lists, title panels and toolbar, menu changes and the window's other commands.
    if (auto* mainWindow = qobject_cast<TfrmPlomoMainWindow*>(container->window())) {
        connect(mainWindow, &TfrmPlomoMainWindow::collapseQuickTaskRequested, this,
                &QuickTaskPanel::CollapseQuickTask, Qt::UniqueConnection);
        // Tab reaches the panel where it stands: after the invitation, above the lists.
        QList<QWidget*> stops;
        for (QWidget* stop : std::initializer_list<QWidget*>{
                 m_lblQuickTask, m_cmbPerformer, m_edtQTTitle, m_dtpDueDate, m_dtpDueTime, m_edtHoursToSpend,
                 m_edtMinutesToSpend, m_btnSaveQT, m_btnCancelQT, mainWindow->lvMyTasks(),
                 mainWindow->lvOthersTasks()})
            stops.append(stop);
        if (QWidget* before = mainWindow->findChild<QWidget*>(QStringLiteral("btnInvite")))
            stops.prepend(before);
        for (qsizetype i = 1; i < stops.size(); ++i)
            setTabOrder(stops.at(i - 1), stops.at(i));
    }
    setPanelHeight(m_expanded ? expandedHeight() : CollapsedHeight);
}

void QuickTaskPanel::setPanelHeight(int height)
{
    setFixedHeight(height);
    if (m_container)
        m_container->setFixedHeight(height);
}

void QuickTaskPanel::CollapseQuickTask()
{
    if (m_pickerOpen || !m_expanded)
        return;
    m_expanded = false;
    m_editor->hide();
    m_lblQuickTask->show();
    m_edtQTTitle->clear();
    setPanelHeight(CollapsedHeight);
}

void QuickTaskPanel::ExpandQuickTask()
{
    if (m_expanded || m_data.session().isSyncRunning() || (m_synchronizing && m_synchronizing()))
        return;
    m_expanded = true;
    setPanelHeight(expandedHeight());
    // The focus moves on before the prompt hides: a hidden focused prompt would hand it to the
    // next control of the window, and that exit would collapse the panel again.
    m_editor->show();
    m_cmbPerformer->setFocus();
    m_lblQuickTask->hide();
    ApplyQuickTaskDefaults();
}

void QuickTaskPanel::FillQuickTaskPerformers()
{
    const Session& session = m_data.session();
    // Only those a task can be sent to: the service refuses a task to a blocked co-worker.
    QList<TUserContactItem> coworkers = NewTaskRules::TaskRecipients(m_data.queries(), session);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto name = [](const TUserContactItem& c) { return c.firstName + QLatin1Char(' ') + c.lastName; };
    std::stable_sort(coworkers.begin(), coworkers.end(),
                     [&](const TUserContactItem& a, const TUserContactItem& b) {
                         return collator.compare(name(a), name(b)) < 0;
                     });
    formFields().FillPerformers(coworkers, -1, m_data.settings().user().lastTaskPerformer,
                                session.Profile.fullName());
    updateAction();
}

TaskFormFields QuickTaskPanel::formFields() const
{
    return {m_cmbPerformer, m_dtpDueDate, m_dtpDueTime, m_edtHoursToSpend, m_edtMinutesToSpend};
}

void QuickTaskPanel::ApplyQuickTaskDefaults()
{
    formFields().Apply(QuickTaskRules::DefaultsFor(m_data.settings().user(), m_data.clock().now()));
}

void QuickTaskPanel::updateAction()
{
    m_actCreateQuickTask->setEnabled(isVisible() && m_cmbPerformer->currentIndex() >= 0 &&
                                     !m_edtQTTitle->text().isEmpty());
}

void QuickTaskPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateAction();
}

void QuickTaskPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateAction();
}

void QuickTaskPanel::CreateQuickTask()
{
    updateAction();
    if (!m_actCreateQuickTask->isEnabled())
        return;
    NewTaskCreation creation(m_data.queries(), m_data.session(), m_data.clock(), m_data.settings(), m_cycle);
    if (creation.Check(m_dtpDueDate->date(), m_dtpDueTime->time(), QString()) != NewTaskProblem::None) {
        if (window()->isVisible())
            ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(),
                           MainWindowTexts::text(u"stEXMSGINVALIDDATE"));
        m_dtpDueDate->setFocus();
        return;
    }

    NewTaskValues values;
    values.performerId = m_cmbPerformer->currentData().toInt();
    values.title = m_edtQTTitle->text();
    values.body = values.title;
    values.hours = m_edtHoursToSpend->value();
    values.minutes = m_edtMinutesToSpend->value();
    // The quick task is always deposited at once when the session can; a failed deposit must not
    // leave the subject in the panel, where a second Assign would store it twice.
    creation.Create(values, m_dtpDueDate->date(), m_dtpDueTime->time(), true, [this](int localTaskId) {
        CollapseQuickTask();
        m_cmbPerformer->setFocus();
        m_data.taskRows().NotifyChanged(localTaskId);
    });
}

bool QuickTaskPanel::contains(const QWidget* widget) const
{
    // Walks across window boundaries, so the date's calendar popup counts as part of the panel.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void QuickTaskPanel::onFocusChanged(QWidget* old, QWidget* now)
{
    // Focus that leaves for another window (a message box, another program) is no exit.
    if (!m_expanded || !old || !now || !contains(old) || contains(now) || now->window() != window())
        return;
    CollapseQuickTask();
}

bool QuickTaskPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblQuickTask) {
        if (event->type() == QEvent::MouseButtonPress) {
            ExpandQuickTask();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                ExpandQuickTask();
                return true;
            }
        }
        // A label draws no focus frame; the underline shows where the keyboard is.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            QFont font = m_lblQuickTask->font();
            font.setUnderline(event->type() == QEvent::FocusIn);
            m_lblQuickTask->setFont(font);
        }
        return false;
    }
    if (m_calendarPopup && watched == m_calendarPopup) {
        if (event->type() == QEvent::Show) {
            m_pickerOpen = true;
        } else if (event->type() == QEvent::Hide && m_pickerOpen) {
            m_pickerOpen = false;
            m_dtpDueTime->setFocus();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int code = key->key();
        if (code == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))
            code = Qt::Key_Backtab;
        if (handleKey(watched, code))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool QuickTaskPanel::handleKey(QObject* watched, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const auto move = [](QWidget* to) {
        to->setFocus(Qt::OtherFocusReason);
        return true;
    };
    if (enter) {
        if (watched == m_cmbPerformer)
            return move(m_edtQTTitle);
        if (watched == m_edtQTTitle) {
            updateAction();
            if (m_actCreateQuickTask->isEnabled())
                m_actCreateQuickTask->trigger();
            return true;
        }
        if (watched == m_dtpDueDate)
            return move(m_dtpDueTime);
        if (watched == m_dtpDueTime)
            return move(m_edtHoursToSpend);
        if (watched == m_edtHoursToSpend)
            return move(m_edtMinutesToSpend);
        if (watched == m_edtMinutesToSpend)
            return move(m_actCreateQuickTask->isEnabled() ? static_cast<QWidget*>(m_btnSaveQT)
                                                          : m_btnCancelQT);
        // Buttons outside a dialog ignore Enter; here it presses the focused one.
        if (watched == m_btnSaveQT) {
            updateAction();
            if (m_actCreateQuickTask->isEnabled())
                m_actCreateQuickTask->trigger();
            return true;
        }
        if (watched == m_btnCancelQT) {
            m_btnCancelQT->click();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Tab) {
        if (watched == m_btnCancelQT)
            return move(m_cmbPerformer);
        if (watched == m_cmbPerformer)
            return move(m_edtQTTitle);
    }
    if (key == Qt::Key_Backtab) {
        if (watched == m_btnCancelQT)
            return move(m_actCreateQuickTask->isEnabled() ? static_cast<QWidget*>(m_btnSaveQT)
                                                          : m_edtMinutesToSpend);
        if (watched == m_cmbPerformer)
            return move(m_btnCancelQT);
    }
    return false;
}
