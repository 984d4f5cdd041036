// The options dialog over a real settings store: what "&Ok" stores is read back by a fresh
// settings object; number fields take digits only; "Restore Defaults" keeps the shared values;
// help pages and "About" as the program ships them; "Start Tarvix™ at Log-on" writes and removes
// the user's own autostart entry.
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/AutostartEntry.h"
#include "mainwindow/windows/fAbout.h"
#include "mainwindow/windows/fOptions.h"
#include "session/AppInfo.h"
#include "settings/uRegistryInfo.h"
#include "tasks/windows/HelpPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

// Test fixture for the options and About dialogs. initTestCase builds the language table once, and
// init gives every test function a fresh temporary folder, a settings store in it and user 41
// signed in. Results are checked through reread(), so what is checked is what reached the store,
// not what the object in memory holds.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void acceptedValuesAreReadBack();
    void typedFields_data();
    void typedFields();
    void cancelLeavesTheStoreAlone();
    void startAtLogOnWritesTheUsersOwnEntry();
    void restoreDefaultsKeepsTheProxy();
    void everyTabCaptionIsInView_data();
    void everyTabCaptionIsInView();
    void everyHelpPageExistsInEveryLanguage();
    void aboutShowsVersionAndLicences();

private:
    // Lives for the whole run. Tests that switch language go back to 1, the English row of
    // everyTabCaptionIsInView_data, because later checks compare English texts.
    std::unique_ptr<LanguageTable> m_language;
    // Replaced in every init(), so the previous folder and everything written under it, autostart
    // entries included, is removed at that point.
    std::unique_ptr<QTemporaryDir> m_root;
    // The settings object the dialogs under test are given. It is built over the "user" and
    // "machine" files inside m_root.
    std::unique_ptr<TRegistryInfo> m_settings;
    // A fresh settings object over the same store, signed in as the same user.
    TRegistryInfo reread() const;
};

