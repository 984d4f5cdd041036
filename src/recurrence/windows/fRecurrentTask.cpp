/*
 * A dialog that edits one recurrent-task definition, either new or existing, and saves it through
 * RecurrenceRows. buildControls lays out the task, pattern, range and result groups.
 * connectControls routes rule controls to ruleTouched and the other fields to fieldTouched, and
 * both refresh the preview and the save actions. OpenForNew resets the controls from the session
 * and the user's preferences; OpenForEdit calls it first and then loads a stored record, with
 * m_loading muting the change flags while controls are filled. patternShown and recordShown turn
 * the controls back into codes and a service-time record, which Save checks and then inserts or
 * updates.
 */
#include "recurrence/windows/fRecurrentTask.h"

#include "lang/LanguageTable.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "tasks/windows/HelpPage.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WindowCaption.h"
#include "ui/windows/WindowTranslator.h"
#include "util/DayCount.h"
#include "util/EmailUtils.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The number of upcoming due dates in the preview, and the number of lines the upcoming label
// reserves room for.
constexpr int PreviewCount = 5;
// The date part given to the due time, so that only its time of day carries meaning when it moves
// between local and service time.
const QDate DayZero(1899, 12, 30);

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int step = 1)
{
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

QLabel* label(QWidget* parent, const char* name)
{
    return named(new QLabel(parent), name);
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return layout;
}

// Fills a list of names at the first call and renames its items afterwards, keeping the choice.
void setNames(QComboBox* combo, const QStringList& names)
{
    if (combo->count() != names.size()) {
        combo->clear();
        combo->addItems(names);
        return;
    }
    for (int i = 0; i < names.size(); ++i)
        combo->setItemText(i, names.at(i));
}

// List items hold values 1..n at indexes 0..n-1. For example, the day list's "Last" sits at index
// 31 and reads as 32.
int oneBased(const QComboBox* combo)
{
    return combo->currentIndex() + 1;
}

void chooseOneBased(QComboBox* combo, int value)
{
    // A value outside the list is clamped to the first or last item, so 0 picks the first item and
    // 40 picks the last.
    combo->setCurrentIndex(qBound(0, value - 1, combo->count() - 1));
}

} // namespace

// The translator's first retranslate runs before connectControls. Filling the name lists at that
// point therefore fires no touched handler.
TfrmRecurrentTask::TfrmRecurrentTask(TdtmAppData& data, QWidget* parent)
    : QDialog(parent), m_data(data), m_rows(data.queries(), data.session())
{
    setObjectName(QStringLiteral("fRecurrentTask"));
    setModal(true);
    buildControls();
    m_translator =
        new WindowTranslator(this, QStringLiteral("fRecurrentTask"), [this] { languageChanged(); });
    m_translator->retranslate();
    connectControls();
}

QString TfrmRecurrentTask::text(QStringView key) const
{
    return m_translator->text(key);
}

