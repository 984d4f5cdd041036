// The profile window as the program reaches it: "My Profile" of the main window edits the user's
// own profile (and what follows from it shows at once), a co-worker's opens read only, off line it
// says so and closes, a new account made in the window signs in, and the sign-in dialog's "New
// User" takes over an invited account with its code; the introduction wizard, started as the
// program starts it, speaks the desktop's language, switches languages, explains why it asks for
// an e-mail address, creates an account and signs its user in.
// Everything runs against the real service; effects are checked in its answers and the mirror.
#include "app/SessionController.h"
#include "app/StartOptions.h"
#include "app/windows/MainWindowSession.h"
#include "app/windows/fPassword.h"
#include "coworkers/ProfileExchange.h"
#include "coworkers/windows/fProfile.h"
#include "coworkers/windows/fStartWizard.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/CoworkerActions.h"
#include "mainwindow/windows/MainWindowWiring.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "net/ServiceRequests.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientPair.h"
#include "support/windows/ModalWindow.h"
#include "sync/CatalogRefresh.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/fMyMessageDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <functional>

namespace {

// Holds a main window over one client's data, wired the way the program wires it, with the
// controllers object handed to the wiring. Members are built in declaration order, so the window
// already exists when the constructor body wires it. The destructor hides the window so it is not
// left showing when the test that made the rig returns.
struct Rig
{
    explicit Rig(ClientCore& client) : window(client.data())
    {
        // The wiring runs in the constructor body, after all three members exist.
        wired = WireMainWindow(client.data(), window, client.cycle(), &controllers);
    }
    ~Rig() { window.hide(); }
    TfrmPlomoMainWindow window;
    QObject controllers;
    // The result of the wiring; the off-line test reaches the co-worker actions through it and
    // calls ViewProfile directly.
    MainWindowControllers wired;
};

// The window as the program opens it, with the catalogues brought up to date.
std::unique_ptr<TfrmProfile> openProfile(TdtmAppData& data, const QString& email)
{
    // The refresh callback captures the data by reference, so the data must outlive the returned
    // window. An empty address gives a new-account window and a co-worker's address a read-only
    // one, as the tests below check.
    return std::make_unique<TfrmProfile>(data, false, email, [&data] {
        CatalogRefresh(data.requests(), data.queries(), data.database()).RefreshCatalogs();
    });
}

// Finds a child widget by its object name through findChild, which gives null when no child of
// that type and name exists; callers use the pointer at once.
template <typename T> T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// Takes the place of the desktop's browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the recorder, in the order it came.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler in the last test, so
    // renaming it breaks that registration.
    void open(const QUrl& url) { opened << url; }
};

// The text of the wait popup whenever one is up, while the recorder lives.
struct PopupWatcher
{
    // Texts in the order seen; the same text over many ticks is kept once, and it is kept again
    // only after some other text came between.
    QStringList texts;
    // A QTimer fires only while an event loop runs, so texts are gathered only inside the nested
    // loops of the windows the test opens.
    QTimer timer;
    PopupWatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (TfrmMyMessageDlg* popup = CurrentWaitPopup()) {
                const QString text = popup->shown().text;
                if (texts.isEmpty() || texts.constLast() != text)
                    texts << text;
            }
        });
        // Polls every 5 ms, so a popup that is up for less time than that can be missed.
        timer.start(5);
    }
};

// The decoded text/plain part of a MIME message.
QString plainPart(const QByteArray& mail)
{
    // Takes the first text/plain header; the body starts 4 bytes after the blank line that ends
    // the part's headers, and ends at the next "--", taken as the MIME boundary.
    const qsizetype at = mail.indexOf("Content-Type: text/plain");
    const qsizetype start = mail.indexOf("\r\n\r\n", at) + 4;
    const qsizetype end = mail.indexOf("--", start);
    // The line breaks are removed before decoding, and the body is always decoded as base64
    // without reading its transfer encoding.
    return QString::fromUtf8(QByteArray::fromBase64(mail.mid(start, end - start).replace("\r\n", "")));
}

} // namespace

