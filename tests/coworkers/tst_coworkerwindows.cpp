// The co-worker windows as the program reaches them: the main window's actions open the add
// wizard and the manage window, and a synchronisation shows the notice of the other side's
// changes. Everything runs against the real service; effects are checked in the clients' encrypted
// mirrors, the service's answers and the service's outbox.
#include "app/StartOptions.h"
#include "app/windows/MainWindowSession.h"
#include "coworkers/AddCoworkerRun.h"
#include "coworkers/CoworkerRelations.h"
#include "coworkers/windows/fAddCoworker.h"
#include "coworkers/windows/fAdvSearch.h"
#include "coworkers/windows/fManageCoworkers.h"
#include "coworkers/windows/fProfile.h"
#include "diagnostics/uExceptionsManager.h"
#include "diagnostics/windows/DialogErrorPresenter.h"
#include "diagnostics/windows/fInviteFriend.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/CoworkerActions.h"
#include "mainwindow/windows/MainWindowWiring.h"
#include "mainwindow/windows/SyncController.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "net/TProxySupport.h"
#include "support/FaultRelay.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/TestWaits.h"
#include "support/client/ClientPair.h"
#include "support/windows/GuardedApplication.h"
#include "support/windows/ModalWindow.h"
#include "ui/windows/DialogUserQuestions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

// The real main window of a client with its controllers wired by the program's own function.
struct Rig
{
    // Members are built in declaration order (window, controllers, wired), so the window already
    // exists when WireMainWindow runs. The wiring gets the client's data module, that window, the
    // client's cycle and the address of controllers. Its result is kept so tests can reach
    // rig.wired.sync and rig.wired.coworkers.
    explicit Rig(ClientCore& client) : window(client.data())
    {
        wired = WireMainWindow(client.data(), window, client.cycle(), &controllers);
    }
    // The body runs before any member is destroyed, so the window is hidden while wired and
    // controllers still exist. The members then go in reverse order: wired, controllers, window.
    ~Rig() { window.hide(); }
    TfrmPlomoMainWindow window;
    // Passed to WireMainWindow by address and outlived by window, since members are destroyed in
    // reverse order.
    QObject controllers;
    MainWindowControllers wired;
};

// The decoded text/plain part of a MIME message.
QString plainPart(const QByteArray& mail)
{
    // If the text/plain header is missing, the offsets below are meaningless; every mail this file
    // reads is expected to carry one.
    const qsizetype at = mail.indexOf("Content-Type: text/plain");
    // The part's headers end at the first blank line after its Content-Type, and the 4 skips that
    // CRLF CRLF. Example: a blank line found at offset 100 makes the body start at 104.
    const qsizetype start = mail.indexOf("\r\n\r\n", at) + 4;
    // The base64 alphabet has no '-', so the first "--" after the body can only be the next MIME
    // boundary line.
    const qsizetype end = mail.indexOf("--", start);
    // The encoder breaks base64 into CRLF-separated lines, which are joined before decoding; the
    // bytes are then read as UTF-8.
    return QString::fromUtf8(QByteArray::fromBase64(mail.mid(start, end - start).replace("\r\n", "")));
}

} // namespace

// QtTest runs initTestCase first and then the private slots in declaration order. The tests share
// m_service and m_pair, so state left by one, such as Carla in Ana's list or Bob's status, is
// still there for the next. Tests that need a clean relation build their own ClientPair with a
// different suffix.
class TestCoworkerWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wizardAddsAccountAndInvitesNewAddress();
    void noticeShowsTheOtherSidesChange();
    void manageBlocksUnblocksAndBans();
    void directorySearchFillsTheWizard();
    void manageWindowFollowsTheLanguage();
    void invitePanelForcesTheConfirmation();
    void executeGoesOnAfterAFailedAddress();
    void executeErrorsReachTheExceptionManager();
    void manageListFollowsViewProfile();

private:
    // Created in initTestCase; manageWindowFollowsTheLanguage switches its language and sets it
    // back.
    std::unique_ptr<LanguageTable> m_languages;
    // Users are seeded before start(); the outbox and the data it checks persist across all tests.
    ServiceProcess m_service;
    // Assigned only after the service is running, because creating the pair talks to it.
    ClientPair m_pair;
};

