// A task's road through the task windows of two clients, each with its main window wired as the
// program wires it, against the service process: opened from the lists (read flag at the
// service), more time asked and accepted, a typed result refused once and then closed.
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/windows/TaskListModel.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientPair.h"
#include "support/windows/AlertRig.h"
#include "support/windows/ModalWindow.h"
#include "tasks/TaskCreation.h"
#include "tasks/windows/AttachmentListBox.h"
#include "tasks/windows/fEditTask.h"
#include "tasks/windows/fProposal.h"
#include "tasks/windows/fTaskResult.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

// Qt Test runs each private slot as a test. initTestCase starts one service process for all of
// them, and cleanup runs after each test. Each test builds its own pair of clients under a
// distinct name, so tasks from one test do not show up in another test's lists.
class TestTaskWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test. If it fails, Qt Test runs none of the tests.
    void initTestCase();
    // Runs after every test, including one that failed partway, so no task window or queued answer
    // outlives its test.
    void cleanup();
    void taskTravelsThroughTheWindows();
    void fileResultTravelsWithTheCompletion();
    void undepositedTaskOnlyKillsAndKillAsksUntilSilenced();
    void resultDialogKeepsAValueItCannotTake();
    void proposalDateIsJudgedWhenTheFieldIsLeft();
    void windowReopensWhereItWasLeft();

private:
    // Returns the first visible task window that belongs to this client and shows this local task,
    // or null if there is none.
    static TfrmEditTask* windowOf(ClientCore& client, int localTaskId);
    static int windowsOf(ClientCore& client, int localTaskId);
    // Looks in the list of the user's own tasks first, then in the list of others' tasks. It
    // stores the view holding the row in list only when a row is found.
    static QModelIndex rowOf(AlertRig& rig, int localTaskId, QTreeView** list);
    static bool openByDoubleClick(ClientCore& client, AlertRig& rig, int localTaskId);
    static bool openByEnter(ClientCore& client, AlertRig& rig, int localTaskId);
    static QString text(TfrmEditTask* window, const char* label);
    static QAction* action(TfrmEditTask* window, const char* name);
    // Asks the service, not the client's mirror, for the task's PERFORMERREAD flag. Returns -1
    // when the task is not among the performer's new tasks.
    int performerRead(ClientCore& performer, int taskId);

    // Created in initTestCase and shared by all tests. A test that switches the language must
    // switch it back, because later comparisons read this same table.
    std::unique_ptr<LanguageTable> m_languages;
    ServiceProcess m_service;
    // The folder is removed when the test object is destroyed, and the settings written under it
    // go with it.
    QTemporaryDir m_settingsRoot;
};

namespace {

// Looks up the key in the named table of the current language. The window and this lookup read the
// same table, so the comparisons hold in whatever language is set.
QString english(const char* table, const char* key)
{
    return LanguageTable::text(QString::fromLatin1(table), QString::fromLatin1(key));
}

// A task to the performer, due days from today at the given UTC time.
NewTaskValues taskTo(qint64 performerId, const QString& title, int days, QTime time)
{
    NewTaskValues values;
    values.performerId = performerId;
    values.title = title;
    // The date is today plus days, at the given time in UTC, turned into a day count. For example,
    // days 1 and 17:00 give tomorrow at 17:00 UTC.
    values.dueLocal = DayCount::fromDateTime(QDateTime(QDate::currentDate().addDays(days), time, Qt::UTC));
    return values;
}

// The task stored in the client's mirror, not yet deposited; its local id.
int createLocal(ClientCore& client, const NewTaskValues& values)
{
    // The task is written through this client's own queries, session and clock, so it exists only
    // in this client's store until its next Synchronize.
    return CreateLocalTask(client.data().queries(), client.data().session(), client.data().clock(), 1,
                           values);
}

} // namespace

void TestTaskWindow::initTestCase()
{
    // Settings of a fresh service's users (stamps, silenced questions) must not outlive the run.
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot.path().toUtf8());
    // Created after the settings root is set and before the service starts, following the order of
    // the lines above.
    m_languages = std::make_unique<LanguageTable>();
    // When the service cannot start, its output becomes the failure message.
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
}

