// The client's start-up sequence, sign-in, log-out and exit against the real service.
#include "SessionTesting.h"
#include "app/SessionController.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceProcess.h"
#include "ui/DialogUserQuestions.h"
#include "util/Errors.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

using Login = RecordingSessionWindow::Login;

namespace {

const QString Ana = QStringLiteral("ana@demo.plomo");
const QString AnaPassword = QStringLiteral("ana-demo-1");
const QString Bruno = QStringLiteral("bruno@demo.plomo");
const QString BrunoPassword = QStringLiteral("bruno-demo-2");

QString text(const char* table, const char* key)
{
    return LanguageTable::text(QString::fromLatin1(table), QString::fromLatin1(key));
}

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
    void resumeOnlineWithAChangedPasswordEndsTheSession();

private:
    // A fresh client (settings, database, window record) started with these arguments.
    void startClient(const QStringList& arguments);
    void signInOnce(const QString& email, const QString& password);
    QString signedInEmail() const { return m_data->session().Profile.email; }

    std::unique_ptr<LanguageTable> m_language;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<QTemporaryDir> m_settingsRoot;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<TdtmAppData> m_data;
    std::unique_ptr<RecordingSessionWindow> m_window;
    std::unique_ptr<SessionController> m_controller;
    DialogUserQuestions m_questions;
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
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot->path().toUtf8());
    MessageDlgResponder::clear();
}

void TestStartSession::cleanup()
{
    m_controller.reset();
    m_window.reset();
    m_data.reset();
    QVERIFY2(!MessageDlgResponder::hasAnswer(), "a queued answer was not asked for");
    MessageDlgResponder::clear();
}

void TestStartSession::startClient(const QStringList& arguments)
{
    m_controller.reset();
    m_window.reset();
    m_data.reset();
    m_data = std::make_unique<TdtmAppData>(m_dataDir->path());
    m_data->session().BaseUrl = m_service->baseUrl().toString();
    m_window = std::make_unique<RecordingSessionWindow>(*m_data);
    m_controller = std::make_unique<SessionController>(
        *m_data, *m_window, m_questions,
        StartOptions::parse(QStringList{QStringLiteral("plomo")} + arguments));
}

void TestStartSession::signInOnce(const QString& email, const QString& password)
{
    startClient({});
    m_window->dialogAnswers << Login{email, password, false};
    m_controller->Activated();
    QCOMPARE(signedInEmail(), email);
    m_data->signIn().Logout();
}

void TestStartSession::startUp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<bool>("dialogAccepts");
    QTest::addColumn<QString>("dialogShows"); // empty: no dialog
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("terminated");

    const QStringList al{QStringLiteral("/AL")};
    const QString ticked = Ana + QLatin1Char('|') + AnaPassword + QStringLiteral("|ticked");
    QTest::newRow("no login remembered -> empty dialog, signed in")
        << QStringList() << false << true << QStringLiteral("||clear") << true << false;
    QTest::newRow("login remembered -> filled dialog")
        << QStringList() << true << true << ticked << true << false;
    QTest::newRow("/AL, login remembered -> no dialog") << al << true << true << QString() << true << false;
    QTest::newRow("/al in lower case -> no dialog either")
        << QStringList{QStringLiteral("/al")} << true << true << QString() << true << false;
    QTest::newRow("/AL, nothing remembered -> dialog once")
        << al << false << true << QStringLiteral("||clear") << true << false;
    QTest::newRow("/AL, nothing remembered, cancelled -> ends")
        << al << false << false << QStringLiteral("||clear") << false << true;
    QTest::newRow("dialog cancelled -> ends")
        << QStringList() << false << false << QStringLiteral("||clear") << false << true;
}