namespace {

// The id that every settings object here signs in with. reread() must use the same id to find the
// values the dialog stored for this user.
constexpr int UserId = 41;

// Gives two coworkers out of name order, Zoe before Bruno, so the dialog's sorting shows. Picking
// index 1 must then store Zoe's id 7, not Bruno's 12.
QList<TUserContactItem> coworkers()
{
    TUserContactItem zoe;
    zoe.firstName = QStringLiteral("Zoe");
    zoe.lastName = QStringLiteral("Ames");
    zoe.userId = 7;
    TUserContactItem bruno;
    bruno.firstName = QStringLiteral("Bruno");
    bruno.lastName = QStringLiteral("Díaz");
    bruno.userId = 12;
    return {zoe, bruno};
}

// Finds a named child widget and stops the whole run with qFatal when it is missing. A renamed
// widget then fails with its name printed instead of crashing later on a null pointer.
template <typename T> T* child(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Replaces a line edit's text through key events rather than setText. Whatever limits the dialog
// puts on typing therefore act here as they would for a person, which typedFields depends on.
void retype(QLineEdit* edit, const QString& typed)
{
    edit->setFocus();
    // Selecting everything and pressing one Backspace clears the old text whatever its length,
    // password fields included.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
}

} // namespace

void TestOptions::initTestCase()
{
    // Created once, before the first test, and shared by all tests through m_language.
    m_language = std::make_unique<LanguageTable>();
}

// Qt Test calls this before every test function and before every data row, so no test sees values
// stored by another.
void TestOptions::init()
{
    // Must come first, because the store files and the autostart folder below are paths inside it.
    m_root = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<TRegistryInfo>(
        SettingsStore(m_root->filePath(QStringLiteral("user")), m_root->filePath(QStringLiteral("machine"))));
    // The user's configuration folder (autostart entries) lives in the test's own folder.
    qputenv("XDG_CONFIG_HOME", m_root->filePath(QStringLiteral("config")).toLocal8Bit());
    m_settings->SetLanguageId(1); // somebody used the program here: the shared key exists
    m_settings->SetUserId(UserId);
    // Loads the user's section before it is edited, so the save below writes that user's full set
    // of values with only the host changed.
    m_settings->LoadUserSettings();
    m_settings->user().serverHost = QStringLiteral("https://tasks.example");
    // Writes the host to the store before any dialog opens. Ok must keep it (checked in
    // acceptedValuesAreReadBack) even though the field is read-only.
    m_settings->SaveUserSettings();
}

TRegistryInfo TestOptions::reread() const
{
    // Each call reads the store anew, so repeated calls within one test see the store as it is at
    // that moment.
    TRegistryInfo settings(m_settings->store());
    settings.SetUserId(UserId);
    settings.LoadUserSettings();
    return settings;
}

// Changes nearly every field, accepts, and checks each stored value through a fresh settings
// object. It then opens a second dialog over those values to check the dialog shows them.
void TestOptions::acceptedValuesAreReadBack()
{
    TfrmOptions dialog(*m_settings, coworkers(), QStringLiteral("Tarvix™ "));
    auto* pages = child<QTabWidget>(&dialog, "pcOptions");
    // Five pages, of which only the first four are visible for this user.
    QCOMPARE(pages->count(), 5);
    for (int i = 0; i < 4; ++i)
        QVERIFY(pages->isTabVisible(i));
    // The calendar page is for a signed-in user only (it asks the service for the address).
    QVERIFY(!pages->isTabVisible(TfrmOptions::CalendarPage));
    QCOMPARE(pages->currentIndex(), 0);
    // The prefix is passed with a trailing space. "Tarvix™ " plus the dialog's own text gives
    // "Tarvix™ - Configuration Options".
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tarvix™ - Configuration Options"));
    // Last-task settings at first: the default fields are off until the other radio is chosen.
    auto* performer = child<QComboBox>(&dialog, "cmbDefaultPerformer");
    QVERIFY(!performer->isEnabled());
    QCOMPARE(child<QLineEdit>(&dialog, "edtHostName")->text(), QStringLiteral("https://tasks.example"));
    QVERIFY(child<QLineEdit>(&dialog, "edtHostName")->isReadOnly());
    // The proxy fields stay disabled until the manual proxy radio is chosen, which happens below.
    QVERIFY(!child<QLineEdit>(&dialog, "edtProxyServer")->isEnabled());

    child<QCheckBox>(&dialog, "chkSendNewTasksInmediatly")->click();
    child<QCheckBox>(&dialog, "chkShowHints")->click();
    child<QRadioButton>(&dialog, "rbCustomNewTask")->click();
    // The performer box becomes enabled once the custom radio is chosen.
    QVERIFY(performer->isEnabled());
    // Sorted by name: Bruno before Zoe.
    QCOMPARE(performer->itemText(0), QStringLiteral("Bruno Díaz"));
    performer->setCurrentIndex(1);
    child<QComboBox>(&dialog, "cmbDefaultDate")->setCurrentIndex(5);
    child<QTimeEdit>(&dialog, "dtpDefaultTime")->setTime(QTime(9, 30));
    retype(child<QLineEdit>(&dialog, "edtDefHours"), QStringLiteral("3"));
    retype(child<QLineEdit>(&dialog, "edtDefMinutes"), QStringLiteral("45"));
    retype(child<QLineEdit>(&dialog, "edtCheckNewTasksPeriod"), QStringLiteral("120"));
    child<QRadioButton>(&dialog, "rbManualProxy")->click();
    retype(child<QLineEdit>(&dialog, "edtProxyServer"), QStringLiteral("proxy.lan"));
    retype(child<QLineEdit>(&dialog, "edtProxyPort"), QStringLiteral("3128"));
    retype(child<QLineEdit>(&dialog, "edtProxyUsername"), QStringLiteral("ana"));
    retype(child<QLineEdit>(&dialog, "edtProxyPassword"), QStringLiteral("s3|cret"));
    QCOMPARE(child<QLineEdit>(&dialog, "edtProxyPassword")->echoMode(), QLineEdit::Password);
    child<QPushButton>(&dialog, "btnAccept")->click();
    // 1 is QDialog::Accepted, so Ok closed the dialog as accepted.
    QCOMPARE(dialog.result(), 1);

    const TRegistryInfo stored = reread();
    const UserPreferences& u = stored.user();
    QCOMPARE(u.sendTaskImmediately, false);
    QCOMPARE(u.showHints, false);
    // No box for tray hints was touched, so its stored value must stay true.
    QCOMPARE(u.showHintsOnTray, true);
    QCOMPARE(u.useLastTaskSet, false);
    QCOMPARE(u.useCustomTaskSet, true);
    QCOMPARE(u.defaultPerformer, 7);
    QCOMPARE(u.defaultDate, 5);
    QCOMPARE(qRound(u.defaultTime * 86400), 9 * 3600 + 30 * 60);
    QCOMPARE(u.defaultHours, 3);
    QCOMPARE(u.defaultMinutes, 45);
    QCOMPARE(u.checkPeriod, 120);
    QCOMPARE(u.serverHost, QStringLiteral("https://tasks.example"));
    // The start at log-on is the user's choice (left unticked here), not forced on by Ok.
    QCOMPARE(u.runAppAtStart, false);
    const ProxySettings& p = stored.proxy();
    QCOMPARE(p.configured, true);
    QCOMPARE(p.server, QStringLiteral("proxy.lan"));
    QCOMPARE(p.port, QStringLiteral("3128"));
    QCOMPARE(p.userName, QStringLiteral("ana"));
    QCOMPARE(p.password, QStringLiteral("s3|cret"));
    // Not in the clear in the store.
    QFile file(m_settings->store().fileName(SettingsScope::User));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only proves that the exact typed text is absent from the raw bytes of the file.
    QVERIFY(!file.readAll().contains("s3|cret"));

    // Opened again, the dialog shows what was stored.
    TRegistryInfo again = reread();
    // An empty title prefix, since the title is not checked here.
    TfrmOptions second(again, coworkers(), QString());
    QCOMPARE(child<QComboBox>(&second, "cmbDefaultPerformer")->currentText(), QStringLiteral("Zoe Ames"));
    QCOMPARE(child<QTimeEdit>(&second, "dtpDefaultTime")->time(), QTime(9, 30));
    // With the proxy stored as configured, the manual fields open already enabled.
    QVERIFY(child<QLineEdit>(&second, "edtProxyServer")->isEnabled());
}

// Each row gives a field name, the keys typed and the number expected in the store. For example,
// "a1,-2.b" keeps only the digits 1 and 2, which gives 12, and "12345" stops after three digits at
// 123.
void TestOptions::typedFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");

