// The client's start-up sequence, sign-in, log-out and exit against the real service, through the
// program's own wiring: the main window with its session and update check as the program entry
// builds them, the real sign-in dialog typed into and clicked, and the real message dialog.
#include "app/SessionController.h"
#include "app/windows/MainWindowSession.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/SyncController.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "net/TProxySupport.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/WindowPlacement.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/TestGuard.h"
#include "tasks/TaskCreation.h"
#include "tasks/windows/AttachmentListBox.h"
#include "tasks/windows/fTask.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/fMyMessageDlg.h"
#include "update/UpdateCheck.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString Ana = QStringLiteral("ana@demo.plomo");
const QString AnaPassword = QStringLiteral("ana-demo-1");
const QString Bruno = QStringLiteral("bruno@demo.plomo");
const QString BrunoPassword = QStringLiteral("bruno-demo-2");
const QString Carla = QStringLiteral("carla@demo.plomo");
const QString CarlaPassword = QStringLiteral("carla-demo-3");

QString text(const char* table, const char* key)
{
    return LanguageTable::text(QString::fromLatin1(table), QString::fromLatin1(key));
}

struct Login
{
    QString email;
    QString password;
    bool remember = false;
};

// The program's modal windows answered as a user answers them, from a timer that looks at the
// active modal window: the sign-in dialog is typed into and its OK or Cancel clicked (no login
// left, or nullopt: Cancel), the update mode dialog gets Next. A message dialog that opens although
// no answer was queued with MessageDlgResponder is recorded and closed.
class ModalAnswerer : public QObject
{
public:
    // How a sign-in dialog opened, and what the main window showed meanwhile.
    struct SignInDialog
    {
        QString email;
        QString password;
        bool ticked = false;
        int listedRows = 0;
        QString windowTitle;
    };

    ModalAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, TestGuard::guarded([this] { answer(); }));
        m_timer.start(10);
    }

    // A new client: its window, no logins queued, no dialogs seen. Unexpected windows are kept
    // for the whole test.
    void reset(TfrmPlomoMainWindow* window)
    {
        m_window = window;
        logins.clear();
        signIns.clear();
        options.clear();
    }
    void clearUnexpected()
    {
        unexpectedMessages.clear();
        otherWindows.clear();
    }

    QList<std::optional<Login>> logins;
    QList<SignInDialog> signIns;
    // What a user does in each options dialog that opens, in turn; without one it is closed.
    QList<std::function<void(QWidget*)>> options;
    QList<ShownMessage> unexpectedMessages;
    QStringList otherWindows;
    int wizardsClosed = 0;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_busy)
            return;
        m_busy = true;
        if (modal->objectName() == QLatin1String("frmPassword")) {
            answerSignIn(modal);
        } else if (modal->objectName() == QLatin1String("fOptions")) {
            // Without a plan the user cancels the connection page.
            if (options.isEmpty())
                modal->findChild<QPushButton*>(QStringLiteral("brnCancel"))->click();
            else
                options.takeFirst()(modal);
        } else if (modal->objectName() == QLatin1String("fStartWizard")) {
            // Nobody has signed in on this computer account yet: the introduction wizard comes
            // first, and closing it leads to the sign-in dialog.
            ++wizardsClosed;
            modal->close();
        } else if (modal->objectName() == QLatin1String("frmConfirmUpdates")) {
            modal->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
        } else if (auto* message = qobject_cast<TfrmMyMessageDlg*>(modal)) {
            unexpectedMessages << message->shown();
            message->close();
        } else {
            otherWindows << modal->objectName();
            modal->close();
        }
        m_busy = false;
    }

    static void type(QLineEdit* edit, const QString& typed)
    {
        if (edit->text() == typed)
            return;
        edit->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, typed);
    }

    void answerSignIn(QWidget* dialog)
    {
        auto* email = dialog->findChild<QLineEdit*>(QStringLiteral("edtEmail"));
        auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("edtPassword"));
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("chkLoginAutomatically"));
        SignInDialog shown{email->text(), password->text(), box->isChecked(), 0, QString()};
        if (m_window) {
            shown.listedRows =
                m_window->myTasksModel()->rowCount() + m_window->othersTasksModel()->rowCount();
            shown.windowTitle = m_window->windowTitle();
        }
        signIns << shown;

        const std::optional<Login> login = logins.isEmpty() ? std::nullopt : logins.takeFirst();
        if (!login) {
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            return;
        }
        type(email, login->email);
        type(password, login->password);
        if (box->isChecked() != login->remember)
            box->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
    }

    QTimer m_timer;
    QPointer<TfrmPlomoMainWindow> m_window;
    bool m_busy = false;
};

} // namespace

class TestStartSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void wrongPasswordShowsTheErrorThenTheDialogAgain();
    void autoLogonWithWrongRememberedPasswordTriesOnce();
    void unreachableServiceShowsNoMessageAndAsksAgain();
    void failedUpdateCheckOffersOfflineWork_data();
    void failedUpdateCheckOffersOfflineWork();
    void acceptedConnectionOptionsRetryTheCheck();
    void logOutThenSignInAsAnotherUser();
    void declinedLogOutKeepsTheSession();
    void exitSendsAPendingChangeFirst_data();
    void exitSendsAPendingChangeFirst();
    void sendToFileOpensANewTaskOnce();
    void resumeOnline_data();
    void resumeOnline();
    void serviceChosenAtStart_data();
    void serviceChosenAtStart();
    void serviceChosenAtStartIsKeptForTheUser();
    void knownComputerGetsInWhileOthersAreToldToWait();

private:
    // A client on this test's settings and database, built as the program entry builds it.
    void startClient(const QStringList& arguments, const QString& baseUrl = {});
    void stopClient();
    // What the program does once its window exists: "/AL" shows it minimised and signs in from
    // the program block; otherwise it shows the window, whose activation starts the session.
    void run();
    void keepUserOnTestService();
    // Signs in on line through the program, lets the first cycle fill the mirror, and ends the run.
    void signInOnce(const QString& email, const QString& password);
    // Runs the application's event loop; true when the program's end stops it (within 5 s).
    bool programEndsEventLoop();

    SessionController& controller() { return m_session->controller(); }
    QString signedInEmail() const { return m_data->session().Profile.email; }
    int listedRows() const
    {
        return m_window->myTasksModel()->rowCount() + m_window->othersTasksModel()->rowCount();
    }
    bool listed(const QString& title) const;
    QVariant mirror(const QString& sql) const;
    void trigger(const char* action) { m_window->action(QLatin1String(action))->trigger(); }
    // The user's live task titles on the service.
    QStringList serviceTitles(const QString& email, const QString& password) const;
    // A task that Bruno deposits for Ana on the service; Bruno's user id.
    qint64 depositForAna(const QString& title) const;

    std::unique_ptr<LanguageTable> m_language;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<QTemporaryDir> m_settingsRoot;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<QTemporaryDir> m_programDir;
    DialogUserQuestions m_questions;
    std::unique_ptr<TdtmAppData> m_data;
    std::unique_ptr<UpdateCheck> m_updateCheck;
    std::unique_ptr<TfrmPlomoMainWindow> m_window;
    std::unique_ptr<MainWindowSession> m_session;
    ModalAnswerer m_modals;
    bool m_endChecked = false;
    QString m_lastStamp; // LASTSYNCHRO at the end of signInOnce
};

void TestStartSession::initTestCase()
{
    m_language = std::make_unique<LanguageTable>();
    m_service = std::make_unique<ServiceProcess>();
    QVERIFY2(m_service->start({QStringLiteral("--demo")}), qPrintable(m_service->output()));
}

void TestStartSession::init()
{
    m_settingsRoot = std::make_unique<QTemporaryDir>();
    m_dataDir = std::make_unique<QTemporaryDir>();
    m_programDir = std::make_unique<QTemporaryDir>();
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot->path().toUtf8());
    MessageDlgResponder::clear();
    m_modals.clearUnexpected();
}

void TestStartSession::cleanup()
{
    const QList<ShownMessage> unexpected = m_modals.unexpectedMessages;
    const QStringList others = m_modals.otherWindows;
    stopClient();
    QVERIFY2(!MessageDlgResponder::hasAnswer(), "a queued answer was not asked for");
    MessageDlgResponder::clear();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected message: ") +
                                              (unexpected.isEmpty() ? QString() : unexpected.first().text)));
    QVERIFY2(others.isEmpty(), qPrintable(others.join(QLatin1Char(' '))));
}

void TestStartSession::startClient(const QStringList& arguments, const QString& baseUrl)
{
    stopClient();
    m_data = std::make_unique<TdtmAppData>(m_dataDir->path());
    m_data->session().BaseUrl = baseUrl.isEmpty() ? m_service->baseUrl().toString() : baseUrl;
    // The start-up check puts a downloaded updater in place in the program folder.
    m_data->session().ProgramFolder = m_programDir->path() + QLatin1Char('/');
    m_updateCheck = std::make_unique<UpdateCheck>(*m_data, m_questions);
    m_window = std::make_unique<TfrmPlomoMainWindow>(*m_data);
    m_session = std::make_unique<MainWindowSession>(
        *m_data, *m_window, m_questions,
        StartOptions::parse(QStringList{QStringLiteral("plomo")} + arguments));
    m_session->installUpdateCheck(*m_updateCheck);
    m_modals.reset(m_window.get());
    m_endChecked = false;
}

void TestStartSession::stopClient()
{
    // An end that a test did not look at must still leave the event loop usable for the next one.
    if (m_session && controller().isTerminating() && !m_endChecked)
        programEndsEventLoop();
    m_session.reset();
    m_window.reset();
    m_updateCheck.reset();
    m_data.reset();
}

