// Every window the program opens, reached as a user reaches it from the main window's session
// signed in to the demo service, read through QAccessible as a screen reader reads it: no control
// that takes the focus is without a name, no two controls of one window answer the same Alt key,
// Tab walks each window in reading order, and Esc closes what it opens. In all three languages.
#include "app/SessionController.h"
#include "app/windows/MainWindowSession.h"
#include "coworkers/windows/fAddCoworker.h"
#include "coworkers/windows/fStartWizard.h"
#include "diagnostics/windows/fInviteFriend.h"
#include "diagnostics/windows/fWebPage.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/LocalDatabase.h"
#include "support/ServiceProcess.h"
#include "support/windows/AccessibilityAudit.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/fHelp.h"
#include "update/UpdateCheck.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowIsNamedAndReachable_data();
    void everyWindowIsNamedAndReachable();
    void enterAndEscapeInEachDialog_data();
    void enterAndEscapeInEachDialog();
    void taskListsAreNamedAfterTheirHeadings();
    void totalSynchronizeHasASecondShortcut();

private:
    // Audits the window under each language given; one line per fault.
    void audit(QWidget* window, const QString& where);
    // Runs open(), which shows a modal dialog and waits for it; the dialog is audited, handed to
    // whileOpen (which may open further dialogs) and closed. True when a dialog came up.
    bool onModal(const std::function<void()>& open, const std::function<void(QWidget*)>& whileOpen = {},
                 int waitMs = 3000);
    QWidget* newTopLevel(const QSet<QWidget*>& before) const;

    std::unique_ptr<LanguageTable> m_language;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<QTemporaryDir> m_settingsRoot;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<TdtmAppData> m_data;
    std::unique_ptr<DialogUserQuestions> m_questions;
    std::unique_ptr<UpdateCheck> m_updateCheck;
    std::unique_ptr<TfrmPlomoMainWindow> m_window;
    std::unique_ptr<MainWindowSession> m_session;
    QStringList m_faults;
    QStringList m_seen;
};

void TestAccessibility::initTestCase()
{
    m_language = std::make_unique<LanguageTable>();
    m_service = std::make_unique<ServiceProcess>();
    QVERIFY2(m_service->start({QStringLiteral("--demo")}), qPrintable(m_service->output()));
    m_settingsRoot = std::make_unique<QTemporaryDir>();
    m_dataDir = std::make_unique<QTemporaryDir>();
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot->path().toUtf8());
    m_data = std::make_unique<TdtmAppData>(m_dataDir->path());
    m_data->session().BaseUrl = m_service->baseUrl().toString();
    m_data->settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    m_questions = std::make_unique<DialogUserQuestions>();
    m_updateCheck = std::make_unique<UpdateCheck>(*m_data, *m_questions);
    m_window = std::make_unique<TfrmPlomoMainWindow>(*m_data);
    m_session = std::make_unique<MainWindowSession>(
        *m_data, *m_window, *m_questions,
        StartOptions::parse({QStringLiteral("plomo"), QStringLiteral("/AL")}));
    m_session->installUpdateCheck(*m_updateCheck);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTimer wizardCloser;
    // The start's own questions (the update mode, an introduction wizard) are read in the walk.
    connect(&wizardCloser, &QTimer::timeout, m_window.get(), [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    wizardCloser.start(20);
    m_session->controller().Start();
    wizardCloser.stop();
    QVERIFY(m_data->session().IsSignedIn());
    QVERIFY(m_window->myTasksModel()->rowCount() > 0);
    MessageDlgResponder::clear();
}

void TestAccessibility::cleanupTestCase()
{
    m_session.reset();
    m_window.reset();
    m_updateCheck.reset();
    m_questions.reset();
    m_data.reset();
    m_service.reset();
}

void TestAccessibility::audit(QWidget* window, const QString& where)
{
    const QString name = where + QStringLiteral(" [") + window->objectName() + QLatin1Char(']');
    m_seen << window->objectName();
    for (const QString& fault : AccessibilityAudit::faults(window))
        m_faults << name + QStringLiteral(": ") + fault;
}

bool TestAccessibility::onModal(const std::function<void()>& open,
                                const std::function<void(QWidget*)>& whileOpen, int waitMs)
{
    QPointer<QWidget> under = QApplication::activeModalWidget();
    bool came = false;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&, poll] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == under || !modal->isVisible())
            return;
        poll->stop();
        came = true;
        QPointer<QWidget> guard(modal);
        audit(modal, QStringLiteral("dialog"));
        if (whileOpen)
            whileOpen(modal);
        if (guard)
            guard->close();
    });
    poll->start(20);
    open();
    // A window-modal dialog (QDialog::open) is shown without waiting for it.
    (void)QTest::qWaitFor([&came] { return came; }, waitMs);
    poll->stop();
    poll->deleteLater();
    return came;
}