    QTest::newRow("letters and marks in the period are swallowed") << "edtCheckNewTasksPeriod"
                                                                   << "a1,-2.b" << 12;
    QTest::newRow("an empty period stores 0") << "edtCheckNewTasksPeriod"
                                              << "" << 0;
    QTest::newRow("the period takes three digits") << "edtCheckNewTasksPeriod"
                                                   << "12345" << 123;
    QTest::newRow("hours take two digits") << "edtDefHours"
                                           << "987" << 98;
    QTest::newRow("minutes: a sign is swallowed") << "edtDefMinutes"
                                                  << "-5" << 5;
}

void TestOptions::typedFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, stored);

    TfrmOptions dialog(*m_settings, coworkers(), QString());
    // Chosen first because the default hours and minutes fields stay disabled under last-task
    // settings.
    child<QRadioButton>(&dialog, "rbCustomNewTask")->click();
    // Unlike child(), this lookup has no null check; the names come from the data rows.
    retype(dialog.findChild<QLineEdit*>(field), typed);
    child<QPushButton>(&dialog, "btnAccept")->click();

    const UserPreferences u = reread().user();
    // Maps the row's field name to the stored value it fills. Any other name is taken as the
    // period.
    const int value = field == QLatin1String("edtDefHours")     ? u.defaultHours
                      : field == QLatin1String("edtDefMinutes") ? u.defaultMinutes
                                                                : u.checkPeriod;
    QCOMPARE(value, stored);
}

