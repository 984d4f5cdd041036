// The new-task composer offscreen: its defaults, title and notification rules and validation over
// a real local database, and a task with a 200 KiB attachment deposited at once to the real
// service, received by the performer and downloaded byte for byte.
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/windows/QuickTaskPanel.h"
#include "net/ServiceRequests.h"
#include "session/Clock.h"
#include "session/SignIn.h"
#include "settings/uRegistryInfo.h"
#include "store/LocalDatabase.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientPair.h"
#include "sync/CatalogRefresh.h"
#include "tasks/windows/AttachmentListBox.h"
#include "tasks/windows/fTask.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

namespace {

// Looks up a child by object name and stops the run when it is missing, so a renamed control fails
// at once instead of crashing later.
template <typename T> T* control(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// 2026-03-05 (a Thursday) 10:00 on the user's wall clock.
const QDateTime Now(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC);

} // namespace

// Composer tests run offline on a fixed clock, except the last test, which starts a service
// process and signs in two clients.
class TestNewTask : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultsTitleAndNotificationRules();
    void validation_data();
    void validation();
    void depositsWithAttachmentAndPerformerDownloadsIt();

private:
    // A signed-in user (id 7) without a service, with himself and Bob (8) as co-workers.
    std::unique_ptr<ClientCore> offlineClient();

    LanguageTable m_languages;
    QTemporaryDir m_dir;
};

void TestNewTask::init()
{
    MessageDlgResponder::clear();
}

