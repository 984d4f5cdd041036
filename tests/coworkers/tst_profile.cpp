// The profile window as the program reaches it: "My Profile" of the main window edits the user's
// own profile, a co-worker's opens read only, and a new account made in the window signs in; the
// introduction wizard creates an account and signs its user in.
// Everything runs against the real service; effects are checked in its answers and the mirror.
#include "coworkers/ProfileExchange.h"
#include "coworkers/windows/fProfile.h"
#include "coworkers/windows/fStartWizard.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/MainWindowWiring.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "net/ServiceRequests.h"
#include "session/dmData.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientPair.h"
#include "support/windows/ModalWindow.h"
#include "sync/CatalogRefresh.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

struct Rig
{
    explicit Rig(ClientCore& client) : window(client.data())
    {
        wired = WireMainWindow(client.data(), window, client.cycle(), &controllers);
    }
    ~Rig() { window.hide(); }
    TfrmPlomoMainWindow window;
    QObject controllers;
    MainWindowControllers wired;
};

// The window as the program opens it, with the catalogues brought up to date.
std::unique_ptr<TfrmProfile> openProfile(TdtmAppData& data, const QString& email)
{
    return std::make_unique<TfrmProfile>(data, false, email, [&data] {
        CatalogRefresh(data.requests(), data.queries(), data.database()).RefreshCatalogs();
    });
}

template <typename T> T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void accountEmailCheck_data();
    void accountEmailCheck();
    void initialsFollowTheNames();
    void ownProfileSavedAndReadBack();
    void coworkerProfileIsReadOnly();
    void newAccountSignsIn();
    void wizardCreatesAccountAndSignsIn();

private:
    std::unique_ptr<LanguageTable> m_languages;
    ServiceProcess m_service;
    ClientPair m_pair;
};

void TestProfile::initTestCase()
{
    m_languages = std::make_unique<LanguageTable>();
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    m_pair = ClientPair::create(m_service, QStringLiteral("p"));
    QVERIFY(m_pair.ana && m_pair.bob);
}

void TestProfile::accountEmailCheck_data()
{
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
    const auto owned = openProfile(m_pair.ana->data(), QString());
    TfrmProfile& window = *owned;
    QCOMPARE(window.mode(), TfrmProfile::Mode::NewAccount);
    QTest::keyClicks(child<QLineEdit>(&window, "edFirstName"), QStringLiteral("nina"));
    QCOMPARE(child<QLineEdit>(&window, "edInitials")->text(), QStringLiteral("N"));
    QTest::keyClicks(child<QLineEdit>(&window, "edLastName"), QStringLiteral("vega"));
    QCOMPARE(child<QLineEdit>(&window, "edInitials")->text(), QStringLiteral("NV"));
}

