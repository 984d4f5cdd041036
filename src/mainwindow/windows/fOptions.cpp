/*
 * Builds and runs the options dialog. It has tabs for preferences, default new-task settings,
 * server, proxy and a calendar feed, plus Restore Defaults, OK and Cancel. The constructor sorts
 * the coworkers, builds the widgets, has the WindowTranslator set the texts, and then copies the
 * stored settings into the controls through LoadControls; accept copies them back and saves. The
 * radio buttons turn their fields on and off through newTaskRadioChanged and proxyRadioChanged.
 * The calendar tab stays hidden until setCalendarFeed supplies a feed, and its address is
 * requested from the service only when the tab is opened.
 */
#include "mainwindow/windows/fOptions.h"

#include "lang/LanguageTable.h"
#include "mainwindow/AutostartEntry.h"
#include "mainwindow/CalendarFeed.h"
#include "net/EServerCommError.h"
#include "settings/uRegistryInfo.h"
#include "tasks/windows/HelpPage.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WindowTranslator.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Due times are stored as a fraction of a day, and this constant converts between that fraction
// and seconds.
constexpr int SecondsPerDay = 86400;

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    // The visible text is read as UTF-8 and the object name as Latin-1.
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Accepts digits only (Backspace and Tab still work), at most maxDigits of them.
QLineEdit* numberField(QWidget* parent, const char* name, int maxDigits)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(maxDigits);
    // The validator admits only ASCII digits, so a field can be empty but never signed or
    // fractional. With maxDigits 2, the largest value is 99.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QLineEdit* textField(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    // Free-text fields hold at most 512 characters.
    edit->setMaxLength(512);
    return edit;
}

// A text that is not a number gives 0.
int number(const QLineEdit* edit)
{
    bool ok = false;
    // An empty field fails toInt and reads as 0, as does a number too large for an int.
    const int value = edit->text().toInt(&ok);
    return ok ? value : 0;
}

QTime timeOfDay(double dayFraction)
{
    // Only the part within a day counts: 1.75 and 0.75 both become 18:00, and -0.25 also gives
    // 0.75 after the floor.
    const double fraction = dayFraction - std::floor(dayFraction);
    // Rounding can reach 86400 for a fraction just under 1, for example 0.999999 gives 86399.9 and
    // rounds to 86400. The clamp keeps the time at 23:59:59 instead of wrapping to midnight.
    const int seconds = std::clamp(int(std::lround(fraction * SecondsPerDay)), 0, SecondsPerDay - 1);
    return QTime(0, 0).addSecs(seconds);
}

} // namespace

