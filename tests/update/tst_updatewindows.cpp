/*
 * Tests the update windows under a real QApplication: the TfrmConfirmUpdates mode dialog and the
 * menu action InstallUpdateWindows adds to the main window. Settings go to a temporary root, and
 * each test gets a fresh data folder and TdtmAppData in English with the updater status "0".
 * Dialogs are driven from a zero-delay timer that fires inside exec(), and the system-install test
 * uses the real DialogUserQuestions, answered through MessageDlgResponder.
 */
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "support/TestGuard.h"
#include "ui/windows/DialogUserQuestions.h"
#include "update/UpdateCheck.h"
#include "update/UpdateFixture.h"
#include "update/windows/UpdateWindows.h"
#include "update/windows/fConfirmUpdates.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <unistd.h>

class TestUpdateWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modeDialogSavesTheChoice_data();
    void modeDialogSavesTheChoice();
    void modeDialogFollowsTheLanguage();
    void modeDialogIsCentredOverItsOwner();
    void menuActionStartsTheUpdaterInManualMode();
    void menuActionOnASystemInstallTellsThePackageManager_data();
    void menuActionOnASystemInstallTellsThePackageManager();

private:
    std::unique_ptr<LanguageTable> m_language;
    QTemporaryDir m_settingsRoot;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<TdtmAppData> m_dm;
};

void TestUpdateWindows::initTestCase()
{
    // Set before anything reads settings, so every status the dialogs save lands in the temporary
    // root.
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot.path().toUtf8());
    m_language = std::make_unique<LanguageTable>();
}

void TestUpdateWindows::init()
{
    // Reset each time because one test switches to German and the others expect English texts.
    m_language->setLanguage(Language::English);
    m_dataDir = std::make_unique<QTemporaryDir>();
    m_dm = std::make_unique<TdtmAppData>(m_dataDir->path());
    m_dm->session().ProductTitle = QStringLiteral("Tarvix™ ");
    m_dm->session().ProgramFolder = m_dataDir->path() + QLatin1Char('/');
    // Status "0" is the first-start status the dialog starts from.
    m_dm->settings().SaveUpdaterStatus(QStringLiteral("0"));
}

void TestUpdateWindows::cleanup()
{
    m_dm.reset();
    m_dataDir.reset();
}

// ticked is the box state the user leaves, viaNext whether Next or the window's close ends the
// dialog; saved is the status expected afterwards, "2" when ticked and "1" when cleared, however
// it closes.
void TestUpdateWindows::modeDialogSavesTheChoice_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("viaNext");
    QTest::addColumn<QString>("saved");

    QTest::newRow("ticked, Next -> ask before downloading") << true << true << "2";
    QTest::newRow("cleared, Next -> download without asking") << false << true << "1";
    QTest::newRow("ticked, close box -> ask before downloading") << true << false << "2";
    QTest::newRow("cleared, close box -> download without asking") << false << false << "1";
}

void TestUpdateWindows::modeDialogSavesTheChoice()
{
    QFETCH(bool, ticked);
    QFETCH(bool, viaNext);
    QFETCH(QString, saved);

    TfrmConfirmUpdates dialog(m_dm->settings(), m_dm->session().ProductTitle);
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("chkAlwaysNotify"));
    auto* next = dialog.findChild<QPushButton*>(QStringLiteral("btnAccept"));
    QVERIFY(box && next);
    // The box starts ticked.
    QVERIFY(box->isChecked());
    // The timer fires inside exec()'s event loop, so the dialog is already showing when the box is
    // set and it is closed.
    QTimer::singleShot(0, &dialog, TestGuard::guarded([&] {
                           box->setChecked(ticked);
                           if (viaNext)
                               next->click();
                           else
                               dialog.close();
                       }));
    dialog.exec();
    QCOMPARE(m_dm->settings().GetUpdaterStatus(), saved);
}

void TestUpdateWindows::modeDialogFollowsTheLanguage()
{
    TfrmConfirmUpdates dialog(m_dm->settings(), m_dm->session().ProductTitle);
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("lblmsg"));
    auto* next = dialog.findChild<QPushButton*>(QStringLiteral("btnAccept"));
    // Regression: the product title's trailing blank and the text's leading one made two.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tarvix™ Updater"));
    QVERIFY(message->text().startsWith(
        QStringLiteral("In order to assure the best user experience possible, Tarvix™ ")));
    QCOMPARE(next->text(), QStringLiteral("&Next"));

    // Switching to German must retranslate the open dialog; QTRY_COMPARE keeps checking for a
    // while, so the change may arrive through the event loop.
    QVERIFY(m_language->setLanguage(Language::German));
    QTRY_COMPARE(next->text(), QStringLiteral("&Weiter"));
    // The product title stays in the translated text while the English opening is gone.
    QVERIFY(message->text().contains(QStringLiteral("Tarvix™ ")));
    QVERIFY(!message->text().startsWith(QStringLiteral("In order")));
}