// Closes any composer still open and marks it to discard changes so that closing asks no question.
// Deferred deletes are then processed so that windows deleting themselves on close are gone before
// the next test.
void TestNewTask::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<TfrmNewTask*>(window)) {
            window->setProperty("discardChanges", true);
            window->close();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<ClientCore> TestNewTask::offlineClient()
{
    // The client's clock is fixed at Now, so the past-date checks give the same result on every
    // run.
    auto client = std::make_unique<ClientCore>(std::make_shared<FixedClock>(Now, 0));
    Session& session = client->data().session();
    TUserProfile me;
    me.userId = 7;
    me.firstName = QStringLiteral("Ana");
    me.lastName = QStringLiteral("Alba");
    me.email = QStringLiteral("ana@example.com");
    session.setProfile(me);
    session.AttachmentFreeSpace = 1e9;
    // Co-worker 7 is the user herself and 8 is the other co-worker; the composer lists co-workers
    // by first and last name.
    session.Coworkers = {
        TUserContactItem{0, 0, QStringLiteral("Ana"), {}, me.email, QStringLiteral("Alba"), {}, 7},
        TUserContactItem{0,
                         0,
                         QStringLiteral("Bob"),
                         {},
                         QStringLiteral("bob@example.com"),
                         QStringLiteral("Bern"),
                         {},
                         8}};
    return client;
}

void TestNewTask::defaultsTitleAndNotificationRules()
{
    auto client = offlineClient();
    UserPreferences& preferences = client->data().settings().user();
    preferences.useLastTaskSet = true;
    preferences.lastTaskPerformer = 8;
    // A stored date before Now is expected to be replaced by today's date.
    preferences.lastTaskDate = DayCount::fromDate(QDate(2026, 3, 1)); // already past
    preferences.lastTaskTime = 14.5 / 24;                             // 14:30
    preferences.lastTaskHours = 2;
    preferences.lastTaskMinutes = 30;
    preferences.sendTaskImmediately = true;

    // With the preferences above, the window should open with performer 8, the remembered time and
    // the remembered effort.
    TfrmNewTask window(client->data(), client->cycle(), {});
    // The window lives on the stack, so it must not delete itself when it closes.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QCOMPARE(control<QComboBox>(window, "cmbPerformer")->currentText(), QStringLiteral("Bob Bern"));
    QCOMPARE(control<QDateEdit>(window, "dtpDueDate")->date(), Now.date()); // the past date gives today
    QCOMPARE(control<QTimeEdit>(window, "dtpDueTime")->time(), QTime(14, 30));
    QCOMPARE(control<QSpinBox>(window, "edtHoursToSpend")->value(), 2);
    QCOMPARE(control<QSpinBox>(window, "edtMinutesToSpend")->value(), 30);
    // Off line the deposit box is cleared and disabled, whatever SENDTASKIMMEDIATELY says.
    QVERIFY(!control<QCheckBox>(window, "chkDepositNow")->isChecked());
    QVERIFY(!control<QCheckBox>(window, "chkDepositNow")->isEnabled());
    // With no title yet, the caption is the fixed text, including its trailing space.
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled New Task "));
    auto* assign = window.findChild<QAction*>(QStringLiteral("actAssign"));
    // Assigning stays disabled until there is a title.
    QVERIFY(!assign->isEnabled());

    // The body's first line makes the title until the user types one.
    auto* title = control<QLineEdit>(window, "edtTitle");
    auto* body = control<QPlainTextEdit>(window, "memBody");
    QTest::keyClicks(body, QStringLiteral("Invoices"));
    QTest::keyClick(body, Qt::Key_Return);
    QTest::keyClicks(body, QStringLiteral("for March"));
    // Only the text before the first line break becomes the title.
    QCOMPARE(title->text(), QStringLiteral("Invoices"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Invoices"));
    QVERIFY(assign->isEnabled());
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Pay"));
    body->appendPlainText(QStringLiteral("more"));
    // Once the user types a title, changes to the body no longer replace it.
    QCOMPARE(title->text(), QStringLiteral("Pay"));
    title->selectAll();
    QTest::keyClick(title, Qt::Key_Backspace);
    body->setPlainText(QStringLiteral("Again\nbody"));
    // Emptying the title makes it follow the body's first line again.
    QCOMPARE(title->text(), QStringLiteral("Again"));

    // Notification: the method follows the action, the address the method, with one's own address.
    auto* action = control<QComboBox>(window, "cmbResultAction");
    auto* method = control<QComboBox>(window, "cmbNotifyMethod");
    auto* email = control<QComboBox>(window, "cmbEmail");
    // At action index 0 neither the method nor the address can be chosen.
    QVERIFY(!method->isEnabled() && !email->isEnabled());
    action->setCurrentIndex(1);
    QVERIFY(method->isEnabled() && !email->isEnabled());
    method->setCurrentIndex(1);
    // Choosing method index 1 enables the address, which is filled with the user's own address.
    QVERIFY(email->isEnabled());
    QCOMPARE(email->currentText(), QStringLiteral("ana@example.com"));
    email->lineEdit()->clear();
    QTest::keyClicks(email->lineEdit(), QStringLiteral("a!b#c@d.e"));
    QCOMPARE(email->currentText(), QStringLiteral("abc@d.e")); // "!" and "#" are swallowed

    // The captions switch while the window is open.
    QVERIFY(m_languages.setLanguage(Language::Spanish));
    QTRY_COMPARE(assign->text(), QStringLiteral("Asignar tarea"));
    // Item 3 of the result-control list is checked as a second translated caption.
    QCOMPARE(control<QComboBox>(window, "cmbResultControl")->itemText(3), QStringLiteral("Texto libre"));
    QVERIFY(m_languages.setLanguage(Language::English));
    QTRY_COMPARE(assign->text(), QStringLiteral("Assign Task"));

    // Closing with a title asks first; the box answers Ok or Cancel.
    MessageDlgResponder::push(MessageResult::Cancel);
    // Cancel keeps the window open, so close returns false.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    MessageDlgResponder::push(MessageResult::Ok);
    // Ok lets the close go through, and the recorded question is the cancel-changes one.
    QVERIFY(window.close());
    QCOMPARE(MessageDlgResponder::answered().last().text,
             QStringLiteral("Do you want to cancel changes to this task?"));
}

void TestNewTask::validation_data()
{
    QTest::addColumn<QTime>("dueTime"); // on today's date
    QTest::addColumn<QString>("email"); // typed with notification by e-mail; empty: no notification
    QTest::addColumn<QString>("message");
    // Now is 10:00, so 9:59 and 10:00 are both refused: the due time must be later than the
    // current minute.
    QTest::newRow("one minute in the past -> refused")
        << QTime(9, 59) << QString()
        << "The date selected is invalid! Asking things for past dates is not valid!";
    QTest::newRow("the present minute -> refused")
        << QTime(10, 0) << QString()
        << "The date selected is invalid! Asking things for past dates is not valid!";
    QTest::newRow("same day, later -> stored") << QTime(10, 1) << QString() << QString();
    // A semicolon-separated list containing a word that is not an address is refused.
    QTest::newRow("invalid address -> refused") << QTime(18, 0) << "bob@example.com; nobody"
                                                << "Invalid E-mail. Please verify";
    // Two valid addresses separated by a comma are accepted and stored as typed.
    QTest::newRow("two addresses -> stored") << QTime(18, 0) << "bob@example.com, x@y.org" << QString();
}

void TestNewTask::validation()
{
    QFETCH(QTime, dueTime);
    QFETCH(QString, email);
    QFETCH(QString, message);

    auto client = offlineClient();
    // The QPointer becomes null once the window is deleted, which is how the test sees it close.
    QPointer<TfrmNewTask> window = TfrmNewTask::Open(client->data(), client->cycle());
    control<QLineEdit>(*window, "edtTitle")->setText(QStringLiteral("Body of work"));
    control<QComboBox>(*window, "cmbPerformer")->setCurrentIndex(1); // Bob
    control<QDateEdit>(*window, "dtpDueDate")->setDate(Now.date());
    control<QTimeEdit>(*window, "dtpDueTime")->setTime(dueTime);
    if (!email.isEmpty()) {
        // Result action 3 together with notify method 1 sends the notification by e-mail.
        control<QComboBox>(*window, "cmbResultAction")->setCurrentIndex(3);
        control<QComboBox>(*window, "cmbNotifyMethod")->setCurrentIndex(1);
        control<QComboBox>(*window, "cmbEmail")->setEditText(email);
    }
    // The answer is queued in advance for the refusal box; in accepted rows it is never used, and
    // nothing is recorded.
    MessageDlgResponder::push(MessageResult::Ok);
    window->findChild<QAction*>(QStringLiteral("actAssign"))->trigger();

    const int stored = client->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME"));
    if (message.isEmpty()) {
        QVERIFY(MessageDlgResponder::answered().isEmpty());
        QCOMPARE(stored, 1);
        // Off line it waits at status 0 for the next cycle.
        QCOMPARE(client->value(QStringLiteral("SELECT TASKSTATUS FROM TASKS")).toInt(), 0);
        // The address column holds exactly the text typed, or an empty string when there is no
        // notification.
        QCOMPARE(client->value(QStringLiteral("SELECT NOTIFYEMAIL FROM TASKS")).toString(), email);
        QVERIFY(client->data().session().isPendingSend());
        QTRY_VERIFY(window.isNull()); // closed without asking
        // A stored task remembers its performer for the next composer.
        QCOMPARE(client->data().settings().user().lastTaskPerformer, 8);
    } else {
        QCOMPARE(MessageDlgResponder::answered().size(), 1);
        QCOMPARE(MessageDlgResponder::answered().at(0).text, message);
        QCOMPARE(stored, 0);
        // After a refusal the window stays open with Assign enabled, so the user can correct the
        // task and try again.
        QVERIFY(window && window->isVisible());
        QVERIFY(window->findChild<QAction*>(QStringLiteral("actAssign"))->isEnabled());
    }
}

void TestNewTask::depositsWithAttachmentAndPerformerDownloadsIt()
{
    ServiceProcess service;
    // If the service does not start, its output is printed with the failure.
    QVERIFY2(service.start(), qPrintable(service.output()));
    ClientPair pair = ClientPair::create(service, QStringLiteral("nt"));
    ClientCore& ana = *pair.ana;
    ClientCore& bob = *pair.bob;
    // Catalogs and a first cycle come before loading co-workers, so the co-worker list holds the
    // performer's id.
    CatalogRefresh(ana.data().requests(), ana.data().queries(), ana.data().database()).RefreshCatalogs();
    ana.cycle().Synchronize();
    ana.data().signIn().LoadCoworkers();
    const int bobId = ana.coworkerId(QStringLiteral("Bob"));
    QVERIFY(bobId > 0);
    // A third co-worker whose side blocked the relation is not offered: the service would refuse.
    ana.data().session().Coworkers.append(TUserContactItem{
        0, 0, QStringLiteral("Carl"), {}, QStringLiteral("c@x.org"), QStringLiteral("Blocked"), {}, 99});
    // The USERLIST row for co-worker 99 carries the statuses that mark the relation blocked from
    // his side.
    ana.exec(QStringLiteral(
        "INSERT INTO USERLIST (OWNERUSERID, USERID, FIRSTNAME, LASTNAME, OWNSTATUS, HISSTATUS) "
        "VALUES (%ME, 99, 'Carl', 'Blocked', 1, 2)"));

    // The quick task panel offers the same co-workers.
    {
        // The panel lives only in this scope and is gone before the composer opens.
        QuickTaskPanel panel(ana.data(), ana.cycle());
        panel.FillQuickTaskPerformers();
        auto* quickPerformer = control<QComboBox>(panel, "cmbPerformer");
        QVERIFY(quickPerformer->findData(bobId) >= 0);
        QCOMPARE(quickPerformer->findData(99), -1);
    }

    // The seed 42 makes the 200 KiB content the same on every run; fillRange writes 51,200
    // four-byte words, filling the whole buffer.
    QByteArray bytes(200 * 1024, Qt::Uninitialized);
    QRandomGenerator(42).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    const QString path = m_dir.filePath(QStringLiteral("figures.ods"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed at the end of this scope, so its bytes are on disk before it is
        // attached.
        file.write(bytes);
    }

    QPointer<TfrmNewTask> window = TfrmNewTask::Open(ana.data(), ana.cycle());
    auto* performer = control<QComboBox>(*window, "cmbPerformer");
    QVERIFY(performer->findData(99) < 0);
    performer->setCurrentIndex(performer->findData(bobId));
    QVERIFY(performer->currentIndex() >= 0);
    control<QLineEdit>(*window, "edtTitle")->setText(QStringLiteral("Check the figures"));
    // Tomorrow on the real date, so the due date is not in the past.
    control<QDateEdit>(*window, "dtpDueDate")->setDate(QDate::currentDate().addDays(1));
    control<QCheckBox>(*window, "chkDepositNow")->setChecked(true);
    QVERIFY(window->AttachFile(path));
    // 204,800 bytes is exactly 200 Kb.
    QCOMPARE(window->attachments()->title(), QStringLiteral(" Attachment (1 File 200 Kb)"));
    // Assign returns true and the window closes and is deleted, which the retrying check below
    // waits for.
    QVERIFY(window->Assign());
    QTRY_VERIFY(window.isNull());

    // Deposited at once: a service id, and the attachment registered and uploaded.
    const int taskId = ana.value(QStringLiteral("SELECT TASKID FROM TASKS WHERE OWNERID = %ME AND TITLE = "
                                                "'Check the figures'"))
                           .toInt();
    QVERIFY(taskId > 0);
    QVERIFY(
        ana.value(QStringLiteral("SELECT ATTACHMENTID FROM TASKATTACHMENTS WHERE OWNERID = %ME")).toInt() >
        0);
    // Nothing is left waiting for a later cycle, because the task was sent as soon as it was
    // assigned.
    QCOMPARE(ana.unsentRows(), 0);

    // The performer's cycle brings in the new task and its attachment record.
    bob.cycle().Synchronize();
    const int bobTask = bob.localTaskId(taskId);
    QVERIFY(bobTask > 0);
    AttachmentListBox box(bob.data(), &bob.cycle(), AttachmentListBox::Kind::TaskWindow,
                          QStringLiteral("fEditTask"));
    box.loadTask(bobTask);
    QCOMPARE(box.entries().size(), 1);
    QCOMPARE(box.entries().at(0).caption, QStringLiteral("figures.ods"));
    // The file has not been downloaded yet, so the entry has no local path.
    QVERIFY(box.entries().at(0).fullPath.isEmpty());

    const QString target = m_dir.filePath(QStringLiteral("bob/figures.ods"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Every save-location request is answered with the same target path.
    box.setSaveLocationChooser([&target](const AttachmentEntry&) { return target; });
    QUrl opened;
    box.setOpener([&opened](const QUrl& url) {
        opened = url;
        return true;
    });
    // Opening an entry with no local file downloads it to the chosen location first, then hands
    // the saved file to the opener.
    box.openEntry(0);
    QCOMPARE(opened, QUrl::fromLocalFile(target));
    QFile received(target);
    QVERIFY(received.open(QIODevice::ReadOnly));
    // The downloaded bytes must equal the seeded content exactly.
    QCOMPARE(received.readAll(), bytes);
    QCOMPARE(
        bob.value(QStringLiteral("SELECT LOCALFILENAME FROM TASKATTACHMENTS WHERE OWNERID = %ME")).toString(),
        QStringLiteral("figures.ods"));
    // The entry is reloaded after the download and now points at the saved file.
    QCOMPARE(box.entries().at(0).fullPath, target); // reloaded: the entry is here now
}

QTEST_MAIN(TestNewTask)
#include "tst_newtask.moc"