void TfrmRecurrentTask::buildControls()
{
    // Task details and result go in the left column and pattern and range in the right column,
    // with the save and close buttons below both.
    auto* layout = new QVBoxLayout(this);
    m_lblTitle = label(this, "lblTitle");
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    layout->addWidget(m_lblTitle);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 1);

    // Task information.
    auto* task = named(new QGroupBox(this), "grpTask");
    auto* taskForm = new QFormLayout(task);
    m_cbxPerformer = named(new QComboBox(task), "cbxPerformer");
    m_edTittle = named(new QLineEdit(task), "edTittle");
    // The same limit caps the subject that bodyChanged copies from the body.
    m_edTittle->setMaxLength(255);
    m_memBody = named(new QPlainTextEdit(task), "memBody");
    m_memBody->setTabChangesFocus(true);
    m_memBody->setMinimumHeight(80);
    m_dtDueTime = named(new QTimeEdit(task), "dtDueTime");
    m_edHoursToSpend = spin(task, "edHoursToSpend", 0, 999);
    // Minutes go in steps of 5 up to 55, and hours cover longer estimates.
    m_edMinutesToSpend = spin(task, "edMinutesToSpend", 0, 55, 5);
    taskForm->addRow(label(task, "lblPerformer"), m_cbxPerformer);
    taskForm->addRow(label(task, "lblTittle"), m_edTittle);
    taskForm->addRow(label(task, "lblBody"), m_memBody);
    taskForm->addRow(label(task, "lblDueTime"), m_dtDueTime);
    taskForm->addRow(label(task, "lblEstimate"), row({m_edHoursToSpend, m_edMinutesToSpend}));
    left->addWidget(task, 1);

    // Recurrence pattern: the pattern radios switch the notebook's page.
    auto* recurrence = named(new QGroupBox(this), "grpRecurrence");
    auto* recurrenceLayout = new QHBoxLayout(recurrence);
    auto* patternColumn = new QVBoxLayout;
    m_patterns = new QButtonGroup(this);
    m_rbDaily = named(new QRadioButton(recurrence), "rbDaily");
    m_rbWeekly = named(new QRadioButton(recurrence), "rbWeekly");
    m_rbMonthly = named(new QRadioButton(recurrence), "rbMonthly");
    m_rbAnnually = named(new QRadioButton(recurrence), "rbAnnually");
    // Button ids 0..3 follow the frequency order. Each id is the frequency value minus 1 and also
    // the notebook page index, and patternShown, showPattern and updateVariantControls depend on
    // this.
    int id = 0;
    for (QRadioButton* radio : {m_rbDaily, m_rbWeekly, m_rbMonthly, m_rbAnnually}) {
        m_patterns->addButton(radio, id++);
        patternColumn->addWidget(radio);
    }
    patternColumn->addStretch(1);
    recurrenceLayout->addLayout(patternColumn);
    m_ntDetails = named(new QStackedWidget(recurrence), "ntDetails");
    recurrenceLayout->addWidget(m_ntDetails, 1);

    auto* pgDaily = named(new QWidget(m_ntDetails), "pgDaily");
    auto* daily = new QVBoxLayout(pgDaily);
    auto* dailyVariant = new QButtonGroup(pgDaily);
    m_rbDailyA = named(new QRadioButton(pgDaily), "rbDailyA");
    m_rbDailyB = named(new QRadioButton(pgDaily), "rbDailyB");
    // Each page has its own variant group, so every page keeps one checked variant radio of its
    // own, whichever pattern is chosen.
    dailyVariant->addButton(m_rbDailyA);
    dailyVariant->addButton(m_rbDailyB);
    m_edDaily = spin(pgDaily, "edDaily", 1, 99);
    daily->addLayout(row({m_rbDailyA, m_edDaily, label(pgDaily, "lblDailyDays")}));
    daily->addLayout(row({m_rbDailyB}));
    daily->addStretch(1);
    m_ntDetails->addWidget(pgDaily);

    auto* pgWeekly = named(new QWidget(m_ntDetails), "pgWeekly");
    auto* weekly = new QVBoxLayout(pgWeekly);
    m_edWeekly = spin(pgWeekly, "edWeekly", 1, 99);
    weekly->addLayout(row({label(pgWeekly, "lblWeeklyEach"), m_edWeekly, label(pgWeekly, "lblWeeklyWeeks")}));
    m_lbxWeekly = named(new QListWidget(pgWeekly), "lbxWeekly");
    // The chosen weekdays are the selected items, and extended selection lets several be picked at
    // once.
    m_lbxWeekly->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lbxWeekly->setMaximumHeight(130);
    weekly->addWidget(m_lbxWeekly);
    weekly->addWidget(label(pgWeekly, "lblWeeklyHint"));
    m_ntDetails->addWidget(pgWeekly);

    auto* pgMonthly = named(new QWidget(m_ntDetails), "pgMonthly");
    auto* monthly = new QVBoxLayout(pgMonthly);
    auto* monthlyVariant = new QButtonGroup(pgMonthly);
    m_rbMonthlyA = named(new QRadioButton(pgMonthly), "rbMonthlyA");
    m_rbMonthlyB = named(new QRadioButton(pgMonthly), "rbMonthlyB");
    monthlyVariant->addButton(m_rbMonthlyA);
    monthlyVariant->addButton(m_rbMonthlyB);
    m_cbxMonthlyA = named(new QComboBox(pgMonthly), "cbxMonthlyA");
    m_edMonthlyA = spin(pgMonthly, "edMonthlyA", 1, 99);
    m_cbxMonthlyBCardinal = named(new QComboBox(pgMonthly), "cbxMonthlyBCardinal");
    m_cbxMonthlyBDay = named(new QComboBox(pgMonthly), "cbxMonthlyBDay");
    m_edMonthlyB = spin(pgMonthly, "edMonthlyB", 1, 99);
    monthly->addLayout(row({m_rbMonthlyA, m_cbxMonthlyA, label(pgMonthly, "lblMonthlyAOf"), m_edMonthlyA,
                            label(pgMonthly, "lblMonthlyAMonths")}));
    monthly->addLayout(
        row({m_rbMonthlyB, m_cbxMonthlyBCardinal, m_cbxMonthlyBDay, label(pgMonthly, "lblMonthlyBOf"),
             m_edMonthlyB, label(pgMonthly, "lblMonthlyBMonths")}));
    monthly->addStretch(1);
    m_ntDetails->addWidget(pgMonthly);

    auto* pgAnually = named(new QWidget(m_ntDetails), "pgAnually");
    auto* yearly = new QVBoxLayout(pgAnually);
    auto* yearlyVariant = new QButtonGroup(pgAnually);
    m_rbAnuallyA = named(new QRadioButton(pgAnually), "rbAnuallyA");
    m_rbAnuallyB = named(new QRadioButton(pgAnually), "rbAnuallyB");
    yearlyVariant->addButton(m_rbAnuallyA);
    yearlyVariant->addButton(m_rbAnuallyB);
    m_cbxAnuallyAMonth = named(new QComboBox(pgAnually), "cbxAnuallyAMonth");
    m_cbxAnuallyADay = named(new QComboBox(pgAnually), "cbxAnuallyADay");
    m_cbxAnuallyBCardinal = named(new QComboBox(pgAnually), "cbxAnuallyBCardinal");
    m_cbxAnuallyBDay = named(new QComboBox(pgAnually), "cbxAnuallyBDay");
    m_cbxAnuallyBMonth = named(new QComboBox(pgAnually), "cbxAnuallyBMonth");
    yearly->addLayout(
        row({m_rbAnuallyA, m_cbxAnuallyAMonth, label(pgAnually, "lblAnuallyAOnDay"), m_cbxAnuallyADay}));
    yearly->addLayout(row({m_rbAnuallyB, m_cbxAnuallyBCardinal, m_cbxAnuallyBDay,
                           label(pgAnually, "lblAnuallyBOf"), m_cbxAnuallyBMonth}));
    yearly->addStretch(1);
    m_ntDetails->addWidget(pgAnually);
    // Tab follows each sentence of a pattern: its radio, then the fields that complete it.
    const std::initializer_list<std::initializer_list<QWidget*>> sentences = {
        {m_rbDailyA, m_edDaily, m_rbDailyB},
        {m_edWeekly, m_lbxWeekly},
        {m_rbMonthlyA, m_cbxMonthlyA, m_edMonthlyA, m_rbMonthlyB, m_cbxMonthlyBCardinal, m_cbxMonthlyBDay,
         m_edMonthlyB},
        {m_rbAnuallyA, m_cbxAnuallyAMonth, m_cbxAnuallyADay, m_rbAnuallyB, m_cbxAnuallyBCardinal,
         m_cbxAnuallyBDay, m_cbxAnuallyBMonth}};
    // Chains each control to the next one inside its own sentence. Different sentences are not
    // chained to each other.
    for (const auto& sentence : sentences) {
        QWidget* previous = nullptr;
        for (QWidget* control : sentence) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
    right->addWidget(recurrence);

    // Start and end, deposit days, and what the rule gives.
    auto* range = named(new QGroupBox(this), "grpRange");
    auto* rangeLayout = new QVBoxLayout(range);
    m_dtRepStartAt = named(new QDateEdit(range), "dtRepStartAt");
    m_dtRepStartAt->setCalendarPopup(true);
    rangeLayout->addLayout(row({label(range, "lblRepStartAt"), m_dtRepStartAt}));
    auto* ends = new QButtonGroup(range);
    m_rbRepNeverEnds = named(new QRadioButton(range), "rbRepNeverEnds");
    m_rbRepEndAfter = named(new QRadioButton(range), "rbRepEndAfter");
    m_rbRepExactDate = named(new QRadioButton(range), "rbRepExactDate");
    for (QRadioButton* radio : {m_rbRepNeverEnds, m_rbRepEndAfter, m_rbRepExactDate})
        ends->addButton(radio);
    // This 1..99 range bounds the repetitions count that UpcomingDueDates uses for an after-N end.
    m_edRepEndAfter = spin(range, "edRepEndAfter", 1, 99);
    m_dtRepEndExactDate = named(new QDateEdit(range), "dtRepEndExactDate");
    m_dtRepEndExactDate->setCalendarPopup(true);
    rangeLayout->addLayout(row({m_rbRepNeverEnds}));
    rangeLayout->addLayout(row({m_rbRepEndAfter, m_edRepEndAfter, label(range, "lblRepetitions")}));
    rangeLayout->addLayout(row({m_rbRepExactDate, m_dtRepEndExactDate}));
    m_edDaysBefore = spin(range, "edDaysBefore", 0, 99);
    rangeLayout->addLayout(
        row({label(range, "lblDaysBeforeA"), m_edDaysBefore, label(range, "lblDaysBeforeB")}));
    m_lblRule = label(range, "lblRule");
    m_lblRule->setWordWrap(true);
    m_lblRule->setFont(bold);
    rangeLayout->addWidget(m_lblRule);
    m_lblUpcoming = label(range, "lblUpcoming");
    m_lblUpcoming->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for every date shown, so that the controls above do not move while the user edits.
    m_lblUpcoming->setMinimumHeight(PreviewCount * m_lblUpcoming->fontMetrics().lineSpacing());
    m_lblUpcoming->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* upcoming = new QHBoxLayout;
    QLabel* lblNextDates = label(range, "lblNextDates");
    upcoming->addWidget(lblNextDates, 0, Qt::AlignTop);
    upcoming->addWidget(m_lblUpcoming, 0, Qt::AlignTop);
    upcoming->addStretch(1);
    rangeLayout->addLayout(upcoming);
    right->addWidget(range);

    // Result and notification.
    auto* result = named(new QGroupBox(this), "grpResult");
    auto* resultForm = new QFormLayout(result);
    m_cbxResult = named(new QComboBox(result), "cbxResult");
    m_cbxAction = named(new QComboBox(result), "cbxAction");
    m_cbxNotifyMethod = named(new QComboBox(result), "cbxNotifyMethod");
    m_cmbEmail = named(new QComboBox(result), "cmbEmail");
    // Editable, so an address that is not a co-worker's can be typed. NoInsert keeps typed text
    // out of the list items.
    m_cmbEmail->setEditable(true);
    m_cmbEmail->setInsertPolicy(QComboBox::NoInsert);
    resultForm->addRow(label(result, "lblResult"), m_cbxResult);
    resultForm->addRow(label(result, "lblAction"), m_cbxAction);
    resultForm->addRow(label(result, "lblNotifyMethod"), m_cbxNotifyMethod);
    resultForm->addRow(label(result, "lblEmail"), m_cmbEmail);
    left->addWidget(result);

    // Actions.
    m_actSaveNew = named(new QAction(this), "actSaveNew");
    m_actUpdate = named(new QAction(this), "actUpdate");
    addAction(m_actSaveNew);
    addAction(m_actUpdate);
    m_btnSave = named(new QToolButton(this), "btnSave");
    m_btnSave->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button shows the save-new action until OpenForEdit swaps in the update action, and both
    // actions call Save.
    m_btnSave->setDefaultAction(m_actSaveNew);
    m_btnClose = named(new QPushButton(this), "btnClose");
    m_btnClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);
}

