// The main window's tray alerts, timer, synchronisation actions and quick task panel, offscreen,
// against the real service with its demo world (ana, bruno and carla are co-workers).
#include "coworkers/windows/fManageCoworkers.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/RefusedRowsNotice.h"
#include "mainwindow/windows/fRefusedRows.h"
#include "net/EServerCommError.h"
#include "net/ServiceRequests.h"
#include "protocol/DataPacket.h"
#include "session/Clock.h"
#include "session/SignIn.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/TestGuard.h"
#include "support/windows/AlertRig.h"
#include "tasks/QuickTaskRules.h"
#include "tasks/TaskCreation.h"
#include "ui/windows/WaitPopup.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

// Lets TrayImages serve as a QTest data column and be compared with QFETCH.
Q_DECLARE_METATYPE(TrayImages)

namespace {

// Finds a child widget by object name. Tests that use it go on to read the result without a null
// check.
template <typename T> T* control(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// Appended to the tray tooltip, and to the window title when no system tray exists, while
// something needs attention.
const QString AttentionSuffix = QStringLiteral(" - Some Tasks Need Your Attention!");

// Thursday 16 January 2031, 10:30:20 on a machine at GMT.
std::shared_ptr<FixedClock> fixedClock()
{
    // A clock stopped at the moment given above. The quick-task tests compare due times against
    // this minute.
    return std::make_shared<FixedClock>(QDateTime(QDate(2031, 1, 16), QTime(10, 30, 20), Qt::UTC), 0);
}

} // namespace

// Each test builds its own AlertClient and, where needed, an AlertRig that wires the main window,
// tray, alerts, sync controller and quick-task panel together.
class TestMainWindowAlerts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void trayFollowsAlertDecision_data();
    void trayFollowsAlertDecision();
    void readingLastUnreadTaskStopsAnimation();
    void timerSkipsWhileModalDialogIsOpen();
    void synchronizeBringsTaskFromAnotherUserAndAlerts();
    void quickTaskKeyboardFlowAndCalendar();
    void quickTaskDefaultsRefusalAndImmediateDeposit();
    void quickTaskOffLineWaitsForNextCycle();
    void refusedQuickTaskIsNoticedAndDiscardedFromItsWindow();
    // QtTest runs slots in the order they are declared, so this test stops and restarts the shared
    // service only after the tests above it have used it.
    void restartedServiceIsFoundAtTheNextTick();
    void lostConnectionPutsTheWaitPopupAway();

private:
    // Signs a client in to the running demo service with the given credentials.
    void signIn(AlertClient& client, const char* email, const char* password);

    std::unique_ptr<LanguageTable> m_languages;
    // One service process for the whole run, started in initTestCase. Tasks and blocks that one
    // test makes on it are still there for the next.
    ServiceProcess m_service;
};

void TestMainWindowAlerts::initTestCase()
{
    m_languages = std::make_unique<LanguageTable>();
    // The service starts with its demo data. On failure, its output is printed with the message.
    QVERIFY2(m_service.start({QStringLiteral("--demo")}), qPrintable(m_service.output()));
}

void TestMainWindowAlerts::cleanup()
{
    // Drops any queued dialog answers and recorded dialogs between tests.
    MessageDlgResponder::clear();
}

void TestMainWindowAlerts::signIn(AlertClient& client, const char* email, const char* password)
{
    QVERIFY(client.signIn(m_service.baseUrl().toString(), QString::fromLatin1(email),
                          QString::fromLatin1(password)));
}

// Each row gives the late count and unread flag passed to ApplyAlert, the tray hint setting, and
// the expected results: images, animation, frame (-1 means any), attention suffix, sounds and
// balloons per call, and whether the balloon uses the error icon.
void TestMainWindowAlerts::trayFollowsAlertDecision_data()
{
    QTest::addColumn<int>("late");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<bool>("hintsOnTray");
    QTest::addColumn<TrayImages>("images");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<int>("frame"); // -1: any
    QTest::addColumn<bool>("attention");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<int>("balloons");
    QTest::addColumn<bool>("errorIcon");

    // Late wins over unread: the late frames are used and the balloon carries the error icon.
    QTest::newRow("late and unread -> late frames animate, sound, error balloon")
        << 2 << true << true << TrayImages::AnimLate << true << -1 << true << 1 << 1 << true;
    QTest::newRow("unread only -> new frames animate, sound, warning balloon")
        << 0 << true << true << TrayImages::AnimNew << true << -1 << true << 1 << 1 << false;
    // A late task with nothing unread still shows the late images, stopped on frame 1, and makes
    // no sound.
    QTest::newRow("one late, all read -> still late frame 1, no sound, error balloon")
        << 1 << false << true << TrayImages::AnimLate << false << 1 << true << 0 << 1 << true;
    QTest::newRow("nothing -> normal frame 0, plain hint")
        << 0 << false << true << TrayImages::Normal << false << 0 << false << 0 << 0 << false;
    // With tray hints off, no balloon appears, but the animation and sound still do.
    QTest::newRow("unread, balloons off -> animates and sounds, no balloon")
        << 0 << true << false << TrayImages::AnimNew << true << -1 << true << 1 << 0 << false;
}