void TestCoworkerWindows::initTestCase()
{
    m_languages = std::make_unique<LanguageTable>();
    // addUser returns a positive value on success; Carla and Dan exist only as service accounts,
    // not yet as anyone's co-workers.
    QVERIFY(m_service.addUser(QStringLiteral("carla@w.plomo"), ClientPair::Password, QStringLiteral("Carla"),
                              QStringLiteral("Cruz")) > 0);
    QVERIFY(m_service.addUser(QStringLiteral("dan@w.plomo"), ClientPair::Password, QStringLiteral("Dan"),
                              QStringLiteral("O'Hara")) > 0);
    // On failure the service's captured output becomes the test message.
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    m_pair = ClientPair::create(m_service, QStringLiteral("w"));
}

void TestCoworkerWindows::wizardAddsAccountAndInvitesNewAddress()
{
    Rig rig(*m_pair.ana);
    QAction* add = rig.window.action(QLatin1String(ActionNames::actAddCoworker));
    QVERIFY(add->isEnabled());
    QList<int> steps;
    QStringList log;
    int listed = 0;
    // The handler must be registered before add->trigger(), because the wizard runs modally and
    // the handler drives it from inside that loop.
    whenModal<TfrmAddCoworker>([&](TfrmAddCoworker* w) {
        // The input mixes "; " and "," separators, a capitalised address and a duplicate of Carla.
        // The result log still has just two lines, so the three entries collapse to two addresses.
        w->edtEmailAddress()->setText(
            QStringLiteral("Carla@w.plomo; new.person@outside.example,carla@w.plomo"));
        w->Continue(); // the accounts are asked for; one exists, one is new
        steps << w->step();
        listed = w->clSelectedAccounts()->count();
        w->Continue();
        steps << w->step(); // names of the new account
        // The Continue button is sampled while the names are still empty, so the check below can
        // see it become enabled once they are filled in.
        const bool blocked = !w->btnContinue()->isEnabled();
        w->edtFirstName()->setText(QStringLiteral("Nora"));
        w->edtLastName()->setText(QStringLiteral("Neu"));
        w->edtInitials()->setText(QStringLiteral("NN"));
        w->action(QStringLiteral("actUpdateAccountData"))->trigger();
        // A 4 is recorded only if Continue went from disabled to enabled; otherwise -4 makes the
        // step comparison fail at this position.
        steps << (blocked && w->btnContinue()->isEnabled() ? 4 : -4);
        w->Continue();
        steps << w->step(); // the introduction
        w->memIntroduction()->setPlainText(QStringLiteral("Hola Nora, trabajemos juntos."));
        w->Continue();
        steps << w->step(); // the summary
        w->Continue();      // Execute
        steps << w->step();
        log = w->memResultLog()->toPlainText().split(QLatin1Char('\n'));
        w->Continue(); // Finish
    });
    add->trigger();

    // In order: the account page, the names page twice (before and after the data update), the
    // introduction, the summary, and the page after Execute.
    QCOMPARE(steps, (QList<int>{2, 4, 4, 5, 6, 7}));
    QCOMPARE(listed, 4); // two group headers, two addresses
    QCOMPARE(log.size(), 2);
    QVERIFY(log.at(0).contains(QLatin1String("carla@w.plomo")));
    QVERIFY(log.at(1).contains(QLatin1String("new.person@outside.example")));
    QVERIFY(log.at(1).contains(QLatin1String("successfully")));
    // Both are in Ana's mirror as active co-workers, and in her session's list.
    QCOMPARE(
        m_pair.ana->count(QStringLiteral("SELECT COUNT(*) FROM USERLIST WHERE OWNERUSERID = %ME AND "
                                         "OWNSTATUS = 1 AND HISSTATUS = 1 AND EMAIL IN ('carla@w.plomo', "
                                         "'new.person@outside.example')")),
        2);
    // The invitation went out from the service's sender, with Ana to answer and her introduction.
    QDir outbox(QDir(m_service.dataFolder()).filePath(QStringLiteral("outbox")));
    // Exactly one mail is expected: Carla already has an account, so only the new address gets an
    // invitation.
    const QStringList mails = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files);
    QCOMPARE(mails.size(), 1);
    QFile file(outbox.filePath(mails.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray mail = file.readAll();
    QVERIFY(mail.contains("To: <new.person@outside.example>"));
    // Replies to the invitation go to Ana, while the sending address is the service's own.
    QVERIFY(mail.contains("Reply-To: \"Ana Aw\" <aw@pair.plomo>"));
    QVERIFY(plainPart(mail).contains(QLatin1String("Hola Nora, trabajemos juntos.")));
    QVERIFY(plainPart(mail).contains(QLatin1String("Ana Aw")));
}

void TestCoworkerWindows::noticeShowsTheOtherSidesChange()
{
    // Carla was added by Ana (above, or now when run alone).
    ServiceClient service(m_service.baseUrl());
    // anaId is filled by login and used as the acting user in the raw service calls.
    qint64 anaId = 0;
    const QString token = service.login(QStringLiteral("aw@pair.plomo"), ClientPair::Password, &anaId);
    // Ana adds Carla through the service directly, so this test does not depend on the wizard test
    // having run first.
    service.post(QStringLiteral("searchuser"),
                 {{QStringLiteral("userid"), QString::number(anaId)},
                  {QStringLiteral("email"), QStringLiteral("carla@w.plomo")},
                  {QStringLiteral("MODIFY"), QStringLiteral("0")},
                  {QStringLiteral("STATUSID"), QStringLiteral("1")}},
                 token);
    // A separate client for Carla, who gets no mirror until now; her first synchronisation brings
    // Ana's change.
    ClientCore carla(m_service.baseUrl().toString(), QStringLiteral("carla@w.plomo"), ClientPair::Password);
    Rig rig(carla);
    QStringList shown;
    whenModal<TfrmCoworkerListChanges>([&](TfrmCoworkerListChanges* w) {
        // Each row is recorded as column 0 and column 2 joined by '|', which holds the other
        // user's address and the change text.
        for (int i = 0; i < w->list()->topLevelItemCount(); ++i)
            shown << w->list()->topLevelItem(i)->text(0) + QLatin1Char('|') +
                         w->list()->topLevelItem(i)->text(2);
        QTest::keyClick(w, Qt::Key_Escape); // reads the notice like OK
    });
    rig.wired.sync->Synchronize();
    QCOMPARE(shown, QStringList{QStringLiteral("aw@pair.plomo|Has Added You")});
    // Once the notice is acknowledged with Escape, no row of Carla's list is left flagged SHOW =
    // 1.
    QCOMPARE(
        carla.count(QStringLiteral("SELECT COUNT(*) FROM USERLIST WHERE OWNERUSERID = %ME AND SHOW = 1")), 0);

    // Closed with the close box, a later change stays to be shown again.
    QCOMPARE(service
                 .post(QStringLiteral("searchuser"),
                       {{QStringLiteral("userid"), QString::number(anaId)},
                        {QStringLiteral("email"), QStringLiteral("carla@w.plomo")},
                        {QStringLiteral("MODIFY"), QStringLiteral("1")},
                        {QStringLiteral("STATUSID"), QStringLiteral("2")}},
                       token)
                 .status,
             200);
    shown.clear();
    whenModal<TfrmCoworkerListChanges>([&](TfrmCoworkerListChanges* w) {
        shown << w->list()->topLevelItem(0)->text(2);
        // close() stands for the close box, unlike Escape above.
        w->close();
    });
    rig.wired.sync->Synchronize();
    QCOMPARE(shown, QStringList{QStringLiteral("Has Blocked You")});
    // With the close box the flag stays set, so the change will be shown again at the next
    // synchronisation.
    QCOMPARE(
        carla.count(QStringLiteral("SELECT COUNT(*) FROM USERLIST WHERE OWNERUSERID = %ME AND SHOW = 1")), 1);
}

void TestCoworkerWindows::manageBlocksUnblocksAndBans()
{
    Rig rig(*m_pair.ana);
    ServiceClient service(m_service.baseUrl());
    qint64 bobId = 0;
    const QString bobToken = service.login(QStringLiteral("bw@pair.plomo"), ClientPair::Password, &bobId);
    // Bob's attempt to give Ana a task, returning only the HTTP status; the later expectations are
    // 403 while Bob is blocked or banned and 200 otherwise.
    const auto bobSendsTask = [&] {
        return service
            .postMultipart(QStringLiteral("savenewtask"),
                           {{QStringLiteral("INITIATORID"), QString::number(bobId)},
                            {QStringLiteral("PERFORMERID"), QString::number(m_pair.ana->me())},
                            {QStringLiteral("ACTIONBELONGSTO"), QString::number(m_pair.ana->me())},
                            {QStringLiteral("TASKSTATUS"), QStringLiteral("10")},
                            {QStringLiteral("TITLE"), QStringLiteral("t")},
                            {QStringLiteral("DUEDATE"), QStringLiteral("2030/01/01 10:00:00")},
                            {QStringLiteral("HOURSTOSPEND"), QStringLiteral("0")},
                            {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                            {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
                            {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
                            {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
                            {QStringLiteral("MODIFIEDBY"), QString::number(bobId)}},
                           bobToken)
            .status;
    };
    // Clears any selection, then selects every row whose column 0 equals the address; with no
    // match, nothing ends up selected.
    const auto select = [](TfrmManageCoworkers* w, const QString& email) {
        w->list()->clearSelection();
        for (int i = 0; i < w->list()->topLevelItemCount(); ++i) {
            if (w->list()->topLevelItem(i)->text(0) == email)
                w->list()->topLevelItem(i)->setSelected(true);
        }
    };
    const QString bob = QStringLiteral("bw@pair.plomo");
    QStringList seen;
    int afterBlock = 0, afterUnblock = 0;
    int ownRowActions = -1;
    bool listedAfterBan = true;
    whenModal<TfrmManageCoworkers>([&](TfrmManageCoworkers* w) {
        select(w, QStringLiteral("aw@pair.plomo")); // the user's own row
        // Adds up the enabled states of Delete, Block and Unblock on the user's own row; zero
        // means none of them applies to oneself.
        ownRowActions = int(w->action(QStringLiteral("actDelete"))->isEnabled()) +
                        int(w->action(QStringLiteral("actBlock"))->isEnabled()) +
                        int(w->action(QStringLiteral("actUnblock"))->isEnabled());
        select(w, bob);
        // The block button's default action toggles; its objectName is read below to see that it
        // became actUnblock.
        w->btnBlock()->defaultAction()->trigger(); // Block
        // Bob is selected again before reading, so the reading does not depend on the selection
        // surviving the action.
        select(w, bob);
        // Column 3 is the status column, the one whose header the language test reads.
        seen << w->list()->selectedItems().value(0)->text(3) << w->btnBlock()->defaultAction()->objectName();
        afterBlock = bobSendsTask();
        w->btnBlock()->defaultAction()->trigger(); // Un-Block
        select(w, bob);
        seen << w->list()->selectedItems().value(0)->text(3);
        afterUnblock = bobSendsTask();
        // Queues the answer for the next message dialog: Ok with its check box ticked, so the
        // delete also blocks.
        MessageDlgResponder::push(MessageResult::Ok, true); // delete, ticking "I want to block this person"
        w->action(QStringLiteral("actDelete"))->trigger();
        // After the delete with blocking, Bob's row must be gone from the window's list.
        listedAfterBan = !w->list()->findItems(bob, Qt::MatchExactly).isEmpty();
        w->action(QStringLiteral("actClose"))->trigger();
    });
    // The trigger returns only after the handler closes the window through actClose, so every
    // captured value is ready for the checks.
    rig.window.action(QLatin1String(ActionNames::actManageCoworkers))->trigger();

    QCOMPARE(ownRowActions, 0);
    QCOMPARE(seen, (QStringList{QStringLiteral("Coworker Is Blocked"), QStringLiteral("actUnblock"),
                                QStringLiteral("Active")}));
    QCOMPARE(afterBlock, 403);
    QCOMPARE(afterUnblock, 200);
    QVERIFY(!listedAfterBan);
    // The ticked delete leaves Ana's own status toward Bob at 4 in her mirror.
    QCOMPARE(m_pair.ana
                 ->value(QStringLiteral("SELECT OWNSTATUS FROM USERLIST WHERE OWNERUSERID = %ME AND EMAIL = "
                                        "'bw@pair.plomo'"))
                 .toInt(),
             4);
    // Banned: Bob cannot add Ana back on his own, nor send her tasks.
    QCOMPARE(service
                 .post(QStringLiteral("searchuser"),
                       {{QStringLiteral("userid"), QString::number(bobId)},
                        {QStringLiteral("email"), QStringLiteral("aw@pair.plomo")},
                        {QStringLiteral("MODIFY"), QStringLiteral("0")},
                        {QStringLiteral("STATUSID"), QStringLiteral("1")}},
                       bobToken)
                 .rows()
                 .text(0, u"RESULT"),
             QStringLiteral("Banned"));
    QCOMPARE(bobSendsTask(), 403);
}

void TestCoworkerWindows::directorySearchFillsTheWizard()
{
    Rig rig(*m_pair.ana);
    QString found, afterSearch, afterEdit, field;
    int rows = -1;
    // The search window is nested: its handler is registered inside the wizard's handler, just
    // before the wizard's actAdvSearch opens it.
    whenModal<TfrmAddCoworker>([&](TfrmAddCoworker* wizard) {
        whenModal<TfrmAdvSearch>([&](TfrmAdvSearch* w) {
            // The name's quote reaches the service doubled, inside the string.
            w->edit(QStringLiteral("edLastName"))->setText(QStringLiteral("O'Hara"));
            w->btnSearch()->click();
            rows = w->results()->topLevelItemCount();
            found = w->lblResult()->text();
            // After a search with results the button reads Select; editing a field turns it back
            // to &Search.
            afterSearch = w->btnSearch()->text();
            w->edit(QStringLiteral("edFirstName"))->setText(QStringLiteral("Dan"));
            afterEdit = w->btnSearch()->text();
            // Searches again because the edit reset the button; only then does selecting a row and
            // clicking act as Select.
            w->btnSearch()->click();
            w->results()->setCurrentItem(w->results()->topLevelItem(0));
            w->btnSearch()->click(); // Select
        });
        wizard->action(QStringLiteral("actAdvSearch"))->trigger();
        // Read after the search window has closed, when the chosen address has been written into
        // the wizard.
        field = wizard->edtEmailAddress()->text();
    });
    rig.window.action(QLatin1String(ActionNames::actAddCoworker))->trigger();
    QCOMPARE(rows, 1);
    QCOMPARE(found, QStringLiteral("1 users found"));
    QCOMPARE(afterSearch, QStringLiteral("Select"));
    QCOMPARE(afterEdit, QStringLiteral("&Search"));
    QCOMPARE(field, QStringLiteral("dan@w.plomo"));
}

void TestCoworkerWindows::manageWindowFollowsTheLanguage()
{
    Rig rig(*m_pair.ana);
    QString header, status, title;
    whenModal<TfrmManageCoworkers>([&](TfrmManageCoworkers* w) {
        const QString english = w->list()->headerItem()->text(3);
        // Language 2 gives the Spanish texts checked below; language 1 is the one the other tests
        // expect.
        m_languages->setLanguage(2);
        // The language change reaches the window as a posted event.
        QTRY_VERIFY_WITH_TIMEOUT(w->list()->headerItem()->text(3) != english, TestWaits::LocalMs);
        header = w->list()->headerItem()->text(3);
        status = w->list()->findItems(QStringLiteral("aw@pair.plomo"), Qt::MatchExactly).value(0)->text(3);
        title = w->action(QStringLiteral("actDelete"))->text();
        // Restores language 1 inside the handler, so the following tests still compare English
        // texts.
        m_languages->setLanguage(1);
    });
    rig.window.action(QLatin1String(ActionNames::actManageCoworkers))->trigger();
    QCOMPARE(header, QStringLiteral("Estado"));
    QCOMPARE(status, QStringLiteral("Activo"));
    QCOMPARE(title, QStringLiteral("&Eliminar"));
}

void TestCoworkerWindows::invitePanelForcesTheConfirmation()
{
    // Dan has an account and is not Ana's co-worker: the add menu skips the confirmation page, the
    // invitation box shows it, with the address it was given.
    Rig rig(*m_pair.ana);
    QList<int> steps;
    const auto record = [&steps](TfrmAddCoworker* w) {
        // Waits up to the service timeout for the wizard to leave step 1, since looking up the
        // account is a service round trip.
        QTRY_VERIFY_WITH_TIMEOUT(w->step() != 1, TestWaits::ServiceMs);
        steps << w->step();
    };
    whenModal<TfrmAddCoworker>([&](TfrmAddCoworker* w) {
        w->edtEmailAddress()->setText(QStringLiteral("dan@w.plomo"));
        // Through the add menu, an address with an existing account goes straight to the summary,
        // step 6.
        w->Continue();
        record(w);
    });
    rig.window.action(QLatin1String(ActionNames::actAddCoworker))->trigger();
    // The main window's invite field must hold an address for actInviteCoworker to be enabled.
    rig.window.edtInvite()->setText(QStringLiteral("dan@w.plomo"));
    QAction* invite = rig.window.action(QLatin1String(ActionNames::actInviteCoworker));
    QVERIFY(invite->isEnabled());
    // "Yes please": an account at once, through the wizard.
    whenModal<TfrmInviteFriend>([](TfrmInviteFriend* question) { question->okButton()->click(); });
    // The same recorder is reused; from the invite path the wizard must stop at step 2 instead of
    // skipping it.
    whenModal<TfrmAddCoworker>(record);
    invite->trigger();
    QCOMPARE(steps, (QList<int>{6, 2}));
}

void TestCoworkerWindows::executeGoesOnAfterAFailedAddress()
{
    // Xena bans Yuri; Yuri's run then invites an address the service refuses (no names) and adds
    // Xena: each address gets its line, the refusal does not stop the run.
    ClientPair pair = ClientPair::create(m_service, QStringLiteral("x"));
    // Relations are built from the client's cycle, outside any window, to call the run logic
    // directly.
    CoworkerRelations xena(pair.ana->cycle().context(), pair.ana->cycle().relations());
    QCOMPARE(xena.ChangeRelation(QStringLiteral("bx@pair.plomo"), 4, true, true), QStringLiteral("Ok"));
    CoworkerRelations yuri(pair.bob->cycle().context(), pair.bob->cycle().relations());
    const QStringList addresses{QStringLiteral("nameless@outside.example"), QStringLiteral("ax@pair.plomo")};
    TEmailList list;
    // The second list is empty; existing accounts come from the service lookup, which finds Xena
    // but not the outside address.
    list.Build(addresses, {}, yuri.AccountsOf(addresses));
    QCOMPARE(list.newCount, 1);
    QCOMPARE(list.existingCount, 1);
    QStringList errors;
    AddCoworkerRun::Hooks hooks;
    // Collects the text of each exception the run reports instead of stopping; Execute keeps going
    // after it.
    hooks.recordError = [&errors](const std::exception& error) { errors << QString::fromUtf8(error.what()); };
    AddCoworkerRun run(yuri, pair.bob->data().requests(), hooks);
    const QStringList log = run.Execute(list, QStringLiteral("Hi"), 1);
    // One line per address, in input order: the refused invitation first, then Xena's block.
    QCOMPARE(log, (QStringList{
                      QStringLiteral("The account nameless@outside.example can not be added to your "
                                     "Co-Workers Network."),
                      QStringLiteral("ax@pair.plomo has blocked you, only he can reactivate the Co-Worker "
                                     "relation.")}));
    // Exactly one exception reaches the hook over the two addresses; the blocked answer is a log
    // line, not an error.
    QCOMPARE(errors.size(), 1);
    // Even though Xena blocked him, Yuri's mirror keeps the row with HISSTATUS 4 for her.
    QCOMPARE(pair.bob->count(QStringLiteral("SELECT COUNT(*) FROM USERLIST WHERE OWNERUSERID = %ME AND "
                                            "HISSTATUS = 4 AND EMAIL = 'ax@pair.plomo'")),
             1);
}

// Regression: the wizard's hook to the exception manager was set by a test alone; in the program,
// an error of Execute reached nobody. The main window's wizard, wired as the program's entry wires
// it, records the error in the mirror for the next synchronisation.
void TestCoworkerWindows::executeErrorsReachTheExceptionManager()
{
    // A relay in front of the service that can stall chosen requests.
    FaultRelay relay(m_service.baseUrl());
    // The pair's clients talk through the relay's URL, so their requests can be faulted.
    ClientPair pair = ClientPair::create(m_service, QStringLiteral("e"), relay.baseUrl());
    ClientCore& ana = *pair.ana;
    DialogUserQuestions questions;
    TfrmPlomoMainWindow window(ana.data());
    // The session wires the window as the program's entry does, which is what hands the wizard its
    // link to the exception manager.
    MainWindowSession session(ana.data(), window, questions, StartOptions::parse({QStringLiteral("plomo")}));
    DialogErrorPresenter presenter;
    TExceptionManager manager(presenter);
    manager.setDataModule(&ana.data());
    session.installExceptionManager(manager);
    // Short timeouts let the stalled request fail within the test.
    ana.data().proxy().setTimeouts(RequestTimeouts{2, 1});
    QStringList log;
    whenModal<TfrmAddCoworker>([&](TfrmAddCoworker* w) {
        w->edtEmailAddress()->setText(QStringLiteral("dan@w.plomo"));
        w->Continue(); // an account to add: straight to the summary
        QCOMPARE(w->step(), 6);
        // Request 0 counted from here is stalled; the paths check below confirms it was the add
        // call to searchuser.
        relay.failRequest(0, FaultRelay::Fault::Stall); // the add request is never answered
        w->Continue();                                  // Execute
        // The log is read right after Execute, once the timeout has turned the stall into a
        // failure line.
        log = w->memResultLog()->toPlainText().split(QLatin1Char('\n'));
        w->Continue();
    });
    window.action(QLatin1String(ActionNames::actAddCoworker))->trigger();
    // The manager is detached from Ana's data once the wizard is done and before the checks below.
    manager.setDataModule(nullptr);
    QVERIFY(relay.faultApplied());
    // On failure, every path the relay saw is printed.
    QVERIFY2(relay.paths().value(0).contains(QLatin1String("searchuser")),
             qPrintable(relay.paths().join(QLatin1Char(' '))));
    QCOMPARE(log, QStringList{QStringLiteral(
                      "The account dan@w.plomo can not be added to your Co-Workers Network.")});
    // The failure is stored as an unsent row in APPEXCEPTIONS, waiting for the next
    // synchronisation.
    QCOMPARE(ana.count(QStringLiteral("SELECT COUNT(*) FROM APPEXCEPTIONS WHERE OWNERID = %ME AND SENT = 0")),
             1);
}

// Regression: after View Profile's Ok the list kept the old names.
void TestCoworkerWindows::manageListFollowsViewProfile()
{
    // A fresh "v" pair keeps the name change from reaching the shared pair.
    ClientPair pair = ClientPair::create(m_service, QStringLiteral("v"));
    Rig rig(*pair.ana);
    // Relation changes are fetched through the wired controller before the window opens; the list
    // is then expected to hold Ana's own row.
    rig.wired.coworkers->relations().DownloadRelationChanges();
    QString before, after;
    whenModal<TfrmManageCoworkers>([&](TfrmManageCoworkers* w) {
        QTreeWidgetItem* own =
            w->list()->findItems(QStringLiteral("av@pair.plomo"), Qt::MatchExactly).value(0);
        // A failed QVERIFY here only returns from the lambda, leaving before and after empty, so
        // the comparisons at the end fail too.
        QVERIFY(own);
        before = own->text(1);
        w->list()->clearSelection();
        own->setSelected(true);
        whenModal<TfrmProfile>([](TfrmProfile* profile) {
            // The profile fields are found by object name and edited with real keystrokes and a
            // mouse click, as a user would.
            auto* last = profile->findChild<QLineEdit*>(QStringLiteral("edLastName"));
            last->clear();
            QTest::keyClicks(last, QStringLiteral("Nueva"));
            QTest::mouseClick(profile->findChild<QPushButton*>(QStringLiteral("btnAccept")), Qt::LeftButton);
        });
        w->action(QStringLiteral("actViewProfile"))->trigger();
        // The row is looked up again by address after the profile closes, instead of reusing the
        // pointer taken before the edit.
        after = w->list()->findItems(QStringLiteral("av@pair.plomo"), Qt::MatchExactly).value(0)->text(1);
        w->action(QStringLiteral("actClose"))->trigger();
    });
    rig.window.action(QLatin1String(ActionNames::actManageCoworkers))->trigger();
    // Column 1 shows first and last name together.
    QCOMPARE(before, QStringLiteral("Ana Av"));
    QCOMPARE(after, QStringLiteral("Ana Nueva"));
}

PLOMO_WINDOWS_TEST_MAIN(TestCoworkerWindows)
#include "tst_coworkerwindows.moc"