// All tests share one running service and one client pair; Qt Test runs the private slots in
// declaration order. Earlier tests change Ana's company, first name and time zone, and later tests
// rely only on her address and password.
class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test; if it fails, Qt Test runs none of the test functions.
    void initTestCase();
    void accountEmailCheck_data();
    void accountEmailCheck();
    void initialsFollowTheNames();
    void ownProfileSavedAndReadBack();
    void coworkerProfileIsReadOnly();
    void newAccountSignsIn();
    void wizardCreatesAccountAndSignsIn();
    void myProfileAppliesAtOnce();
    void offLineProfileSaysSoAndCloses();
    void newUserTakesOverAnInvitedAccount();
    void introductionWizardAsTheProgramStarts();

private:
    // Built in initTestCase; the last test reads its language id and sets it back to 1 when it is
    // done.
    std::unique_ptr<LanguageTable> m_languages;
    ServiceProcess m_service;
    ClientPair m_pair;
};

void TestProfile::initTestCase()
{
    m_languages = std::make_unique<LanguageTable>();
    // The service's output is the failure message, so a service that will not start shows why.
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    // The pair is made on the service just started, with the "p" argument as it stands.
    m_pair = ClientPair::create(m_service, QStringLiteral("p"));
    QVERIFY(m_pair.ana && m_pair.bob);
}

void TestProfile::accountEmailCheck_data()
{
    // QFETCH in accountEmailCheck reads these columns by name.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("dots on both sides") << "ana.maria@mail.example.com" << true;
    QTest::newRow("starts with @") << "@mail.example" << false;
    QTest::newRow("domain starts with .") << "ana@.example" << false;
    QTest::newRow(". before @") << "ana.@example.com" << false;
    QTest::newRow("ends with .") << "ana@example." << false;
    QTest::newRow("blank inside") << "an a@example.com" << false;
    QTest::newRow("two @") << "ana@b@example.com" << false;
    QTest::newRow("no . in domain") << "ana.m@example" << false;
    // Blanks at either end are accepted, while a blank inside the address is refused.
    QTest::newRow("blank around") << "  ana@example.com " << true;
}

void TestProfile::accountEmailCheck()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(IsValidAccountEmail(address), valid);
}

void TestProfile::initialsFollowTheNames()
{
    // No address, so the window opens in new-account mode.
    const auto owned = openProfile(m_pair.ana->data(), QString());
    TfrmProfile& window = *owned;
    QCOMPARE(window.mode(), TfrmProfile::Mode::NewAccount);
    // The initials are the capitalized first letters of the names: "nina" gives "N", and adding
    // "vega" gives "NV".
    QTest::keyClicks(child<QLineEdit>(&window, "edFirstName"), QStringLiteral("nina"));
    QCOMPARE(child<QLineEdit>(&window, "edInitials")->text(), QStringLiteral("N"));
    QTest::keyClicks(child<QLineEdit>(&window, "edLastName"), QStringLiteral("vega"));
    QCOMPARE(child<QLineEdit>(&window, "edInitials")->text(), QStringLiteral("NV"));
}