void TestMainWindowAlerts::trayFollowsAlertDecision()
{
    QFETCH(int, late);
    QFETCH(bool, unread);
    QFETCH(bool, hintsOnTray);
    QFETCH(TrayImages, images);
    QFETCH(bool, animating);
    QFETCH(int, frame);
    QFETCH(bool, attention);
    QFETCH(int, sounds);
    QFETCH(int, balloons);
    QFETCH(bool, errorIcon);

    AlertClient client;
    // The hints setting is read when the rig is built, so it is set before the rig.
    client.data().settings().user().showHintsOnTray = hintsOnTray;
    // The main window with its own tray icon and alert controller, as the program wires them.
    AlertRig rig(client);
    AlertController& alerts = *rig.alerts;
    const QSystemTrayIcon& tray = *rig.window.trayIcon();
    const QList<QUrl>& played = rig.sounds;
    const QString title = rig.window.windowTitle();
    // The balloon signal's third argument (index 2) says whether the error icon is used.
    QSignalSpy balloon(&alerts, &AlertController::balloonShown);

    // Twice, so that an alert repeated after the next cycle does not pile up in the title.
    alerts.ApplyAlert(late, unread);
    // Every call plays its sound and shows its balloon again, which is why the counts below are
    // doubled, while the attention suffix must appear only once.
    alerts.ApplyAlert(late, unread);

    QCOMPARE(alerts.animator().images(), images);
    QCOMPARE(alerts.animator().isAnimating(), animating);
    if (frame >= 0)
        QCOMPARE(alerts.animator().frame(), frame);
    const QString product = client.data().session().ProductTitle;
    QCOMPARE(tray.toolTip(), attention ? product + AttentionSuffix : product);
    QCOMPARE(played.size(), 2 * sounds);
    if (sounds)
        QCOMPARE(played.first().toString(), QStringLiteral("qrc:/sounds/notify.wav"));
    QCOMPARE(balloon.size(), 2 * balloons);
    if (balloons)
        QCOMPARE(balloon.first().at(2).toBool(), errorIcon);
    // The title carries the attention only when no system tray is available, so it is checked only
    // then.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        QCOMPARE(rig.window.windowTitle(), attention ? title + AttentionSuffix : title);
    // While animating, the frame must change on its own within the wait.
    if (animating) {
        const int first = alerts.animator().frame();
        QTRY_VERIFY(alerts.animator().frame() != first);
    }
}

void TestMainWindowAlerts::readingLastUnreadTaskStopsAnimation()
{
    AlertClient client;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Plomo"));
    // A bare widget stands in for the main window, with a null third argument. The sound player is
    // replaced by one that does nothing.
    AlertController alerts(client.data(), &window, nullptr);
    alerts.setSoundPlayer([](const QUrl&) {});
    QSignalSpy withdrawn(&alerts, &AlertController::balloonWithdrawn);

    alerts.ApplyAlert(0, true);
    // One call while something is still unread keeps the animation going.
    alerts.WithdrawWhenRead(0, true);
    QVERIFY(alerts.animator().isAnimating());
    // Once nothing is unread, the animation stops, the images go back to Normal, the hint drops
    // the suffix and one withdrawal is signalled.
    alerts.WithdrawWhenRead(0, false);
    QVERIFY(!alerts.animator().isAnimating());
    QCOMPARE(alerts.animator().images(), TrayImages::Normal);
    QCOMPARE(alerts.trayHint(), client.data().session().ProductTitle);
    QCOMPARE(withdrawn.size(), 1);
    // The window title was never given the suffix, and stays as set.
    QCOMPARE(window.windowTitle(), QStringLiteral("Plomo"));
}