void TestTaskWindow::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TfrmEditTask*>(widget)) {
            // Each window is given the discardChanges property before it closes, as the tests
            // themselves do for windows they leave.
            window->setProperty("discardChanges", true);
            window->close();
        }
    }
    // Objects whose deletion is already posted are deleted now. Windows that delete themselves on
    // closing are therefore gone before the next test scans the top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Answers queued by one test must not answer a message box in the next test.
    MessageDlgResponder::clear();
}

TfrmEditTask* TestTaskWindow::windowOf(ClientCore& client, int localTaskId)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<TfrmEditTask*>(widget);
        // Both clients live in this process, so the window's data object is compared by address to
        // tell them apart. A window that is closed but not yet deleted is invisible and counts as
        // gone.
        if (window && window->isVisible() && &window->data() == &client.data() &&
            window->localTaskId() == localTaskId)
            return window;
    }
    return nullptr;
}

int TestTaskWindow::windowsOf(ClientCore& client, int localTaskId)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<TfrmEditTask*>(widget);
        // The match is a bool, which adds 0 or 1. More than one window for a task would show as a
        // count above 1.
        count += window && window->isVisible() && &window->data() == &client.data() &&
                 window->localTaskId() == localTaskId;
    }
    return count;
}

QModelIndex TestTaskWindow::rowOf(AlertRig& rig, int localTaskId, QTreeView** list)
{
    for (QTreeView* view : {rig.window.lvMyTasks(), rig.window.lvOthersTasks()}) {
        QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // Only column 0 is checked, and the first row carrying the local id wins.
            if (index.data(TaskListModel::LocalTaskIdRole).toInt() == localTaskId) {
                *list = view;
                return index;
            }
        }
    }
    // An invalid index means the task is in neither list, for example because the lists were not
    // refreshed after the task was created.
    return {};
}

bool TestTaskWindow::openByDoubleClick(ClientCore& client, AlertRig& rig, int localTaskId)
{
    QTreeView* list = nullptr;
    const QModelIndex index = rowOf(rig, localTaskId, &list);
    if (!index.isValid())
        return false;
    // The row is scrolled into view first, so the centre of its rectangle lies inside the viewport
    // and the clicks land on the row.
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    // A double click reaches the list after the click that pressed the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // Returns false when no window appears within the default wait of qWaitFor.
    return QTest::qWaitFor([&] { return windowOf(client, localTaskId) != nullptr; });
}

bool TestTaskWindow::openByEnter(ClientCore& client, AlertRig& rig, int localTaskId)
{
    QTreeView* list = nullptr;
    const QModelIndex index = rowOf(rig, localTaskId, &list);
    if (!index.isValid())
        return false;
    // The list gets the focus so it receives the Return key. The current index then picks the row
    // that Return opens.
    list->setFocus();
    list->setCurrentIndex(index);
    QTest::keyClick(list, Qt::Key_Return);
    return QTest::qWaitFor([&] { return windowOf(client, localTaskId) != nullptr; });
}

QString TestTaskWindow::text(TfrmEditTask* window, const char* label)
{
    // The label is found by its object name, as the window names it.
    return window->findChild<QLabel*>(QLatin1String(label))->text();
}

QAction* TestTaskWindow::action(TfrmEditTask* window, const char* name)
{
    return window->findChild<QAction*>(QLatin1String(name));
}

int TestTaskWindow::performerRead(ClientCore& performer, int taskId)
{
    // A separate connection logs in as the performer with the password shared by the pair. The
    // client's own session is not touched.
    ServiceClient service(m_service.baseUrl());
    qint64 userId = 0;
    const QString token =
        service.login(performer.data().session().Profile.email, ClientPair::Password, &userId);
    const DataPacket rows =
        service
            .post(QStringLiteral("getnewtasks"), {{QStringLiteral("userid"), QString::number(userId)}}, token)
            .rows();
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Rows are matched on the service's TASKID, not on the client's local id.
        if (rows.integer(r, u"TASKID") == taskId)
            return int(rows.integer(r, u"PERFORMERREAD"));
    }
    return -1;
}