void TestStartSession::run()
{
    if (controller().options().autoLogon) {
        m_window->showMinimized();
        controller().Start();
    } else {
        m_window->show();
        controller().Activated();
    }
    keepUserOnTestService();
}

void TestStartSession::keepUserOnTestService()
{
    // A user's settings name his service (SERVERHOST, the build's default address until the
    // options change it), and his next sign-in goes there; here that is the test's service.
    if (m_data->session().IsSignedIn())
        m_data->settings().user().serverHost = m_service->baseUrl().toString();
}

void TestStartSession::signInOnce(const QString& email, const QString& password)
{
    startClient({});
    m_modals.logins << Login{email, password, false};
    run();
    QCOMPARE(signedInEmail(), email);
    m_lastStamp = m_data->settings().GetLastSynchro();
    QVERIFY(!m_lastStamp.isEmpty());
    stopClient();
}

bool TestStartSession::programEndsEventLoop()
{
    m_endChecked = true;
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    stuck.start(5000);
    return QCoreApplication::exec() == 0;
}

bool TestStartSession::listed(const QString& title) const
{
    for (const TaskListModel* model : {m_window->myTasksModel(), m_window->othersTasksModel()}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (model->index(row, column).data().toString() == title)
                    return true;
            }
        }
    }
    return false;
}

QVariant TestStartSession::mirror(const QString& sql) const
{
    PooledQuery query = m_data->queries().AcquireQuery(sql);
    return query->next() ? query->value(0) : QVariant();
}

QStringList TestStartSession::serviceTitles(const QString& email, const QString& password) const
{
    ServiceClient client(m_service->baseUrl());
    qint64 userId = 0;
    const QString token = client.login(email, password, &userId);
    const DataPacket rows =
        client
            .post(QStringLiteral("getnewtasks"), {{QStringLiteral("userid"), QString::number(userId)}}, token)
            .rows();
    QStringList titles;
    for (int row = 0; row < rows.rowCount(); ++row)
        titles << rows.text(row, u"TITLE");
    return titles;
}

