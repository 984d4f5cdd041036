/*
 * Tests the progress form of TfrmMyMessageDlg and the wait popup. A FakeTransfer emits
 * TransferNotifier signals from its own thread; the dialog follows them through followTransfer,
 * and the tests wait or poll before reading the bar, message and button. The outcomes covered are
 * a finished transfer closing by itself with Ok, an error or a user cancel turning the Cancel
 * button into "Ok" that closes with Cancel, and ShowProgressDlg returning Ok. The wait popup is a
 * single non-modal window reached through CurrentWaitPopup; it is reused by a second ShowWaitPopup
 * call and cleared by CloseWaitPopup.
 */
#include "DialogTesting.h"
#include "lang/LanguageTable.h"
#include "lang/TransferNotifier.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WaitPopup.h"

#include <QLabel>
#include <QProgressBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

namespace {

// A transfer worker as the attachment threads are: it reports only through the notifier's
// signals, from its own thread, and stops when the cancel operation raises its flag.
struct FakeTransfer
{
    TransferNotifier notifier;
    // Atomic because the main thread raises the flag while the worker's loop reads it.
    std::atomic<bool> cancelRequested = false;
    std::unique_ptr<QThread> thread;

    // The worker receives this FakeTransfer, so it can emit through the notifier and read the
    // cancel flag.
    void start(std::function<void(FakeTransfer&)> work)
    {
        thread.reset(QThread::create([this, work = std::move(work)] { work(*this); }));
        thread->start();
    }
    ~FakeTransfer()
    {
        // Raising the flag ends looping workers, and the wait keeps the thread from outliving the
        // notifier and the flag it uses.
        cancelRequested = true;
        if (thread)
            thread->wait();
    }
};

// Sends the total first and then steps 1 to parts; with parts 4 the steps are 1, 2, 3, 4, so the
// last step equals the bar's maximum.
void sendParts(FakeTransfer& transfer, int parts)
{
    emit transfer.notifier.progressTotal(parts);
    for (int i = 1; i <= parts; ++i)
        emit transfer.notifier.progressStep(i);
}

} // namespace

class TestProgressDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_languages = std::make_unique<LanguageTable>(); }

    void doneClosesWithOkAfterFullBar();
    void modalProgressEndsWithOk();
    void errorShowsCodeAndClosesWithCancel();
    void cancelRunsOperationThenClosesOnReport();
    void waitPopupCallsWithoutPopupDoNothing();
    void waitPopupTextChangesWhileShown();

private:
    std::unique_ptr<LanguageTable> m_languages;
};

void TestProgressDlg::doneClosesWithOkAfterFullBar()
{
    FakeTransfer transfer;
    TfrmMyMessageDlg dialog;
    dialog.setKind(MessageKind::Progress);
    // The dialog follows the notifier before the worker starts, so no report is emitted before it
    // listens.
    dialog.followTransfer(&transfer.notifier);
    // The spy exists before any report, so the automatic close cannot be missed.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    transfer.start([](FakeTransfer& t) {
        sendParts(t, 4);
        emit t.notifier.progressDone();
    });
    // Once the thread has ended, every signal has been emitted, but the dialog may not have
    // handled them yet, hence the polling below.
    transfer.thread->wait();

    auto* bar = control<QProgressBar>(dialog, "pbProgress");
    QTRY_COMPARE(bar->value(), 4);
    QCOMPARE(bar->maximum(), 4);
    // The full bar stays on screen for a moment before the box closes by itself.
    QVERIFY(dialog.isVisible());
    // wait() runs the event loop for up to 2000 ms while the dialog closes itself; the finished
    // argument 1 is the Ok result.
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished.first().first().toInt(), 1);
}

void TestProgressDlg::modalProgressEndsWithOk()
{
    FakeTransfer transfer;
    // ShowProgressDlg blocks until the dialog closes; the first callback starts the worker and the
    // second is the cancel operation, which must never run when the transfer completes.
    const MessageResult result = ShowProgressDlg(
        QStringLiteral("Tarvix™ "), QString(), QStringLiteral("Uploading report.pdf"), transfer.notifier,
        [&] {
            transfer.start([](FakeTransfer& t) {
                sendParts(t, 10);
                emit t.notifier.progressDone();
            });
        },
        [&] { transfer.cancelRequested = true; });
    QCOMPARE(result, MessageResult::Ok);
    QVERIFY(!transfer.cancelRequested);
}