void TestStartSession::startUp()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, remembered);
    QFETCH(bool, dialogAccepts);
    QFETCH(QString, dialogShows);
    QFETCH(bool, signedIn);
    QFETCH(bool, terminated);

    startClient(arguments);
    if (remembered)
        m_data->settings().SetDefaultLoginInfo(Ana, AnaPassword);
    if (dialogAccepts)
        m_window->dialogAnswers << Login{Ana, AnaPassword, remembered};
    else
        m_window->dialogAnswers << std::nullopt;

    // "/AL" starts from the program block; otherwise the window's first activation starts.
    if (m_controller->options().autoLogon)
        m_controller->Start();
    else
        m_controller->Activated();

    QCOMPARE(m_window->dialogShown, dialogShows.isEmpty() ? QStringList() : QStringList{dialogShows});
    QCOMPARE(m_data->session().IsSignedIn(), signedIn);
    QCOMPARE(m_controller->isTerminating(), terminated);
    QCOMPARE(m_window->count(QStringLiteral("terminate")), terminated ? 1 : 0);
    QCOMPARE(m_window->count(QStringLiteral("synchronize")), signedIn ? 1 : 0);
    QCOMPARE(MessageDlgResponder::answered().size(), 0);
    if (signedIn) {
        QCOMPARE(signedInEmail(), Ana);
        QVERIFY(m_data->session().isOnline());
        QCOMPARE(m_window->count(QStringLiteral("applySettings")), 1);
        QCOMPARE(m_window->lastSyncIntervalMs, m_data->settings().user().checkPeriod * 60000);
        QVERIFY(m_controller->firstCycleRan());
        // The refresh of the lists follows the sign-in, and the synchronisation follows both.
        QVERIFY(m_window->calls.indexOf(QStringLiteral("refresh")) <
                m_window->calls.indexOf(QStringLiteral("synchronize")));
    }
    // Nobody has signed in on this account yet: the wizard's turn comes first, and counts as
    // not finished.
    QCOMPARE(m_window->count(QStringLiteral("wizard")), 1);
}

void TestStartSession::wrongPasswordShowsTheErrorThenTheDialogAgain()
{
    startClient({});
    m_window->dialogAnswers << Login{Ana, QStringLiteral("not-her-password"), false}
                            << Login{Ana, AnaPassword, false};
    MessageDlgResponder::push(MessageResult::Ok);

    m_controller->Activated();

    QCOMPARE(m_window->count(QStringLiteral("dialog")), 2);
    QCOMPARE(signedInEmail(), Ana);
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    const ShownMessage shown = MessageDlgResponder::answered().first();
    QCOMPARE(shown.kind, MessageKind::Error);
    QCOMPARE(shown.caption, text("SessionController", "stPassword"));
    QCOMPARE(shown.heading, text("SessionController", "stInvalidMailPwd"));
    QCOMPARE(shown.text, text("dtmAppData", "stERRMSG001") + QLatin1Char('\n') +
                             text("SessionController", "stPLEASETRYAGAIN"));
    // The login popup was shown for both attempts.
    QCOMPARE(m_window->count(QStringLiteral("popup:") + text("SessionController", "stLogIn") +
                             QLatin1Char('|') + text("SessionController", "stLogInSrvrWait")),
             2);
}

void TestStartSession::autoLogonWithWrongRememberedPasswordTriesOnce()
{
    startClient({QStringLiteral("/AL")});
    m_data->settings().SetDefaultLoginInfo(Ana, QStringLiteral("an-old-password"));
    m_window->dialogAnswers << Login{Ana, AnaPassword, true};
    MessageDlgResponder::push(MessageResult::Ok);

    m_controller->Start();

    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    // After the one automatic attempt the dialog comes, filled with the remembered login.
    QCOMPARE(m_window->dialogShown, QStringList{Ana + QStringLiteral("|an-old-password|ticked")});
    QCOMPARE(signedInEmail(), Ana);
    QCOMPARE(m_window->count(QStringLiteral("synchronize")), 1);
    // The edited password is remembered for the next start.
    QString email;
    QString password;
    m_data->settings().GetDefaultLoginInfo(email, password);
    QCOMPARE(password, AnaPassword);
}