QWidget* TestAccessibility::newTopLevel(const QSet<QWidget*>& before) const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget->isVisible() && !qobject_cast<QMenu*>(widget))
            return widget;
    }
    return nullptr;
}

void TestAccessibility::everyWindowIsNamedAndReachable_data()
{
    QTest::addColumn<int>("languageId");
    QTest::newRow("English") << 1;
    QTest::newRow("Spanish") << 2;
    QTest::newRow("German") << 3;
}

void TestAccessibility::everyWindowIsNamedAndReachable()
{
    QFETCH(int, languageId);
    m_window->SwitchLanguage(languageId);
    QCOMPARE(m_language->languageId(), languageId);
    m_faults.clear();
    m_seen.clear();
    TfrmPlomoMainWindow& window = *m_window;
    auto trigger = [&window](const char* name) {
        return [&window, name] {
            QAction* action = window.action(QLatin1String(name));
            QVERIFY2(action && action->isEnabled(), name);
            action->trigger();
        };
    };

    audit(&window, QStringLiteral("main window"));

    // Modal windows of the main window's actions.
    for (const char* name :
         {ActionNames::actNewRecurrentTask, ActionNames::actRecurrenceManager, ActionNames::actPrintTasklist,
          ActionNames::actSearch, ActionNames::actOptions, ActionNames::actAbout, ActionNames::actAddCoworker,
          ActionNames::actManageCoworkers, ActionNames::actMyProfile, ActionNames::actRunWizard,
          ActionNames::actWhatIs})
        QVERIFY2(onModal(trigger(name)), name);

    // The add-co-worker wizard page by page up to its summary (Execute would invite), with the
    // directory search and the address book picker of its first page.
    QVERIFY(onModal(trigger(ActionNames::actAddCoworker), [this](QWidget* modal) {
        auto* wizard = qobject_cast<TfrmAddCoworker*>(modal);
        QVERIFY(wizard);
        for (const char* button : {"btnadvSearch", "btnImport"}) {
            auto* opener = wizard->findChild<QAbstractButton*>(QLatin1String(button));
            QVERIFY2(opener && onModal([opener] { opener->click(); }), button);
        }
        wizard->setAddresses(QStringLiteral("carla@demo.plomo; pat.new@mail.example"));
        for (int i = 0; i < 3; ++i)
            MessageDlgResponder::push(MessageResult::Ok); // a check that stops a step is read, not shown
        for (int guard = 0; guard < 6 && wizard->step() < 5; ++guard) {
            const int before = wizard->step();
            if (before == 4) { // the names of the person without an account
                wizard->lvIncomplete()->setCurrentItem(wizard->lvIncomplete()->topLevelItem(0));
                wizard->edtFirstName()->setText(QStringLiteral("Pat"));
                wizard->edtLastName()->setText(QStringLiteral("New"));
                wizard->edtInitials()->setText(QStringLiteral("PN"));
                wizard->findChild<QAbstractButton*>(QStringLiteral("btnUpdateAccountData"))->click();
            }
            wizard->Continue();
            if (wizard->step() == before)
                break;
            audit(wizard, QStringLiteral("add co-worker step %1").arg(wizard->step()));
        }
        QVERIFY2(wizard->step() == 5, qPrintable(QString::number(wizard->step())));
        MessageDlgResponder::clear();
    }));
    // The introduction wizard's steps.
    QVERIFY(onModal(trigger(ActionNames::actRunWizard), [this](QWidget* modal) {
        auto* wizard = qobject_cast<TfrmStartWizard*>(modal);
        QVERIFY(wizard);
        for (int step = 1; step <= 4; ++step) {
            wizard->GoToStep(step);
            audit(wizard, QStringLiteral("introduction step %1").arg(step));
        }
    }));
    // The invitation box's question, answered "just send the invitation" (the other answer goes on
    // into the add-co-worker wizard read above).
    window.edtInvite()->setText(QStringLiteral("friend@mail.example"));
    MessageDlgResponder::push(MessageResult::Ok);
    QVERIFY(onModal(trigger(ActionNames::actInviteCoworker), [](QWidget* modal) {
        auto* question = qobject_cast<TfrmInviteFriend*>(modal);
        QVERIFY(question);
        question->rbNo()->setChecked(true);
        question->okButton()->click();
    }));
    MessageDlgResponder::clear();
    // The refused changes, from the status bar's notice.
    {
        emit window.pnlRefused()->linkActivated(QStringLiteral("refused"));
        QWidget* refused = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("fRefusedRows") && widget->isVisible())
                refused = widget;
        }
        QVERIFY(refused);
        audit(refused, QStringLiteral("refused changes"));
        refused->close();
    }
    // The notice of changes in the co-worker list, which a cycle shows where relations changed
    // since they were last shown (the mirror's mark of such a change, set here).
    m_data->database().exec(QStringLiteral("UPDATE USERLIST SET SHOW = 1 WHERE USERID <> OWNERUSERID"));
    QVERIFY(onModal(trigger(ActionNames::actSynchronize), {}, 60000));
    QVERIFY2(m_seen.contains(QLatin1String("fCoworkerListChanges")),
             qPrintable(m_seen.join(QLatin1Char(' '))));
    // The web windows: help and what's new.
    window.action(QLatin1String(ActionNames::actHelpTopics))->trigger();
    QVERIFY(TfrmHelp::current() && TfrmHelp::current()->isVisible());
    audit(TfrmHelp::current(), QStringLiteral("help"));
    TfrmHelp::current()->close();
    {
        const QList<QWidget*> listBefore = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(listBefore.begin(), listBefore.end());
        trigger(ActionNames::actWhatsNew)();
        QWidget* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = newTopLevel(before)) != nullptr, 30000);
        audit(page, QStringLiteral("web page"));
        page->close();
    }

    // The message dialog, as the kill confirmation of a task of one's own shows it.
    {
        QTreeView* list = window.lvOthersTasks();
        const auto* model = static_cast<const TaskListModel*>(list->model());
        int own = -1;
        for (int row = 0; row < model->rowCount() && own < 0; ++row) {
            if (model->row(row).initiatorId == m_data->session().UserId())
                own = row;
        }
        QVERIFY(own >= 0);
        QApplication::setActiveWindow(&window);
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        list->setCurrentIndex(model->index(own, 0));
        QVERIFY(onModal(trigger(ActionNames::actKillMultipleTasks)));
    }
    // The composer and the task window are windows of their own, opened from the keyboard.
    {
        const QList<QWidget*> listBefore = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(listBefore.begin(), listBefore.end());
        trigger(ActionNames::actNewTask)();
        QWidget* composer = newTopLevel(before);
        QVERIFY(composer);
        QVERIFY(QTest::qWaitForWindowExposed(composer));
        audit(composer, QStringLiteral("composer"));
        QPointer<QWidget> guard(composer);
        QTest::keyClick(composer, Qt::Key_Escape);
        QTRY_VERIFY(!guard || !guard->isVisible());
    }
    // Each task of the upper list opened with Enter; its moves that ask something (more time, a
    // result, a confirmation) are read and cancelled.
    for (int row = 0; row < window.myTasksModel()->rowCount(); ++row) {
        const QList<QWidget*> listBefore = QApplication::topLevelWidgets();
        const QSet<QWidget*> before(listBefore.begin(), listBefore.end());
        QTreeView* list = window.lvMyTasks();
        QApplication::setActiveWindow(&window);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QWidget* task = newTopLevel(before);
        QVERIFY(task);
        QVERIFY(QTest::qWaitForWindowExposed(task));
        audit(task, QStringLiteral("task window"));
        QPointer<QWidget> guard(task);
        for (const char* name : {"actNegativeAction", "actPositiveAction", "actKillTask"}) {
            auto* move = guard ? guard->findChild<QAction*>(QLatin1String(name)) : nullptr;
            if (move && move->isEnabled())
                onModal([move] { move->trigger(); }, {}, 200);
        }
        if (guard) {
            QTest::keyClick(guard, Qt::Key_Escape);
            QTRY_VERIFY(!guard || !guard->isVisible());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The first walk still finds tasks that wait for a request of more time.
    if (languageId == 1)
        QVERIFY2(m_seen.contains(QLatin1String("frmProposal")), qPrintable(m_seen.join(QLatin1Char(' '))));
    for (const QString& fault : std::as_const(m_faults))
        qWarning().noquote() << fault;

    QVERIFY2(m_faults.isEmpty(), qPrintable(QStringLiteral("language %1: %2 faults (above) in %3")
                                                .arg(languageId)
                                                .arg(m_faults.size())
                                                .arg(m_seen.join(QStringLiteral(", ")))));
}

void TestAccessibility::enterAndEscapeInEachDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("defaultButton"); // empty: Enter belongs to the focused control
    QTest::addColumn<bool>("enterAccepts");     // checked where accepting has no effect on others

    QTest::newRow("Options: Enter is Ok")
        << QString::fromLatin1(ActionNames::actOptions) << QStringLiteral("btnAccept") << true;
    QTest::newRow("About: Enter closes")
        << QString::fromLatin1(ActionNames::actAbout) << QStringLiteral("btnClose") << true;
    QTest::newRow("print list: Enter is Ok")
        << QString::fromLatin1(ActionNames::actPrintTasklist) << QStringLiteral("actAccept") << false;
    QTest::newRow("profile: Enter is Ok")
        << QString::fromLatin1(ActionNames::actMyProfile) << QStringLiteral("btnAccept") << false;
    QTest::newRow("add co-worker: Enter continues")
        << QString::fromLatin1(ActionNames::actAddCoworker) << QStringLiteral("btnContinue") << false;
    // Signed in, the introduction opens at its steps, where Enter presses the focused step's button.
    QTest::newRow("introduction") << QString::fromLatin1(ActionNames::actRunWizard) << QStringLiteral("")
                                  << false;
    QTest::newRow("recurrence editor")
        << QString::fromLatin1(ActionNames::actNewRecurrentTask) << QStringLiteral("") << false;
    QTest::newRow("recurrences manager")
        << QString::fromLatin1(ActionNames::actRecurrenceManager) << QStringLiteral("") << false;
    QTest::newRow("task search") << QString::fromLatin1(ActionNames::actSearch) << QStringLiteral("")
                                 << false;
    QTest::newRow("manage co-workers")
        << QString::fromLatin1(ActionNames::actManageCoworkers) << QStringLiteral("") << false;
}