void TestOptions::cancelLeavesTheStoreAlone()
{
    // Stores a custom default performer, Bruno's id 12, so the dialog starts from the custom
    // radio.
    m_settings->user().defaultPerformer = 12;
    m_settings->user().useLastTaskSet = false;
    m_settings->user().useCustomTaskSet = true;
    m_settings->SaveUserSettings();
    {
        TfrmOptions dialog(*m_settings, coworkers(), QString());
        // Choosing last-task settings and accepting clears the default performer...
        child<QRadioButton>(&dialog, "rbUseLastTaskSettings")->click();
        retype(child<QLineEdit>(&dialog, "edtCheckNewTasksPeriod"), QStringLiteral("0"));
        // Cancel is named "brnCancel" in the dialog, as written here.
        child<QPushButton>(&dialog, "brnCancel")->click();
        // 0 is QDialog::Rejected. The braces destroy this dialog before the store is read back.
        QCOMPARE(dialog.result(), 0);
    }
    QCOMPARE(reread().user().defaultPerformer, 12);
    // init never set the period, so 10 is the value a fresh store was saved with.
    QCOMPARE(reread().user().checkPeriod, 10);

    TfrmOptions dialog(*m_settings, coworkers(), QString());
    // The stored id 12 is shown as Bruno Díaz.
    QCOMPARE(child<QComboBox>(&dialog, "cmbDefaultPerformer")->currentText(), QStringLiteral("Bruno Díaz"));
    child<QRadioButton>(&dialog, "rbUseLastTaskSettings")->click();
    child<QPushButton>(&dialog, "btnAccept")->click();
    // Accepting last-task settings stores -1 as the default performer.
    QCOMPARE(reread().user().defaultPerformer, -1);
    QCOMPARE(reread().user().useCustomTaskSet, false);
}

void TestOptions::restoreDefaultsKeepsTheProxy()
{
    m_settings->user().checkPeriod = 3;
    m_settings->user().showHints = false;
    m_settings->proxy().configured = true;
    m_settings->proxy().server = QStringLiteral("proxy.lan");
    m_settings->SaveUserSettings();

    TfrmOptions dialog(*m_settings, coworkers(), QStringLiteral("Tarvix™ "));
    // Empties the answer queue left by earlier tests. Then Yes answers the confirmation and Ok the
    // notice that follows, in that order.
    MessageDlgResponder::clear();
    MessageDlgResponder::push(MessageResult::Yes);
    MessageDlgResponder::push(MessageResult::Ok);
    child<QPushButton>(&dialog, "btnRestoreOptions")->click();

    // Exactly two message boxes were shown, and their texts are compared below.
    QCOMPARE(MessageDlgResponder::answered().size(), 2);
    QCOMPARE(MessageDlgResponder::answered().at(0).text,
             QStringLiteral("Do you want to restore the default settings?"));
    QCOMPARE(MessageDlgResponder::answered().at(1).text,
             QStringLiteral("The default settings has been restored."));
    // The period goes back from 3 to 10 and hints are ticked again, while the proxy server keeps
    // its value.
    QCOMPARE(child<QLineEdit>(&dialog, "edtCheckNewTasksPeriod")->text(), QStringLiteral("10"));
    QVERIFY(child<QCheckBox>(&dialog, "chkShowHints")->isChecked());
    QCOMPARE(child<QLineEdit>(&dialog, "edtProxyServer")->text(), QStringLiteral("proxy.lan"));
    // Stored at once: cancelling afterwards does not undo it.
    child<QPushButton>(&dialog, "brnCancel")->click();
    // Cancel ran after Restore, yet the store still holds the default period, so Restore wrote its
    // values on its own.
    QCOMPARE(reread().user().checkPeriod, 10);
    QCOMPARE(reread().proxy().server, QStringLiteral("proxy.lan"));
}

void TestOptions::everyTabCaptionIsInView_data()
{
    QTest::addColumn<int>("languageId");
    // The language ids passed to setLanguage: 1 English, 2 Spanish, 3 German.
    QTest::newRow("English") << 1;
    QTest::newRow("Spanish") << 2;
    QTest::newRow("German") << 3;
}