void TestProfile::ownProfileSavedAndReadBack()
{
    ClientCore& ana = *m_pair.ana;
    Rig rig(ana);
    // The action is looked up by its name and must exist and be enabled before it is triggered.
    QAction* mine = rig.window.action(QLatin1String(ActionNames::actMyProfile));
    QVERIFY(mine && mine->isEnabled());
    bool seen = false;
    // Set up before the trigger, because trigger() opens the window modally and only this handler
    // fills it and closes it; seen shows that the handler ran.
    whenModal<TfrmProfile>([&seen](TfrmProfile* w) {
        seen = true;
        QCOMPARE(w->mode(), TfrmProfile::Mode::Own);
        auto* pwd = child<QLineEdit>(w, "edPwd");
        // In her own profile the stored password is shown, masked.
        QCOMPARE(pwd->echoMode(), QLineEdit::Password);
        QCOMPARE(pwd->text(), ClientPair::Password);
        auto* company = child<QLineEdit>(w, "edCompany");
        // keyClicks appends, so the old company is cleared first.
        company->clear();
        QTest::keyClicks(company, QStringLiteral("Ferreteria Sur"));
        QTest::mouseClick(child<QPushButton>(w, "btnAccept"), Qt::LeftButton);
        // Accept both saves and closes the window.
        QVERIFY(!w->isVisible());
    });
    mine->trigger();
    QVERIFY(seen);
    // The service has it, and so has the local profile.
    ServiceClient service(m_service.baseUrl());
    qint64 id = 0;
    const QString email = ana.data().session().Profile.email;
    const QString token = service.login(email, ClientPair::Password, &id);
    QVERIFY(!token.isEmpty()); // the password is unchanged
    const DataPacket row =
        service
            .post(QStringLiteral("getuserinfo"),
                  {{QStringLiteral("userid"), QString::number(id)}, {QStringLiteral("UserMail"), email}},
                  token)
            .rows();
    QCOMPARE(row.text(0, u"COMPANY"), QStringLiteral("Ferreteria Sur"));
    // The local mirror must hold exactly one profile row for Ana with the new company.
    QCOMPARE(ana.count(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE WHERE USERID = %ME AND "
                                      "COMPANY = 'Ferreteria Sur'")),
             1);
}

void TestProfile::coworkerProfileIsReadOnly()
{
    // Bob's address opened from Ana's data, so it is not her own profile.
    const auto owned = openProfile(m_pair.ana->data(), m_pair.bob->data().session().Profile.email);
    TfrmProfile& window = *owned;
    QCOMPARE(window.mode(), TfrmProfile::Mode::ReadOnly);
    // No password is shown for a co-worker.
    QCOMPARE(child<QLineEdit>(&window, "edPwd")->text(), QString());
    QVERIFY(!child<QLineEdit>(&window, "edFirstName")->isEnabled());
    QCOMPARE(child<QLineEdit>(&window, "edFirstName")->text(), QStringLiteral("Bob"));
    // Read only: fields are disabled and there is no Accept button.
    QVERIFY(child<QPushButton>(&window, "btnAccept")->isHidden());
    // The title ends with the co-worker's first and last name.
    QVERIFY(child<QLabel>(&window, "lblTitle")->text().endsWith(QStringLiteral("Bob Bp")));
}