TfrmOptions::TfrmOptions(TRegistryInfo& settings, QList<TUserContactItem> coworkers, QString productTitle,
                         int onlyPage, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_coworkers(std::move(coworkers)),
      m_productTitle(std::move(productTitle))
{
    setObjectName(QStringLiteral("fOptions"));
    // Coworkers are ordered by "first last" name without regard to case, under the locale's
    // collation. stable_sort keeps equal names in their given order, and the performer combo box
    // lists them in this order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto name = [](const TUserContactItem& c) { return c.firstName + QLatin1Char(' ') + c.lastName; };
    std::stable_sort(m_coworkers.begin(), m_coworkers.end(),
                     [&](const TUserContactItem& a, const TUserContactItem& b) {
                         return collator.compare(name(a), name(b)) < 0;
                     });
    // languageChanged reads the restore action and button that buildControls creates, so the
    // widgets must exist before the translator runs it.
    buildControls();
    m_translator = new WindowTranslator(this, QStringLiteral("fOptions"), [this] { languageChanged(); });
    m_translator->retranslate();
    LoadControls();
    // A valid onlyPage hides every other tab, which turns the dialog into a single page. Any other
    // value, such as -1, opens on the preferences tab instead.
    if (onlyPage >= 0 && onlyPage < m_pages->count()) {
        for (int i = 0; i < m_pages->count(); ++i)
            m_pages->setTabVisible(i, i == onlyPage);
        m_pages->setCurrentIndex(onlyPage);
    } else {
        m_pages->setCurrentIndex(Preferences);
    }
}

void TfrmOptions::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    m_pages = named(new QTabWidget(this), "pcOptions");
    // Every caption in view in every language: the tab bar sets the dialog's least width.
    m_pages->setUsesScrollButtons(false);
    layout->addWidget(m_pages);

    auto* preferences = named(new QWidget(m_pages), "tsPreferences");
    auto* prefLayout = new QVBoxLayout(preferences);
    // Made in the order they are shown, which is the order Tab takes.
    m_chkRunAtStart =
        named(new QCheckBox(QStringLiteral("Start Tarvix™ at Log-on"), preferences), "chkRunAtStart");
    m_chkSendNow =
        named(new QCheckBox(QStringLiteral("Deposit New Tasks Immediately into Server"), preferences),
              "chkSendNewTasksInmediatly");
    m_chkShowHints = named(new QCheckBox(QStringLiteral("Show Hints on Forms and Task Monitor"), preferences),
                           "chkShowHints");
    m_chkHintsOnTray =
        named(new QCheckBox(QStringLiteral("Show Task Hints on Tray Icon"), preferences), "chkHintsOnTray");
    prefLayout->addWidget(m_chkRunAtStart);
    prefLayout->addWidget(m_chkSendNow);
    prefLayout->addWidget(m_chkShowHints);
    prefLayout->addWidget(m_chkHintsOnTray);
    prefLayout->addStretch(1);
    m_pages->addTab(preferences, QStringLiteral("Preferences"));

    auto* newTask = named(new QWidget(m_pages), "tsNewTaskSettings");
    auto* newLayout = new QVBoxLayout(newTask);
    m_rbUseLast = named(new QRadioButton(QStringLiteral("Use Settings of the Last Task"), newTask),
                        "rbUseLastTaskSettings");
    m_rbCustom =
        named(new QRadioButton(QStringLiteral("Default New Task Settings"), newTask), "rbCustomNewTask");
    newLayout->addWidget(m_rbUseLast);
    newLayout->addWidget(m_rbCustom);
    auto* form = new QFormLayout;
    m_cmbPerformer = named(new QComboBox(newTask), "cmbDefaultPerformer");
    m_cmbDate = named(new QComboBox(newTask), "cmbDefaultDate");
    // user.defaultDate stores a position in this list, so a new rule must go at the end to keep
    // saved positions pointing at the same rule.
    m_cmbDate->addItems({QStringLiteral("Same Day"), QStringLiteral("Next Day"),
                         QStringLiteral("Next Business Day"), QStringLiteral("Two Days from Today"),
                         QStringLiteral("Three Days from Today"), QStringLiteral("Friday of This Week"),
                         QStringLiteral("Monday of Next Week")});
    m_dtpTime = named(new QTimeEdit(newTask), "dtpDefaultTime");
    // The time is shown on a 24-hour clock.
    m_dtpTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_edtHours = numberField(newTask, "edtDefHours", 2);
    m_edtMinutes = numberField(newTask, "edtDefMinutes", 2);
    auto* spend = new QHBoxLayout;
    spend->addWidget(m_edtHours);
    spend->addWidget(label(newTask, "lblDefHours", "h"));
    spend->addWidget(m_edtMinutes);
    spend->addWidget(label(newTask, "lblDefMinutes", "m"));
    spend->addStretch(1);
    form->addRow(label(newTask, "lblDefaultPerformer", "To"), m_cmbPerformer);
    form->addRow(label(newTask, "lblDefaultDate", "Due Date"), m_cmbDate);
    form->addRow(label(newTask, "lblDefaultTime", "Due Time"), m_dtpTime);
    form->addRow(label(newTask, "lblTimeToSpend", "Time To Spend"), spend);
    newLayout->addLayout(form);
    newLayout->addStretch(1);
    m_pages->addTab(newTask, QStringLiteral("New Task Settings"));

    auto* server = named(new QWidget(m_pages), "tsServerSettings");
    auto* serverForm = new QFormLayout(server);
    m_edtHost = textField(server, "edtHostName");
    // The host name can be seen but not edited, and accept writes it back unchanged.
    m_edtHost->setReadOnly(true);
    m_edtPeriod = numberField(server, "edtCheckNewTasksPeriod", 3);
    auto* period = new QHBoxLayout;
    period->addWidget(m_edtPeriod);
    period->addWidget(label(server, "lblMinutes", "Minutes"));
    period->addStretch(1);
    serverForm->addRow(label(server, "lblHostName", "Host Name"), m_edtHost);
    // The field is the label's buddy, so the label's "&&" shows as the one "&" it stands for.
    QLabel* periodLabel = label(server, "lblCheckPeriod", "Check for New Tasks && Changes Every");
    periodLabel->setBuddy(m_edtPeriod);
    serverForm->addRow(periodLabel, period);
    m_pages->addTab(server, QStringLiteral("Server Settings"));

    auto* proxy = named(new QWidget(m_pages), "tsProxySettings");
    auto* proxyLayout = new QVBoxLayout(proxy);
    m_rbDirect = named(new QRadioButton(QStringLiteral("Direct Connection"), proxy), "rbDirectConnection");
    m_rbManual = named(new QRadioButton(QStringLiteral("Manual Proxy Settings"), proxy), "rbManualProxy");
    proxyLayout->addWidget(m_rbDirect);
    proxyLayout->addWidget(m_rbManual);
    auto* proxyForm = new QFormLayout;
    m_edtProxyServer = textField(proxy, "edtProxyServer");
    // The port is kept as free text, not as a number field, and is stored as text.
    m_edtProxyPort = textField(proxy, "edtProxyPort");
    m_edtProxyUser = textField(proxy, "edtProxyUsername");
    m_edtProxyPassword = textField(proxy, "edtProxyPassword");
    m_edtProxyPassword->setEchoMode(QLineEdit::Password);
    proxyForm->addRow(label(proxy, "lblProxyServer", "Proxy Server"), m_edtProxyServer);
    proxyForm->addRow(label(proxy, "lblProxyPort", "Port"), m_edtProxyPort);
    proxyForm->addRow(label(proxy, "lblProxyUsername", "User Name"), m_edtProxyUser);
    proxyForm->addRow(label(proxy, "lblProxyPassword", "Password"), m_edtProxyPassword);
    proxyLayout->addLayout(proxyForm);
    proxyLayout->addStretch(1);
    m_pages->addTab(proxy, QStringLiteral("Proxy Settings"));

    buildCalendarPage();

    auto* buttons = new QHBoxLayout;
    // The button triggers this action, and languageChanged copies the action's text and tool tip
    // onto the button, so the action is the one place that holds them.
    auto* restore = named(new QAction(QStringLiteral("Restore Defaults"), this), "actRestoreOptions");
    addAction(restore);
    m_btnRestore = named(new QPushButton(this), "btnRestoreOptions");
    auto* ok = named(new QPushButton(QStringLiteral("&Ok"), this), "btnAccept");
    auto* cancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "brnCancel");
    ok->setDefault(true);
    buttons->addWidget(m_btnRestore);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(restore, &QAction::triggered, this, &TfrmOptions::RestoreDefaults);
    connect(m_btnRestore, &QPushButton::clicked, restore, &QAction::trigger);
    connect(ok, &QPushButton::clicked, this, &TfrmOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrmOptions::reject);
    // Switching radios toggles one off and the other on. Only the "on" signal acts, so the work
    // runs once for each switch.
    connect(m_rbUseLast, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            newTaskRadioChanged();
    });
    connect(m_rbCustom, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        newTaskRadioChanged();
        // Choosing the defaults starts from the first performer and the first rule.
        m_cmbPerformer->setCurrentIndex(m_cmbPerformer->count() > 0 ? 0 : -1);
        m_cmbDate->setCurrentIndex(0);
    });
    // Toggling m_rbManual in either direction updates the proxy fields. m_rbDirect needs no
    // connection of its own, because it always changes along with m_rbManual.
    connect(m_rbManual, &QRadioButton::toggled, this, [this] { proxyRadioChanged(); });
}