void TfrmRecurrentTask::connectControls()
{
    connect(m_actSaveNew, &QAction::triggered, this, [this] { Save(); });
    connect(m_actUpdate, &QAction::triggered, this, [this] { Save(); });
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmRecurrentTask::reject);

    // Rule changes.
    for (QRadioButton* radio :
         {m_rbDaily, m_rbWeekly, m_rbMonthly, m_rbAnnually, m_rbDailyA, m_rbDailyB, m_rbMonthlyA,
          m_rbMonthlyB, m_rbAnuallyA, m_rbAnuallyB, m_rbRepNeverEnds, m_rbRepEndAfter, m_rbRepExactDate})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // toggled fires for both the radio turned off and the radio turned on. Only the "on"
            // signal counts, so one click marks the rule once.
            if (on)
                ruleTouched();
        });
    for (QSpinBox* box : {m_edDaily, m_edWeekly, m_edMonthlyA, m_edMonthlyB, m_edRepEndAfter})
        connect(box, &QSpinBox::valueChanged, this, [this] { ruleTouched(); });
    for (QComboBox* combo : {m_cbxMonthlyA, m_cbxMonthlyBCardinal, m_cbxMonthlyBDay, m_cbxAnuallyAMonth,
                             m_cbxAnuallyADay, m_cbxAnuallyBCardinal, m_cbxAnuallyBDay, m_cbxAnuallyBMonth})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ruleTouched(); });
    // A change of weekday selection is a rule change. showPattern and fillNameLists change the
    // selection without setting it, through m_loading and a signal blocker.
    connect(m_lbxWeekly, &QListWidget::itemSelectionChanged, this, [this] { ruleTouched(); });
    // The date rules judge whole dates: a typed date counts once the user leaves the field or
    // presses Enter, not at each digit ("3" of "30" would be yesterday and be thrown back).
    for (QDateEdit* edit : {m_dtRepStartAt, m_dtRepEndExactDate})
        edit->setKeyboardTracking(false);
    // With keyboard tracking off, dateChanged fires only when the date is committed. Save calls
    // interpretText, so a half-typed date is still checked before saving.
    connect(m_dtRepStartAt, &QDateEdit::dateChanged, this, [this](QDate date) { startDateChanged(date); });
    connect(m_dtRepEndExactDate, &QDateEdit::dateChanged, this, [this](QDate date) { endDateChanged(date); });
    // A click into the deposit days opens the page that explains them.
    m_edDaysBefore->installEventFilter(this);
    if (auto* field = m_edDaysBefore->findChild<QLineEdit*>())
        field->installEventFilter(this);

    // Other fields.
    connect(m_memBody, &QPlainTextEdit::textChanged, this, [this] { bodyChanged(); });
    // textEdited fires only for the user's typing, so m_subjectTyped records whether the user
    // wrote the subject. bodyChanged replaces the subject only while this is false or the subject
    // is empty.
    connect(m_edTittle, &QLineEdit::textEdited, this,
            [this](const QString& subject) { m_subjectTyped = !subject.isEmpty(); });
    connect(m_edTittle, &QLineEdit::textChanged, this, [this] {
        fieldTouched();
        // The window title follows the subject and falls back to the caption text while the
        // subject is empty.
        setWindowTitle(m_edTittle->text().isEmpty() ? text(u"caption") : m_edTittle->text());
    });
    connect(m_cbxPerformer, &QComboBox::currentIndexChanged, this, [this] { fieldTouched(); });
    connect(m_dtDueTime, &QTimeEdit::timeChanged, this, [this] { fieldTouched(); });
    for (QSpinBox* box : {m_edHoursToSpend, m_edMinutesToSpend, m_edDaysBefore})
        connect(box, &QSpinBox::valueChanged, this, [this] { fieldTouched(); });
    for (QComboBox* combo : {m_cbxResult, m_cbxAction, m_cbxNotifyMethod})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { fieldTouched(); });
    // currentTextChanged catches both typing an address and picking a listed one.
    connect(m_cmbEmail, &QComboBox::currentTextChanged, this, [this] { fieldTouched(); });
}