void TestTaskWindow::taskTravelsThroughTheWindows()
{
    // The name road keeps this pair's users apart from the pairs made by the other tests.
    auto [ana, bob] = ClientPair::create(m_service, QStringLiteral("road"));
    AlertRig anaRig(*ana);
    AlertRig bobRig(*bob);
    anaRig.window.show();
    bobRig.window.show();

    NewTaskValues values = taskTo(bob->me(), QStringLiteral("Quarterly figures"), 1, QTime(17, 0));
    values.body = QStringLiteral("Count the boxes in the store.");
    values.hours = 2;
    values.resultControl = 1; // a whole number
    const int anaTask = createLocal(*ana, values);
    // Ana's synchronisation deposits the task, and the service's TASKID is then read back from her
    // mirror.
    anaRig.sync->Synchronize();
    const int taskId =
        ana->value(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(anaTask)).toInt();
    QVERIFY(taskId > 0);

    // Bob opens the new task with Enter: the opening moves it to 30, the window keeps what it loaded.
    bobRig.sync->Synchronize();
    // Bob's local id differs from Ana's, so it is looked up from the shared TASKID.
    const int bobTask = bob->localTaskId(taskId);
    QVERIFY(bobTask > 0);
    // Before Bob opens the task, the service still has it unread.
    QCOMPARE(performerRead(*bob, taskId), 0);
    QVERIFY(openByEnter(*bob, bobRig, bobTask));
    TfrmEditTask* window = windowOf(*bob, bobTask);
    QCOMPARE(text(window, "pnlTitle").trimmed(), english("fEditTask", "stNEWTSKRCVD"));
    QCOMPARE(action(window, "actPositiveAction")->text(), english("fEditTask", "stACKNOWLEDGE"));
    QVERIFY(action(window, "actNegativeAction")->isEnabled());
    QVERIFY(!action(window, "actKillTask")->isEnabled());
    // The value reads status/READED/CHANGED. CHANGED stays 1 until a synchronisation confirms the
    // change, as the 90/0 at the end shows.
    QCOMPARE(
        bob->value(QStringLiteral("SELECT TASKSTATUS || '/' || READED || '/' || CHANGED FROM TASKS WHERE "
                                  "LOCALTASKID = %1")
                       .arg(bobTask))
            .toString(),
        QStringLiteral("30/1/1"));
    // One window per task: opening it again raises the same one.
    QVERIFY(openByDoubleClick(*bob, bobRig, bobTask));
    // Only one window exists for the task after the double click, and windowOf returns the same
    // window as before.
    QCOMPARE(windowsOf(*bob, bobTask), 1);
    QCOMPARE(windowOf(*bob, bobTask), window);

    // More time, with the note typed in the window.
    window->findChild<QPlainTextEdit*>(QStringLiteral("memNotes"))
        ->setPlainText(QStringLiteral("I need three more days"));
    const QDate proposed = QDate::currentDate().addDays(4); // three days after the due date
    // The handler is registered before the trigger, because the proposal dialog blocks until it is
    // answered.
    whenModal<TfrmProposal>([proposed](TfrmProposal* dialog) {
        // The note typed in the task window is carried into the proposal dialog.
        QCOMPARE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("memNotes"))->toPlainText(),
                 QStringLiteral("I need three more days"));
        dialog->findChild<QDateEdit*>(QStringLiteral("dtpDueDate"))->setDate(proposed);
        dialog->findChild<QSpinBox*>(QStringLiteral("edtHoursToSpend"))->setValue(5);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    action(window, "actNegativeAction")->trigger();
    // Pressing Ok in the proposal dialog closes the task window as well.
    QTRY_VERIFY(!windowOf(*bob, bobTask));
    // PROPOSALID 0 marks a proposal the service has not yet numbered.
    QCOMPARE(bob->count(
                 QStringLiteral("SELECT COUNT(*) FROM TASKPROPOSALS WHERE OWNERID = %ME AND PROPOSALID = 0")),
             1);
    bobRig.sync->Synchronize();
    // After the sync, the service has the task as read by the performer.
    QCOMPARE(performerRead(*bob, taskId), 1);
    QCOMPARE(bob->unsentRows(), 0);

    // Bob keeps the task open while Ana accepts the proposal.
    QVERIFY(openByEnter(*bob, bobRig, bobTask));
    TfrmEditTask* bobWindow = windowOf(*bob, bobTask);
    // While his proposal waits for Ana, Bob's positive button stays disabled.
    QVERIFY(!action(bobWindow, "actPositiveAction")->isEnabled());

    anaRig.sync->Synchronize();
    QVERIFY(openByDoubleClick(*ana, anaRig, anaTask));
    window = windowOf(*ana, anaTask);
    QCOMPARE(text(window, "pnlTitle").trimmed(), english("fEditTask", "stMORETIMEINFORQ"));
    // The proposed date is shown in the language's short locale format, so it is compared with
    // that same format.
    QCOMPARE(text(window, "lblDueDate1"), LanguageTable::locale().toString(proposed, QLocale::ShortFormat));
    QCOMPARE(text(window, "lblHourstoSpend1"), QStringLiteral("5"));
    QVERIFY(window->findChild<QTextEdit*>(QStringLiteral("reHistory"))
                ->toPlainText()
                .contains(QStringLiteral("I need three more days")));
    QVERIFY(action(window, "actPositiveAction")->isEnabled());
    // Copy all data builds the block once, however often it runs.
    action(window, "actCopyTaskData")->trigger();
    action(window, "actCopyTaskData")->trigger();
    const QString block = QGuiApplication::clipboard()->text();
    // On failure, the whole clipboard block is printed.
    QVERIFY2(block.contains(QStringLiteral("ID: %1").arg(taskId)), qPrintable(block));
    // Triggering the copy twice still gives each part once. A second run that appended to the
    // block would make these counts 2.
    QCOMPARE(block.count(QStringLiteral("Proposed Due Date")), 1);
    QCOMPARE(block.count(QStringLiteral("I need three more days")), 1);
    action(window, "actPositiveAction")->trigger(); // "Ok"
    QTRY_VERIFY(!windowOf(*ana, anaTask));
    // Accepting leaves Ana's copy at status 30 with the proposed 5 hours.
    QCOMPARE(ana->value(QStringLiteral(
                            "SELECT TASKSTATUS || '/' || HOURSTOSPEND FROM TASKS WHERE LOCALTASKID = %1")
                            .arg(anaTask))
                 .toString(),
             QStringLiteral("30/5"));
    anaRig.sync->Synchronize();

    // Bob's synchronisation brings the grant into his open window.
    bobRig.sync->Synchronize();
    // The window changes only after the sync delivers the grant, so the test polls until it does.
    QTRY_COMPARE(text(bobWindow, "pnlTitle").trimmed(), english("fEditTask", "stOPENTSK"));
    QCOMPARE(action(bobWindow, "actPositiveAction")->text(), english("fEditTask", "stCOMPLETE"));
    QVERIFY(action(bobWindow, "actPositiveAction")->isEnabled());
    QCOMPARE(text(bobWindow, "lblHoursToSpend"), QStringLiteral("5"));

    // Complete with a typed whole number: a letter and a point are not taken while typing.
    whenModal<TfrmTaskResult>([](TfrmTaskResult* dialog) {
        // Typed key by key, the letter and the point are refused by the typing filter, so the
        // field holds -12.
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("edtResult")), QStringLiteral("a-12."));
        dialog->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
    });
    action(bobWindow, "actPositiveAction")->trigger();
    QTRY_VERIFY(!windowOf(*bob, bobTask));
    // The completion moves Bob's copy to status 50, and the result is stored as typed.
    QCOMPARE(
        bob->value(QStringLiteral("SELECT TASKSTATUS || '/' || RESULTVALUE FROM TASKS WHERE LOCALTASKID = %1")
                       .arg(bobTask))
            .toString(),
        QStringLiteral("50/-12"));
    bobRig.sync->Synchronize();

    // Ana rejects the result once (confirmed), Bob completes again, Ana closes.
    anaRig.sync->Synchronize();
    QVERIFY(openByDoubleClick(*ana, anaRig, anaTask));
    window = windowOf(*ana, anaTask);
    // The label adds a leading space before the value.
    QCOMPARE(text(window, "lblExpectedResult"), QStringLiteral(" -12"));
    QCOMPARE(text(window, "lblExpResult"), english("fEditTask", "stRESULT"));
    // The queued Ok answers the confirmation that the reject asks for.
    MessageDlgResponder::push(MessageResult::Ok);
    action(window, "actNegativeAction")->trigger();
    QTRY_VERIFY(!windowOf(*ana, anaTask));
    QCOMPARE(MessageDlgResponder::answered().last().text, english("fEditTask", "stASKRJCTTSK"));
    // Rejecting the result moves Ana's copy to status 60.
    QCOMPARE(ana->value(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(anaTask))
                 .toInt(),
             60);
    anaRig.sync->Synchronize();

    bobRig.sync->Synchronize();
    QVERIFY(openByEnter(*bob, bobRig, bobTask));
    whenModal<TfrmTaskResult>([](TfrmTaskResult* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("edtResult")), QStringLiteral("7"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
    });
    // The window is fetched anew, because Bob's earlier window closed with his first completion.
    action(windowOf(*bob, bobTask), "actPositiveAction")->trigger();
    QTRY_VERIFY(!windowOf(*bob, bobTask));
    bobRig.sync->Synchronize();

    anaRig.sync->Synchronize();
    QVERIFY(openByDoubleClick(*ana, anaRig, anaTask));
    QCOMPARE(text(windowOf(*ana, anaTask), "lblExpectedResult"), QStringLiteral(" 7"));
    action(windowOf(*ana, anaTask), "actPositiveAction")->trigger(); // "Close"
    QTRY_VERIFY(!windowOf(*ana, anaTask));
    anaRig.sync->Synchronize();
    // After Ana's sync, nothing of hers is left unsent.
    QCOMPARE(ana->unsentRows(), 0);

    // Both copies confirm the closing with the service.
    bobRig.sync->Synchronize();
    anaRig.sync->Synchronize();
    const QString confirmed =
        QStringLiteral("SELECT TASKSTATUS || '/' || CHANGED FROM TASKS WHERE LOCALTASKID = %1");
    QCOMPARE(bob->value(confirmed.arg(bobTask)).toString(), QStringLiteral("90/0"));
    QCOMPARE(ana->value(confirmed.arg(anaTask)).toString(), QStringLiteral("90/0"));
}