qint64 TestStartSession::depositForAna(const QString& title) const
{
    ServiceClient client(m_service->baseUrl());
    qint64 bruno = 0;
    const QString token = client.login(Bruno, BrunoPassword, &bruno);
    const QString anaId = QString::number(m_data->session().UserId());
    const QString brunoId = QString::number(bruno);
    const auto answer = client.post(QStringLiteral("savenewtask"),
                                    {{QStringLiteral("userid"), brunoId},
                                     {QStringLiteral("INITIATORID"), brunoId},
                                     {QStringLiteral("PERFORMERID"), anaId},
                                     {QStringLiteral("ACTIONBELONGSTO"), anaId},
                                     {QStringLiteral("TASKSTATUS"), QStringLiteral("10")},
                                     {QStringLiteral("TITLE"), title},
                                     {QStringLiteral("DUEDATE"), QStringLiteral("2031/05/06 10:00:00")},
                                     {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
                                     {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                                     {QStringLiteral("BODY"), title},
                                     {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
                                     {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
                                     {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
                                     {QStringLiteral("MODIFIEDBY"), brunoId}},
                                    token);
    return answer.status == 200 ? bruno : 0;
}

void TestStartSession::startUp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<bool>("dialogAccepts");
    QTest::addColumn<QString>("dialogShows"); // "<e-mail>|<password>|<box>"; empty: no dialog
    QTest::addColumn<bool>("signedIn");

    const QStringList al{QStringLiteral("/AL")};
    const QString ticked = Ana + QLatin1Char('|') + AnaPassword + QStringLiteral("|ticked");
    QTest::newRow("no login remembered -> empty dialog, signed in")
        << QStringList() << false << true << QStringLiteral("||clear") << true;
    QTest::newRow("login remembered -> filled dialog") << QStringList() << true << true << ticked << true;
    QTest::newRow("/AL, login remembered -> no dialog") << al << true << true << QString() << true;
    QTest::newRow("/al in lower case -> no dialog either")
        << QStringList{QStringLiteral("/al")} << true << true << QString() << true;
    QTest::newRow("/AL, nothing remembered -> dialog once")
        << al << false << true << QStringLiteral("||clear") << true;
    QTest::newRow("/AL, nothing remembered, cancelled -> ends")
        << al << false << false << QStringLiteral("||clear") << false;
    QTest::newRow("dialog cancelled -> ends")
        << QStringList() << false << false << QStringLiteral("||clear") << false;
}

void TestStartSession::startUp()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, remembered);
    QFETCH(bool, dialogAccepts);
    QFETCH(QString, dialogShows);
    QFETCH(bool, signedIn);

    startClient(arguments);
    if (remembered)
        m_data->settings().SetDefaultLoginInfo(Ana, AnaPassword);
    if (dialogAccepts)
        m_modals.logins << Login{Ana, AnaPassword, remembered};

    run();

    QStringList shown;
    for (const auto& dialog : m_modals.signIns) {
        shown << dialog.email + QLatin1Char('|') + dialog.password + QLatin1Char('|') +
                     (dialog.ticked ? QStringLiteral("ticked") : QStringLiteral("clear"));
    }
    QCOMPARE(shown, dialogShows.isEmpty() ? QStringList() : QStringList{dialogShows});
    QCOMPARE(m_data->session().IsSignedIn(), signedIn);
    QCOMPARE(MessageDlgResponder::answered().size(), 0);
    QString email;
    QString password;
    m_data->settings().GetDefaultLoginInfo(email, password);
    QCOMPARE(email, remembered ? Ana : QString());
    if (!signedIn) {
        QCOMPARE(listedRows(), 0);
        QVERIFY(programEndsEventLoop());
        return;
    }
    QCOMPARE(signedInEmail(), Ana);
    QVERIFY(m_data->session().isOnline());
    // The first synchronisation ran: the stamp is stored and Ana's own task is listed.
    QVERIFY(!m_data->settings().GetLastSynchro().isEmpty());
    QVERIFY(m_data->settings().GetLastSynchro() != QStringLiteral("00000000000000"));
    QVERIFY(listed(QStringLiteral("Renew my passport")));
    QVERIFY(m_session->sync().timer().isActive());
    QCOMPARE(m_session->sync().timer().interval(),
             std::max(1, m_data->settings().user().checkPeriod) * 60000);
    QVERIFY(m_window->windowTitle().contains(m_data->session().Profile.fullName()));
    QVERIFY(!m_window->pnlGMT()->text().isEmpty());
    QVERIFY(!controller().isTerminating());
}

void TestStartSession::wrongPasswordShowsTheErrorThenTheDialogAgain()
{
    startClient({});
    m_modals.logins << Login{Ana, QStringLiteral("not-her-password"), false}
                    << Login{Ana, AnaPassword, false};
    MessageDlgResponder::push(MessageResult::Ok);

    run();

    QCOMPARE(m_modals.signIns.size(), 2);
    QCOMPARE(signedInEmail(), Ana);
    QVERIFY(listed(QStringLiteral("Renew my passport")));
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    const ShownMessage shown = MessageDlgResponder::answered().first();
    QCOMPARE(shown.kind, MessageKind::Error);
    QCOMPARE(shown.caption, text("SessionController", "stPassword"));
    QCOMPARE(shown.heading, text("SessionController", "stInvalidMailPwd"));
    QCOMPARE(shown.text, text("dtmAppData", "stERRMSG001") + QLatin1Char('\n') +
                             text("SessionController", "stPLEASETRYAGAIN"));
}

void TestStartSession::autoLogonWithWrongRememberedPasswordTriesOnce()
{
    startClient({QStringLiteral("/AL")});
    m_data->settings().SetDefaultLoginInfo(Ana, QStringLiteral("an-old-password"));
    m_modals.logins << Login{Ana, AnaPassword, true};
    MessageDlgResponder::push(MessageResult::Ok);

    run();

    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    // After the one automatic attempt the dialog comes, filled with the remembered login.
    QCOMPARE(m_modals.signIns.size(), 1);
    QCOMPARE(m_modals.signIns.first().email, Ana);
    QCOMPARE(m_modals.signIns.first().password, QStringLiteral("an-old-password"));
    QVERIFY(m_modals.signIns.first().ticked);
    QCOMPARE(signedInEmail(), Ana);
    QVERIFY(!m_data->settings().GetLastSynchro().isEmpty());
    QVERIFY(listed(QStringLiteral("Renew my passport")));
    // The edited password is remembered for the next start.
    QString email;
    QString password;
    m_data->settings().GetDefaultLoginInfo(email, password);
    QCOMPARE(password, AnaPassword);
}

void TestStartSession::unreachableServiceShowsNoMessageAndAsksAgain()
{
    startClient({}, QStringLiteral("http://127.0.0.1:9")); // the discard port: nobody listens
    m_modals.logins << Login{Ana, AnaPassword, false} << std::nullopt;

    run();

    QCOMPARE(m_modals.signIns.size(), 2);
    QVERIFY(!m_data->session().IsSignedIn());
    QVERIFY(!m_data->session().isOnline());
    QCOMPARE(MessageDlgResponder::answered().size(), 0);
    QVERIFY(m_modals.unexpectedMessages.isEmpty());
    QVERIFY(programEndsEventLoop());
}

void TestStartSession::failedUpdateCheckOffersOfflineWork_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("signedIn");

    QTest::newRow("password of the last on-line sign-in -> off line") << AnaPassword << true;
    QTest::newRow("another password -> error, dialog again") << QStringLiteral("guess") << false;
}

void TestStartSession::failedUpdateCheckOffersOfflineWork()
{
    QFETCH(QString, password);
    QFETCH(bool, signedIn);

    signInOnce(Ana, AnaPassword);
    startClient({}, QStringLiteral("http://127.0.0.1:9"));
    // A stored update mode that is not a number stops the start-up check.
    m_data->settings().SaveUpdaterStatus(QStringLiteral("ask me"));
    m_modals.logins << Login{Ana, password, false} << std::nullopt;
    MessageDlgResponder::push(MessageResult::Ok); // stERRMSG005
    MessageDlgResponder::push(MessageResult::Ok); // work off line?
    if (!signedIn)
        MessageDlgResponder::push(MessageResult::Ok); // invalid login; the second dialog is cancelled

    run();

    const QList<ShownMessage>& shown = MessageDlgResponder::answered();
    QCOMPARE(shown.size(), signedIn ? 2 : 3);
    QCOMPARE(shown.at(0).kind, MessageKind::Error);
    QCOMPARE(shown.at(0).text, text("dtmAppData", "stERRMSG005"));
    QCOMPARE(shown.at(1).heading, text("SessionController", "stSEVERERROR"));
    QCOMPARE(shown.at(1).text, text("dtmAppData", "stERRMSG004"));
    QCOMPARE(m_data->session().IsSignedIn(), signedIn);
    if (signedIn) {
        QVERIFY(m_data->session().isOpenedOffline());
        QVERIFY(!m_data->session().isOnline());
        // The lists come from the mirror of the last on-line run; a session opened off line waits
        // for the service before its first synchronisation.
        QVERIFY(listed(QStringLiteral("Renew my passport")));
        QCOMPARE(m_data->settings().GetLastSynchro(), m_lastStamp);
        QVERIFY(m_window->windowTitle().contains(m_data->session().Profile.fullName()));
    } else {
        QCOMPARE(shown.at(2).text, text("dtmAppData", "stERRMSG001") + text("dtmAppData", "stERRMSG003") +
                                       QLatin1Char('\n') + text("SessionController", "stPLEASETRYAGAIN"));
        QCOMPARE(m_modals.signIns.size(), 2);
        QCOMPARE(listedRows(), 0);
        QVERIFY(programEndsEventLoop());
    }
}

void TestStartSession::acceptedConnectionOptionsRetryTheCheck()
{
    startClient({});
    m_data->settings().SaveUpdaterStatus(QStringLiteral("ask me"));
    // A proxy that refuses connections is stored and in force: nothing reaches the service.
    ProxySettings& stale = m_data->settings().proxy();
    stale.configured = true;
    stale.server = QStringLiteral("127.0.0.1");
    stale.port = QStringLiteral("9");
    m_data->settings().SaveProxySettings();
    ApplyProxySettings(m_data->proxy(), m_data->settings());
    // The real options dialog opens on its proxy page alone, showing that proxy; the user chooses
    // a direct connection and accepts, while the check's own fault goes away.
    QString tabsShown;
    QString proxyShown;
    m_modals.options << [this, &tabsShown, &proxyShown](QWidget* dialog) {
        auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("pcOptions"));
        QStringList visible;
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i))
                visible << pages->widget(i)->objectName();
        }
        tabsShown = visible.join(QLatin1Char(',')) + QLatin1Char('@') + pages->currentWidget()->objectName();
        auto* server = dialog->findChild<QLineEdit*>(QStringLiteral("edtProxyServer"));
        proxyShown = server->isEnabled() ? server->text() : QString();
        m_data->settings().SaveUpdaterStatus(QStringLiteral("1"));
        dialog->findChild<QRadioButton*>(QStringLiteral("rbDirectConnection"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
    };
    m_modals.logins << Login{Ana, AnaPassword, false};
    MessageDlgResponder::push(MessageResult::Ok);

    run();

    QCOMPARE(tabsShown, QStringLiteral("tsProxySettings@tsProxySettings"));
    QCOMPARE(proxyShown, QStringLiteral("127.0.0.1"));
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().first().text, text("dtmAppData", "stERRMSG005"));
    // The direct connection is stored and in force, and the second check let the start go on
    // line: no question about working off line.
    const SettingsStore& store = m_data->settings().store();
    QCOMPARE(store.openKey(SettingsScope::User, QStringLiteral("Software\\Quennel\\Plomo"), KeyAccess::Read)
                 ->readBool(QStringLiteral("PROXYCONFIGURED")),
             std::optional<bool>(false));
    QCOMPARE(m_data->proxy().clientProxy().type(), QNetworkProxy::NoProxy);
    QCOMPARE(signedInEmail(), Ana);
    QVERIFY(m_data->session().isOnline());
    QVERIFY(!m_data->session().isOpenedOffline());
    QVERIFY(listed(QStringLiteral("Renew my passport")));
}

