// "plomo --new-task" (a desktop shortcut, the desktop entry's "New Task" action): the real program
// started a second time hands the request over the single-instance channel to the running client,
// whose main window session opens the composer at once, or once somebody has signed in.
#include "app/SessionController.h"
#include "app/SingleInstance.h"
#include "app/windows/MainWindowSession.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceProcess.h"
#include "tasks/windows/fTask.h"
#include "ui/windows/DialogUserQuestions.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QList<TfrmNewTask*> composers()
{
    QList<TfrmNewTask*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* composer = qobject_cast<TfrmNewTask*>(window); composer && composer->isVisible())
            found.append(composer);
    }
    return found;
}

void closeComposers()
{
    for (TfrmNewTask* composer : composers()) {
        composer->setProperty("discardChanges", true);
        composer->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The running client as main() builds it: its own settings root (and so its own instance key),
// the main window's session listening on the single-instance channel, with Ana's login remembered.
struct RunningClient
{
    RunningClient(const ServiceProcess& service, const QStringList& arguments)
    {
        qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
        data = std::make_unique<TdtmAppData>(dataDir.path());
        data->session().BaseUrl = service.baseUrl().toString();
        data->settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
        window = std::make_unique<TfrmPlomoMainWindow>(*data);
        session =
            std::make_unique<MainWindowSession>(*data, *window, questions, StartOptions::parse(arguments));
        instance = std::make_unique<SingleInstance>();
        primary = instance->tryBecomePrimary();
        session->listenTo(*instance);
    }
    ~RunningClient()
    {
        closeComposers();
        window->hide();
    }

    // Shows the window and, with "/AL", signs in with the remembered login (the introduction wizard
    // of a first start is closed). The window's first activation would sign in as well.
    void start()
    {
        window->show();
        QTimer wizardCloser;
        QObject::connect(&wizardCloser, &QTimer::timeout, window.get(), [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("fStartWizard"))
                modal->close();
        });
        wizardCloser.start(20);
        session->controller().Start();
        MessageDlgResponder::clear();
    }

    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    std::unique_ptr<TdtmAppData> data;
    DialogUserQuestions questions;
    std::unique_ptr<TfrmPlomoMainWindow> window;
    std::unique_ptr<MainWindowSession> session;
    // The default key of this settings root, as the second start computes it.
    std::unique_ptr<SingleInstance> instance;
    bool primary = false;
};

// The real program, started a second time with "--new-task"; its exit code.
int secondStart()
{
    QProcess plomo;
    plomo.start(QStringLiteral(PLOMO_BIN_DIR "/plomo"), {QStringLiteral("--new-task")});
    if (!plomo.waitForFinished(60000)) {
        plomo.kill();
        plomo.waitForFinished();
        return -1;
    }
    return plomo.exitStatus() == QProcess::NormalExit ? plomo.exitCode() : -1;
}

} // namespace

class TestNewTaskAnywhere : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartOpensComposerInRunningClient();
    void requestBeforeSignInWaitsForIt();
    void startWithNewTaskOpensComposerAfterSignIn();

private:
    std::unique_ptr<LanguageTable> m_language;
    ServiceProcess m_service;
};

void TestNewTaskAnywhere::initTestCase()
{
    m_language = std::make_unique<LanguageTable>();
    QVERIFY2(m_service.start({QStringLiteral("--demo")}), qPrintable(m_service.output()));
}

void TestNewTaskAnywhere::secondStartOpensComposerInRunningClient()
{
    RunningClient client(m_service, {QStringLiteral("plomo"), QStringLiteral("/AL")});
    QVERIFY(client.primary);
    client.start();
    QVERIFY(client.data->session().IsSignedIn());
    QVERIFY(composers().isEmpty());

    QCOMPARE(secondStart(), 0);
    QTRY_COMPARE(composers().size(), 1);
    TfrmNewTask* composer = composers().constFirst();
    QCOMPARE(composer->windowTitle(), QStringLiteral("Untitled New Task "));
    QTRY_COMPARE(QApplication::activeWindow(), composer);

    // Every request its own composer, as "New Task" in the menu gives.
    QCOMPARE(secondStart(), 0);
    QTRY_COMPARE(composers().size(), 2);
}

void TestNewTaskAnywhere::requestBeforeSignInWaitsForIt()
{
    RunningClient client(m_service, {QStringLiteral("plomo"), QStringLiteral("/AL")});
    QVERIFY(client.primary);
    QSignalSpy received(client.instance.get(), &SingleInstance::newTaskRequested);
    QCOMPARE(secondStart(), 0);
    QTRY_COMPARE(received.size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(!client.data->session().IsSignedIn());
    QVERIFY(composers().isEmpty());

    client.start();
    QVERIFY(client.data->session().IsSignedIn());
    QCOMPARE(composers().size(), 1);
}

void TestNewTaskAnywhere::startWithNewTaskOpensComposerAfterSignIn()
{
    RunningClient client(m_service,
                         {QStringLiteral("plomo"), QStringLiteral("/AL"), QStringLiteral("--new-task")});
    QCOMPARE(client.session->controller().options().firstArgument, QStringLiteral("/AL"));
    QVERIFY(composers().isEmpty());
    client.start();
    QVERIFY(client.data->session().IsSignedIn());
    QCOMPARE(composers().size(), 1);
}

QTEST_MAIN(TestNewTaskAnywhere)
#include "tst_newtaskanywhere.moc"