void TestStartSession::unreachableServiceShowsNoMessageAndAsksAgain()
{
    startClient({});
    m_data->session().BaseUrl = QStringLiteral("http://127.0.0.1:9"); // the discard port: nobody listens
    m_window->dialogAnswers << Login{Ana, AnaPassword, false} << std::nullopt;

    m_controller->Activated();

    QCOMPARE(m_window->count(QStringLiteral("dialog")), 2);
    QVERIFY(!m_data->session().IsSignedIn());
    QVERIFY(!m_data->session().isOnline());
    QCOMPARE(MessageDlgResponder::answered().size(), 0);
    QVERIFY(m_controller->isTerminating());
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
    startClient({});
    m_data->session().BaseUrl = QStringLiteral("http://127.0.0.1:9");
    m_controller->setStartupUpdateCheck(
        [] { throw EPlomoError(QStringLiteral("the updater cannot be moved")); });
    m_window->dialogAnswers << Login{Ana, password, false} << std::nullopt;
    MessageDlgResponder::push(MessageResult::Ok); // stERRMSG005
    MessageDlgResponder::push(MessageResult::Ok); // work off line?
    if (!signedIn)
        MessageDlgResponder::push(MessageResult::Ok); // invalid login; the second dialog is cancelled

    m_controller->Activated();

    const QList<ShownMessage>& shown = MessageDlgResponder::answered();
    QVERIFY(shown.size() >= 2);
    QCOMPARE(shown.at(0).text, text("dtmAppData", "stERRMSG005"));
    QCOMPARE(m_window->count(QStringLiteral("options")), 1);
    QCOMPARE(shown.at(1).heading, text("SessionController", "stSEVERERROR"));
    QCOMPARE(shown.at(1).text, text("dtmAppData", "stERRMSG004"));
    QVERIFY(m_controller->startedOffline());
    QCOMPARE(m_data->session().IsSignedIn(), signedIn);
    if (signedIn) {
        QVERIFY(m_data->session().isOpenedOffline());
        QVERIFY(!m_data->session().isOnline());
        // A session opened off line waits for the service before its first synchronisation.
        QCOMPARE(m_window->count(QStringLiteral("synchronize")), 0);
        QVERIFY(!m_controller->firstCycleRan());
    } else {
        QCOMPARE(shown.at(2).text, text("dtmAppData", "stERRMSG001") + text("dtmAppData", "stERRMSG003") +
                                       QLatin1Char('\n') + text("SessionController", "stPLEASETRYAGAIN"));
        QCOMPARE(m_window->count(QStringLiteral("dialog")), 2);
        QVERIFY(m_controller->isTerminating());
    }
}

void TestStartSession::acceptedConnectionOptionsRetryTheCheck()
{
    startClient({});
    int checks = 0;
    m_controller->setStartupUpdateCheck([&checks] {
        if (++checks == 1)
            throw EPlomoError(QStringLiteral("SHOWATSTART is not a number"));
    });
    m_window->connectionOptionsAccepted = true;
    m_window->dialogAnswers << Login{Ana, AnaPassword, false};
    MessageDlgResponder::push(MessageResult::Ok);

    m_controller->Activated();

    QCOMPARE(checks, 2);
    QVERIFY(!m_controller->startedOffline());
    QCOMPARE(signedInEmail(), Ana);
    QVERIFY(m_data->session().isOnline());
}

void TestStartSession::logOutThenSignInAsAnotherUser()
{
    startClient({QStringLiteral("/AL")});
    m_data->settings().SetDefaultLoginInfo(Ana, AnaPassword);
    m_controller->Start();
    QCOMPARE(signedInEmail(), Ana);
    const int anaId = m_data->session().UserId();

    m_window->calls.clear();
    m_window->dialogAnswers << Login{Bruno, BrunoPassword, false};
    MessageDlgResponder::push(MessageResult::Ok); // close your session?
    m_controller->LogOut();

    QCOMPARE(MessageDlgResponder::answered().first().text, text("SessionController", "stASKCLOSESESSION"));
    // After a log-out "/AL" no longer signs in by itself: the dialog comes.
    QCOMPARE(m_window->count(QStringLiteral("dialog")), 1);
    QCOMPARE(signedInEmail(), Bruno);
    QVERIFY(m_data->session().UserId() != anaId);
    QVERIFY(m_data->session().LoggedOutThisRun);
    QCOMPARE(m_data->settings().userId(), m_data->session().UserId());
    const QStringList& calls = m_window->calls;
    QVERIFY(calls.indexOf(QStringLiteral("closeTaskWindows")) < calls.indexOf(QStringLiteral("clear")));
    QVERIFY(calls.indexOf(QStringLiteral("clear")) < calls.indexOf(QStringLiteral("dialog")));
    // The new session gets its own first synchronisation.
    QCOMPARE(m_window->count(QStringLiteral("synchronize")), 1);
    QVERIFY(calls.indexOf(QStringLiteral("dialog")) < calls.indexOf(QStringLiteral("synchronize")));
}