void TestMainWindowAlerts::timerSkipsWhileModalDialogIsOpen()
{
    AlertClient client;
    signIn(client, "ana@demo.plomo", "ana-demo-1");
    AlertRig rig(client);
    rig.window.show();
    // A period of 0 still gives a one-minute interval (60000 ms).
    client.data().settings().user().checkPeriod = 0;
    rig.sync->StartTimer();
    QCOMPARE(rig.sync->timer().interval(), 60000);
    QCOMPARE(rig.sync->timer().objectName(), QStringLiteral("tmrSynchronize"));
    // The new period of 2 is applied only at the next synchronisation, checked at the end of this
    // test.
    client.data().settings().user().checkPeriod = 2;
    QSignalSpy synchronized(rig.sync, &SyncController::synchronized);

    QDialog dialog(&rig.window);
    // While a modal dialog is open, a tick does nothing: no synchronised signal, no request and
    // the same interval.
    dialog.open();
    QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
    rig.sync->OnTimer();
    QCOMPARE(synchronized.size(), 0);
    QVERIFY(client.operations.isEmpty());
    QCOMPARE(rig.sync->timer().interval(), 60000);

    dialog.close();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // With the dialog closed, the tick synchronises: one signal and a getlastchange request.
    rig.sync->OnTimer();
    QCOMPARE(synchronized.size(), 1);
    QVERIFY(client.operations.contains(QStringLiteral("getlastchange")));
    // The period changed in the options takes effect with this synchronisation.
    QCOMPARE(rig.sync->timer().interval(), 120000);
}

void TestMainWindowAlerts::synchronizeBringsTaskFromAnotherUserAndAlerts()
{
    AlertClient ana;
    signIn(ana, "ana@demo.plomo", "ana-demo-1");
    AlertRig rig(ana);
    rig.window.show();
    rig.window.UpdateActions();
    QAction* synchronize = rig.window.findChild<QAction*>(QLatin1String(ActionNames::actSynchronize));
    QVERIFY(synchronize && synchronize->isEnabled());

    // A first cycle brings the demo world; reading everything leaves nothing to announce.
    synchronize->trigger();
    {
        // The block limits the query's lifetime to this update, which marks every one of the
        // user's tasks read.
        PooledQuery read = ana.data().queries().AcquireQuery(
            QStringLiteral("UPDATE TASKS SET READED = 1 WHERE OWNERID = :ME"));
        read->bind(u"ME", ana.me()).execute();
    }
    rig.window.RefreshTaskLists();
    // The alert is applied by hand, as a refresh cycle would do, so that it starts from a quiet
    // state; the recorded sounds are then cleared.
    rig.alerts->ApplyAlert(rig.window.lateCount(), rig.window.hasUnread());
    QVERIFY(!rig.window.hasUnread());
    rig.sounds.clear();

    AlertClient bruno;
    signIn(bruno, "bruno@demo.plomo", "bruno-demo-2");
    // The second user synchronises first, so that coworkerId can find the first user among their
    // co-workers.
    bruno.cycle().Synchronize(false);
    NewTaskValues values;
    values.performerId = bruno.coworkerId(QStringLiteral("Ana"));
    QVERIFY(values.performerId == ana.me());
    values.title = QStringLiteral("Check the delivery notes");
    values.body = values.title;
    values.dueLocal = DayCount::fromDateTime(QDateTime(QDate(2031, 3, 3), QTime(12, 0), Qt::UTC));
    const int localId =
        CreateLocalTask(bruno.data().queries(), bruno.data().session(), bruno.data().clock(), 1, values);
    // The new task is sent to the service at once, without waiting for a cycle.
    QVERIFY(bruno.cycle().DepositNewTask(localId));

    // The first user's next cycle brings the task in unread, plays one sound, starts the animation
    // and adds the attention suffix to the hint.
    synchronize->trigger();
    QCOMPARE(ana.value(QStringLiteral("SELECT READED FROM TASKS WHERE OWNERID = %ME AND TITLE = "
                                      "'Check the delivery notes'")),
             QVariant(0));
    QVERIFY(rig.window.hasUnread());
    QCOMPARE(rig.sounds.size(), 1);
    QVERIFY(rig.alerts->animator().isAnimating());
    // The images depend on whether the demo data holds late tasks, so the expectation is chosen by
    // lateCount.
    QCOMPARE(rig.alerts->animator().images(),
             rig.window.lateCount() > 0 ? TrayImages::AnimLate : TrayImages::AnimNew);
    QCOMPARE(rig.alerts->trayHint(), ana.data().session().ProductTitle + AttentionSuffix);
    // The cycle has finished by the time trigger returns.
    QVERIFY(!ana.data().session().isSyncRunning());

    QCOMPARE(rig.window.pnlStatus()->text(), QString());
    QVERIFY2(rig.window.pnlGMT()->text().startsWith(QStringLiteral("Time Zone: GMT ")),
             qPrintable(rig.window.pnlGMT()->text()));
    QVERIFY2(rig.window.pnlAttSpace()->text().startsWith(QStringLiteral("Attachments free space: ")),
             qPrintable(rig.window.pnlAttSpace()->text()));
    // The free-space text must have its placeholder filled in.
    QVERIFY(!rig.window.pnlAttSpace()->text().contains(QStringLiteral("%s")));

    // Reading the last unread task stops the animation at the next refresh of the lists.
    {
        PooledQuery read = ana.data().queries().AcquireQuery(
            QStringLiteral("UPDATE TASKS SET READED = 1 WHERE OWNERID = :ME"));
        read->bind(u"ME", ana.me()).execute();
    }
    rig.window.RefreshTaskLists();
    QVERIFY(!rig.alerts->animator().isAnimating());

    // Signing out leaves the tray quiet for whoever signs in next.
    ana.data().signIn().Logout();
    QCOMPARE(rig.alerts->animator().images(), TrayImages::Normal);
    QCOMPARE(rig.alerts->trayHint(), ana.data().session().ProductTitle);
}

