// The main window's web features as the program reaches them: the session signed in to a real
// service, what's new and the survey in Qt WebEngine windows (offscreen) with the answers stored
// by the service, the invitation box's mail received by a real SMTP server, and the film.
#include "app/SessionController.h"
#include "app/windows/MainWindowSession.h"
#include "diagnostics/windows/fInviteFriend.h"
#include "diagnostics/windows/fWebPage.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/WebPageActions.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "recurrence/windows/fRecurrencesManager.h"
#include "recurrence/windows/fRecurrentTask.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceProcess.h"
#include "support/TestGuard.h"
#include "support/TestWaits.h"
#include "support/windows/ModalWindow.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/fFilm.h"
#include "ui/windows/fHelp.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The main window's session signed in as a demo user, as the program starts it.
struct SignedInWindow
{
    // Declared first, so it exists before the constructor points the environment at it and is
    // removed last.
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    std::unique_ptr<TdtmAppData> data;
    // Passed to MainWindowSession by reference, so it must outlive session.
    DialogUserQuestions questions;
    std::unique_ptr<TfrmPlomoMainWindow> window;
    std::unique_ptr<MainWindowSession> session;

    SignedInWindow(const QUrl& service, const QString& email, const QString& password)
    {
        qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
        data = std::make_unique<TdtmAppData>(dataDir.path());
        // Set before the window and session are built, so both are built against the test's
        // service.
        data->session().BaseUrl = service.toString();
        // Stored before the session exists; the tests expect the session to be signed in once
        // Start returns.
        data->settings().SetDefaultLoginInfo(email, password);
        window = std::make_unique<TfrmPlomoMainWindow>(*data);
        session = std::make_unique<MainWindowSession>(
            *data, *window, questions, StartOptions::parse({QStringLiteral("plomo"), QStringLiteral("/AL")}));
        window->show();
        // A local timer: it fires only while Start runs its own event loops and stops when the
        // constructor returns. Every 20 ms it closes an active modal named fStartWizard, so Start
        // does not wait on it.
        QTimer wizardCloser;
        QObject::connect(&wizardCloser, &QTimer::timeout, TestGuard::guarded([] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("fStartWizard"))
                modal->close();
        }));
        wizardCloser.start(20);
        session->controller().Start();
    }
    // Reverse order of dependence: the session uses window and data, and the window was built on
    // data.
    ~SignedInWindow()
    {
        session.reset();
        window.reset();
        data.reset();
    }
};

// Returns the first visible top-level widget of the given class, or nullptr; qobject_cast needs
// the class to declare Q_OBJECT.
template <typename Window> Window* shown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

QString pageTitle(TfrmWebPage* window)
{
    return window->browser()->title();
}

} // namespace

class TestWebPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void whatsNewAndSurveyRoads();
    void invitationBoxMailsThroughSmtp();
    void filmPlaysItsFrames();
    void helpShowsInTheProgramsOwnWindow();
    void helpFromTheRecurrenceWindows();

private:
    std::unique_ptr<LanguageTable> m_language;
};

void TestWebPages::initTestCase()
{
    m_language = std::make_unique<LanguageTable>();
    // Every web test here needs the built-in browser.
    QVERIFY(TfrmWebPage::HasBrowser());
}