// The dialog is wide enough for its five captions in each language (the calendar page's too, as a
// signed-in user sees it): none hides behind arrows.
void TestOptions::everyTabCaptionIsInView()
{
    QFETCH(int, languageId);
    // Set before the dialog is built, so its captions come up in that language.
    QVERIFY(m_language->setLanguage(languageId));
    TfrmOptions dialog(*m_settings, coworkers(), QStringLiteral("Tarvix™ "));
    // The calendar page is hidden for this test user, so it is shown by hand so that all five
    // captions are measured.
    child<QTabWidget>(&dialog, "pcOptions")->setTabVisible(TfrmOptions::CalendarPage, true);
    dialog.show();
    // Tab geometry is only final once the window is laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* tabs = child<QTabWidget>(&dialog, "pcOptions")->findChild<QTabBar*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 5);
    // QRect::right() is left + width - 1, so a last tab that ends on the bar's final pixel still
    // passes.
    const int lastRight = tabs->tabRect(tabs->count() - 1).right();
    QVERIFY2(
        lastRight < tabs->width(),
        qPrintable(QStringLiteral("last tab ends at %1, bar is %2 wide").arg(lastRight).arg(tabs->width())));
    // Regression: the period's caption showed "&&" where it means one "&". It must look exactly as
    // a plain label with one "&" does.
    child<QTabWidget>(&dialog, "pcOptions")->setCurrentIndex(2);
    auto* period = child<QLabel>(&dialog, "lblCheckPeriod");
    QVERIFY(period->text().contains(QLatin1String("&&")));
    // A twin label with one "&", parented to the same widget so it gets the same font and style,
    // and removed along with the dialog.
    auto* plain = new QLabel(QString(period->text()).replace(QLatin1String("&&"), QLatin1String("&")),
                             period->parentWidget());
    plain->setAlignment(period->alignment());
    plain->setGeometry(period->geometry());
    plain->show();
    // Pixel-for-pixel comparison of the two labels at the same geometry and alignment.
    QCOMPARE(period->grab().toImage(), plain->grab().toImage());
    // Back to English for the tests that follow.
    m_language->setLanguage(1);
}

void TestOptions::everyHelpPageExistsInEveryLanguage()
{
    const QStringList pages = HelpPages::all();
    QVERIFY(pages.contains(HelpPages::forWindow(QStringLiteral("fOptions"))));
    QStringList missing;
    for (int language = 1; language <= 3; ++language) {
        for (const QString& page : pages) {
            // An empty path counts as missing, just like a file that will not open.
            const QString path = HelpPageFile(page, language);
            QFile file(path);
            if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
                missing << QStringLiteral("%1 in language %2").arg(page).arg(language);
                continue;
            }
            const QByteArray html = file.readAll();
            // A file counts as a page only if it has both a title tag and a closing html tag.
            if (!html.contains("<title>") || !html.contains("</html>"))
                missing << QStringLiteral("%1 in language %2 is not a page").arg(page).arg(language);
        }
    }
    // All failures are gathered first and then reported together in one message.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    // The index links every other page.
    QFile index(HelpPageFile(HelpPages::Index, 2));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QByteArray html = index.readAll();
    for (const QString& page : pages) {
        if (page != HelpPages::Index)
            QVERIFY2(html.contains("href=\"" + page.toUtf8() + '"'), qPrintable(page));
    }
}

void TestOptions::aboutShowsVersionAndLicences()
{
    TfrmAbout about;
    const QString version = child<QLabel>(&about, "lblVersion")->text();
    QVERIFY2(version.contains(AppInfo::appVersion()), qPrintable(version));
    const QString licences = child<QPlainTextEdit>(&about, "memLicences")->toPlainText();
    // Every library named here must appear somewhere in the licence text.
    for (const char* library : {"Qt", "SQLCipher", "libsodium", "zlib", "cpp-httplib"})
        QVERIFY2(licences.contains(QLatin1String(library)), library);
    // Its caption, picture and credits, in the three languages, switched while open.
    QCOMPARE(about.windowTitle(), QStringLiteral("About Tarvix™"));
    // The About picture must be loaded.
    QVERIFY(!child<QLabel>(&about, "imgAbout")->pixmap().isNull());
    QCOMPARE(child<QLabel>(&about, "lblCredits")->text(),
             QStringLiteral("Programming Crew\nThe Quennel development team"));
    QVERIFY(m_language->setLanguage(2));
    // QTRY_COMPARE keeps processing events and retrying until the title matches or its timeout
    // ends, so a retranslation done through the event loop still passes.
    QTRY_COMPARE(about.windowTitle(), QStringLiteral("Acerca de Tarvix™"));
    QCOMPARE(child<QLabel>(&about, "lblVersion")->text(), QStringLiteral("Versión ") + AppInfo::appVersion());
    QVERIFY(child<QLabel>(&about, "lblCredits")->text().startsWith(QStringLiteral("Equipo de programación")));
    QVERIFY(m_language->setLanguage(3));
    QTRY_COMPARE(about.windowTitle(), QStringLiteral("Über Tarvix™"));
    QVERIFY(child<QLabel>(&about, "lblCredits")->text().startsWith(QLatin1String("Programmierteam")));
    // Back to English for the tests that follow.
    QVERIFY(m_language->setLanguage(1));
}