void TestMainWindowAlerts::quickTaskKeyboardFlowAndCalendar()
{
    AlertClient client(fixedClock());
    // The co-worker list is set directly, with no sign-in. The combo sorts it by name, so the
    // second entry comes first.
    client.data().session().Coworkers = {
        TUserContactItem{0, 0, QStringLiteral("Zoe"), {}, {}, QStringLiteral("Zink"), {}, 5},
        TUserContactItem{0, 0, QStringLiteral("Abel"), {}, {}, QStringLiteral("Ash"), {}, 6}};
    AlertRig rig(client);
    QuickTaskPanel& panel = *rig.panel;
    rig.window.show();
    rig.window.activateWindow();
    QTRY_VERIFY(rig.window.isActiveWindow());
    panel.FillQuickTaskPerformers();
    auto* performer = control<QComboBox>(panel, "cmbPerformer");
    QCOMPARE(performer->itemText(0), QStringLiteral("Abel Ash")); // sorted by name

    // While a synchronisation runs, the prompt does not open.
    client.data().session().setSyncRunning(true);
    QTest::mouseClick(control<QLabel>(panel, "lblQuickTask"), Qt::LeftButton);
    QVERIFY(!panel.isExpanded());
    QCOMPARE(panel.height(), QuickTaskPanel::CollapsedHeight);
    client.data().session().setSyncRunning(false);

    QTest::mouseClick(control<QLabel>(panel, "lblQuickTask"), Qt::LeftButton);
    QVERIFY(panel.isExpanded());
    QCOMPARE(panel.height(), QuickTaskPanel::ExpandedHeight);
    // Opening the panel moves the focus to the performer combo.
    QTRY_COMPARE(QApplication::focusWidget(), performer);

    auto* title = control<QLineEdit>(panel, "edtQTTitle");
    auto* dueDate = control<QDateEdit>(panel, "dtpDueDate");
    auto* dueTime = control<QTimeEdit>(panel, "dtpDueTime");
    auto* hours = control<QSpinBox>(panel, "edtHoursToSpend");
    auto* minutes = control<QSpinBox>(panel, "edtMinutesToSpend");
    auto* assign = control<QToolButton>(panel, "btnSaveQT");
    auto* cancel = control<QPushButton>(panel, "btnCancelQT");

    // Nobody is remembered and the user is not in the list, so no performer is preselected.
    QCOMPARE(performer->currentIndex(), -1); // nobody remembered, and the user is not listed
    performer->setCurrentIndex(0);
    // Return moves the focus forward through the fields: performer, title, date, time, hours,
    // minutes and Assign. Keypad Enter works like Return on the time field.
    QTest::keyClick(performer, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), title);
    QTest::keyClicks(title, QStringLiteral("Water the plants"));
    // The create action becomes enabled once a performer is chosen and the title has text.
    QVERIFY(panel.createAction()->isEnabled());
    dueDate->setFocus();
    QTest::keyClick(dueDate, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dueTime);
    QTest::keyClick(dueTime, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), hours);
    QTest::keyClick(hours, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), minutes);
    QTest::keyClick(minutes, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), assign);
    cancel->setFocus();
    // Tab from Cancel wraps around to the performer, and Backtab walks back the same way:
    // performer to Cancel, then Cancel to Assign.
    QTest::keyClick(cancel, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), performer);
    QTest::keyClick(performer, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), cancel);
    QTest::keyClick(cancel, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), assign);

    // An open calendar keeps the panel open; closing it moves on to the due time.
    QWidget* calendar = dueDate->calendarWidget()->window();
    // The date edit's calendar popup counts as an open picker; while it is shown, a collapse
    // request leaves the panel open.
    calendar->show();
    QVERIFY(panel.isPickerOpen());
    panel.CollapseQuickTask();
    QVERIFY(panel.isExpanded());
    calendar->hide();
    QVERIFY(!panel.isPickerOpen());
    QTRY_COMPARE(QApplication::focusWidget(), dueTime);

    // The window's own requests (a click on a list, a menu, another command) close it as well.
    emit rig.window.collapseQuickTaskRequested();
    QVERIFY(!panel.isExpanded());
    // The prompt takes the keyboard focus, and Enter or Space opens the panel from there.
    auto* prompt = control<QLabel>(panel, "lblQuickTask");
    prompt->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), prompt);
    // The prompt label takes the keyboard focus, so Space and Return there open the panel just as
    // a click does.
    QTest::keyClick(prompt, Qt::Key_Space);
    QVERIFY(panel.isExpanded());
    QTRY_COMPARE(QApplication::focusWidget(), performer);
    emit rig.window.collapseQuickTaskRequested();
    QTest::keyClick(prompt, Qt::Key_Return);
    QVERIFY(panel.isExpanded());
    title->setText(QStringLiteral("Water the plants"));

    // Focus leaving for another control of the window closes the panel and empties the subject.
    rig.window.lvMyTasks()->setFocus();
    QTRY_VERIFY(!panel.isExpanded());
    QCOMPARE(title->text(), QString());
    QVERIFY(!panel.createAction()->isEnabled());
}