void TestWebPages::whatsNewAndSurveyRoads()
{
    ServiceProcess service;
    // On failure the service's own output is printed.
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    SignedInWindow main(service.baseUrl(), QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    QVERIFY(main.data->session().IsSignedIn());
    MessageDlgResponder::clear();

    // What's New: the window appears once the service's page has loaded, in the active language.
    QAction* whatsNew = main.window->action(QLatin1String(ActionNames::actWhatsNew));
    QVERIFY(whatsNew->isEnabled());
    whatsNew->trigger();
    TfrmWebPage* page = nullptr;
    // The window appears only after the service's page has loaded, so this waits up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((page = shown<TfrmWebPage>()) != nullptr, 30000);
    QCOMPARE(page->kind(), TfrmWebPage::Kind::WhatsNew);
    QVERIFY(!page->isWaiting());
    QTRY_COMPARE(pageTitle(page), QStringLiteral("What's new in Tarvix™"));
    // Language 3 gives the German title checked next; 1 restores the language the later checks
    // expect.
    m_language->setLanguage(3);
    QTRY_COMPARE(page->windowTitle(), QStringLiteral("Was ist neu?"));
    m_language->setLanguage(1);
    page->close();
    QTRY_VERIFY(!shown<TfrmWebPage>());

    // The offer at start, declined with the box ticked: not asked again.
    MessageDlgResponder::push(MessageResult::No, true);
    main.session->webPages()->OfferWhatsNew();
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().at(0).text,
             QStringLiteral("Do you want to see What's New in %1?").arg(main.data->session().AppCaption));
    // Declining with the box ticked sets this flag, and the second offer below asks nothing, so
    // the count stays at 1.
    QVERIFY(main.data->settings().user().confirmWhatsNew);
    main.session->webPages()->OfferWhatsNew();
    QCOMPARE(MessageDlgResponder::answered().size(), 1);

    // The survey: Yes opens its window; the form is filled and sent in the page, the window closes
    // with OK, the thanks follow, and the service has the answers.
    MessageDlgResponder::clear();
    // Yes answers the survey question and Ok the thanks that follow; the answers are taken in this
    // order.
    MessageDlgResponder::push(MessageResult::Yes);
    MessageDlgResponder::push(MessageResult::Ok);
    // Guards the filler so the form is filled and sent once only.
    bool sent = false;
    QTimer filler;
    // Every 50 ms, once the survey is the active modal and has stopped waiting, the filler runs
    // script in the page to pick rating 5, recommend Y, type a comment and press send.
    connect(&filler, &QTimer::timeout, this, TestGuard::guarded([&sent] {
        auto* survey = qobject_cast<TfrmWebPage*>(QApplication::activeModalWidget());
        if (sent || !survey || survey->isWaiting())
            return;
        sent = true;
        survey->browser()->page()->runJavaScript(
            QStringLiteral("document.querySelector('input[name=RATING][value=\"5\"]').checked = true;"
                           "document.querySelector('input[name=RECOMMEND][value=\"Y\"]').checked = true;"
                           "document.querySelector('textarea[name=COMMENTS]').value = 'More colours';"
                           "document.getElementById('send').click();"));
    }));
    filler.start(50);
    // A single 30-second shot that closes whatever modal is up, so RunSurvey returns even if the
    // page never sends; the checks after it then fail.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, TestGuard::guarded([] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }));
    giveUp.start(30000);
    // Blocks in modal loops until the survey window and the thanks box are done; the timers above
    // fire inside those loops.
    main.session->webPages()->RunSurvey();
    filler.stop();
    QVERIFY(sent);
    QCOMPARE(MessageDlgResponder::answered().size(), 2);
    QVERIFY(MessageDlgResponder::answered().at(0).text.contains(QStringLiteral("1 minute survey")));
    QCOMPARE(MessageDlgResponder::answered().at(1).heading, QStringLiteral("Online Survey"));
    QVERIFY(MessageDlgResponder::answered().at(1).text.startsWith(QStringLiteral("Thank you for your time")));
    // The expected value lists the four selected columns joined by '|'.
    QCOMPARE(service.sqlValue(QStringLiteral("SELECT U.EMAIL, A.RATING, A.RECOMMEND, A.COMMENTS FROM "
                                             "SURVEYANSWERS A JOIN USERS U ON U.USERID = A.USERID")),
             QStringLiteral("ana@demo.plomo|5|Y|More colours"));
    // Answered once, the survey is not offered again.
    MessageDlgResponder::clear();
    // Answered once, the survey is not offered again, so no box is asked.
    main.session->webPages()->RunSurvey();
    QVERIFY(MessageDlgResponder::answered().isEmpty());
}