void TestTaskWindow::fileResultTravelsWithTheCompletion()
{
    auto [ana, bob] = ClientPair::create(m_service, QStringLiteral("file"));
    AlertRig anaRig(*ana);
    AlertRig bobRig(*bob);
    anaRig.window.show();
    bobRig.window.show();
    NewTaskValues values = taskTo(bob->me(), QStringLiteral("Send the inventory"), 1, QTime(9, 0));
    // With a file result, the result field takes a path, and the file goes up as an attachment.
    values.resultControl = 4; // a file
    const int anaTask = createLocal(*ana, values);
    anaRig.sync->Synchronize();
    bobRig.sync->Synchronize();
    const int taskId =
        ana->value(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(anaTask)).toInt();
    const int bobTask = bob->localTaskId(taskId);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("inventory.csv"));
    QByteArray bytes;
    // Lines are added until the data reaches at least 200 KiB. For example, the first line is
    // 0;box;0 followed by a newline.
    for (int i = 0; bytes.size() < 200 * 1024; ++i)
        bytes += QByteArray::number(i) + ";box;" + QByteArray::number(i * 7) + "\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // The window opens at 10 (acknowledge first), so Bob opens it again at 30 to complete it.
    QVERIFY(openByEnter(*bob, bobRig, bobTask));
    // The positive action on a new task is the acknowledgement.
    action(windowOf(*bob, bobTask), "actPositiveAction")->trigger();
    QTRY_VERIFY(!windowOf(*bob, bobTask));
    QVERIFY(openByEnter(*bob, bobRig, bobTask));
    whenModal<TfrmTaskResult>([path](TfrmTaskResult* dialog) {
        // The path is set directly rather than typed.
        dialog->findChild<QLineEdit*>(QStringLiteral("edtResult"))->setText(path);
        dialog->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
    });
    action(windowOf(*bob, bobTask), "actPositiveAction")->trigger(); // "Complete!"
    QTRY_VERIFY(!windowOf(*bob, bobTask));
    // Stored and pushed at once with the completion, before any synchronisation.
    QCOMPARE(bob->value(QStringLiteral("SELECT TASKSTATUS || '/' || RESULTVALUE || '/' || CHANGED FROM TASKS "
                                       "WHERE LOCALTASKID = %1")
                            .arg(bobTask))
                 .toString(),
             QStringLiteral("50/inventory.csv/0"));
    // An ATTACHMENTID above 0 shows that the service has already numbered the upload.
    QCOMPARE(bob->count(QStringLiteral("SELECT COUNT(*) FROM TASKATTACHMENTS WHERE OWNERID = %ME AND "
                                       "ATTACHMENTID > 0 AND ORIGINALFILENAME = 'inventory.csv'")),
             1);

    // Ana finds the file in her task window and downloads it whole.
    anaRig.sync->Synchronize();
    QVERIFY(openByDoubleClick(*ana, anaRig, anaTask));
    TfrmEditTask* window = windowOf(*ana, anaTask);
    // The open window follows a language switch: heading, buttons and captions.
    QVERIFY(m_languages->setLanguage(Language::German));
    QTRY_COMPARE(action(window, "actPositiveAction")->text(), QStringLiteral("Schließen"));
    QCOMPARE(text(window, "pnlTitle").trimmed(), QStringLiteral("Aufgabe erledigt"));
    QCOMPARE(text(window, "lblHistory"), QStringLiteral("Notizverlauf"));
    // Switching back keeps the English comparisons in the later tests valid, since the language
    // table is shared.
    QVERIFY(m_languages->setLanguage(Language::English));
    QTRY_COMPARE(action(window, "actPositiveAction")->text(), QStringLiteral("Close"));
    AttachmentListBox* box = window->attachments();
    QVERIFY(box->isVisible());
    QCOMPARE(box->entries().size(), 1);
    QCOMPARE(box->entries().first().caption, QStringLiteral("inventory.csv"));
    QTemporaryDir target;
    const QString saved = target.filePath(QStringLiteral("inventory.csv"));
    QList<QUrl> opened;
    // A fixed save path and an opener that only records the URL keep any file dialog or outside
    // program out of the test.
    box->setSaveLocationChooser([saved](const AttachmentEntry&) { return saved; });
    box->setOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    // Opening the entry downloads it to the chosen path, then hands the URL to the opener.
    box->openEntry(0);
    QTRY_COMPARE(opened.size(), 1);
    QFile copy(saved);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The downloaded copy must match the uploaded bytes exactly.
    QCOMPARE(copy.readAll(), bytes);
}