// Enter presses the button a dialog shows as its default, and Esc closes it as Cancel would.
void TestAccessibility::enterAndEscapeInEachDialog()
{
    QFETCH(QString, action);
    QFETCH(QString, defaultButton);
    QFETCH(bool, enterAccepts);
    m_window->SwitchLanguage(1);
    QAction* opener = m_window->action(action);
    QVERIFY(opener && opener->isEnabled());
    const auto keyTarget = [](QWidget* dialog) {
        QWidget* focus = dialog->focusWidget();
        return focus ? focus : dialog;
    };

    int result = -1;
    bool closed = false;
    QVERIFY(onModal([opener] { opener->trigger(); },
                    [&](QWidget* modal) {
                        auto* dialog = qobject_cast<QDialog*>(modal);
                        QVERIFY(dialog);
                        QStringList defaults;
                        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                            if (button->isDefault() && button->isVisibleTo(dialog))
                                defaults << button->objectName();
                        }
                        if (!defaultButton.isEmpty())
                            QCOMPARE(defaults, QStringList{defaultButton});
                        if (!enterAccepts)
                            return;
                        QTest::keyClick(keyTarget(dialog), Qt::Key_Return);
                        closed = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 3000);
                        result = dialog->result();
                    }));
    if (enterAccepts) {
        QVERIFY(closed);
        QCOMPARE(result, int(QDialog::Accepted));
    }

    closed = false;
    QVERIFY(onModal([opener] { opener->trigger(); },
                    [&](QWidget* modal) {
                        auto* dialog = qobject_cast<QDialog*>(modal);
                        QVERIFY(dialog);
                        QTest::keyClick(keyTarget(dialog), Qt::Key_Escape);
                        closed = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 3000);
                        result = dialog->result();
                    }));
    QVERIFY2(closed, "Esc left the dialog open");
    QCOMPARE(result, int(QDialog::Rejected));
}