void TfrmRecurrentTask::fillNameLists()
{
    const QStringList days = RecurrenceDayTexts();
    const QStringList weekdays = RecurrenceWeekdayNames();
    const QStringList months = RecurrenceMonthNames();
    const QStringList cardinals = RecurrenceCardinals();
    // The weekday list is filled or renamed under a signal blocker, so its selection changes do
    // not reach ruleTouched. The combos are handled with m_loading instead, because filling them
    // emits currentIndexChanged.
    const QSignalBlocker blockWeekly(m_lbxWeekly);
    if (m_lbxWeekly->count() != weekdays.size()) {
        m_lbxWeekly->clear();
        m_lbxWeekly->addItems(weekdays);
    } else {
        for (int i = 0; i < weekdays.size(); ++i)
            m_lbxWeekly->item(i)->setText(weekdays.at(i));
    }
    // std::exchange keeps the caller's value. During OpenForNew, where m_loading is already true,
    // it therefore stays true afterwards.
    const bool loading = std::exchange(m_loading, true);
    setNames(m_cbxMonthlyA, days);
    setNames(m_cbxAnuallyADay, days);
    setNames(m_cbxMonthlyBCardinal, cardinals);
    setNames(m_cbxAnuallyBCardinal, cardinals);
    setNames(m_cbxMonthlyBDay, weekdays);
    setNames(m_cbxAnuallyBDay, weekdays);
    setNames(m_cbxAnuallyAMonth, months);
    setNames(m_cbxAnuallyBMonth, months);
    m_loading = loading;
}

// Called by the translator on a language switch and directly at the end of both open methods. The
// heading depends on isNew, so it has to run after m_localId is set. Date and time fields follow
// the short formats of the active locale.
void TfrmRecurrentTask::languageChanged()
{
    fillNameLists();
    m_lblTitle->setText(text(isNew() ? u"stNewRecurrentTask" : u"stEditRecurrentTask"));
    setWindowTitle(m_edTittle->text().isEmpty() ? text(u"caption") : m_edTittle->text());
    const QString format = LanguageTable::locale().dateFormat(QLocale::ShortFormat);
    m_dtRepStartAt->setDisplayFormat(format);
    m_dtRepEndExactDate->setDisplayFormat(format);
    m_dtDueTime->setDisplayFormat(LanguageTable::locale().timeFormat(QLocale::ShortFormat));
    refreshPreview();
}