void TestTaskWindow::undepositedTaskOnlyKillsAndKillAsksUntilSilenced()
{
    // Bob's client only supplies the performer's id. No rig or window is made for him.
    auto [ana, bob] = ClientPair::create(m_service, QStringLiteral("kill"));
    AlertRig anaRig(*ana);
    anaRig.window.show();
    NewTaskValues values = taskTo(bob->me(), QStringLiteral("Water the plants"), 1, QTime(9, 0));
    const int task = createLocal(*ana, values);
    // No synchronisation has run, so the lists are refreshed by hand for the new local task to
    // show.
    anaRig.window.RefreshTaskLists();

    // Not deposited yet: the warning shows, no note can be typed, only killing, copying and printing.
    QVERIFY(openByDoubleClick(*ana, anaRig, task));
    TfrmEditTask* window = windowOf(*ana, task);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("lblSaveNoteWarning"))->isVisible());
    QVERIFY(!window->findChild<QPlainTextEdit*>(QStringLiteral("memNotes"))->isEnabled());
    QVERIFY(!action(window, "actPositiveAction")->isEnabled());
    QVERIFY(!action(window, "actNegativeAction")->isEnabled());
    QVERIFY(!action(window, "actAttach")->isEnabled());
    QVERIFY(action(window, "actKillTask")->isEnabled());
    QVERIFY(action(window, "actPrint")->isEnabled());
    window->close();

    // Deposited: a kill asks, and "do not show again" silences the question.
    anaRig.sync->Synchronize();
    QVERIFY(openByDoubleClick(*ana, anaRig, task));
    window = windowOf(*ana, task);
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("lblSaveNoteWarning"))->isVisible());
    QVERIFY(window->findChild<QPlainTextEdit*>(QStringLiteral("memNotes"))->isEnabled());
    // For a fresh user, the kill is confirmed by default.
    QVERIFY(ana->data().settings().user().confirmKillTask);
    // The second argument answers the box with its do-not-show-again choice set. That choice is
    // what clears confirmKillTask below.
    MessageDlgResponder::push(MessageResult::Ok, true);
    action(window, "actKillTask")->trigger();
    QTRY_VERIFY(!windowOf(*ana, task));
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().first().text, english("fEditTask", "stASKKILLTSK"));
    QVERIFY(!ana->data().settings().user().confirmKillTask);
    // The kill makes status 75 locally, with CHANGED 1 until it is sent.
    QCOMPARE(
        ana->value(QStringLiteral("SELECT TASKSTATUS || '/' || CHANGED FROM TASKS WHERE LOCALTASKID = %1")
                       .arg(task))
            .toString(),
        QStringLiteral("75/1"));
    anaRig.sync->Synchronize();
    // After the sync, the copy reads status 80.
    QCOMPARE(
        ana->value(QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = %1").arg(task)).toInt(),
        80);
}