// A screen reader says "Tasks That Require My Action", not "tree".
void TestAccessibility::taskListsAreNamedAfterTheirHeadings()
{
    m_window->SwitchLanguage(1);
    QAccessibleInterface* mine = QAccessible::queryAccessibleInterface(m_window->lvMyTasks());
    QAccessibleInterface* others = QAccessible::queryAccessibleInterface(m_window->lvOthersTasks());
    QVERIFY(mine->text(QAccessible::Name).startsWith(QLatin1String("Tasks That Require My Action")));
    QVERIFY(others->text(QAccessible::Name).startsWith(QLatin1String("Tasks That Require Other")));
    m_window->SwitchLanguage(3);
    QVERIFY(!mine->text(QAccessible::Name).startsWith(QLatin1String("Tasks That")));
    QVERIFY(!mine->text(QAccessible::Name).isEmpty());
    m_window->SwitchLanguage(1);
}

// Ctrl+F5 switches workspaces on common desktops; Shift+F5 reaches Total Synchronize there.
void TestAccessibility::totalSynchronizeHasASecondShortcut()
{
    QAction* total = m_window->action(QLatin1String(ActionNames::actTotalSynchronize));
    const QList<QKeySequence> keys = total->shortcuts();
    QVERIFY(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_F5)));
    QVERIFY(keys.contains(QKeySequence(Qt::SHIFT | Qt::Key_F5)));
    // No other action of the window answers it.
    for (QAction* other : m_window->findChildren<QAction*>()) {
        if (other != total)
            QVERIFY2(!other->shortcuts().contains(QKeySequence(Qt::SHIFT | Qt::Key_F5)),
                     qPrintable(other->objectName()));
    }
}

int main(int argc, char** argv)
{
    // The web windows run Chromium, which refuses its sandbox in a test's container.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessibility.moc"