void TestOptions::startAtLogOnWritesTheUsersOwnEntry()
{
    // init points XDG_CONFIG_HOME at m_root/config, so the entry path must resolve inside the
    // test's own folder.
    const QString entry = m_root->filePath(QStringLiteral("config/autostart/plomo.desktop"));
    QCOMPARE(AutostartEntry::path(), entry);
    // Returns an empty string when the file does not exist or cannot be read.
    const auto readEntry = [&entry] {
        QFile file(entry);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    {
        TfrmOptions dialog(*m_settings, coworkers(), QStringLiteral("Tarvix™ "));
        auto* box = child<QCheckBox>(&dialog, "chkRunAtStart");
        QCOMPARE(box->text(), QStringLiteral("Start Tarvix™ at Log-on"));
        QVERIFY(!box->isChecked()); // nothing installed for the user until asked
        // The box's text follows language switches while the dialog is open. It is set back to
        // English before the box is clicked.
        QVERIFY(m_language->setLanguage(3));
        QTRY_COMPARE(box->text(), QStringLiteral("Tarvix™ bei der Anmeldung starten"));
        QVERIFY(m_language->setLanguage(2));
        QTRY_COMPARE(box->text(), QStringLiteral("Iniciar Tarvix™ al iniciar sesión"));
        QVERIFY(m_language->setLanguage(1));
        box->click();
        child<QPushButton>(&dialog, "btnAccept")->click();
        QCOMPARE(dialog.result(), 1);
    }
    const QString written = readEntry();
    QVERIFY2(written.startsWith(QStringLiteral("[Desktop Entry]\n")), qPrintable(written));
    // Not the test program: a program that is not "plomo" starts the installed one.
    QVERIFY2(written.contains(QStringLiteral("\nExec=plomo /AL\n")), qPrintable(written));
    // Ok stores the choice in the settings as well as writing the file.
    QVERIFY(reread().user().runAppAtStart);
    {
        TfrmOptions dialog(*m_settings, coworkers(), QStringLiteral("Tarvix™ "));
        auto* box = child<QCheckBox>(&dialog, "chkRunAtStart");
        // Reopened, the box shows the stored choice as ticked.
        QVERIFY(box->isChecked());
        box->click();
        child<QPushButton>(&dialog, "btnAccept")->click();
    }
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!reread().user().runAppAtStart);

    // A desktop that switched the entry off (Hidden=true) shows as off; Ok leaves its file alone.
    QVERIFY(AutostartEntry::setEnabled(true, QStringLiteral("/opt/Tarvix 1/plomo")));
    QVERIFY2(readEntry().contains(QStringLiteral("Exec=\"/opt/Tarvix 1/plomo\" /AL")),
             qPrintable(readEntry()));
    {
        QFile file(entry);
        QVERIFY(file.open(QIODevice::Append));
        // Appends Hidden=true to the entry just written, as a desktop would.
        file.write("Hidden=true\n");
    }
    {
        TfrmOptions dialog(*m_settings, coworkers(), QStringLiteral("Tarvix™ "));
        // An entry marked Hidden=true opens unticked, even though the file exists.
        QVERIFY(!child<QCheckBox>(&dialog, "chkRunAtStart")->isChecked());
        child<QPushButton>(&dialog, "btnAccept")->click();
    }
    QVERIFY(readEntry().contains(QStringLiteral("Hidden=true")));
}

// QTEST_MAIN creates a QApplication, which the widget dialogs in these tests need.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