void TestStartSession::logOutThenSignInAsAnotherUser()
{
    startClient({QStringLiteral("/AL")});
    m_data->settings().SetDefaultLoginInfo(Ana, AnaPassword);
    run();
    QCOMPARE(signedInEmail(), Ana);
    const int anaId = m_data->session().UserId();
    QVERIFY(listed(QStringLiteral("Renew my passport")));
    QCOMPARE(m_modals.signIns.size(), 0);

    m_modals.logins << Login{Bruno, BrunoPassword, false};
    MessageDlgResponder::push(MessageResult::Ok); // close your session?
    trigger(ActionNames::actLogOut);

    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().first().text, text("SessionController", "stASKCLOSESESSION"));
    // After a log-out "/AL" no longer signs in by itself: the dialog comes, over a cleared window.
    QCOMPARE(m_modals.signIns.size(), 1);
    QCOMPARE(m_modals.signIns.first().email, Ana);
    QCOMPARE(m_modals.signIns.first().listedRows, 0);
    QCOMPARE(m_modals.signIns.first().windowTitle, m_data->session().AppCaption); // the version stays
    QCOMPARE(signedInEmail(), Bruno);
    QVERIFY(m_data->session().UserId() != anaId);
    QVERIFY(m_data->session().LoggedOutThisRun);
    QCOMPARE(m_data->settings().userId(), m_data->session().UserId());
    QVERIFY(m_window->windowTitle().contains(m_data->session().Profile.fullName()));
    // The new session got its own first synchronisation: Bruno's tasks, not Ana's.
    QVERIFY(listed(QStringLiteral("Fix the invoice totals")));
    QVERIFY(!listed(QStringLiteral("Renew my passport")));
    QVERIFY(m_session->sync().timer().isActive());
}