// Regression: the dialog opened at a fixed place, over whatever window was there.
void TestUpdateWindows::modeDialogIsCentredOverItsOwner()
{
    // First pass centres over a shown owner, second over a hidden one, where the centre of the
    // screen's available area is expected.
    TfrmPlomoMainWindow window(*m_dm);
    const QRect screen = window.screen()->availableGeometry();
    for (const bool ownerShown : {true, false}) {
        if (ownerShown) {
            window.setGeometry(screen.left() + 40, screen.top() + 30, 780, 450);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        } else {
            window.hide(); // in the tray
        }
        // frameGeometry, so the owner's frame counts toward its centre.
        const QPoint expected = ownerShown ? window.frameGeometry().center() : screen.center();
        TfrmConfirmUpdates dialog(m_dm->settings(), m_dm->session().ProductTitle, &window);
        QPoint centre;
        QTimer::singleShot(0, &dialog, TestGuard::guarded([&] {
                               centre = dialog.geometry().center();
                               dialog.close();
                           }));
        dialog.exec();
        // Allows up to 4 pixels of Manhattan distance between the dialog's centre and the expected
        // one.
        QVERIFY2((centre - expected).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("owner shown %1: centre %2,%3, expected %4,%5")
                                .arg(ownerShown)
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
}

// With a recording launcher, triggering the Help menu action must start ActualUpdater in mode "0"
// without any question and end the client once.
void TestUpdateWindows::menuActionStartsTheUpdaterInManualMode()
{
    RecordingQuestions questions;
    UpdateCheck check(*m_dm, questions);
    LaunchRecord launch;
    check.setLauncher([&](const QString& program, const QStringList& arguments) {
        launch.program = program;
        launch.arguments = arguments;
        ++launch.launches;
        return true;
    });
    check.setQuit([&] { ++launch.quits; });
    // The program's main window, given its update windows as the program's entry does.
    TfrmPlomoMainWindow window(*m_dm);
    QAction* action = InstallUpdateWindows(check, *m_dm, &window);
    QVERIFY(action);
    auto* help = window.findChild<QMenu*>(QStringLiteral("mnuHelp"));
    QVERIFY(help && help->actions().contains(action));
    // Computes the actions' enabled state before it is checked.
    window.UpdateActions();
    QVERIFY(action->isEnabled());
    action->trigger();

    QCOMPARE(launch.launches, 1);
    QCOMPARE(launch.program, m_dataDir->path() + QStringLiteral("/ActualUpdater"));
    QCOMPARE(launch.arguments, (QStringList{"--service", m_dm->session().BaseUrl, "Tarvix™", "0", "0"}));
    QCOMPARE(launch.quits, 1);
    QVERIFY(questions.asked.isEmpty()); // the menu never checks first
}

// language is the interface language set for the row, told a fragment the package-manager message
// must contain in it.
void TestUpdateWindows::menuActionOnASystemInstallTellsThePackageManager_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("told");
    QTest::newRow("English") << int(Language::English) << "system's package manager";
    QTest::newRow("Spanish") << int(Language::Spanish) << "gestor de paquetes del sistema";
    QTest::newRow("German") << int(Language::German) << "Paketverwaltung des Systems";
}

// Regression: on a package install the menu hid the window and started (or failed to start) an
// ActualUpdater that the package does not have, and the client ran on hidden.
void TestUpdateWindows::menuActionOnASystemInstallTellsThePackageManager()
{
    QFETCH(int, language);
    QFETCH(QString, told);
    m_language->setLanguage(Language(language));
    // Same folder lock as in the update check tests: ownership moved away as root, the owner's
    // write bit removed otherwise.
    const QByteArray folder = QFile::encodeName(m_dataDir->path());
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
    else
        QFile::setPermissions(m_dataDir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Restores ownership or write permission on leaving, so the temporary folder can be removed in
    // cleanup().
    const auto giveBack = qScopeGuard([&] {
        if (root)
            QVERIFY(::chown(folder.constData(), 0, 0) == 0);
        else
            QFile::setPermissions(m_dataDir->path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // The program's own questions (the message dialog) and the default launcher and end.
    DialogUserQuestions questions;
    UpdateCheck check(*m_dm, questions);
    TfrmPlomoMainWindow window(*m_dm);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction* action = InstallUpdateWindows(check, *m_dm, &window);
    QVERIFY(action);
    window.UpdateActions();
    // Drops answers or records left from before, then queues one Ok for the message dialog.
    MessageDlgResponder::clear();
    MessageDlgResponder::push(MessageResult::Ok);
    action->trigger();

    // Exactly one message must be shown: an Information in the row's language, starting with the
    // product title.
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    const ShownMessage shown = MessageDlgResponder::answered().first();
    // Cleared right after copying, so no recorded message carries over to a later test.
    MessageDlgResponder::clear();
    QCOMPARE(shown.kind, MessageKind::Information);
    QVERIFY2(shown.text.contains(told), qPrintable(shown.text));
    QVERIFY(shown.text.startsWith(QStringLiteral("Tarvix™ ")));
    QVERIFY(!check.updaterStarted());
    QVERIFY(!QFile::exists(m_dataDir->path() + QStringLiteral("/ActualUpdater")));
    // The window stays, usable.
    QVERIFY(window.isVisible());
    QVERIFY(window.isEnabled());
    QVERIFY(action->isEnabled());
}

// QTEST_MAIN, because these tests show real windows.
QTEST_MAIN(TestUpdateWindows)
#include "tst_updatewindows.moc"