void TestProgressDlg::errorShowsCodeAndClosesWithCancel()
{
    FakeTransfer transfer;
    bool cancelCalled = false;
    TfrmMyMessageDlg dialog;
    dialog.setKind(MessageKind::Progress);
    dialog.setMessage(QStringLiteral("Uploading"));
    dialog.setCancelOperation([&] { cancelCalled = true; });
    dialog.followTransfer(&transfer.notifier);
    dialog.open();
    transfer.start([](FakeTransfer& t) {
        sendParts(t, 3);
        // The code is reported as -12; the message shown below gives it as 12.
        emit t.notifier.progressError(-12);
        emit t.notifier.progressDone(); // a late report must not turn the failure into success
    });
    transfer.thread->wait();

    auto* message = control<QLabel>(dialog, "lblMessage");
    // The polling also waits for all three queued reports to be handled.
    QTRY_COMPARE(message->text(), QStringLiteral("An error has occurred. Error code (12)."));
    QVERIFY(!control<QProgressBar>(dialog, "pbProgress")->isVisible());
    auto* button = control<QPushButton>(dialog, "btnCancel");
    QCOMPARE(button->text(), QStringLiteral("Ok"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Unlike the finished transfer, the failed one must not close by itself; 700 ms of event
    // processing pass without a finished signal.
    QVERIFY(!finished.wait(700));

    QTest::mouseClick(button, Qt::LeftButton);
    // The button only closes the dialog here; the transfer has already ended, so the cancel
    // operation is not called.
    QVERIFY(!cancelCalled);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 2);
}

// Cancel (button or close box) asks the worker to stop and keeps the box open; the worker's
// cancelled report turns the button into "Ok", which closes with Cancel.
void TestProgressDlg::cancelRunsOperationThenClosesOnReport()
{
    FakeTransfer transfer;
    TfrmMyMessageDlg dialog;
    dialog.setKind(MessageKind::Progress);
    dialog.setCancelOperation([&] { transfer.cancelRequested = true; });
    dialog.followTransfer(&transfer.notifier);
    dialog.open();
    // The semaphore keeps the main thread from cancelling before the worker has sent its total.
    QSemaphore started;
    transfer.start([&started](FakeTransfer& t) {
        emit t.notifier.progressTotal(1000);
        started.release();
        int part = 0;
        while (!t.cancelRequested) {
            // The modulo keeps each step below the total of 1000, so the bar never reaches full
            // and the dialog never treats the transfer as done.
            emit t.notifier.progressStep(++part % 1000);
            // The pause keeps the loop from flooding the event queue with steps.
            QThread::msleep(5);
        }
        emit t.notifier.progressCancelled();
    });
    started.acquire();

    // close() returns false because the close is refused; the cancel operation raises the flag
    // instead.
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    // The worker ends its loop once the flag is raised and sends its cancelled report.
    QTRY_VERIFY(transfer.thread->isFinished());

    auto* message = control<QLabel>(dialog, "lblMessage");
    QTRY_COMPARE(message->text(), QStringLiteral("Process cancelled by user request"));
    auto* button = control<QPushButton>(dialog, "btnCancel");
    QCOMPARE(button->text(), QStringLiteral("Ok"));
    QVERIFY(!control<QProgressBar>(dialog, "pbProgress")->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 2);
}

void TestProgressDlg::waitPopupCallsWithoutPopupDoNothing()
{
    // No popup exists at the start, so the next two calls have nothing to act on and must not
    // create one.
    QVERIFY(!CurrentWaitPopup());
    SetWaitPopupText(QStringLiteral("nobody sees this"));
    CloseWaitPopup();
    QVERIFY(!CurrentWaitPopup());
}

void TestProgressDlg::waitPopupTextChangesWhileShown()
{
    // The 5 is the image index, checked below.
    ShowWaitPopup(MessageKind::Information, QStringLiteral("Tarvix™ "), QString(), 5,
                  QStringLiteral("Synchronizing..."));
    TfrmMyMessageDlg* popup = CurrentWaitPopup();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // The popup is non-modal and stays on top, so the program keeps working behind it.
    QVERIFY(!popup->isModal());
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(popup->imageIndex(), 5);
    // Neither button shows and close() is refused, so the user cannot dismiss the popup.
    QVERIFY(!control<QPushButton>(*popup, "btnOk")->isVisible());
    QVERIFY(!control<QPushButton>(*popup, "btnCancel")->isVisible());
    QVERIFY(!popup->close());
    QVERIFY(popup->isVisible());

    // The synchronisation writes through SyncProgress; pending events run inside the call.
    bool eventRan = false;
    QTimer::singleShot(0, popup, [&] { eventRan = true; });
    DialogUserQuestions questions;
    // The text is set through the SyncProgress base of DialogUserQuestions, the same interface the
    // synchronisation uses.
    SyncProgress& progress = questions;
    progress.SetWaitPopupText(QStringLiteral("Downloading New Tasks..."));
    QVERIFY(eventRan);
    QCOMPARE(control<QLabel>(*popup, "lblMessage")->text(), QStringLiteral("Downloading New Tasks..."));

    // A second call without an image argument reuses the open popup and resets its image to
    // DefaultMessageImage.
    ShowWaitPopup(MessageKind::Information, QStringLiteral("Tarvix™ "), QString(),
                  QStringLiteral("Checking"));
    QCOMPARE(CurrentWaitPopup(), popup);
    QCOMPARE(popup->imageIndex(), DefaultMessageImage);

    // Closing clears the current popup, so later calls find none.
    CloseWaitPopup();
    QVERIFY(!CurrentWaitPopup());
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProgressDlg)
#include "tst_progressdlg.moc"