void TfrmRecurrentTask::OpenForNew()
{
    const Session& session = m_data.session();
    const UserPreferences& preferences = m_data.settings().user();
    // m_loading stays true while the fields are reset, so the touched handlers leave m_dirty and
    // m_ruleChanged alone. Both flags are cleared at the end.
    m_loading = true;
    m_localId = 0;
    m_loadedCodes = RecurrenceCodes{};
    m_nextTaskDate.reset();

    // Co-workers and the user himself, by display name.
    QList<QPair<QString, int>> people;
    m_cmbEmail->clear();
    // The address combo lists the co-workers' e-mails in co-worker order, while the performer list
    // is sorted by display name further down.
    for (const TUserContactItem& coworker : session.Coworkers) {
        people.append({coworker.firstName + QLatin1Char(' ') + coworker.lastName, coworker.userId});
        m_cmbEmail->addItem(coworker.email);
    }
    const bool listed = std::any_of(people.cbegin(), people.cend(), [&session](const auto& person) {
        return person.second == session.UserId();
    });
    // The user is added as a performer when not among the co-workers. With user id 0 nobody is
    // added.
    if (session.UserId() != 0 && !listed)
        people.append({session.Profile.fullName(), session.UserId()});
    std::sort(people.begin(), people.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    m_cbxPerformer->clear();
    for (const auto& [name, userId] : people)
        m_cbxPerformer->addItem(name, userId);
    // Preselects the last performer used if that person is still listed, and otherwise the user.
    // If findData finds neither it gives -1 and no performer is selected.
    int performer = m_cbxPerformer->findData(preferences.lastTaskPerformer);
    if (performer < 0)
        performer = m_cbxPerformer->findData(session.UserId());
    m_cbxPerformer->setCurrentIndex(performer);
    m_cmbEmail->setEditText(QString());

    // Start and end both default to today, and today is also the value the date checks roll back
    // to.
    const QDate now = today();
    m_dtRepStartAt->setDate(now);
    m_dtRepEndExactDate->setDate(now);
    m_previousStart = m_previousEnd = now;
    // The last due time is stored as a day count, and only its time of day is used here.
    m_dtDueTime->setTime(DayCount::toDateTime(preferences.lastTaskTime).time());
    m_edHoursToSpend->setValue(preferences.lastTaskHours);
    m_edMinutesToSpend->setValue(preferences.lastTaskMinutes);
    m_edTittle->clear();
    m_memBody->clear();
    m_subjectTyped = false;
    m_cbxResult->setCurrentIndex(0);
    m_cbxAction->setCurrentIndex(0);
    m_cbxNotifyMethod->setCurrentIndex(0);
    // The default pattern, which repeats daily every 1 day.
    showPattern(RecurrencePattern{});
    m_rbRepNeverEnds->setChecked(true);
    m_edRepEndAfter->setValue(1);
    m_edDaysBefore->setValue(0);
    m_loading = false;
    m_ruleChanged = false;
    m_dirty = false;
    m_btnSave->setDefaultAction(m_actSaveNew);
    // These run after m_loading is cleared. They fill texts, enable controls and refresh the
    // preview, and none of them sets m_dirty or m_ruleChanged.
    languageChanged();
    updateVariantControls();
    updateNotifyControls();
    updateActions();
}

bool TfrmRecurrentTask::OpenForEdit(qint64 localId)
{
    // Starts from OpenForNew, so any field the record does not set keeps the new-record default.
    // When the row cannot be read, the function returns false with the dialog still in its new
    // state.
    OpenForNew();
    const std::optional<RecurrenceRecord> record = m_rows.read(localId);
    if (!record)
        return false;
    m_loading = true;
    m_localId = localId;
    m_loadedCodes = record->codes;
    m_nextTaskDate = record->nextTaskDate;
    int performer = m_cbxPerformer->findData(record->performerId);
    // A performer who is no longer a co-worker is appended under the name read with the row, so
    // saving keeps the stored performer.
    if (performer < 0) {
        m_cbxPerformer->addItem(record->performerName, record->performerId);
        performer = m_cbxPerformer->count() - 1;
    }
    m_cbxPerformer->setCurrentIndex(performer);
    m_edTittle->setText(record->title);
    m_subjectTyped = !record->title.isEmpty();
    m_memBody->setPlainText(record->body);
    // Stored date-times are in service time, and each is converted to local time before its date
    // or time is shown.
    m_dtDueTime->setTime(m_data.ToLocalTime(record->dueTime).time());
    m_edHoursToSpend->setValue(record->hours);
    m_edMinutesToSpend->setValue(record->minutes);
    m_edDaysBefore->setValue(record->depositDaysBefore);
    // A stored index is clamped to its combo's range, so an unknown value shows as the nearest
    // end.
    m_cbxResult->setCurrentIndex(qBound(0, record->resultControl, m_cbxResult->count() - 1));
    m_cbxAction->setCurrentIndex(qBound(0, record->resultAction, m_cbxAction->count() - 1));
    m_cbxNotifyMethod->setCurrentIndex(qBound(0, record->resultNotify, m_cbxNotifyMethod->count() - 1));
    m_cmbEmail->setEditText(record->notifyEmail);
    // DecodeRecurrence falls back to defaults for out-of-range codes. m_loadedCodes keeps the
    // stored codes, so criteria that the shown variant does not use are written back unchanged.
    showPattern(DecodeRecurrence(record->codes));
    m_dtRepStartAt->setDate(m_data.ToLocalTime(record->dateStart).date());
    m_previousStart = m_dtRepStartAt->date();
    // An end type other than the two handled here is shown as never ending.
    switch (static_cast<RecurrenceEnd>(record->endType)) {
    case RecurrenceEnd::AfterRepetitions:
        m_rbRepEndAfter->setChecked(true);
        m_edRepEndAfter->setValue(record->repetitions);
        break;
    case RecurrenceEnd::AtEndDate:
        m_rbRepExactDate->setChecked(true);
        m_dtRepEndExactDate->setDate(m_data.ToLocalTime(record->endDate).date());
        break;
    default:
        m_rbRepNeverEnds->setChecked(true);
        break;
    }
    // The loaded start and end become the values that a refused date rolls back to.
    m_previousEnd = m_dtRepEndExactDate->date();
    m_loading = false;
    m_ruleChanged = false;
    m_dirty = false;
    m_btnSave->setDefaultAction(m_actUpdate);
    languageChanged();
    updateVariantControls();
    updateNotifyControls();
    updateActions();
    m_memBody->setFocus();
    return true;
}

void TfrmRecurrentTask::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drops any rule change flagged between opening and showing, so the update action is enabled
    // only by a later change or by a field change.
    m_ruleChanged = false;
    updateActions();
}