void TestStartSession::declinedLogOutKeepsTheSession()
{
    startClient({});
    m_modals.logins << Login{Ana, AnaPassword, false};
    run();
    const int rows = listedRows();
    QVERIFY(rows > 0);

    MessageDlgResponder::push(MessageResult::Cancel);
    trigger(ActionNames::actLogOut);

    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(signedInEmail(), Ana);
    QCOMPARE(m_modals.signIns.size(), 1);
    QCOMPARE(listedRows(), rows);
    QVERIFY(m_session->sync().timer().isActive());
    QVERIFY(m_window->windowTitle().contains(m_data->session().Profile.fullName()));
}

void TestStartSession::exitSendsAPendingChangeFirst_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("synchronises");

    QTest::newRow("change pending, on line -> synchronises") << true << true << true;
    QTest::newRow("change pending, off line -> does not") << true << false << false;
    QTest::newRow("nothing pending -> does not") << false << true << false;
}

void TestStartSession::exitSendsAPendingChangeFirst()
{
    QFETCH(bool, pending);
    QFETCH(bool, online);
    QFETCH(bool, synchronises);

    startClient({});
    m_modals.logins << Login{Ana, AnaPassword, false};
    run();
    QVERIFY(m_data->session().IsSignedIn());

    // Bruno's new task reaches Ana's mirror only through a synchronisation.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString fromBruno = QStringLiteral("from Bruno: ") + tag;
    const qint64 bruno = depositForAna(fromBruno);
    QVERIFY(bruno != 0);
    const QString fromAna = QStringLiteral("from Ana: ") + tag;
    if (pending) {
        // A task stored to be sent later, as the composer leaves one that it did not deposit.
        NewTaskValues values;
        values.performerId = int(bruno);
        values.title = fromAna;
        values.dueLocal = DayCount::fromDateTime(QDateTime(QDate(2031, 5, 6), QTime(17, 30), Qt::UTC));
        values.hours = 1;
        CreateLocalTask(m_data->queries(), m_data->session(), m_data->clock(), 1, values);
        m_data->session().setPendingSend(true);
    }
    m_data->session().setOnline(online);

    trigger(ActionNames::actExit);
    // A terminating client starts no new session on a late activation.
    controller().Activated();
    QCOMPARE(m_modals.signIns.size(), 1);
    QVERIFY(programEndsEventLoop());

    const auto inMirror = [this](const QString& title) {
        return mirror(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE TITLE = '%1'").arg(title)).toInt();
    };
    QCOMPARE(inMirror(fromBruno), synchronises ? 1 : 0);
    if (pending) {
        QCOMPARE(serviceTitles(Ana, AnaPassword).contains(fromAna), synchronises);
        QCOMPARE(mirror(QStringLiteral("SELECT TASKID FROM TASKS WHERE TITLE = '%1'").arg(fromAna)).toInt() !=
                     0,
                 synchronises);
    }
    QVERIFY(WindowPlacementStore(m_data->settings().store()).Read(QStringLiteral("MainWnd")).saved);
}

void TestStartSession::sendToFileOpensANewTaskOnce()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // The new-task composers open with the file attached, as the session's opener leaves them.
    const auto composersWith = [](const QString& path) {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* composer = qobject_cast<TfrmNewTask*>(widget);
            if (composer && composer->isVisible() &&
                composer->attachments()->newFilePaths() == QStringList{path})
                ++count;
        }
        return count;
    };
    startClient({QStringLiteral("/sendto:"), file.fileName()});
    m_modals.logins << Login{Ana, AnaPassword, false};
    run();
    QVERIFY(listed(QStringLiteral("Renew my passport")));
    QCOMPARE(composersWith(QFileInfo(file.fileName()).absoluteFilePath()), 1);

    // Signing out (which closes the composers) and in again in the same run does not open it a
    // second time.
    m_modals.logins << Login{Ana, AnaPassword, false};
    MessageDlgResponder::push(MessageResult::Ok);
    trigger(ActionNames::actLogOut);
    QCOMPARE(m_modals.signIns.size(), 2);
    QCOMPARE(signedInEmail(), Ana);
    QCOMPARE(composersWith(QFileInfo(file.fileName()).absoluteFilePath()), 0);

    // A file forwarded by a second start opens a task while somebody is signed in.
    QTemporaryFile forwarded;
    QVERIFY(forwarded.open());
    controller().FileForwarded(forwarded.fileName());
    QCOMPARE(composersWith(QFileInfo(forwarded.fileName()).absoluteFilePath()), 1);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* composer = qobject_cast<TfrmNewTask*>(widget)) {
            composer->setProperty("discardChanges", true);
            composer->close();
        }
    }
}

