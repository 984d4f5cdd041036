// The session around the real main window: "/AL" signs in and synchronises through the window's
// actions; actLogOut clears the window and brings back the sign-in dialog.
#include "app/MainWindowSession.h"
#include "app/SessionController.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/SyncController.h"
#include "mainwindow/TaskListModel.h"
#include "mainwindow/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceProcess.h"
#include "ui/DialogUserQuestions.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestMainWindowSession : public QObject
{
    Q_OBJECT

private slots:
    void autoLogonSynchronisesThenLogOutAndExit();
};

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

    session.controller().Start();

    QVERIFY(data.session().IsSignedIn());
    // The first synchronisation ran through actSynchronize: the stamp is stored, the demo world's
    // tasks are in the lists and the timer runs.
    QVERIFY(!data.settings().GetLastSynchro().isEmpty());
    QVERIFY(data.settings().GetLastSynchro() != QStringLiteral("00000000000000"));
    QVERIFY(window.myTasksModel()->rowCount() + window.othersTasksModel()->rowCount() > 0);
    QVERIFY(session.sync().timer().isActive());
    QVERIFY(!window.pnlGMT()->text().isEmpty());

    // Log-out clears the window; cancelling the sign-in dialog that follows ends the run (the
    // quit is queued for the event loop, which a test does not run).
    MessageDlgResponder::push(MessageResult::Ok);
    QTimer closer;
    QString dialogName;
    connect(&closer, &QTimer::timeout, &window, [&dialogName] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogName = modal->objectName();
            modal->close();
        }
    });
    closer.start(20);
    window.action(QLatin1String(ActionNames::actLogOut))->trigger();
    QVERIFY(!data.session().IsSignedIn());
    QCOMPARE(window.myTasksModel()->rowCount() + window.othersTasksModel()->rowCount(), 0);
    QVERIFY(window.pnlGMT()->text().isEmpty());
    QVERIFY(!session.sync().timer().isActive());
    QCOMPARE(window.windowTitle(), data.session().ProductTitle);
    QCOMPARE(dialogName, QStringLiteral("frmPassword"));
    QVERIFY(session.controller().isTerminating());
}

QTEST_MAIN(TestMainWindowSession)
#include "tst_mainwindowsession.moc"