void TestProfile::newAccountSignsIn()
{
    const auto owned = openProfile(m_pair.ana->data(), QString());
    TfrmProfile& window = *owned;
    QTest::keyClicks(child<QLineEdit>(&window, "edMail"), QStringLiteral("nina@new.plomo"));
    QTest::keyClicks(child<QLineEdit>(&window, "edFirstName"), QStringLiteral("Nina"));
    QTest::keyClicks(child<QLineEdit>(&window, "edLastName"), QStringLiteral("Vega"));
    QTest::keyClicks(child<QLineEdit>(&window, "edPwd"), QStringLiteral("nina-pw-1"));
    // The confirmation differs on purpose; the field's name is used as it stands.
    QTest::keyClicks(child<QLineEdit>(&window, "edPwdCOnfirm"), QStringLiteral("nina-pw-2"));
    auto* knowUs = child<QComboBox>(&window, "cbxKnowUs");
    // Index 1 must exist before it is chosen.
    QVERIFY(knowUs->count() > 1);
    knowUs->setCurrentIndex(1);
    auto* ok = child<QPushButton>(&window, "btnAccept");
    // Every field is filled, so only the password mismatch can stop the save.
    QVERIFY(ok->isEnabled());
    // Different passwords stop the save.
    MessageDlgResponder::push(MessageResult::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    MessageDlgResponder::clear();
    ServiceClient service(m_service.baseUrl());
    // Signing in still fails, so no account was made.
    QVERIFY(service.login(QStringLiteral("nina@new.plomo"), QStringLiteral("nina-pw-1")).isEmpty());

    // Cleared first, since keyClicks would append to the wrong text.
    child<QLineEdit>(&window, "edPwdCOnfirm")->clear();
    QTest::keyClicks(child<QLineEdit>(&window, "edPwdCOnfirm"), QStringLiteral("nina-pw-1"));
    // One box tells that the account was created; after it the window closes as accepted.
    MessageDlgResponder::push(MessageResult::Ok); // created
    QTest::mouseClick(ok, Qt::LeftButton);
    MessageDlgResponder::clear();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // The new account now signs in with the password typed.
    QVERIFY(!service.login(QStringLiteral("nina@new.plomo"), QStringLiteral("nina-pw-1")).isEmpty());
}

void TestProfile::wizardCreatesAccountAndSignsIn()
{
    ClientCore fresh; // nobody has signed in on this computer account
    fresh.data().session().BaseUrl = m_service.baseUrl().toString();
    // Data of a client with no sign-in, pointed at the test service.
    TdtmAppData& data = fresh.data();
    TfrmStartWizard::Openers openers;
    // The same catalogue refresh as openProfile uses.
    openers.refreshCatalogs = [&data] {
        CatalogRefresh(data.requests(), data.queries(), data.database()).RefreshCatalogs();
    };
    // Shown without a modal loop, so the test can click through it step by step.
    TfrmStartWizard wizard(data, openers);
    wizard.show();
    auto* address = child<QLineEdit>(&wizard, "edtEmailAddress");
    auto* next = child<QPushButton>(&wizard, "btnContinue");
    // An address in use is refused with its box; a malformed one shows the error line.
    QTest::keyClicks(address, m_pair.bob->data().session().Profile.email);
    MessageDlgResponder::push(MessageResult::Ok);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    MessageDlgResponder::clear();
    QCOMPARE(wizard.step(), 0);
    address->clear();
    QTest::keyClicks(address, QStringLiteral("omar@"));
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(child<QLabel>(&wizard, "lblErrorEmail")->isVisible());
    QTest::keyClicks(address, QStringLiteral("new.plomo"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(wizard.step(), 1);
    // The second step has its own Next button, which leads on to the account step.
    QTest::mouseClick(child<QPushButton>(&wizard, "btnNext1"), Qt::LeftButton);
    QCOMPARE(wizard.step(), 2);

    bool filled = false;
    // btnAccount opens the profile window modally; the address comes from the wizard and can no
    // longer be edited there.
    whenModal<TfrmProfile>([&filled](TfrmProfile* w) {
        filled = true;
        QCOMPARE(child<QLineEdit>(w, "edMail")->text(), QStringLiteral("omar@new.plomo"));
        QVERIFY(!child<QLineEdit>(w, "edMail")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(w, "edFirstName"), QStringLiteral("Omar"));
        QTest::keyClicks(child<QLineEdit>(w, "edLastName"), QStringLiteral("Ruiz"));
        QTest::keyClicks(child<QLineEdit>(w, "edPwd"), QStringLiteral("omar-pw-1"));
        QTest::keyClicks(child<QLineEdit>(w, "edPwdCOnfirm"), QStringLiteral("omar-pw-1"));
        // Index 0 of how-you-know-us is enough here.
        child<QComboBox>(w, "cbxKnowUs")->setCurrentIndex(0);
        QTest::mouseClick(child<QPushButton>(w, "btnAccept"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&wizard, "btnAccount"), Qt::LeftButton);
    QVERIFY(filled);
    // After the account is made, the wizard moves to step 3 with the user signed in and the
    // profile in the mirror.
    QCOMPARE(wizard.step(), 3);
    QVERIFY(data.session().IsSignedIn());
    QCOMPARE(data.session().Profile.email, QStringLiteral("omar@new.plomo"));
    QCOMPARE(fresh.count(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE WHERE USERID = %ME AND "
                                        "FIRSTNAME = 'Omar'")),
             1);
    // Skipping the rest and starting closes the wizard as accepted.
    QTest::mouseClick(child<QPushButton>(&wizard, "btnSkip3"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&wizard, "btnStart4"), Qt::LeftButton);
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
}

// Regression: after Ok the relation changes stayed on the service, the caption kept the old name
// and a new time zone applied only at the next sign-in.
void TestProfile::myProfileAppliesAtOnce()
{
    ClientCore& ana = *m_pair.ana;
    Rig rig(ana);
    // The time offset before the change.
    const double before = ana.data().session().GmtDelta;
    // Moves the zone three hours and keeps it in range: 10 gives 7, 1 gives 4 and -5 gives -2;
    // int() truncates, so 5.5 gives 8.
    const int target = before >= 10 ? int(before) - 3 : int(before) + 3;
    // Status-bar text before, to compare after the save.
    const QString gmtPane = rig.window.pnlGMT()->text();
    bool seen = false;
    whenModal<TfrmProfile>([&](TfrmProfile* w) {
        auto* first = child<QLineEdit>(w, "edFirstName");
        first->clear();
        QTest::keyClicks(first, QStringLiteral("Anita"));
        auto* zone = child<QComboBox>(w, "cbxTimeZone");
        // The zone is picked by its GMT offset among the window's catalogue; if none matches the
        // target, nothing changes and the offset check below fails.
        const QList<CatalogEntry> zones = ProfileExchange(ana.data()).TimeZones();
        for (int i = 0; i < zones.size(); ++i) {
            if (zones.at(i).gmt == target) {
                zone->setCurrentIndex(zone->findData(zones.at(i).id));
                // setCurrentIndex does not emit activated, which Qt sends only for user choices,
                // so it is emitted by hand to run the window's handler.
                emit zone->activated(zone->currentIndex());
                break;
            }
        }
        seen = true;
        QTest::mouseClick(child<QPushButton>(w, "btnAccept"), Qt::LeftButton);
    });
    rig.window.action(QLatin1String(ActionNames::actMyProfile))->trigger();
    QVERIFY(seen);
    // The session's time offset follows the new zone at once, and the status bar says so.
    QCOMPARE(ana.data().session().GmtDelta, double(target));
    // The status-bar pane must change with the offset.
    QVERIFY(rig.window.pnlGMT()->text() != gmtPane);
    // The relation changes were downloaded: the user's own row in the mirror has the new name.
    QCOMPARE(
        ana.count(QStringLiteral("SELECT COUNT(*) FROM USERLIST WHERE OWNERUSERID = %ME AND USERID = %ME "
                                 "AND FIRSTNAME = 'Anita'")),
        1);
    // The main window's caption follows the new first name; the failure message shows the caption.
    QVERIFY2(rig.window.windowTitle().contains(QStringLiteral("Anita")),
             qPrintable(rig.window.windowTitle()));
}

// Regression: off line, the window for an address tried the service and showed empty fields.
void TestProfile::offLineProfileSaysSoAndCloses()
{
    ClientCore& ana = *m_pair.ana;
    Rig rig(ana);
    // Off line before the window is asked for; set back on line right after the call.
    ana.data().session().setOnline(false);
    bool stayedOpen = false;
    // If a profile window ever becomes the active modal window, it is recorded and closed so the
    // test cannot hang.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&stayedOpen] {
        if (auto* w = qobject_cast<TfrmProfile*>(QApplication::activeModalWidget())) {
            stayedOpen = true;
            w->done(QDialog::Accepted);
        }
    });
    closer.start(200);
    // Old answers are dropped and one Ok is queued for the connection error box.
    MessageDlgResponder::clear();
    MessageDlgResponder::push(MessageResult::Ok);
    // ViewProfile returns whether the window was accepted; off line it must be false.
    const bool accepted =
        rig.wired.coworkers->ViewProfile(&rig.window, m_pair.bob->data().session().Profile.email);
    closer.stop();
    // Back on line before any check, since a failing QVERIFY returns at once and the later tests
    // need Ana on line.
    ana.data().session().setOnline(true);
    QVERIFY(!accepted);
    QVERIFY(!stayedOpen);
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    // Exactly one box, with the connection error text.
    QCOMPARE(MessageDlgResponder::answered().at(0).text, QStringLiteral("Connection error"));
    MessageDlgResponder::clear();
}

// Regression: "New User" of the sign-in dialog answered that an invited address exists, and offered
// no field for the invitation code.
void TestProfile::newUserTakesOverAnInvitedAccount()
{
    // Ana invites an address with an account prepared for it; the mail carries the code.
    ServiceClient service(m_service.baseUrl());
    // Signs in as Ana to get her token and her user id, the referrer of the invitation.
    qint64 anaId = 0;
    const QString token =
        service.login(m_pair.ana->data().session().Profile.email, ClientPair::Password, &anaId);
    const QString address = QStringLiteral("invited@new.plomo");
    // The invitation prepares an account for the address and answers its user id.
    const qint64 invitedId = service
                                 .post(QStringLiteral("inviteuser"),
                                       {{QStringLiteral("EMAIL"), address},
                                        {QStringLiteral("FIRSTNAME"), QStringLiteral("Ivo")},
                                        {QStringLiteral("LASTNAME"), QStringLiteral("Invitado")},
                                        {QStringLiteral("INITIALS"), QStringLiteral("II")},
                                        {QStringLiteral("TIMEZONEID"), QStringLiteral("13")},
                                        {QStringLiteral("REFERRERID"), QString::number(anaId)}},
                                       token)
                                 .rows()
                                 .integer(0, u"USERID");
    QVERIFY(invitedId > 0);
    // The message body is sent hex-encoded; the service must answer 200.
    QCOMPARE(
        service
            .postMultipart(QStringLiteral("communicateuser"),
                           {{QStringLiteral("TOADDRESS"), address},
                            {QStringLiteral("BODY"), QString::fromLatin1(QByteArray("<p>Ven</p>").toHex())},
                            {QStringLiteral("SUBJECT"), QStringLiteral("Ana invites you")}},
                           token)
            .status,
        200);
    // The service writes outgoing mail as .eml files into this folder.
    QDir outbox(QDir(m_service.dataFolder()).filePath(QStringLiteral("outbox")));
    QString code;
    // Every mail to the invited address is read; the code of the last one read wins.
    for (const QString& name : outbox.entryList({QStringLiteral("*.eml")}, QDir::Files)) {
        QFile file(outbox.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray mail = file.readAll();
        if (!mail.contains("To: <invited@new.plomo>"))
            continue;
        // Four groups of four capital letters or digits joined by dashes; static, so it is built
        // once.
        static const QRegularExpression codeText(QStringLiteral("code: ([A-Z0-9]{4}(-[A-Z0-9]{4}){3})"));
        code = codeText.match(plainPart(mail)).captured(1);
    }
    QVERIFY(!code.isEmpty());

    // A computer where nobody has signed in: the sign-in dialog's New User, as the program wires it.
    ClientCore fresh;
    fresh.data().session().BaseUrl = m_service.baseUrl().toString();
    DialogUserQuestions questions;
    TfrmPlomoMainWindow window(fresh.data());
    // Start options parsed from the program name alone, as at a plain start.
    MainWindowSession session(fresh.data(), window, questions,
                              StartOptions::parse({QStringLiteral("plomo")}));
    bool codeAsked = false;
    bool taken = false;
    // Waits for the sign-in dialog to be the active modal window and drives it once, stopping
    // itself first.
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<TfrmPassword*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driver.stop();
        // Set up before New User is clicked, since the click opens the profile window modally.
        whenModal<TfrmProfile>([&](TfrmProfile* w) {
            QTest::keyClicks(child<QLineEdit>(w, "edMail"), address);
            QTest::keyClicks(child<QLineEdit>(w, "edFirstName"), QStringLiteral("Ivo"));
            QTest::keyClicks(child<QLineEdit>(w, "edLastName"), QStringLiteral("Invitado"));
            QTest::keyClicks(child<QLineEdit>(w, "edPwd"), QStringLiteral("ivo-pw-1"));
            QTest::keyClicks(child<QLineEdit>(w, "edPwdCOnfirm"), QStringLiteral("ivo-pw-1"));
            child<QComboBox>(w, "cbxKnowUs")->setCurrentIndex(0);
            auto* codeField = child<QLineEdit>(w, "edInvitationCode");
            // The code field starts hidden.
            QVERIFY(codeField->isHidden());
            // The first Accept finds the invited address; one box says the account waits for its
            // code, then the field shows, the window stays open and Accept is disabled.
            MessageDlgResponder::push(MessageResult::Ok); // the account waits for its code
            QTest::mouseClick(child<QPushButton>(w, "btnAccept"), Qt::LeftButton);
            codeAsked =
                codeField->isVisible() && w->isVisible() && !child<QPushButton>(w, "btnAccept")->isEnabled();
            // Typed in lower case, and the take-over must still succeed.
            QTest::keyClicks(codeField, code.toLower());
            MessageDlgResponder::push(MessageResult::Ok); // created
            QTest::mouseClick(child<QPushButton>(w, "btnAccept"), Qt::LeftButton);
            taken = w->result() == QDialog::Accepted;
        });
        // Returns after the profile window closes; the sign-in dialog is then rejected so
        // RunSignInDialog returns.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnNewUser")), Qt::LeftButton);
        dialog->done(QDialog::Rejected);
    });
    driver.start(20);
    QString email, password;
    // False because the dialog was rejected; the take-over happened inside it.
    QVERIFY(!session.RunSignInDialog(email, password));
    driver.stop();
    MessageDlgResponder::clear();
    QVERIFY(codeAsked);
    QVERIFY(taken);
    qint64 signedIn = 0;
    // The new password signs in to the invited account's id, so the account was taken over and not
    // made anew.
    QVERIFY(!service.login(address, QStringLiteral("ivo-pw-1"), &signedIn).isEmpty());
    QCOMPARE(signedIn, invitedId);
}

// Regression: the wizard had no language chooser (a German user started in English), no "why my
// e-mail" link, no picture, no "please wait" while the account was prepared, and a new account's
// country was "Afghanistan".
void TestProfile::introductionWizardAsTheProgramStarts()
{
    // Settings go to a temporary root through the environment, restored at the end.
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    const QByteArray oldRoot = qgetenv("PLOMO_SETTINGS_ROOT");
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
    // A desktop in German, on which nobody has signed in yet.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto data = std::make_unique<TdtmAppData>(dataDir.path());
    QLocale::setDefault(QLocale::c());
    data->session().BaseUrl = m_service.baseUrl().toString();
    // After a start on the German desktop the language table must have id 3.
    QCOMPARE(m_languages->languageId(), 3);
    DialogUserQuestions questions;
    TfrmPlomoMainWindow window(*data);
    auto session = std::make_unique<MainWindowSession>(*data, window, questions,
                                                       StartOptions::parse({QStringLiteral("plomo")}));
    UrlRecorder browser;
    // http links go to the recorder's open slot instead of a browser, until the handler is unset.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");

    // Findings are kept and checked at the end, after the session, language and environment have
    // been put back; a failing check inside the lambda would only leave the lambda.
    QString germanTitle, spanishTitle, country;
    bool picture = false, spanishMenu = false;
    int storedLanguage = 0;
    QStringList popups;
    QTimer driver;
    // Acts once the wizard is the visible active modal window.
    connect(&driver, &QTimer::timeout, this, [&] {
        auto* wizard = qobject_cast<TfrmStartWizard*>(QApplication::activeModalWidget());
        if (!wizard || !wizard->isVisible())
            return;
        driver.stop();
        germanTitle = wizard->windowTitle();
        const QPixmap shown = child<QLabel>(wizard, "imgWizard")->pixmap();
        // A picture counts only if it is set and at least 64 pixels wide.
        picture = !shown.isNull() && shown.width() >= 64;
        auto* languages = child<QComboBox>(wizard, "cbPreferredLanguage");
        QCOMPARE(languages->currentData().toInt(), 3);
        // The entry whose data is 2, named spanish here.
        const int spanish = languages->findData(2);
        languages->setCurrentIndex(spanish);
        // Emitted by hand, as setCurrentIndex alone does not emit activated.
        emit languages->activated(spanish);
        // Every window follows the switch when the language change reaches it.
        (void)QTest::qWaitFor(
            [wizard] { return wizard->windowTitle().startsWith(QStringLiteral("Bienvenido")); });
        spanishTitle = wizard->windowTitle();
        // The main window's language menu and the stored setting must follow the wizard.
        spanishMenu = window.action(QLatin1String(ActionNames::actLanguageEsp))->isChecked();
        storedLanguage = data->settings().GetLanguageId();
        // The link's activation must open the why-my-e-mail page in the chosen language.
        emit child<QLabel>(wizard, "RzURLLabel1")->linkActivated(QStringLiteral("whymyemail"));

        QTest::keyClicks(child<QLineEdit>(wizard, "edtEmailAddress"), QStringLiteral("wanda@new.plomo"));
        QTest::mouseClick(child<QPushButton>(wizard, "btnContinue"), Qt::LeftButton);
        QTest::keyClick(wizard, Qt::Key_N, Qt::ControlModifier); // past the film, to the account
        // The country is read before the fields are filled, as the new account first shows it.
        whenModal<TfrmProfile>([&](TfrmProfile* w) {
            country = child<QComboBox>(w, "cbxCountry")->currentText();
            QTest::keyClicks(child<QLineEdit>(w, "edFirstName"), QStringLiteral("Wanda"));
            QTest::keyClicks(child<QLineEdit>(w, "edLastName"), QStringLiteral("Weiss"));
            QTest::keyClicks(child<QLineEdit>(w, "edPwd"), QStringLiteral("wanda-pw-1"));
            QTest::keyClicks(child<QLineEdit>(w, "edPwdCOnfirm"), QStringLiteral("wanda-pw-1"));
            child<QComboBox>(w, "cbxKnowUs")->setCurrentIndex(0);
            QTest::mouseClick(child<QPushButton>(w, "btnAccept"), Qt::LeftButton);
        });
        // Made just before the account click, so only popups of the account's preparation are
        // gathered.
        PopupWatcher watcher;
        QTest::mouseClick(child<QPushButton>(wizard, "btnAccount"), Qt::LeftButton);
        popups = watcher.texts;
        // Finishes the wizard only if it reached step 3; otherwise rejects it so Activated can
        // return.
        if (wizard->step() == 3) {
            QTest::mouseClick(child<QPushButton>(wizard, "btnSkip3"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(wizard, "btnStart4"), Qt::LeftButton);
        }
        if (wizard->isVisible())
            wizard->done(QDialog::Rejected);
    });
    driver.start(20);
    QTimer stray; // the sign-in dialog, should the wizard not sign anyone in
    connect(&stray, &QTimer::timeout, this, [] {
        if (auto* dialog = qobject_cast<TfrmPassword*>(QApplication::activeModalWidget()))
            dialog->done(QDialog::Rejected);
    });
    // Polls every 50 ms and rejects any sign-in dialog.
    stray.start(50);
    // Runs the wizard modally; the driver's timer fires inside that loop.
    session->controller().Activated(); // the first activation of the window, as at a start without /AL
    stray.stop();
    driver.stop();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // Read before the session is destroyed.
    const bool signedIn = data->session().IsSignedIn();
    session.reset();
    // Back to language 1, so nothing later runs in the language the wizard chose.
    m_languages->setLanguage(1);
    qputenv("PLOMO_SETTINGS_ROOT", oldRoot);

    // The message shows all three readings at once.
    QVERIFY2(germanTitle.startsWith(QStringLiteral("Willkommen")),
             qPrintable(germanTitle + QLatin1Char('|') + spanishTitle + QLatin1Char('|') + country));
    QVERIFY(picture);
    QVERIFY2(spanishTitle.startsWith(QStringLiteral("Bienvenido")), qPrintable(spanishTitle));
    QVERIFY(spanishMenu);
    QCOMPARE(storedLanguage, 2);
    // Exactly one link was opened, with the why-my-e-mail path and the language id 2.
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first().path(), QStringLiteral("/whymyemail.dbsp"));
    QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue(QStringLiteral("lanid")), QStringLiteral("2"));
    QCOMPARE(country, QStringLiteral("Mexico"));
    // The popups seen are joined into the message when the expected wait text is missing.
    QVERIFY2(popups.contains(QStringLiteral("Descargando información del servidor. Por favor, espere...")),
             qPrintable(popups.join(QLatin1Char('|'))));
    QVERIFY(signedIn);
}

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