void TestStartSession::resumeOnline_data()
{
    QTest::addColumn<bool>("passwordChanged");

    QTest::newRow("same password -> on line, one cycle") << false;
    QTest::newRow("password changed elsewhere -> session ends") << true;
}

void TestStartSession::resumeOnline()
{
    QFETCH(bool, passwordChanged);

    // The password changes for a user of her own, so the other tests keep theirs.
    QString email = Ana;
    QString password = AnaPassword;
    ServiceClient client(m_service->baseUrl());
    ServiceClient::Fields profile{{QStringLiteral("USERID"), QStringLiteral("0")},
                                  {QStringLiteral("EMAIL"), QStringLiteral("dora@resume.plomo")},
                                  {QStringLiteral("USERPASSWORD"), QStringLiteral("dora-old-1")},
                                  {QStringLiteral("FIRSTNAME"), QStringLiteral("Dora")},
                                  {QStringLiteral("LASTNAME"), QStringLiteral("Resume")},
                                  {QStringLiteral("INITIALS"), QStringLiteral("DR")},
                                  {QStringLiteral("TIMEZONEID"), QStringLiteral("1")},
                                  {QStringLiteral("LISTMYPROFILE"), QStringLiteral("N")}};
    if (passwordChanged) {
        email = profile.at(1).second;
        password = profile.at(2).second;
        const auto created = client.post(QStringLiteral("savenewuser"), profile);
        QVERIFY2(created.status == 200, created.body.constData());
    }
    signInOnce(email, password);
    if (passwordChanged) {
        qint64 doraId = 0;
        const QString token = client.login(email, password, &doraId);
        profile[0].second = QString::number(doraId);
        profile[2].second = QStringLiteral("dora-new-2");
        profile << qMakePair(QStringLiteral("CURRENTPASSWORD"), QStringLiteral("dora-old-1"));
        profile << qMakePair(QStringLiteral("userid"), QString::number(doraId));
        const auto changed = client.post(QStringLiteral("updateuserinfo"), profile, token);
        QVERIFY2(changed.status == 200, changed.body.constData());
    }

    // Off line from the start (the update check failed), signed in with the local profile.
    startClient({});
    m_data->settings().SaveUpdaterStatus(QStringLiteral("ask me"));
    m_modals.logins << Login{email, password, false};
    MessageDlgResponder::push(MessageResult::Ok); // stERRMSG005
    MessageDlgResponder::push(MessageResult::Ok); // work off line?
    run();
    QVERIFY(m_data->session().isOpenedOffline());
    QVERIFY(!m_data->session().isOnline());
    QCOMPARE(MessageDlgResponder::answered().size(), 2);
    MessageDlgResponder::clear();
    const QString stamp = m_data->settings().GetLastSynchro();
    const QString whileOffline = QStringLiteral("sent while Ana was off line");
    if (!passwordChanged)
        QVERIFY(depositForAna(whileOffline) != 0);
    // A later start-up check (an activation after the session ended) passes without a message.
    m_data->settings().SaveUpdaterStatus(QStringLiteral("1"));

    // The user synchronises: the probe finds the service, and the session signs in on line.
    if (passwordChanged)
        MessageDlgResponder::push(MessageResult::Ok); // invalid login
    trigger(ActionNames::actSynchronize);

    if (passwordChanged) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_data->session().IsSignedIn(), 15000);
        QCOMPARE(MessageDlgResponder::answered().size(), 1);
        QCOMPARE(MessageDlgResponder::answered().first().heading,
                 text("SessionController", "stInvalidMailPwd"));
        QCOMPARE(listedRows(), 0);
        QVERIFY(!m_window->windowTitle().contains(QStringLiteral("Dora")));
        QVERIFY(!m_session->sync().timer().isActive());
        QCOMPARE(m_data->settings().GetLastSynchro(), stamp);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!m_data->session().isOpenedOffline(), 15000);
        QVERIFY(m_data->session().isOnline());
        QCOMPARE(signedInEmail(), Ana);
        // One cycle ran after the sign-in: the task sent meanwhile is listed.
        QTRY_VERIFY(listed(whileOffline));
        QVERIFY(m_data->settings().GetLastSynchro() > stamp);
        QCOMPARE(MessageDlgResponder::answered().size(), 0);
    }
}