void TfrmOptions::buildCalendarPage()
{
    auto* page = named(new QWidget(m_pages), "tsCalendarFeed");
    auto* layout = new QVBoxLayout(page);
    auto* about = label(page, "lblCalendarFeed",
                        "Calendar programs (Thunderbird, GNOME Calendar, Evolution) can subscribe to this "
                        "address to show your tasks with their due dates. Anyone who knows it can read your "
                        "tasks: renew it to shut the old address out.");
    about->setWordWrap(true);
    m_edtCalendarFeed = named(new QLineEdit(page), "edtCalendarFeed");
    m_edtCalendarFeed->setReadOnly(true);
    auto* address = label(page, "lblCalendarAddress", "Feed &Address");
    address->setBuddy(m_edtCalendarFeed);
    m_lblCalendarState = label(page, "lblCalendarFeedState", "");
    m_lblCalendarState->setWordWrap(true);
    m_btnCopyCalendar = named(new QPushButton(QStringLiteral("Co&py Address"), page), "btnCopyCalendarFeed");
    m_btnRenewCalendar =
        named(new QPushButton(QStringLiteral("Re&new Address..."), page), "btnRenewCalendarFeed");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnCopyCalendar);
    buttons->addWidget(m_btnRenewCalendar);
    buttons->addStretch(1);
    layout->addWidget(about);
    layout->addWidget(address);
    layout->addWidget(m_edtCalendarFeed);
    layout->addLayout(buttons);
    layout->addWidget(m_lblCalendarState);
    layout->addStretch(1);
    m_pages->addTab(page, QStringLiteral("Calendar"));
    // The tab stays hidden until setCalendarFeed supplies a feed, and both buttons stay off until
    // an address has been shown.
    m_pages->setTabVisible(CalendarPage, false);
    m_btnCopyCalendar->setEnabled(false);
    m_btnRenewCalendar->setEnabled(false);

    connect(m_btnCopyCalendar, &QPushButton::clicked, this, &TfrmOptions::CopyCalendarAddress);
    connect(m_btnRenewCalendar, &QPushButton::clicked, this, &TfrmOptions::RenewCalendarAddress);
    // The address is a request to the service: asked when the page is first looked at.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // Only an empty field starts a request, so coming back to the tab after a success asks
        // nothing. After a failure the field stays empty, and the next visit asks again.
        if (index == CalendarPage && m_calendarFeed && m_edtCalendarFeed->text().isEmpty())
            LoadCalendarAddress();
    });
}