void TestMainWindowAlerts::quickTaskDefaultsRefusalAndImmediateDeposit()
{
    AlertClient carla(fixedClock());
    signIn(carla, "carla@demo.plomo", "carla-demo-3");
    carla.cycle().Synchronize(false);
    const int brunoId = carla.coworkerId(QStringLiteral("Bruno"));
    QVERIFY(brunoId > 0);
    UserPreferences& preferences = carla.data().settings().user();
    // With the last-used values turned on, the panel opens with the remembered performer, time and
    // durations.
    preferences.useLastTaskSet = true;
    preferences.lastTaskPerformer = brunoId;
    preferences.lastTaskDate = DayCount::fromDate(QDate(2031, 1, 10));
    // The time is stored as a fraction of a day: (17*60+15)/1440 = 1035/1440 = 0.71875, which the
    // panel shows as 17:15.
    preferences.lastTaskTime = (17 * 60 + 15) / (24.0 * 60);
    preferences.lastTaskHours = 2;
    preferences.lastTaskMinutes = 30;

    AlertRig rig(carla);
    QuickTaskPanel& panel = *rig.panel;
    rig.window.show();
    panel.FillQuickTaskPerformers();
    QTest::mouseClick(control<QLabel>(panel, "lblQuickTask"), Qt::LeftButton);
    QVERIFY(panel.isExpanded());

    auto* performer = control<QComboBox>(panel, "cmbPerformer");
    auto* title = control<QLineEdit>(panel, "edtQTTitle");
    auto* dueDate = control<QDateEdit>(panel, "dtpDueDate");
    auto* dueTime = control<QTimeEdit>(panel, "dtpDueTime");
    QCOMPARE(performer->currentData().toInt(), brunoId);
    // A remembered date in the past is replaced by the fixed clock's day.
    QCOMPARE(dueDate->date(), QDate(2031, 1, 16)); // the remembered date lies in the past
    QCOMPARE(dueTime->time(), QTime(17, 15));
    QCOMPARE(control<QSpinBox>(panel, "edtHoursToSpend")->value(), 2);
    QCOMPARE(control<QSpinBox>(panel, "edtMinutesToSpend")->value(), 30);

    // The present minute is refused with the message, and nothing is stored.
    title->setText(QStringLiteral("Quick order of paper"));
    // 10:30 is the clock's own minute, since the clock stands at 10:30:20. It is refused as past,
    // and nothing is stored.
    dueTime->setTime(QTime(10, 30));
    MessageDlgResponder::push(MessageResult::Ok);
    panel.createAction()->trigger();
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    // The refusal is shown as an error message, and the panel stays open so the user can correct
    // it.
    QCOMPARE(MessageDlgResponder::answered().first().kind, MessageKind::Error);
    QCOMPARE(MessageDlgResponder::answered().first().text,
             QStringLiteral("The date selected is invalid! Asking things for past dates is not valid!"));
    QCOMPARE(carla.value(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME AND TITLE = "
                                        "'Quick order of paper'")),
             QVariant(0));
    QVERIFY(panel.isExpanded());

    // One minute later is accepted and deposited at once, with Enter on the focused Assign button.
    dueTime->setTime(QTime(10, 31));
    // The recorded requests are cleared so that only those of this deposit are left.
    carla.operations.clear();
    auto* assign = control<QToolButton>(panel, "btnSaveQT");
    assign->setFocus();
    QTest::keyClick(assign, Qt::Key_Return);
    QVERIFY(!panel.isExpanded());
    QCOMPARE(title->text(), QString());
    const QString row = QStringLiteral("FROM TASKS WHERE OWNERID = %ME AND TITLE = 'Quick order of paper'");
    // A TASKID above 0 means the task reached the service during the create itself.
    QVERIFY(carla.value(QStringLiteral("SELECT TASKID ") + row).toInt() > 0);
    // The body was never filled in, so it takes the title.
    QCOMPARE(carla.value(QStringLiteral("SELECT BODY ") + row).toString(),
             QStringLiteral("Quick order of paper"));
    QCOMPARE(carla.value(QStringLiteral("SELECT HOURSTOSPEND ") + row).toInt(), 2);
    QCOMPARE(carla.value(QStringLiteral("SELECT MINUTESTOSPEND ") + row).toInt(), 30);
    QCOMPARE(carla.value(QStringLiteral("SELECT RESULTCONTROL ") + row).toInt(), 0);
    // Nothing is left pending and no cycle is running after the direct deposit.
    QVERIFY(!carla.data().session().isPendingSend());
    QVERIFY(!carla.data().session().isSyncRunning());
    QCOMPARE(preferences.lastTaskPerformer, brunoId);
    // The date and time just used become the remembered ones.
    QCOMPARE(preferences.lastTaskDate, DayCount::fromDate(QDate(2031, 1, 16)));
    QCOMPARE(QuickTaskRules::TimeOfDayCount(preferences.lastTaskTime), QTime(10, 31));

    // The service has it: the performer's next cycle brings it.
    AlertClient bruno;
    signIn(bruno, "bruno@demo.plomo", "bruno-demo-2");
    // The performer's next cycle brings the task from the service.
    bruno.cycle().Synchronize(false);
    QCOMPARE(bruno.value(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME AND TITLE = "
                                        "'Quick order of paper'")),
             QVariant(1));
}