void TestTaskWindow::resultDialogKeepsAValueItCannotTake()
{
    // The dialog is built on its own, without a task window. Kind 2 is the decimal kind that the
    // rules test checks.
    TfrmTaskResult dialog(QStringLiteral("Prices"), 2, QStringLiteral("Plomo"));
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edtResult"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnAccept"));
    dialog.show();
    // Ok stays disabled while the field is empty.
    QVERIFY(!ok->isEnabled());
    // A second decimal point is not taken while typing.
    const QString point = QLocale().decimalPoint();
    // Typing 3, point, 2, point, 5 drops the second point and keeps the 5, which gives 3 point 25.
    QTest::keyClicks(edit, QStringLiteral("3") + point + QStringLiteral("2") + point + QStringLiteral("5"));
    QCOMPARE(edit->text(), QStringLiteral("3") + point + QStringLiteral("25"));
    // A lone minus passes the typing filter, not the check at Ok: the message shows, the dialog stays.
    edit->setText(QStringLiteral("-"));
    MessageDlgResponder::push(MessageResult::Ok);
    ok->click();
    QVERIFY(dialog.isVisible());
    // The dialog is still open, so its result is still Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QVERIFY(MessageDlgResponder::answered().first().text.contains(QStringLiteral("-")));
    // A valid value then lets the same Ok accept.
    edit->setText(QStringLiteral("3") + point + QStringLiteral("25"));
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Regression: the time proposal judged the date at every key, so the "3" of "30" made the 3rd, an
// "invalid date" box took the focus and the "0" and the note typed next were lost.
void TestTaskWindow::proposalDateIsJudgedWhenTheFieldIsLeft()
{
    auto [ana, bob] = ClientPair::create(m_service, QStringLiteral("typed"));
    AlertRig anaRig(*ana);
    AlertRig bobRig(*bob);
    // Only Bob's main window is shown, because only he opens the task here.
    bobRig.window.show();
    NewTaskValues values = taskTo(bob->me(), QStringLiteral("Typed dates"), 1, QTime(17, 0));
    const int anaTask = createLocal(*ana, values);
    anaRig.sync->Synchronize();
    bobRig.sync->Synchronize();
    const int taskId =
        ana->value(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(anaTask)).toInt();
    const int bobTask = bob->localTaskId(taskId);
    QVERIFY(openByEnter(*bob, bobRig, bobTask));
    TfrmEditTask* window = windowOf(*bob, bobTask);
    // The notes history shows several lines at the window's own size.
    auto* history = window->findChild<QTextEdit*>(QStringLiteral("reHistory"));
    // On failure, the viewport's actual height is printed.
    QVERIFY2(history->viewport()->height() >= 6 * history->fontMetrics().lineSpacing(),
             qPrintable(QString::number(history->viewport()->height())));

    // Answers for boxes that must not come; each one shown would be recorded.
    for (int i = 0; i < 4; ++i)
        MessageDlgResponder::push(MessageResult::Ok);
    const int nextYear = QDate::currentDate().year() + 1;
    QDate typed;
    bool accepted = false;
    whenModal<TfrmProposal>([&](TfrmProposal* dialog) {
        auto* date = dialog->findChild<QDateEdit*>(QStringLiteral("dtpDueDate"));
        // The dialog must be the active window for the key clicks to reach the date field.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        date->setFocus();
        // Selecting the year section makes the typed digits replace the year.
        date->setCurrentSection(QDateTimeEdit::YearSection);
        date->setSelectedSection(QDateTimeEdit::YearSection);
        const bool fourDigits = date->displayFormat().contains(QLatin1String("yyyy"));
        // With a two-digit format only the last two digits of next year are typed, computed as
        // nextYear % 100.
        const QString year = fourDigits ? QString::number(nextYear) : QString::number(nextYear % 100);
        // Digit by digit, as a person types: "2", "20", ... are years long gone.
        for (const QChar digit : year)
            QTest::keyClick(date, digit.toLatin1());
        QVERIFY2(MessageDlgResponder::answered().isEmpty(),
                 qPrintable(MessageDlgResponder::answered().value(0).text));
        // Into the note: the date is judged on leaving it, and it is valid.
        auto* notes = dialog->findChild<QPlainTextEdit*>(QStringLiteral("memNotes"));
        // Moving the focus to the note is the leaving that makes the dialog judge the date.
        notes->setFocus();
        QTest::keyClicks(notes, QStringLiteral("next year"));
        QTRY_COMPARE(date->date().year(), nextYear);
        QVERIFY(MessageDlgResponder::answered().isEmpty());
        QCOMPARE(notes->toPlainText(), QStringLiteral("next year"));
        typed = date->date();
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        // The result is read inside the handler, while the dialog still exists.
        accepted = dialog->result() == QDialog::Accepted;
    });
    action(window, "actNegativeAction")->trigger(); // "More Time!"
    QTRY_VERIFY(!windowOf(*bob, bobTask));
    QVERIFY(accepted);
    QVERIFY(MessageDlgResponder::answered().isEmpty());
    // DUEDATE is stored as a day count, read as a double.
    const double proposed =
        bob->value(QStringLiteral("SELECT DUEDATE FROM TASKPROPOSALS WHERE OWNERID = %ME AND TASKID = %1")
                       .arg(taskId))
            .toDouble();
    // The stored value is turned to local time before its date is compared with the typed one.
    QCOMPARE(bob->data().ToLocalTime(DayCount::toDateTime(proposed)).date(), typed);
}

