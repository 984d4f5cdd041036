// The session around the real main window: "/AL" signs in and synchronises through the window's
// actions; actLogOut clears the window and brings back the sign-in dialog; a lost connection
// shows "( OffLine )" and a notice that can be put away; every menu item has its own mnemonic.
#include "app/SessionController.h"
#include "app/windows/MainWindowSession.h"
#include "diagnostics/uExceptionsManager.h"
#include "diagnostics/windows/DialogErrorPresenter.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/SyncController.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "net/EServerCommError.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceProcess.h"
#include "support/TestGuard.h"
#include "support/windows/AccessibilityAudit.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/fMyMessageDlg.h"
#include "update/UpdateCheck.h"

#include <QAction>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

class TestMainWindowSession : public QObject
{
    Q_OBJECT

private slots:
    void autoLogonSynchronisesThenLogOutAndExit();
    void lostConnectionShowsOffLineAndANoticeWithOk();
    void everyMenuItemHasItsOwnMnemonic();
    void optionsFromTheMenuApplyHintsToEveryWindow();
};

namespace {

// Every visible item of a menu (submenus included) with a mnemonic that no other item of the same
// menu has; one line per fault.
void collectMnemonicFaults(const QString& where, const QList<QAction*>& items, QStringList& faults)
{
    QHash<QChar, QString> taken;
    for (QAction* item : items) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QMenu* submenu = QMenu::menuInAction(item);
        const QString caption = submenu ? submenu->title() : item->text();
        const QChar key = AccessibilityAudit::mnemonicOf(caption);
        if (key.isNull())
            faults << QStringLiteral("%1: no mnemonic in \"%2\"").arg(where, caption);
        else if (taken.contains(key))
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                          .arg(where, taken.value(key), caption, key);
        else
            taken.insert(key, caption);
        if (submenu)
            collectMnemonicFaults(where + QStringLiteral(" > ") + caption, submenu->actions(), faults);
    }
}

// Runs the application's event loop as main() does; true when the program's end (queued by
// SessionController) ends it with 0 rather than a guard after five seconds.
bool eventLoopEnds()
{
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    stuck.start(5000);
    return QCoreApplication::exec() == 0;
}

} // namespace

void TestMainWindowSession::autoLogonSynchronisesThenLogOutAndExit()
{
    LanguageTable language;
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());

    TdtmAppData data(dataDir.path());
    data.session().BaseUrl = service.baseUrl().toString();
    data.settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    DialogUserQuestions questions;
    TfrmPlomoMainWindow window(data);
    MainWindowSession session(data, window, questions,
                              StartOptions::parse({QStringLiteral("plomo"), QStringLiteral("/AL")}));
    QCOMPARE(window.findChild<SessionController*>(QStringLiteral("SessionController")),
             &session.controller());
    window.showMinimized();

    // A remembered login means someone has signed in here before: no introduction wizard stands in
    // the way of "/AL", the login signs in at once.
    QTimer wizardCloser;
    bool wizardShown = false;
    connect(&wizardCloser, &QTimer::timeout, &window, TestGuard::guarded([&wizardShown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("fStartWizard")) {
            wizardShown = true;
            modal->close();
        }
    }));
    wizardCloser.start(20);
    session.controller().Start();
    wizardCloser.stop();
    QVERIFY(!wizardShown);

    QVERIFY(data.session().IsSignedIn());
    // The first synchronisation ran through actSynchronize: the stamp is stored, the demo world's
    // tasks are in the lists and the timer runs.
    QVERIFY(!data.settings().GetLastSynchro().isEmpty());
    QVERIFY(data.settings().GetLastSynchro() != QStringLiteral("00000000000000"));
    QVERIFY(window.myTasksModel()->rowCount() + window.othersTasksModel()->rowCount() > 0);
    QVERIFY(session.sync().timer().isActive());
    QVERIFY(!window.pnlGMT()->text().isEmpty());

    // Log-out clears the window; cancelling the sign-in dialog that follows ends the run.
    MessageDlgResponder::push(MessageResult::Ok);
    QTimer closer;
    QString dialogName;
    connect(&closer, &QTimer::timeout, &window, TestGuard::guarded([&dialogName] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogName = modal->objectName();
            modal->close();
        }
    }));
    closer.start(20);
    window.action(QLatin1String(ActionNames::actLogOut))->trigger();
    QVERIFY(!data.session().IsSignedIn());
    QCOMPARE(window.myTasksModel()->rowCount() + window.othersTasksModel()->rowCount(), 0);
    QVERIFY(window.pnlGMT()->text().isEmpty());
    QVERIFY(!session.sync().timer().isActive());
    // Regression: the caption fell back to the bare product title and lost the version.
    QCOMPARE(window.windowTitle(), data.session().AppCaption);
    QVERIFY(window.windowTitle().endsWith(data.session().AppVersion.left(3)));
    QCOMPARE(dialogName, QStringLiteral("frmPassword"));
    QVERIFY(session.controller().isTerminating());
    QVERIFY(eventLoopEnds());
}