void TestMainWindowAlerts::quickTaskOffLineWaitsForNextCycle()
{
    AlertClient carla(fixedClock());
    signIn(carla, "carla@demo.plomo", "carla-demo-3");
    carla.cycle().Synchronize(false);
    AlertRig rig(carla);
    QuickTaskPanel& panel = *rig.panel;
    rig.window.show();
    panel.FillQuickTaskPerformers();
    // The session is marked off line, and the pending flag is cleared first so that its setting
    // below can be seen.
    carla.data().session().setOnline(false);
    carla.data().session().setPendingSend(false);

    QTest::mouseClick(control<QLabel>(panel, "lblQuickTask"), Qt::LeftButton);
    control<QComboBox>(panel, "cmbPerformer")->setCurrentIndex(0);
    control<QDateEdit>(panel, "dtpDueDate")->setDate(QDate(2031, 2, 1));
    control<QLineEdit>(panel, "edtQTTitle")->setText(QStringLiteral("Written on the train"));
    carla.operations.clear();
    panel.createAction()->trigger();

    // The task is stored locally with TASKID 0, because it was not sent.
    QCOMPARE(carla.value(QStringLiteral("SELECT TASKID FROM TASKS WHERE OWNERID = %ME AND TITLE = "
                                        "'Written on the train'")),
             QVariant(0));
    // Off line, the create only flags a send for the next cycle and makes no request.
    QVERIFY(carla.data().session().isPendingSend());
    QVERIFY(carla.operations.isEmpty());
    QVERIFY(!panel.isExpanded());
}