void TestStartSession::declinedLogOutKeepsTheSession()
{
    startClient({});
    m_window->dialogAnswers << Login{Ana, AnaPassword, false};
    m_controller->Activated();
    m_window->calls.clear();

    MessageDlgResponder::push(MessageResult::Cancel);
    m_controller->LogOut();

    QCOMPARE(signedInEmail(), Ana);
    QVERIFY(m_window->calls.isEmpty());
}

void TestStartSession::exitSendsAPendingChangeFirst_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("synchronizations");

    QTest::newRow("change pending, on line -> one synchronisation") << true << true << 1;
    QTest::newRow("change pending, off line -> none") << true << false << 0;
    QTest::newRow("nothing pending -> none") << false << true << 0;
}

void TestStartSession::exitSendsAPendingChangeFirst()
{
    QFETCH(bool, pending);
    QFETCH(bool, online);
    QFETCH(int, synchronizations);

    startClient({});
    m_window->dialogAnswers << Login{Ana, AnaPassword, false};
    m_controller->Activated();
    m_window->calls.clear();
    m_data->session().setPendingSend(pending);
    m_data->session().setOnline(online);

    m_controller->Exit();

    QCOMPARE(m_window->count(QStringLiteral("synchronize")), synchronizations);
    QCOMPARE(m_window->calls.last(), QStringLiteral("terminate"));
    QCOMPARE(m_window->calls.first(), QStringLiteral("savePlacement"));
    QVERIFY(m_controller->isTerminating());
    // A terminating client starts no new session on a late activation.
    m_controller->Activated();
    QCOMPARE(m_window->count(QStringLiteral("dialog")), 0);
}

void TestStartSession::sendToFileOpensANewTaskOnce()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    startClient({QStringLiteral("/sendto:"), file.fileName()});
    m_window->dialogAnswers << Login{Ana, AnaPassword, false};
    m_controller->Activated();
    QCOMPARE(m_window->count(QStringLiteral("newTask:") + file.fileName()), 1);
    QVERIFY(m_window->calls.indexOf(QStringLiteral("synchronize")) <
            m_window->calls.indexOf(QStringLiteral("newTask:") + file.fileName()));

    // Signing out and in again in the same run does not open it a second time.
    m_window->dialogAnswers << Login{Ana, AnaPassword, false};
    MessageDlgResponder::push(MessageResult::Ok);
    m_controller->LogOut();
    QCOMPARE(signedInEmail(), Ana);
    QCOMPARE(m_window->count(QStringLiteral("newTask:") + file.fileName()), 1);

    // A file forwarded by a second start opens a task while somebody is signed in.
    m_controller->FileForwarded(QStringLiteral("/tmp/forwarded.txt"));
    QCOMPARE(m_window->count(QStringLiteral("newTask:/tmp/forwarded.txt")), 1);
}

void TestStartSession::resumeOnlineWithAChangedPasswordEndsTheSession()
{
    // Ana's local profile knows the password she signed in with; the service does not.
    startClient({});
    m_window->dialogAnswers << Login{Ana, AnaPassword, false};
    m_controller->Activated();
    m_data->session().Profile.password = QStringLiteral("changed-elsewhere");
    m_window->calls.clear();
    MessageDlgResponder::push(MessageResult::Ok);

    m_controller->ResumeOnline();

    QVERIFY(!m_data->session().IsSignedIn());
    QCOMPARE(m_window->count(QStringLiteral("cycle")), 0);
    QCOMPARE(m_window->count(QStringLiteral("clear")), 1);
    QCOMPARE(MessageDlgResponder::answered().size(), 1);

    // With the right password the session goes on line and runs one cycle.
    m_window->dialogAnswers << Login{Ana, AnaPassword, false};
    m_controller->Activated();
    m_data->session().setOpenedOffline(true);
    m_data->session().setOnline(false);
    m_controller->ResumeOnline();
    QVERIFY(m_data->session().isOnline());
    QCOMPARE(m_window->count(QStringLiteral("cycle")), 1);
}

QTEST_MAIN(TestStartSession)
#include "tst_startsession.moc"