void TestProfile::ownProfileSavedAndReadBack()
{
    ClientCore& ana = *m_pair.ana;
    Rig rig(ana);
    QAction* mine = rig.window.action(QLatin1String(ActionNames::actMyProfile));
    QVERIFY(mine && mine->isEnabled());
    bool seen = false;
    whenModal<TfrmProfile>([&seen](TfrmProfile* w) {
        seen = true;
        QCOMPARE(w->mode(), TfrmProfile::Mode::Own);
        auto* pwd = child<QLineEdit>(w, "edPwd");
        QCOMPARE(pwd->echoMode(), QLineEdit::Password);
        QCOMPARE(pwd->text(), ClientPair::Password);
        auto* company = child<QLineEdit>(w, "edCompany");
        company->clear();
        QTest::keyClicks(company, QStringLiteral("Ferreteria Sur"));
        QTest::mouseClick(child<QPushButton>(w, "btnAccept"), Qt::LeftButton);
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
    QCOMPARE(ana.count(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE WHERE USERID = %ME AND "
                                      "COMPANY = 'Ferreteria Sur'")),
             1);
}

void TestProfile::coworkerProfileIsReadOnly()
{
    const auto owned = openProfile(m_pair.ana->data(), m_pair.bob->data().session().Profile.email);
    TfrmProfile& window = *owned;
    QCOMPARE(window.mode(), TfrmProfile::Mode::ReadOnly);
    QCOMPARE(child<QLineEdit>(&window, "edPwd")->text(), QString());
    QVERIFY(!child<QLineEdit>(&window, "edFirstName")->isEnabled());
    QCOMPARE(child<QLineEdit>(&window, "edFirstName")->text(), QStringLiteral("Bob"));
    QVERIFY(child<QPushButton>(&window, "btnAccept")->isHidden());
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
    QTest::keyClicks(child<QLineEdit>(&window, "edPwdCOnfirm"), QStringLiteral("nina-pw-2"));
    auto* knowUs = child<QComboBox>(&window, "cbxKnowUs");
    QVERIFY(knowUs->count() > 1);
    knowUs->setCurrentIndex(1);
    auto* ok = child<QPushButton>(&window, "btnAccept");
    QVERIFY(ok->isEnabled());
    // Different passwords stop the save.
    MessageDlgResponder::push(MessageResult::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    MessageDlgResponder::clear();
    ServiceClient service(m_service.baseUrl());
    QVERIFY(service.login(QStringLiteral("nina@new.plomo"), QStringLiteral("nina-pw-1")).isEmpty());

    child<QLineEdit>(&window, "edPwdCOnfirm")->clear();
    QTest::keyClicks(child<QLineEdit>(&window, "edPwdCOnfirm"), QStringLiteral("nina-pw-1"));
    MessageDlgResponder::push(MessageResult::Ok); // created
    QTest::mouseClick(ok, Qt::LeftButton);
    MessageDlgResponder::clear();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!service.login(QStringLiteral("nina@new.plomo"), QStringLiteral("nina-pw-1")).isEmpty());
}

void TestProfile::wizardCreatesAccountAndSignsIn()
{
    ClientCore fresh; // nobody has signed in on this computer account
    fresh.data().session().BaseUrl = m_service.baseUrl().toString();
    TdtmAppData& data = fresh.data();
    TfrmStartWizard::Openers openers;
    openers.refreshCatalogs = [&data] {
        CatalogRefresh(data.requests(), data.queries(), data.database()).RefreshCatalogs();
    };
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
    QTest::mouseClick(child<QPushButton>(&wizard, "btnNext1"), Qt::LeftButton);
    QCOMPARE(wizard.step(), 2);

    bool filled = false;
    whenModal<TfrmProfile>([&filled](TfrmProfile* w) {
        filled = true;
        QCOMPARE(child<QLineEdit>(w, "edMail")->text(), QStringLiteral("omar@new.plomo"));
        QVERIFY(!child<QLineEdit>(w, "edMail")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(w, "edFirstName"), QStringLiteral("Omar"));
        QTest::keyClicks(child<QLineEdit>(w, "edLastName"), QStringLiteral("Ruiz"));
        QTest::keyClicks(child<QLineEdit>(w, "edPwd"), QStringLiteral("omar-pw-1"));
        QTest::keyClicks(child<QLineEdit>(w, "edPwdCOnfirm"), QStringLiteral("omar-pw-1"));
        child<QComboBox>(w, "cbxKnowUs")->setCurrentIndex(0);
        QTest::mouseClick(child<QPushButton>(w, "btnAccept"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&wizard, "btnAccount"), Qt::LeftButton);
    QVERIFY(filled);
    QCOMPARE(wizard.step(), 3);
    QVERIFY(data.session().IsSignedIn());
    QCOMPARE(data.session().Profile.email, QStringLiteral("omar@new.plomo"));
    QCOMPARE(fresh.count(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE WHERE USERID = %ME AND "
                                        "FIRSTNAME = 'Omar'")),
             1);
    QTest::mouseClick(child<QPushButton>(&wizard, "btnSkip3"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&wizard, "btnStart4"), Qt::LeftButton);
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