// Regression: the request layer's hook that closes the wait popup on a lost connection was set by
// nobody, so a popup stayed over the error.
void TestMainWindowAlerts::lostConnectionPutsTheWaitPopupAway()
{
    AlertClient carla(fixedClock());
    signIn(carla, "carla@demo.plomo", "carla-demo-3");
    AlertRig rig(carla);
    rig.window.show();
    // A progress wait popup is put up before the failing request.
    ShowWaitPopup(MessageKind::Progress, QStringLiteral("Tarvix™"), QString(), QStringLiteral("Working..."));
    QVERIFY(CurrentWaitPopup());
    // The session is pointed at a URL where the request fails.
    carla.data().session().BaseUrl = QStringLiteral("http://127.0.0.1:1");
    DataPacket rows;
    // The failed post throws EServerCommError and must close the wait popup on its way out.
    QVERIFY_THROWS_EXCEPTION(EServerCommError, carla.data().requests().PostRows(
                                                   QStringLiteral("/operations/getlastchange.dbsp"), rows));
    QVERIFY(!CurrentWaitPopup());
}

// Regression: once off line, the client stayed off line for the rest of the run; the liveness
// probe was never started and nobody listened for its answer.
void TestMainWindowAlerts::restartedServiceIsFoundAtTheNextTick()
{
    AlertClient carla(fixedClock());
    signIn(carla, "carla@demo.plomo", "carla-demo-3");
    carla.cycle().Synchronize(false);
    AlertRig rig(carla);
    rig.window.show();
    rig.panel->FillQuickTaskPerformers();
    Session& session = carla.data().session();
    auto* offLine = rig.window.findChild<QLabel*>(QStringLiteral("lblOffLine"));

    // With the service stopped, a synchronisation throws, marks the session off line and shows the
    // off-line label.
    m_service.stop();
    bool lost = false;
    try {
        rig.sync->Synchronize();
    } catch (const EServerCommError&) {
        lost = true;
    }
    QVERIFY(lost);
    QVERIFY(!session.isOnline());
    QVERIFY(offLine->isVisible());

    // Written while the service is away: it waits.
    QuickTaskPanel& panel = *rig.panel;
    // A quick task written while off line stays local with TASKID 0.
    QTest::mouseClick(control<QLabel>(panel, "lblQuickTask"), Qt::LeftButton);
    control<QComboBox>(panel, "cmbPerformer")->setCurrentIndex(0);
    control<QDateEdit>(panel, "dtpDueDate")->setDate(QDate(2031, 3, 1));
    control<QLineEdit>(panel, "edtQTTitle")->setText(QStringLiteral("Written while the service was away"));
    panel.createAction()->trigger();
    const QString sentId = QStringLiteral(
        "SELECT TASKID FROM TASKS WHERE OWNERID = %ME AND TITLE = 'Written while the service was away'");
    QCOMPARE(carla.value(sentId), QVariant(0));

    // A tick while the service is still away only probes, and stays off line without a message.
    rig.sync->OnTimer();
    QVERIFY(carla.cycle().isProbing());
    QTRY_VERIFY_WITH_TIMEOUT(!carla.cycle().isProbing(), 20000);
    QVERIFY(!session.isOnline());

    // The service is back, so the next tick's probe sets the session on line, and a
    // synchronisation follows: it makes a getlastchange request and sends the waiting task.
    QVERIFY2(m_service.restart(), qPrintable(m_service.output()));
    carla.operations.clear();
    rig.sync->OnTimer();
    QTRY_VERIFY_WITH_TIMEOUT(session.isOnline(), 20000);
    QTRY_VERIFY(carla.operations.contains(QStringLiteral("getlastchange")));
    QTRY_VERIFY(carla.value(sentId).toInt() > 0);
    QVERIFY(!session.isPendingSend());
    // Once on line again, nothing is pending and the off-line label is hidden.
    QVERIFY(!offLine->isVisible());
}