void TestWebPages::invitationBoxMailsThroughSmtp()
{
    QTemporaryDir maildir;
    // Listening on a free port and then closing the probe at the end of this block frees that port
    // for the SMTP server.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QProcess smtp;
    smtp.setProcessChannelMode(QProcess::MergedChannels);
    // Runs the aiosmtpd module on that port with its Mailbox handler, which stores each received
    // mail as a file in the maildir named last.
    smtp.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-c"),
                QStringLiteral("aiosmtpd.handlers.Mailbox"), maildir.filePath(QStringLiteral("mail"))});
    QVERIFY(smtp.waitForStarted());
    // Tries to connect every 100 ms or so until ProgramMs has passed; a connection means the
    // server is listening. On failure, its merged output is printed.
    const bool up = QTest::qWaitFor(
        [port] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            return socket.waitForConnected(100);
        },
        TestWaits::ProgramMs);
    QVERIFY2(up, smtp.readAll().constData());
    ServiceProcess service;
    // The service sends its mail through the local SMTP server.
    QVERIFY2(service.start({QStringLiteral("--demo"), QStringLiteral("--smtp"),
                            QStringLiteral("smtp://127.0.0.1:%1").arg(port)}),
             qPrintable(service.output()));
    SignedInWindow main(service.baseUrl(), QStringLiteral("bruno@demo.plomo"),
                        QStringLiteral("bruno-demo-2"));
    QVERIFY(main.data->session().IsSignedIn());
    MessageDlgResponder::clear();

    // "No thanks. Just send the invitation e-mail."
    QLineEdit* edit = main.window->edtInvite();
    edit->setText(QStringLiteral("friend@mail.example"));
    QAction* invite = main.window->action(QLatin1String(ActionNames::actInviteCoworker));
    QVERIFY(invite->isEnabled());
    MessageDlgResponder::push(MessageResult::Ok);
    // Every 20 ms, if the invitation dialog is the active modal, picks the "No" choice and presses
    // OK.
    QTimer answer;
    connect(&answer, &QTimer::timeout, TestGuard::guarded([] {
        if (auto* question = qobject_cast<TfrmInviteFriend*>(QApplication::activeModalWidget())) {
            question->rbNo()->setChecked(true);
            question->okButton()->click();
        }
    }));
    answer.start(20);
    // Returns only after the dialog and the box that confirms the invitation have closed.
    invite->trigger();
    answer.stop();
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().at(0).text,
             QStringLiteral("friend@mail.example has been invited to download Tarvix!"));
    // The field is emptied after the invitation is sent.
    QVERIFY(edit->text().isEmpty());
    // Regression: the invited address became an account in Bruno's network. Only the invitation
    // record exists; no account, and no co-worker after the next synchronisation either.
    QCOMPARE(
        service.sqlValue(QStringLiteral("SELECT COUNT(*) FROM USERS WHERE EMAIL = 'friend@mail.example'")),
        QStringLiteral("0"));
    QCOMPARE(service.sqlValue(QStringLiteral("SELECT COUNT(*) FROM DOWNLOADINVITATIONS WHERE EMAIL = "
                                             "'friend@mail.example' AND MAILED = 1")),
             QStringLiteral("1"));
    // The checks right after it expect the synchronisation to be over by the time trigger returns.
    main.window->action(QLatin1String(ActionNames::actSynchronize))->trigger();
    QVERIFY(!main.data->session().isSyncRunning());
    for (const TUserContactItem& coworker : std::as_const(main.data->session().Coworkers))
        QVERIFY(coworker.email != QLatin1String("friend@mail.example"));

    QDir inbox(maildir.filePath(QStringLiteral("mail/new")));
    // Delivery is asynchronous, so this waits for the file to show up in the maildir's new folder.
    QTRY_COMPARE(inbox.entryList(QDir::Files).size(), 1);
    QFile file(inbox.filePath(inbox.entryList(QDir::Files).first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString mail = QString::fromUtf8(file.readAll());
    QVERIFY(mail.contains(QStringLiteral("To: friend@mail.example")));
    QVERIFY(mail.contains(QStringLiteral("This software might be of your interest...")));
    QVERIFY2(mail.contains(QStringLiteral("bruno@demo.plomo")), qPrintable(mail)); // Reply-To
    // The body of the invitation page (base64 inside the MIME parts) names the inviting user.
    const QRegularExpression part(QStringLiteral("text/html[^\\n]*\\r?\\nContent-Transfer-Encoding: "
                                                 "base64\\r?\\n\\r?\\n([A-Za-z0-9+/=\\r\\n]+)"));
    // QByteArray::fromBase64 skips the line breaks inside the captured block.
    const QString html = QString::fromUtf8(QByteArray::fromBase64(part.match(mail).captured(1).toLatin1()));
    QVERIFY2(html.contains(QStringLiteral("invites you to try Tarvix™")), qPrintable(mail));
    QVERIFY2(!html.contains(QStringLiteral("prepared")), qPrintable(html));
    QVERIFY(!html.contains(QStringLiteral("invitation code")));

    // Stopped and waited for, so the server is gone before the maildir is removed.
    smtp.terminate();
    smtp.waitForFinished();
}

void TestWebPages::filmPlaysItsFrames()
{
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    SignedInWindow main(service.baseUrl(), QStringLiteral("carla@demo.plomo"),
                        QStringLiteral("carla-demo-3"));
    // Each distinct frame index, in the order seen.
    QList<int> frames;
    QImage first;
    QImage second;
    QString caption;
    QTimer watcher;
    // Polls every 10 ms, a quarter of the 40 ms frame interval set below, so each frame should be
    // seen at least once.
    connect(&watcher, &QTimer::timeout, TestGuard::guarded([&] {
        auto* film = qobject_cast<TfrmFilm*>(QApplication::activeModalWidget());
        if (!film)
            return;
        // On first sight of the film, records its title, speeds it to 40 ms a frame and grabs
        // frame 0.
        if (frames.isEmpty()) {
            caption = film->windowTitle();
            film->setFrameInterval(40);
            first = film->grab().toImage();
        }
        // Appends only when the frame changes, so ticks that land on the same frame count once.
        if (frames.isEmpty() || frames.constLast() != film->frame())
            frames.append(film->frame());
        if (film->frame() == 1 && second.isNull())
            second = film->grab().toImage();
        // Accepting at the last frame ends the modal, so trigger returns.
        if (film->frame() == TfrmFilm::FrameCount - 1)
            film->accept();
    }));
    watcher.start(10);
    main.window->action(QLatin1String(ActionNames::actWhatIs))->trigger();
    watcher.stop();
    QCOMPARE(caption, QStringLiteral("What Is This Program?"));
    // Holds only if FrameCount is 5 and no frame was skipped.
    QCOMPARE(frames, QList<int>({0, 1, 2, 3, 4}));
    QVERIFY(!second.isNull());
    // Frames 0 and 1 must differ in pixels.
    QVERIFY(first != second);
}

// Regression: Help Topics and On-Line Reports did nothing visible without a desktop browser (a log
// line only). Help pages show in the program's own web window, F1 as each window names its page, and
// a page for the browser that no browser takes is told to the user.
void TestWebPages::helpShowsInTheProgramsOwnWindow()
{
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    SignedInWindow main(service.baseUrl(), QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    QVERIFY(main.data->session().IsSignedIn());
    MessageDlgResponder::clear();
    // Gives the last two parts of the shown help page's path, so ".../en/welcome.html" gives
    // "en/welcome.html", and an empty string when no help window is visible.
    const auto pageShown = [] {
        TfrmHelp* help = TfrmHelp::current();
        return help && help->isVisible() ? help->page().path().section(QLatin1Char('/'), -2) : QString();
    };

    // Help Topics: the welcome page, in the language of the moment.
    main.window->action(QLatin1String(ActionNames::actHelpTopics))->trigger();
    QCOMPARE(pageShown(), QStringLiteral("en/welcome.html"));
    auto* browser = TfrmHelp::current()->findChild<QWebEngineView*>();
    // Waits until the page has a title that is not empty and holds no '/'.
    QTRY_VERIFY_WITH_TIMEOUT(!browser->title().isEmpty() && !browser->title().contains(QLatin1String("/")),
                             30000);
    // Qt's own texts follow the program's language: the standard "Close" button read "Close" in
    // German and Spanish while every caption of ours was translated.
    const auto closeText = [] {
        auto* buttons = TfrmHelp::current()->findChild<QDialogButtonBox*>(QStringLiteral("btnClose"));
        return buttons->button(QDialogButtonBox::Close)->text();
    };
    QCOMPARE(closeText(), QStringLiteral("Close"));
    main.window->SwitchLanguage(3);
    main.window->action(QLatin1String(ActionNames::actHelpTopics))->trigger();
    QCOMPARE(pageShown(), QStringLiteral("de/welcome.html"));
    // Retried, because the new text may only arrive after events are processed.
    QTRY_COMPARE(closeText(), QStringLiteral("Schlie\u00dfen"));
    main.window->SwitchLanguage(2);
    QTRY_COMPARE(closeText(), QStringLiteral("Cerrar"));
    main.window->SwitchLanguage(1);
    QTRY_COMPARE(closeText(), QStringLiteral("Close"));

    // F1 from the main window: the page of the window it is pressed in.
    main.window->action(QLatin1String(ActionNames::actOpenHelp))->trigger();
    QCOMPARE(pageShown(), QStringLiteral("en/taskmonitor.html"));
    TfrmHelp::current()->close();

    // On-Line Reports go to the desktop's browser; where none starts, the user is told.
    MessageDlgResponder::clear();
    // One Ok for the box that says no browser started.
    MessageDlgResponder::push(MessageResult::Ok);
    QAction* reports = main.window->action(QLatin1String(ActionNames::actOnlineReports));
    QVERIFY(reports->isEnabled());
    reports->trigger();
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().at(0).text,
             QStringLiteral("No web browser could be started, so the page could not be opened."));
}

// F1 in the recurrences manager shows its page, and a click into the editor's "days before" the
// editor's, in the help window over the modal window that asked for it (which would block it as a
// window of its own).
void TestWebPages::helpFromTheRecurrenceWindows()
{
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    SignedInWindow main(service.baseUrl(), QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    QVERIFY(main.data->session().IsSignedIn());
    MessageDlgResponder::clear();
    const auto pageShown = [] {
        TfrmHelp* help = TfrmHelp::current();
        return help && help->isVisible() ? help->page().path().section(QLatin1Char('/'), -2) : QString();
    };
    // Closes any help window left open, so pageShown starts empty, as the editor check expects.
    if (TfrmHelp::current())
        TfrmHelp::current()->close();

    QString managerPage;
    QString editorPage;
    bool helpOverManager = false;
    // Registered before the trigger below; it runs with the recurrences manager once that modal is
    // up and, inside it, registers the editor's check before New opens the editor.
    whenModal<TfrmRecurrencesManager>([&](TfrmRecurrencesManager* manager) {
        manager->activateWindow();
        // F1 must go to the manager, so it is made the active window first.
        QTRY_VERIFY(QApplication::activeWindow() == manager);
        QWidget* focus = QApplication::focusWidget();
        // F1 goes to the focused widget if it belongs to the manager, and to the manager itself
        // otherwise.
        QTest::keyClick(focus && focus->window() == manager ? focus : manager, Qt::Key_F1);
        QTRY_VERIFY(!pageShown().isEmpty());
        managerPage = pageShown();
        // The help window must be a child of the manager that asked for it.
        helpOverManager = TfrmHelp::current()->parentWidget() == manager;
        // Closed before the editor opens, so the editor check starts with no page shown.
        TfrmHelp::current()->close();

        whenModal<TfrmRecurrentTask>([&](TfrmRecurrentTask* editor) {
            auto* daysBefore = editor->findChild<QSpinBox*>(QStringLiteral("edDaysBefore"));
            QVERIFY(daysBefore);
            QCOMPARE(pageShown(), QString());
            // A click into the spin box's line edit is what opens the editor's page.
            QTest::mouseClick(daysBefore->findChild<QLineEdit*>(), Qt::LeftButton);
            QTRY_VERIFY(!pageShown().isEmpty());
            editorPage = pageShown();
            QVERIFY(TfrmHelp::current()->parentWidget() == editor);
        });
        // Opens the recurrent task editor handled by the inner callback.
        manager->New();
    });
    main.window->action(QLatin1String(ActionNames::actRecurrenceManager))->trigger();
    // The manager's F1 page is the welcome page.
    QCOMPARE(managerPage, QStringLiteral("en/welcome.html"));
    QVERIFY(helpOverManager);
    QCOMPARE(editorPage, QStringLiteral("en/recurrenttask.html"));
}

int main(int argc, char** argv)
{
    // Set in the environment before QApplication is built, so Qt WebEngine finds it when it
    // starts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine needs shared OpenGL contexts, and the attribute must be set before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webpages.moc"