QDate TfrmRecurrentTask::today() const
{
    // The clock's date without conversion. refreshPreview converts to service time separately for
    // the due-date calculation.
    return m_data.clock().now().date();
}

std::array<bool, 7> TfrmRecurrentTask::weekdaysShown() const
{
    std::array<bool, 7> chosen{};
    // Weekday i (0 is Monday) is on when list item i is selected. A shorter list leaves the
    // remaining days off.
    for (int i = 0; i < 7 && i < m_lbxWeekly->count(); ++i)
        chosen[size_t(i)] = m_lbxWeekly->item(i)->isSelected();
    return chosen;
}

bool TfrmRecurrentTask::eventFilter(QObject* watched, QEvent* event)
{
    // Opens the help page on a press in the days-before field and then passes the event on, so the
    // click still reaches the field.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_edDaysBefore || watched == m_edDaysBefore->findChild<QLineEdit*>()))
        OpenHelpPage(HelpPages::RecurrentTask);
    return QDialog::eventFilter(watched, event);
}

RecurrencePattern TfrmRecurrentTask::patternShown() const
{
    RecurrencePattern p;
    // checkedId is -1 before any pattern radio is checked, and qMax turns that into id 0, which
    // reads as daily. frequency = id + 1 here, and showPattern undoes it with frequency - 1.
    p.frequency = static_cast<RecurrenceFrequency>(qMax(0, m_patterns->checkedId()) + 1);
    switch (p.frequency) {
    case RecurrenceFrequency::Daily:
        p.secondVariant = m_rbDailyB->isChecked();
        break;
    case RecurrenceFrequency::Weekly:
        break;
    case RecurrenceFrequency::Monthly:
        p.secondVariant = m_rbMonthlyB->isChecked();
        break;
    case RecurrenceFrequency::Yearly:
        p.secondVariant = m_rbAnuallyB->isChecked();
        break;
    }
    // Every variant's fields are read whatever the pattern, and EncodeRecurrence takes those of
    // the chosen variant.
    p.dailyInterval = m_edDaily->value();
    p.weeklyInterval = m_edWeekly->value();
    p.weekdayMask = WeekdayMask(weekdaysShown());
    p.monthlyDay = oneBased(m_cbxMonthlyA);
    p.monthlyDayInterval = m_edMonthlyA->value();
    p.monthlyCardinal = oneBased(m_cbxMonthlyBCardinal);
    p.monthlyWeekday = oneBased(m_cbxMonthlyBDay);
    p.monthlyWeekdayInterval = m_edMonthlyB->value();
    p.yearlyMonth = oneBased(m_cbxAnuallyAMonth);
    p.yearlyDay = oneBased(m_cbxAnuallyADay);
    p.yearlyCardinal = oneBased(m_cbxAnuallyBCardinal);
    p.yearlyWeekday = oneBased(m_cbxAnuallyBDay);
    p.yearlyWeekdayMonth = oneBased(m_cbxAnuallyBMonth);
    return p;
}

void TfrmRecurrentTask::showPattern(const RecurrencePattern& p)
{
    // Sets the pattern controls under m_loading so that nothing counts as the user's change.
    const bool loading = std::exchange(m_loading, true);
    m_patterns->button(static_cast<int>(p.frequency) - 1)->setChecked(true);
    (p.secondVariant && p.frequency == RecurrenceFrequency::Daily ? m_rbDailyB : m_rbDailyA)
        ->setChecked(true);
    (p.secondVariant && p.frequency == RecurrenceFrequency::Monthly ? m_rbMonthlyB : m_rbMonthlyA)
        ->setChecked(true);
    (p.secondVariant && p.frequency == RecurrenceFrequency::Yearly ? m_rbAnuallyB : m_rbAnuallyA)
        ->setChecked(true);
    m_edDaily->setValue(p.dailyInterval);
    m_edWeekly->setValue(p.weeklyInterval);
    const std::array<bool, 7> chosen = WeekdaysOfMask(p.weekdayMask);
    for (int i = 0; i < 7 && i < m_lbxWeekly->count(); ++i)
        m_lbxWeekly->item(i)->setSelected(chosen[size_t(i)]);
    chooseOneBased(m_cbxMonthlyA, p.monthlyDay);
    m_edMonthlyA->setValue(p.monthlyDayInterval);
    chooseOneBased(m_cbxMonthlyBCardinal, p.monthlyCardinal);
    chooseOneBased(m_cbxMonthlyBDay, p.monthlyWeekday);
    m_edMonthlyB->setValue(p.monthlyWeekdayInterval);
    chooseOneBased(m_cbxAnuallyAMonth, p.yearlyMonth);
    chooseOneBased(m_cbxAnuallyADay, p.yearlyDay);
    chooseOneBased(m_cbxAnuallyBCardinal, p.yearlyCardinal);
    chooseOneBased(m_cbxAnuallyBDay, p.yearlyWeekday);
    chooseOneBased(m_cbxAnuallyBMonth, p.yearlyWeekdayMonth);
    // m_loading is restored before updateVariantControls, which enables the fields of the checked
    // variants.
    m_loading = loading;
    updateVariantControls();
}

