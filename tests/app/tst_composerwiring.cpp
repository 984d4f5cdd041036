// The new-task composer as the program reaches it: the main window's session signed in to the demo
// service, "New Task" and "Forward Task" on the selected row, and a file handed over by
// "/sendto:" at start or by a second start.
#include "app/SessionController.h"
#include "app/windows/MainWindowSession.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceProcess.h"
#include "support/TestGuard.h"
#include "tasks/TaskCreation.h"
#include "tasks/windows/AttachmentListBox.h"
#include "tasks/windows/fTask.h"
#include "ui/windows/DialogUserQuestions.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// Only visible windows count, so composers that are closed but not yet deleted are left out.
QList<TfrmNewTask*> composers()
{
    QList<TfrmNewTask*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* composer = qobject_cast<TfrmNewTask*>(window); composer && composer->isVisible())
            found.append(composer);
    }
    return found;
}

// After closing, posted deferred deletes are processed at once, so composers scheduled with
// deleteLater are gone before the next count of top-level widgets.
void closeComposers()
{
    for (TfrmNewTask* composer : composers()) {
        composer->setProperty("discardChanges", true);
        composer->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestComposerWiring : public QObject
{
    Q_OBJECT

private slots:
    void newTaskForwardAndSendTo();
};

void TestComposerWiring::newTaskForwardAndSendTo()
{
    LanguageTable language;
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    QTemporaryDir files;
    // Set before TdtmAppData is constructed, so anything that reads it during construction sees
    // the temporary directory.
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
    TdtmAppData data(dataDir.path());
    data.session().BaseUrl = service.baseUrl().toString();
    data.settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    DialogUserQuestions questions;
    TfrmPlomoMainWindow window(data);
    MainWindowSession session(data, window, questions,
                              StartOptions::parse({QStringLiteral("plomo"), QStringLiteral("/AL")}));
    window.show();
    // The introduction wizard of a first start is closed; the remembered login signs in.
    QTimer wizardCloser;
    // Polls every 20 ms while Start runs and closes only a modal named fStartWizard. Other dialogs
    // are left to the test's queued answers.
    QObject::connect(&wizardCloser, &QTimer::timeout, &window, TestGuard::guarded([] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("fStartWizard"))
            modal->close();
    }));
    wizardCloser.start(20);
    // Start returns with the session signed in; the poller is stopped after it so that it does not
    // touch later dialogs.
    session.controller().Start();
    wizardCloser.stop();
    QVERIFY(data.session().IsSignedIn());
    // Clearing the responder means answered() afterwards only counts questions raised by the steps
    // below.
    MessageDlgResponder::clear();

    // "New Task" is enabled and opens an empty composer; two may be open at once.
    QAction* newTask = window.action(QLatin1String(ActionNames::actNewTask));
    QVERIFY(newTask->isEnabled());
    newTask->trigger();
    newTask->trigger();
    // Two triggers give two separate composers, so "New Task" does not reuse an open one.
    QCOMPARE(composers().size(), 2);
    QCOMPARE(composers().at(0)->windowTitle(), QStringLiteral("Untitled New Task "));
    QVERIFY(composers().at(0)->findChild<QComboBox*>(QStringLiteral("cmbPerformer"))->count() > 1);
    closeComposers();

    // Assigned from a composer, a task is deposited and the main window's lists show it at once.
    newTask->trigger();
    TfrmNewTask* composer = composers().constFirst();
    auto* performer = composer->findChild<QComboBox*>(QStringLiteral("cmbPerformer"));
    // findData on the signed-in user's id makes this a task to oneself, so it shows up in this
    // window's own list.
    performer->setCurrentIndex(performer->findData(data.session().UserId()));
    composer->findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setText(QStringLiteral("Water the plants"));
    composer->findChild<QDateEdit*>(QStringLiteral("dtpDueDate"))->setDate(QDate::currentDate().addDays(1));
    QVERIFY(composer->Assign());
    // Waits until Assign's closing of the composer has taken effect before the lists are checked.
    QTRY_VERIFY(composers().isEmpty());
    bool listed = false;
    for (const TaskListRow& row : window.myTasksModel()->rows())
        listed = listed || (row.title == QLatin1String("Water the plants") && row.taskId > 0);
    QVERIFY(listed);

    // A task to oneself with one attachment here and one whose file is gone.
    const QString here = files.filePath(QStringLiteral("minutes.txt"));
    {
        QFile file(here);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("minutes of the meeting");
    }
    NewTaskValues values;
    values.performerId = data.session().UserId();
    values.title = QStringLiteral("Prepare the meeting");
    values.body = QStringLiteral("Room and agenda");
    values.dueLocal =
        DayCount::fromDateTime(QDateTime(QDate::currentDate().addDays(3), QTime(9, 0), Qt::UTC));
    values.hours = 3;
    values.minutes = 15;
    values.resultControl = 3;
    values.attachments = {here, files.filePath(QStringLiteral("gone.pdf"))};
    // gone.pdf exists while the task is created and is deleted right after, so the stored
    // attachment points at a missing file.
    QFile(files.filePath(QStringLiteral("gone.pdf"))).open(QIODevice::WriteOnly);
    const int localTaskId = CreateLocalTask(data.queries(), data.session(), data.clock(), 1, values);
    QVERIFY(QFile::remove(files.filePath(QStringLiteral("gone.pdf"))));
    // Reloads the lists so the task created directly through CreateLocalTask gets a row.
    window.RefreshTaskLists();

    QTreeView* list = window.lvMyTasks();
    int row = -1;
    // If several rows matched, the last one would be kept.
    for (int i = 0; i < window.myTasksModel()->rowCount(); ++i) {
        if (window.myTasksModel()->row(i).localTaskId == localTaskId)
            row = i;
    }
    QVERIFY(row >= 0);
    window.activateWindow();
    list->setFocus();
    // The list gets focus and a current row before UpdateActions, which then sets Forward's
    // enabled state from that state.
    QTRY_VERIFY(list->hasFocus());
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window.UpdateActions();
    QAction* forward = window.action(QLatin1String(ActionNames::actForward));
    QVERIFY(forward->isEnabled());
    // The queued Ok answers the notice about missing files, so the modal dialog does not wait for
    // input.
    MessageDlgResponder::push(MessageResult::Ok); // the missing files' notice
    forward->trigger();

    QCOMPARE(composers().size(), 1);
    TfrmNewTask* forwarded = composers().constFirst();
    QCOMPARE(forwarded->findChild<QLineEdit*>(QStringLiteral("edtTitle"))->text(),
             QStringLiteral("FW: Prepare the meeting"));
    const QString body = forwarded->findChild<QPlainTextEdit*>(QStringLiteral("memBody"))->toPlainText();
    QVERIFY2(body.startsWith(QLatin1String("Room and agenda")), qPrintable(body));
    QVERIFY2(body.contains(QLatin1String("Referenced ID: ")), qPrintable(body));
    QVERIFY2(body.contains(QLatin1String("Original Title: Prepare the meeting")), qPrintable(body));
    // Only the file that still exists is carried into the forwarded composer.
    QCOMPARE(forwarded->attachments()->newFilePaths(), QStringList{here});
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().at(0).heading, QStringLiteral("Not Available Files: gone.pdf"));
    closeComposers();

    // "/sendto:" at start and a second start hand a file to the same opener.
    session.OpenNewTaskWithAttachment(here);
    session.controller().FileForwarded(here);
    QCOMPARE(composers().size(), 2);
    for (TfrmNewTask* composer : composers())
        QCOMPARE(composer->attachments()->newFilePaths(), QStringList{here});
    closeComposers();
    window.hide();
}

QTEST_MAIN(TestComposerWiring)
#include "tst_composerwiring.moc"