// Regression: the connection-lost notice had no button and stayed until Alt+F4.
void TestMainWindowSession::lostConnectionShowsOffLineAndANoticeWithOk()
{
    LanguageTable language;
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
    TdtmAppData data(dataDir.path());
    data.session().BaseUrl = service.baseUrl().toString();
    data.settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    DialogUserQuestions questions;
    DialogErrorPresenter presenter;
    TExceptionManager errors(presenter);
    errors.setDataModule(&data);
    TfrmPlomoMainWindow window(data);
    MainWindowSession session(data, window, questions,
                              StartOptions::parse({QStringLiteral("plomo"), QStringLiteral("/AL")}));
    window.show();
    // Should an introduction wizard come up it is closed; the remembered login signs in.
    QTimer wizardCloser;
    connect(&wizardCloser, &QTimer::timeout, &window, TestGuard::guarded([] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("fStartWizard"))
            modal->close();
    }));
    wizardCloser.start(20);
    session.controller().Start();
    wizardCloser.stop();
    QVERIFY(data.session().IsSignedIn());
    auto* offLine = window.findChild<QLabel*>(QStringLiteral("lblOffLine"));
    QVERIFY(offLine);
    QVERIFY(!offLine->isVisibleTo(&window));

    service.stop();
    bool lost = false;
    try {
        window.action(QLatin1String(ActionNames::actSynchronize))->trigger();
    } catch (const EServerCommError& e) {
        lost = true;
        // At once, before anybody refreshes the lists or reads the notice.
        QVERIFY(offLine->isVisibleTo(&window));
        QVERIFY(!offLine->text().isEmpty());
        errors.HandleApplicationError(e);
    }
    QVERIFY(lost);
    TfrmMyMessageDlg* notice = CurrentWaitPopup();
    QVERIFY(notice);
    QVERIFY(QTest::qWaitForWindowExposed(notice));
    QVERIFY(!notice->isModal());
    auto* ok = notice->findChild<QPushButton*>(QStringLiteral("btnOk"));
    QVERIFY(ok && ok->isVisible());
    QVERIFY(!notice->findChild<QPushButton*>(QStringLiteral("btnCancel"))->isVisible());
    QCOMPARE(notice->shown().text, EServerCommError::standardMessage());
    QCOMPARE(notice->windowTitle(), QStringLiteral("Tarvix™"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    QTRY_VERIFY(!CurrentWaitPopup() || !CurrentWaitPopup()->isVisible());

    // Nobody signed in: nothing is off line.
    MessageDlgResponder::push(MessageResult::Ok);
    QTimer closer;
    connect(&closer, &QTimer::timeout, &window, TestGuard::guarded([] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }));
    closer.start(20);
    window.action(QLatin1String(ActionNames::actLogOut))->trigger();
    QVERIFY(!data.session().IsSignedIn());
    QVERIFY(!offLine->isVisibleTo(&window));
    QVERIFY(eventLoopEnds());
    errors.setDataModule(nullptr);
}

// Menus as main() builds them, in each language: every item can be reached from the keyboard,
// and no two items of one menu answer the same key.
void TestMainWindowSession::everyMenuItemHasItsOwnMnemonic()
{
    LanguageTable language;
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
    TdtmAppData data(dataDir.path());
    DialogUserQuestions questions;
    UpdateCheck updateCheck(data, questions);
    TfrmPlomoMainWindow window(data);
    MainWindowSession session(data, window, questions, StartOptions::parse({QStringLiteral("plomo")}));
    session.installUpdateCheck(updateCheck);

    for (const int languageId : {1, 2, 3}) {
        window.SwitchLanguage(languageId);
        QCOMPARE(language.languageId(), languageId);
        QStringList faults;
        collectMnemonicFaults(QStringLiteral("menu bar"), window.menuBar()->actions(), faults);
        collectMnemonicFaults(QStringLiteral("task list menu"),
                              window.findChild<QMenu*>(QStringLiteral("pmTaskList"))->actions(), faults);
        collectMnemonicFaults(QStringLiteral("tray menu"), window.trayMenu()->actions(), faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("language %1:\n").arg(languageId) +
                                              faults.join(QLatin1Char('\n'))));
        // The language's own name, whatever the language shown.
        QCOMPARE(window.action(QLatin1String(ActionNames::actLanguageEsp))->text().remove(QLatin1Char('&')),
                 QStringLiteral("Español"));
    }
}

// "Options" from the main window: the stored check period drives the timer at once, and
// hints switched off are off in every open window of the program, not only the main one.
void TestMainWindowSession::optionsFromTheMenuApplyHintsToEveryWindow()
{
    LanguageTable language;
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
    TdtmAppData data(dataDir.path());
    data.session().BaseUrl = service.baseUrl().toString();
    data.settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    DialogUserQuestions questions;
    TfrmPlomoMainWindow window(data);
    MainWindowSession session(data, window, questions,
                              StartOptions::parse({QStringLiteral("plomo"), QStringLiteral("/AL")}));
    window.show();
    session.controller().Start();
    QVERIFY(data.session().IsSignedIn());

    QWidget other;
    auto* button = new QPushButton(QStringLiteral("x"), &other);
    button->setToolTip(QStringLiteral("a hint"));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const auto hintShown = [button] {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &help);
        return QToolTip::isVisible() && QToolTip::text() == QLatin1String("a hint");
    };
    QVERIFY(hintShown());

    QAction* options = window.action(QLatin1String(ActionNames::actOptions));
    QVERIFY(options->isEnabled());
    QString opened;
    QTimer answer;
    connect(&answer, &QTimer::timeout, &window, TestGuard::guarded([&opened] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("fOptions"))
            return;
        opened = modal->objectName();
        modal->findChild<QCheckBox*>(QStringLiteral("chkShowHints"))->click();
        auto* period = modal->findChild<QLineEdit*>(QStringLiteral("edtCheckNewTasksPeriod"));
        period->selectAll();
        QTest::keyClicks(period, QStringLiteral("3"));
        modal->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
    }));
    answer.start(20);
    options->trigger();
    answer.stop();

    QCOMPARE(opened, QStringLiteral("fOptions"));
    QCOMPARE(data.settings().user().showHints, false);
    QCOMPARE(session.sync().timer().interval(), 3 * 60000);
    QVERIFY(!hintShown());
}

QTEST_MAIN(TestMainWindowSession)
#include "tst_mainwindowsession.moc"