void TestMainWindowAlerts::refusedQuickTaskIsNoticedAndDiscardedFromItsWindow()
{
    AlertClient ana(fixedClock());
    signIn(ana, "ana@demo.plomo", "ana-demo-1");
    ana.cycle().Synchronize(false);
    // The first user's local co-worker list still includes the third user after the block below,
    // because it was loaded before the block.
    const int carlaId = ana.coworkerId(QStringLiteral("Carla"));
    QVERIFY(carlaId > 0);
    // Carla blocks Ana on the service; Ana's mirror still lists her.
    ServiceClient service(m_service.baseUrl());
    qint64 carlaUser = 0;
    const QString token =
        service.login(QStringLiteral("carla@demo.plomo"), QStringLiteral("carla-demo-3"), &carlaUser);
    // Posts a status for the first user's entry in the third user's contacts and returns the HTTP
    // status. The test expects 200 for both posts.
    const auto block = [&](const char* status) {
        return service
            .post(QStringLiteral("searchuser"),
                  {{QStringLiteral("userid"), QString::number(carlaUser)},
                   {QStringLiteral("email"), QStringLiteral("ana@demo.plomo")},
                   {QStringLiteral("MODIFY"), QStringLiteral("1")},
                   {QStringLiteral("STATUSID"), QLatin1String(status)}},
                  token)
            .status;
    };
    QCOMPARE(block("2"), 200);

    AlertRig rig(ana);
    rig.window.show();
    // Carla's block is news to Ana: a cycle of the window shows it in the co-worker notice, read here.
    QStringList coworkerNotice;
    // A modal dialog holds the test until it is closed. A timer polling every 20 ms from inside
    // its event loop reads the dialog and then closes it through its reset action.
    QTimer noticeReader;
    noticeReader.setInterval(20);
    // TestGuard::guarded wraps the handler, since it runs inside the event loop.
    QObject::connect(&noticeReader, &QTimer::timeout, TestGuard::guarded([&coworkerNotice] {
        // Any other modal widget, or none, is ignored until the co-worker dialog appears.
        auto* w = qobject_cast<TfrmCoworkerListChanges*>(QApplication::activeModalWidget());
        if (!w)
            return;
        for (int i = 0; i < w->list()->topLevelItemCount(); ++i)
            coworkerNotice << w->list()->topLevelItem(i)->text(2);
        w->action(QStringLiteral("actResetChangues"))->trigger();
    }));
    noticeReader.start();
    QLabel* notice = rig.window.pnlRefused();
    QVERIFY(!notice->isVisible());
    QuickTaskPanel& panel = *rig.panel;
    panel.FillQuickTaskPerformers();
    QTest::mouseClick(control<QLabel>(panel, "lblQuickTask"), Qt::LeftButton);
    auto* performer = control<QComboBox>(panel, "cmbPerformer");
    // The performer is picked by co-worker id, so the task goes to the user who blocked the
    // sender.
    performer->setCurrentIndex(performer->findData(carlaId));
    control<QLineEdit>(panel, "edtQTTitle")->setText(QStringLiteral("Refused at once"));
    control<QDateEdit>(panel, "dtpDueDate")->setDate(QDate(2031, 2, 1));
    panel.createAction()->trigger();

    // Deposited at once and refused at once: the row stays, the notice says so.
    const QString row = QStringLiteral("FROM TASKS WHERE OWNERID = %ME AND TITLE = 'Refused at once'");
    // The row stays local with TASKID 0 because the service refused it.
    QCOMPARE(ana.value(QStringLiteral("SELECT TASKID ") + row).toInt(), 0);
    QVERIFY(notice->isVisible());
    // The notice counts the refused changes and shows the refused count in its text.
    QVERIFY2(notice->text().contains(QLatin1String(">1 change(s) refused")), qPrintable(notice->text()));

    // The notice's link opens the window; the reason is the service's.
    emit notice->linkActivated(QStringLiteral("refused"));
    auto* window = rig.window.findChild<TfrmRefusedRows*>();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->list()->topLevelItemCount(), 1);
    // Column 2 holds the service's reason, and the editor shows the refused row's text.
    QVERIFY(window->list()->topLevelItem(0)->text(2).contains(QLatin1String("co-worker")));
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("Refused at once"));
    // Discard removes the refused row from the window and from the local store, and the notice
    // hides when none is left.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnDiscard")), Qt::LeftButton);
    QCOMPARE(window->list()->topLevelItemCount(), 0);
    QCOMPARE(ana.value(QStringLiteral("SELECT COUNT(*) ") + row), QVariant(0));
    QVERIFY(!notice->isVisible());
    window->close();
    // The status is posted once more, again expecting 200.
    QCOMPARE(block("1"), 200);
    // The blocking reached the user as a co-worker change, read from the modal dialog by the
    // timer.
    QVERIFY(coworkerNotice.contains(QStringLiteral("Has Blocked You")));
}

QTEST_MAIN(TestMainWindowAlerts)
#include "tst_mainwindowalerts.moc"