void TfrmOptions::setCalendarFeed(CalendarFeed* feed)
{
    m_calendarFeed = feed;
    // Passing null hides the tab again, and the calendar methods then return early.
    m_pages->setTabVisible(CalendarPage, feed != nullptr);
}

void TfrmOptions::showCalendarAddress(const QUrl& address)
{
    m_edtCalendarFeed->setText(address.toString());
    m_edtCalendarFeed->setCursorPosition(0); // the service's address first, the secret after it
    // Copy needs a usable address, while Renew becomes available as soon as the service has
    // answered.
    m_btnCopyCalendar->setEnabled(address.isValid() && !address.isEmpty());
    m_btnRenewCalendar->setEnabled(true);
}

void TfrmOptions::LoadCalendarAddress()
{
    if (!m_calendarFeed)
        return;
    m_lblCalendarState->clear();
    try {
        showCalendarAddress(m_calendarFeed->Address());
    } catch (const EServerCommError&) {
        m_btnRenewCalendar->setEnabled(false);
        m_lblCalendarState->setText(m_translator->text(u"stCALENDAROFFLINE"));
    }
}

void TfrmOptions::CopyCalendarAddress()
{
    // With no address loaded there is nothing to copy, and the state text stays unchanged.
    if (m_edtCalendarFeed->text().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(m_edtCalendarFeed->text());
    m_lblCalendarState->setText(m_translator->text(u"stCALENDARCOPIED"));
}

void TfrmOptions::RenewCalendarAddress()
{
    if (!m_calendarFeed)
        return;
    // Renewing replaces the address so the old one stops working, so the user confirms first. Any
    // answer other than Yes or OK cancels.
    const MessageResult answer =
        ShowMessageDlg(MessageKind::Confirmation, m_productTitle, m_translator->text(u"stCONFIRM"),
                       m_translator->text(u"stCALENDARRENEW"));
    if (answer != MessageResult::Yes && answer != MessageResult::Ok)
        return;
    m_lblCalendarState->clear();
    try {
        showCalendarAddress(m_calendarFeed->Renew());
        m_lblCalendarState->setText(m_translator->text(u"stCALENDARRENEWED"));
    } catch (const EServerCommError&) {
        m_lblCalendarState->setText(m_translator->text(u"stCALENDAROFFLINE"));
    }
}

void TfrmOptions::languageChanged()
{
    setWindowTitle(m_productTitle.trimmed() + QStringLiteral(" - ") +
                   m_translator->text(u"stCONFIGURATIONOPTIONS"));
    // findChild finds the action made in buildControls by its object name.
    const QAction* restore = findChild<QAction*>(QStringLiteral("actRestoreOptions"));
    m_btnRestore->setText(restore->text());
    m_btnRestore->setToolTip(restore->toolTip());
}

void TfrmOptions::LoadControls()
{
    const UserPreferences& user = m_settings.user();
    const ::ProxySettings& proxy = m_settings.proxy();

    m_cmbPerformer->clear();
    int performer = -1;
    // performer stays -1, meaning no selection, when the stored id is negative or matches no
    // coworker. If several coworkers share the id, the last one wins.
    for (const TUserContactItem& coworker : m_coworkers) {
        if (coworker.userId == user.defaultPerformer && user.defaultPerformer >= 0)
            performer = m_cmbPerformer->count();
        m_cmbPerformer->addItem(coworker.firstName + QLatin1Char(' ') + coworker.lastName, coworker.userId);
    }

    // The user's own autostart entry is the truth: desktops may switch it off themselves.
    m_chkRunAtStart->setChecked(AutostartEntry::isEnabled());
    m_chkSendNow->setChecked(user.sendTaskImmediately);
    m_chkShowHints->setChecked(user.showHints);
    m_chkHintsOnTray->setChecked(user.showHintsOnTray);
    {
        // Signals are blocked so that setting the stored choice does not run the m_rbCustom
        // handler. That handler would overwrite the saved performer and date with the first
        // entries. The field states are set once at the end instead.
        const QSignalBlocker a(m_rbUseLast), b(m_rbCustom);
        m_rbUseLast->setChecked(user.useLastTaskSet);
        m_rbCustom->setChecked(!user.useLastTaskSet);
    }
    m_cmbPerformer->setCurrentIndex(performer);
    // A stored date rule outside the list leaves no rule selected.
    m_cmbDate->setCurrentIndex(
        user.defaultDate >= 0 && user.defaultDate < m_cmbDate->count() ? user.defaultDate : -1);
    m_dtpTime->setTime(timeOfDay(user.defaultTime));
    m_edtHours->setText(QString::number(user.defaultHours));
    m_edtMinutes->setText(QString::number(user.defaultMinutes));
    m_edtHost->setText(user.serverHost);
    m_edtPeriod->setText(QString::number(user.checkPeriod));

    m_rbManual->setChecked(proxy.configured);
    m_rbDirect->setChecked(!proxy.configured);
    m_edtProxyServer->setText(proxy.server);
    m_edtProxyPort->setText(proxy.port);
    m_edtProxyUser->setText(proxy.userName);
    m_edtProxyPassword->setText(proxy.password);
    // These run last so the enabled states match the radios, whose signals were blocked above.
    newTaskRadioChanged();
    proxyRadioChanged();
}

void TfrmOptions::newTaskRadioChanged()
{
    const bool custom = m_rbCustom->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_cmbPerformer, m_cmbDate, m_dtpTime, m_edtHours, m_edtMinutes})
        w->setEnabled(custom);
}