void TestStartSession::serviceChosenAtStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("autoLogon");
    QTest::addColumn<bool>("refused");
    QTest::newRow("option before /AL -> /AL still first")
        << QStringList{"--service", "http://host:9000/", "/AL"} << ""
        << "http://host:9000" << true << false;
    QTest::newRow("option= after /AL") << QStringList{"/AL", "--service=https://h.example"} << ""
                                       << "https://h.example" << true << false;
    QTest::newRow("environment alone") << QStringList{} << "http://env:1"
                                       << "http://env:1" << false << false;
    QTest::newRow("option wins over environment")
        << QStringList{"--service", "http://opt:2"} << "http://env:1"
        << "http://opt:2" << false << false;
    QTest::newRow("no scheme -> refused") << QStringList{"--service", "host:9000"} << ""
                                          << "" << false << true;
    QTest::newRow("no address -> refused") << QStringList{"/AL", "--service"} << ""
                                           << "" << true << true;
}

void TestStartSession::serviceChosenAtStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, service);
    QFETCH(bool, autoLogon);
    QFETCH(bool, refused);
    const StartOptions options =
        StartOptions::parse(QStringList{QStringLiteral("plomo")} + arguments, environment);
    QCOMPARE(options.serviceUrl, service);
    QCOMPARE(options.autoLogon, autoLogon);
    QCOMPARE(!options.serviceUrlError.isEmpty(), refused);
}

// A service chosen at start is the one signed in to, over the address stored for the user, and
// becomes that address.
void TestStartSession::serviceChosenAtStartIsKeptForTheUser()
{
    // The built-in address leads nowhere here; only the chosen one can sign in.
    startClient({}, QStringLiteral("http://127.0.0.1:1"));
    const QString chosen = m_service->baseUrl().toString();
    m_data->signIn().setServiceUrl(chosen);
    QVERIFY(m_data->signIn().Login(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1")));
    const int userId = m_data->session().UserId();
    QCOMPARE(m_data->session().BaseUrl, chosen);
    QCOMPARE(m_data->settings().GetServerHostOfUser(userId), chosen);
    m_data->signIn().Logout();
}

// Guessing from elsewhere pauses sign-ins to Carla's account: the computer where she signed in
// before brings its device token and gets in at once, while another computer is told how long to
// wait instead of being told that the password is wrong.
void TestStartSession::knownComputerGetsInWhileOthersAreToldToWait()
{
    signInOnce(Carla, CarlaPassword);
    // Eight wrong passwords in a row: the account pauses for 8 s (the count starts at the success).
    ServiceClient guesser(m_service->baseUrl());
    int failures = 0;
    QVERIFY(QTest::qWaitFor(
        [&] {
            const auto answer = guesser.post(
                QStringLiteral("login"),
                {{QStringLiteral("email"), Carla}, {QStringLiteral("password"), QStringLiteral("guess")}});
            failures += answer.status == 200 ? 1 : 0; // 429 while paused: not counted, tried again
            return failures == 8;
        },
        60000));

    startClient({});
    m_modals.logins << Login{Carla, CarlaPassword, false};
    run();
    QCOMPARE(signedInEmail(), Carla);
    QCOMPARE(MessageDlgResponder::answered().size(), 0);
    stopClient();

    // Another computer: settings and data of its own, so no device token.
    m_settingsRoot = std::make_unique<QTemporaryDir>();
    m_dataDir = std::make_unique<QTemporaryDir>();
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot->path().toUtf8());
    startClient({});
    m_modals.logins << Login{Carla, CarlaPassword, false} << std::nullopt;
    MessageDlgResponder::push(MessageResult::Ok);
    run();

    QCOMPARE(m_modals.signIns.size(), 2);
    QVERIFY(!m_data->session().IsSignedIn());
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    const ShownMessage shown = MessageDlgResponder::answered().first();
    QCOMPARE(shown.kind, MessageKind::Error);
    QCOMPARE(shown.caption, text("SessionController", "stLogin"));
    QCOMPARE(shown.heading, text("SessionController", "stSIGNINPAUSED"));
    const int seconds = QRegularExpression(QStringLiteral("\\d+")).match(shown.text).captured().toInt();
    QVERIFY2(seconds >= 1 && seconds <= 8, qPrintable(shown.text));
    QCOMPARE(shown.text, seconds == 1 ? text("SessionController", "stTOOMANYSIGNINS1")
                                      : text("SessionController", "stTOOMANYSIGNINS").arg(seconds));
    QVERIFY(programEndsEventLoop());
}

QTEST_MAIN(TestStartSession)
#include "tst_startsession.moc"