RecurrenceRecord TfrmRecurrentTask::recordShown() const
{
    RecurrenceRecord r;
    // Builds the record to save from the controls. localId 0 means a new row, and recId stays 0
    // because the editor never sets it.
    r.localId = m_localId;
    r.performerId = m_cbxPerformer->currentData().toInt();
    r.title = m_edTittle->text();
    r.body = m_memBody->toPlainText();
    const QTime due = m_dtDueTime->time();
    // The due time is paired with DayZero and converted to service time as a whole date-time.
    r.dueTime = m_data.ToServerTime(QDateTime(DayZero, due, Qt::UTC));
    r.hours = m_edHoursToSpend->value();
    r.minutes = m_edMinutesToSpend->value();
    r.resultControl = m_cbxResult->currentIndex();
    r.resultAction = m_cbxAction->currentIndex();
    r.resultNotify = m_cbxNotifyMethod->currentIndex();
    // The notify address is kept only while its combo is enabled, and is otherwise saved as empty.
    r.notifyEmail = m_cmbEmail->isEnabled() ? m_cmbEmail->currentText() : QString();
    // For a new record m_loadedCodes holds default codes, which fill the criteria the shown
    // variant leaves unused.
    r.codes = EncodeRecurrence(patternShown(), m_loadedCodes);
    // The days are the days on which the tasks fall due: each date carries the due time before it
    // moves into service time, so a due date keeps its day wherever the user is.
    r.dateStart = m_data.ToServerTime(QDateTime(m_dtRepStartAt->date(), due, Qt::UTC));
    r.endDate = m_data.ToServerTime(QDateTime(m_dtRepEndExactDate->date(), due, Qt::UTC));
    // The checked end radio chooses among after-N, exact date and never. The repetitions and the
    // end date are stored whichever is chosen.
    r.endType = static_cast<int>(m_rbRepEndAfter->isChecked()    ? RecurrenceEnd::AfterRepetitions
                                 : m_rbRepExactDate->isChecked() ? RecurrenceEnd::AtEndDate
                                                                 : RecurrenceEnd::Never);
    r.repetitions = m_edRepEndAfter->value();
    r.depositDaysBefore = m_edDaysBefore->value();
    // The description is written in the active language at save time and stored as
    // RECURRENCYSTRING.
    r.description = RecurrenceDescription(r.codes);
    // The next task date goes through unchanged from the loaded row, or stays empty for a new
    // record.
    r.nextTaskDate = m_nextTaskDate;
    return r;
}

void TfrmRecurrentTask::refreshPreview()
{
    // Returns while the rule label does not exist yet, during construction.
    if (!m_lblRule)
        return;
    const RecurrenceRecord record = recordShown();
    m_lblRule->setText(record.description);
    // Today is taken in service time, because UpcomingDueDates compares it with the stored start,
    // which is also in service time.
    const QDate serviceToday = m_data.ToServerTime(m_data.clock().now()).date();
    m_nextDates.clear();
    const QLocale locale = LanguageTable::locale();
    for (const QDate& date : UpcomingDueDates(record, serviceToday, PreviewCount)) {
        // Each service date is joined with the service due time before conversion, so the local
        // date shown can differ from the service date when the offset crosses midnight.
        const QDateTime local = m_data.ToLocalTime(QDateTime(date, record.dueTime.time(), Qt::UTC));
        m_nextDates.append(locale.toString(local, QLocale::ShortFormat));
    }
    // An empty result shows stNoNextDates, the same text Save shows for a weekly rule with no
    // weekday.
    m_lblUpcoming->setText(m_nextDates.isEmpty() ? text(u"stNoNextDates")
                                                 : m_nextDates.join(QLatin1Char('\n')));
}

QString TfrmRecurrentTask::descriptionShown() const
{
    // The rule text as last set by refreshPreview, which can lag the controls while m_loading
    // holds back refreshes.
    return m_lblRule->text();
}

QStringList TfrmRecurrentTask::nextDatesShown() const
{
    return m_nextDates;
}

void TfrmRecurrentTask::updateVariantControls()
{
    // When no pattern radio is checked, checkedId -1 shows page 0. Each variant's fields are
    // enabled only while its radio is checked, and the repetitions and exact date only while their
    // end radio is checked.
    m_ntDetails->setCurrentIndex(qMax(0, m_patterns->checkedId()));
    m_edDaily->setEnabled(m_rbDailyA->isChecked());
    m_cbxMonthlyA->setEnabled(m_rbMonthlyA->isChecked());
    m_edMonthlyA->setEnabled(m_rbMonthlyA->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbxMonthlyBCardinal, m_cbxMonthlyBDay, m_edMonthlyB})
        w->setEnabled(m_rbMonthlyB->isChecked());
    m_cbxAnuallyAMonth->setEnabled(m_rbAnuallyA->isChecked());
    m_cbxAnuallyADay->setEnabled(m_rbAnuallyA->isChecked());
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_cbxAnuallyBCardinal, m_cbxAnuallyBDay, m_cbxAnuallyBMonth})
        w->setEnabled(m_rbAnuallyB->isChecked());
    m_edRepEndAfter->setEnabled(m_rbRepEndAfter->isChecked());
    m_dtRepEndExactDate->setEnabled(m_rbRepExactDate->isChecked());
}

void TfrmRecurrentTask::updateNotifyControls()
{
    // The notify method can be used only when an action other than index 0 is chosen, and e-mail
    // is method index 1.
    m_cbxNotifyMethod->setEnabled(m_cbxAction->currentIndex() > 0);
    const bool email = m_cbxNotifyMethod->isEnabled() && m_cbxNotifyMethod->currentIndex() == 1;
    const bool becomesEnabled = email && !m_cmbEmail->isEnabled();
    m_cmbEmail->setEnabled(email);
    // When the address field goes from disabled to enabled while it is blank, it is filled with
    // the user's profile address. A typed address is kept.
    if (becomesEnabled && m_cmbEmail->currentText().trimmed().isEmpty())
        m_cmbEmail->setEditText(m_data.session().Profile.email);
}

void TfrmRecurrentTask::updateActions()
{
    const bool hasSubject = !m_edTittle->text().trimmed().isEmpty();
    // For a new record, m_dirty simply follows whether a subject exists, so reject asks for
    // confirmation only once a subject has been entered. Update needs an existing row and a field
    // or rule change. m_saving disables both actions while Save runs.
    m_actSaveNew->setEnabled(isNew() && hasSubject && !m_saving);
    if (isNew())
        m_dirty = hasSubject;
    m_actUpdate->setEnabled(!isNew() && (m_dirty || m_ruleChanged) && !m_saving);
}