void TfrmOptions::proxyRadioChanged()
{
    const bool manual = m_rbManual->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_edtProxyServer, m_edtProxyPort, m_edtProxyUser,
                                                      m_edtProxyPassword})
        w->setEnabled(manual);
}

void TfrmOptions::accept()
{
    UserPreferences& user = m_settings.user();
    ::ProxySettings& proxy = m_settings.proxy();
    const bool custom = m_rbCustom->isChecked();
    user.runAppAtStart = m_chkRunAtStart->isChecked();
    // The autostart entry is rewritten only when the choice differs from the current entry. A
    // failure is reported with the entry's path, and the other settings are still saved.
    if (user.runAppAtStart != AutostartEntry::isEnabled() &&
        !AutostartEntry::setEnabled(user.runAppAtStart, AutostartEntry::currentProgram()))
        ShowMessageDlg(MessageKind::Error, m_productTitle, QString(),
                       m_translator->text(u"stAUTOSTARTFAILED").arg(AutostartEntry::path()));
    user.useLastTaskSet = !custom;
    user.useCustomTaskSet = custom;
    user.showHintsOnTray = m_chkHintsOnTray->isChecked();
    // When the last task's settings are in use, no default performer is stored (-1). The date,
    // time and time to spend are saved either way.
    user.defaultPerformer =
        custom && m_cmbPerformer->currentIndex() >= 0 ? m_cmbPerformer->currentData().toInt() : -1;
    user.defaultDate = m_cmbDate->currentIndex();
    // The time is stored as a fraction of a day: 18:00 is 64800 seconds, saved as 0.75.
    user.defaultTime = double(QTime(0, 0).secsTo(m_dtpTime->time())) / SecondsPerDay;
    user.defaultHours = number(m_edtHours);
    user.defaultMinutes = number(m_edtMinutes);
    // An empty number field is saved as 0.
    user.checkPeriod = number(m_edtPeriod);
    user.serverHost = m_edtHost->text();
    user.sendTaskImmediately = m_chkSendNow->isChecked();
    user.showHints = m_chkShowHints->isChecked();
    proxy.configured = m_rbManual->isChecked();
    proxy.server = m_edtProxyServer->text();
    proxy.port = m_edtProxyPort->text();
    proxy.userName = m_edtProxyUser->text();
    proxy.password = m_edtProxyPassword->text();
    m_settings.SaveUserSettings();
    // done(1) closes the dialog with the Accepted result.
    done(1);
}

void TfrmOptions::RestoreDefaults()
{
    const MessageResult answer =
        ShowMessageDlg(MessageKind::Confirmation, m_productTitle, m_translator->text(u"stCONFIRM"),
                       m_translator->text(u"stRESTOREDEF"));
    if (answer != MessageResult::Yes && answer != MessageResult::Ok)
        return;
    // The restored defaults may change the language, so the current language table is switched
    // before the controls reload from the restored settings.
    m_settings.RestoreUserDefaults();
    if (LanguageTable* table = LanguageTable::current())
        table->setLanguage(m_settings.GetLanguageId());
    LoadControls();
    ShowMessageDlg(MessageKind::Information, m_productTitle, QString(), m_translator->text(u"stRESTORED"));
}

void TfrmOptions::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the configuration help page. Every other key gets the dialog's usual handling, such
    // as Escape to cancel.
    if (event->key() == Qt::Key_F1) {
        OpenHelpPage(QStringLiteral("configuration.html"));
        return;
    }
    QDialog::keyPressEvent(event);
}