// The task window reopens where the user left it, and never off every screen.
void TestTaskWindow::windowReopensWhereItWasLeft()
{
    auto [ana, bob] = ClientPair::create(m_service, QStringLiteral("placed"));
    AlertRig anaRig(*ana);
    anaRig.window.show();
    NewTaskValues values = taskTo(bob->me(), QStringLiteral("Placed"), 2, QTime(9, 0));
    const int anaTask = createLocal(*ana, values);
    anaRig.sync->Synchronize();
    anaRig.window.RefreshTaskLists();
    QVERIFY(openByEnter(*ana, anaRig, anaTask));
    TfrmEditTask* window = windowOf(*ana, anaTask);
    // The available geometry leaves out the parts of the screen taken by panels.
    const QRect screen = window->screen()->availableGeometry();
    // The offsets of 37 and 23 put the window inside the screen but away from its corner, so a
    // restored place is easy to tell apart.
    const QRect wanted(screen.left() + 37, screen.top() + 23, window->width(), window->height());
    window->setGeometry(wanted);
    window->setProperty("discardChanges", true);
    window->close();
    QTRY_VERIFY(!windowOf(*ana, anaTask));
    QVERIFY(openByEnter(*ana, anaRig, anaTask));
    // Only the top-left corner is compared, since the window's size is kept as it was.
    QCOMPARE(windowOf(*ana, anaTask)->geometry().topLeft(), wanted.topLeft());

    // Left on a screen that is gone: it comes back inside the one there is.
    windowOf(*ana, anaTask)->move(screen.right() + 5000, screen.bottom() + 5000);
    windowOf(*ana, anaTask)->setProperty("discardChanges", true);
    windowOf(*ana, anaTask)->close();
    QTRY_VERIFY(!windowOf(*ana, anaTask));
    QVERIFY(openByEnter(*ana, anaRig, anaTask));
    // Reopened, the window's corner lies inside the screen again.
    QVERIFY(screen.contains(windowOf(*ana, anaTask)->geometry().topLeft()));
}

// Creates the QApplication that the windows need, then runs the test slots.
QTEST_MAIN(TestTaskWindow)
#include "tst_taskwindow.moc"