void TfrmRecurrentTask::ruleTouched()
{
    // Runs even while loading, so the enabled states follow the radios that were loaded. Only the
    // user's changes set m_ruleChanged and refresh the preview.
    updateVariantControls();
    if (m_loading)
        return;
    m_ruleChanged = true;
    refreshPreview();
    updateActions();
}

void TfrmRecurrentTask::fieldTouched()
{
    // Runs even while loading, so the address combo's enabled state and its prefill follow the
    // loaded action and method.
    updateNotifyControls();
    if (m_loading)
        return;
    m_dirty = true;
    refreshPreview();
    updateActions();
}

void TfrmRecurrentTask::bodyChanged()
{
    // While the user has not written the subject, it follows the body's first line, cut to the
    // subject's maximum length. Example: "Call supplier\nabout invoices" gives "Call supplier".
    // setText fires textChanged but not textEdited, so m_subjectTyped stays false.
    if (!m_subjectTyped || m_edTittle->text().isEmpty()) {
        const QString body = m_memBody->toPlainText();
        m_edTittle->setText(body.section(QLatin1Char('\n'), 0, 0).left(m_edTittle->maxLength()));
    }
    fieldTouched();
}

void TfrmRecurrentTask::startDateChanged(QDate date)
{
    // Checks run only for a new record that is not being loaded. A start before today is set back
    // to the previous start under a signal blocker, so this handler does not run again, and
    // m_dateRefused tells Save to stop.
    if (!m_loading && isNew()) {
        if (date < today()) {
            m_dateRefused = true;
            {
                const QSignalBlocker block(m_dtRepStartAt);
                m_dtRepStartAt->setDate(m_previousStart);
            }
            ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(),
                           text(u"stERRORMSG_STARTDATE"));
            return;
        }
        // A start later than the end date moves the end date along with it, under a blocker, and
        // records it as the end's rollback value.
        if (date > m_dtRepEndExactDate->date()) {
            const QSignalBlocker block(m_dtRepEndExactDate);
            m_dtRepEndExactDate->setDate(date);
            m_previousEnd = date;
        }
    }
    // Accepted and loaded dates become the next rollback value.
    m_previousStart = date;
    ruleTouched();
}

void TfrmRecurrentTask::endDateChanged(QDate date)
{
    // For a new record, an end before the start is refused the same way. With the start on the
    // 10th, typing the 5th as end puts the end back and shows an error.
    if (!m_loading && isNew() && date < m_dtRepStartAt->date()) {
        m_dateRefused = true;
        {
            const QSignalBlocker block(m_dtRepEndExactDate);
            m_dtRepEndExactDate->setDate(m_previousEnd);
        }
        ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(),
                       text(u"stERRORMSG_ENDDATE"));
        return;
    }
    m_previousEnd = date;
    ruleTouched();
}

bool TfrmRecurrentTask::emailAccepted()
{
    // A disabled address field passes without a check.
    if (!m_cmbEmail->isEnabled())
        return true;
    QStringList addresses;
    // A ParseEmailList result of 0 or more is treated as a failure and a negative one as success.
    // On success the field is rewritten as the parsed addresses joined by "; ".
    if (ParseEmailList(m_cmbEmail->currentText(), &addresses) >= 0) {
        ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(),
                       text(u"stNOTVALIDEMAIL"));
        return false;
    }
    m_cmbEmail->setEditText(addresses.join(QStringLiteral("; ")));
    return true;
}

bool TfrmRecurrentTask::Save()
{
    QAction* action = isNew() ? m_actSaveNew : m_actUpdate;
    // Refuses while a save is in progress or when the matching action is disabled, so a second
    // trigger cannot save twice. Each return after this point goes through done, which clears
    // m_saving.
    if (m_saving || !action->isEnabled())
        return false;
    m_saving = true;
    updateActions();
    const auto done = [this](bool saved) {
        m_saving = false;
        updateActions();
        return saved;
    };
    // A date still being typed counts as the user sees it; one the date rules refuse stops here.
    m_dateRefused = false;
    // interpretText commits half-typed dates now. That fires the date handlers, which set
    // m_dateRefused when they roll a date back.
    m_dtRepStartAt->interpretText();
    m_dtRepEndExactDate->interpretText();
    if (m_dateRefused)
        return done(false);
    if (!emailAccepted())
        return done(false);
    if (m_rbWeekly->isChecked() && WeekdayMask(weekdaysShown()) == 0) {
        // No weekday: the rule would never give a task.
        ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(), text(u"stNoNextDates"));
        return done(false);
    }
    // Asks before saving a changed rule of an existing row. The question names the later of the
    // start date and today.
    if (!isNew() && m_ruleChanged) {
        const QDate from = std::max(m_dtRepStartAt->date(), today());
        const QString question = text(u"stModRecurrSettings") + text(u"stNow") +
                                 m_data.session().ProductTitle + text(u"stCalculateRep") +
                                 text(u"stStartingDate") +
                                 LanguageTable::locale().toString(from, QLocale::ShortFormat);
        if (ShowMessageDlg(MessageKind::Confirmation, text(u"stChngRecurr"), QString(), question) !=
            MessageResult::Ok)
            return done(false);
        m_ruleChanged = false;
    }
    // insert's new LOCALRECID goes into m_localId. Both flags are cleared before accept, so
    // nothing is pending when the dialog closes.
    const RecurrenceRecord record = recordShown();
    if (isNew())
        m_localId = m_rows.insert(record);
    else
        m_rows.update(record);
    m_dirty = false;
    m_ruleChanged = false;
    done(true);
    accept();
    return true;
}

void TfrmRecurrentTask::reject()
{
    // Close and Escape ask before discarding only when m_dirty is set, and for a new record that
    // means a subject was entered.
    if (m_dirty && ShowMessageDlg(MessageKind::Confirmation, text(u"stPLEASECONFIRM"), QString(),
                                  text(u"stCancelChngTask")) != MessageResult::Ok)
        return;
    QDialog::reject();
}
