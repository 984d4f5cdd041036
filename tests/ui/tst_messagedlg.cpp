/*
 * Tests for the message dialog TfrmMyMessageDlg and the helper functions that show it. Most tests
 * build a dialog, show it with open(), then click or press keys and read back result() and the
 * named child controls. Blocking helpers are answered in one of two ways: by a whenModal callback
 * registered before the call, or by answers queued with MessageDlgResponder::push, which are used
 * in push order without any dialog window being created. Silenceable confirmations read and save a
 * user preference through TRegistryInfo, so those tests reset or set that preference first. After
 * each test function, cleanup empties the responder queue and restores English.
 */
#include "DialogTesting.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "lang/SilenceableConfirmation.h"
#include "settings/uRegistryInfo.h"
#include "support/TestGuard.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/MessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// These declarations let the enum types be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(MessageKind)
Q_DECLARE_METATYPE(MessageResult)
Q_DECLARE_METATYPE(MessageButtons)

class TestMessageDlg : public QObject
{
    Q_OBJECT

private slots:
    // One language table serves the whole run; the dialogs take their default captions from it,
    // and captionsFollowLanguage switches its language.
    void initTestCase() { m_languages = std::make_unique<LanguageTable>(); }
    void cleanup()
    {
        // Answers queued by one test but never used must not answer a later test's question.
        MessageDlgResponder::clear();
        // Tests compare English captions, so a test that switched language must not leave its
        // language active for the next one.
        m_languages->setLanguage(Language::English);
    }

    void kinds_data();
    void kinds();
    void buttonSets_data();
    void buttonSets();
    void modalAnswerReturnsResult();
    void dontShowStateReturnedWithCancel();
    void responderAnswersWithoutShowing();
    void silenceableConfirmation_data();
    void silenceableConfirmation();
    void silencedConfirmationDoesNotAsk();
    void captionsFollowLanguage();
    void focusedButtonAnswersEnterAndSpace_data();
    void focusedButtonAnswersEnterAndSpace();

private:
    std::unique_ptr<LanguageTable> m_languages;
};

void TestMessageDlg::kinds_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<bool>("okShown");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<QString>("subtitle");
    // Compared with imageIndex(); several kinds use -1.
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("enterResult"); // 0: no default button

    // An enterResult of 1 is the Ok result, the same value buttonSets expects from the Ok button.
    QTest::newRow("information -> Ok alone")
        << MessageKind::Information << true << false << false << "Information" << -1 << 1;
    QTest::newRow("confirmation -> Ok and Cancel")
        << MessageKind::Confirmation << true << true << false << "Confirmation" << 2 << 1;
    QTest::newRow("error -> Ok alone") << MessageKind::Error << true << false << false << "Error" << 1 << 1;
    QTest::newRow("warning -> Ok and Cancel")
        << MessageKind::Warning << true << true << false << "Warning" << 3 << 1;
    // Progress shows no Ok button, so with enterResult 0 kinds() only tries the close box for this
    // row.
    QTest::newRow("progress -> bar and Cancel")
        << MessageKind::Progress << false << true << true << "Progress" << -1 << 0;
}

// Each kind with an empty subtitle: its buttons, default subtitle and picture; Enter gives the
// default button's result and the close box gives Cancel.
void TestMessageDlg::kinds()
{
    QFETCH(MessageKind, kind);
    QFETCH(bool, okShown);
    QFETCH(bool, cancelShown);
    QFETCH(bool, barShown);
    QFETCH(QString, subtitle);
    QFETCH(int, image);
    QFETCH(int, enterResult);

    // Each row is run twice on a fresh dialog: first Enter, then the close box, because either one
    // closes the dialog.
    for (const bool closeBox : {false, true}) {
        // Without a default button, Enter has nothing to press, so only the close-box pass runs.
        if (closeBox == false && enterResult == 0)
            continue;
        TfrmMyMessageDlg dialog;
        dialog.setKind(kind);
        dialog.setSubtitle(QString());
        // The trailing space is deliberate; the title must come back exactly as given, unlike the
        // responder's recorded caption, which is trimmed.
        dialog.setWindowTitle(QStringLiteral("Tarvix™ "));
        dialog.setMessage(QStringLiteral("text"));
        // open() returns at once, so the test can inspect and drive the dialog itself; waiting for
        // exposure ensures key events reach a window that is on screen.
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QCOMPARE(control<QPushButton>(dialog, "btnOk")->isVisible(), okShown);
        QCOMPARE(control<QPushButton>(dialog, "btnCancel")->isVisible(), cancelShown);
        QCOMPARE(control<QProgressBar>(dialog, "pbProgress")->isVisible(), barShown);
        // No check box role was set, so the don't-show box stays hidden for every kind.
        QVERIFY(!control<QCheckBox>(dialog, "chkSendImmediately")->isVisible());
        QCOMPARE(control<QLabel>(dialog, "lblSubtitle")->text(), subtitle);
        QCOMPARE(dialog.imageIndex(), image);
        // Every kind must load a picture, including the rows whose image index is -1.
        QVERIFY(!control<QLabel>(dialog, "imgDlg")->pixmap().isNull());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tarvix™ "));

        if (closeBox) {
            // close() returning true means the dialog accepted the close; the result 2 is the
            // Cancel value, the same one the Ok/Cancel row of buttonSets gives.
            QVERIFY(dialog.close());
            QCOMPARE(dialog.result(), 2);
        } else {
            // Return presses the default button, whose result the row gives in enterResult.
            QTest::keyClick(&dialog, Qt::Key_Return);
            QCOMPARE(dialog.result(), enterResult);
        }
        QVERIFY(!dialog.isVisible());
    }
}

void TestMessageDlg::buttonSets_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText"); // empty: hidden
    QTest::addColumn<int>("okResult");
    QTest::addColumn<int>("cancelResult");

    // With YesNo, Yes sits on btnOk and No on btnCancel, giving results 6 and 7 instead of 1 and
    // 2.
    QTest::newRow("0 -> Yes 6, No 7") << MessageButtons::YesNo << "&Yes"
                                      << "&No" << 6 << 7;
    QTest::newRow("1 -> Ok 1, Cancel 2") << MessageButtons::OkCancel << "&Ok"
                                         << "&Cancel" << 1 << 2;
    // An empty cancelText marks Cancel as hidden; cancelResult 0 is never compared, because
    // buttonSets stops before clicking for this row.
    QTest::newRow("2 -> Ok alone") << MessageButtons::OkOnly << "&Ok" << QString() << 1 << 0;
}

void TestMessageDlg::buttonSets()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);
    QFETCH(int, okResult);
    QFETCH(int, cancelResult);

    // A click closes the dialog, so each button is tried on a newly built dialog.
    for (const char* pressed : {"btnOk", "btnCancel"}) {
        TfrmMyMessageDlg dialog;
        dialog.setKind(MessageKind::Confirmation);
        dialog.setButtons(buttons);
        dialog.open();
        auto* ok = control<QPushButton>(dialog, "btnOk");
        auto* cancel = control<QPushButton>(dialog, "btnCancel");
        QCOMPARE(ok->text(), okText);
        QCOMPARE(cancel->isVisible(), !cancelText.isEmpty());
        // For OkOnly both passes stop here, so that row checks only the captions and the hidden
        // Cancel button.
        if (cancelText.isEmpty())
            continue;
        QCOMPARE(cancel->text(), cancelText);
        QTest::mouseClick(control<QPushButton>(dialog, pressed), Qt::LeftButton);
        // pressed is a const char*, so string_view compares the text; a plain == would compare
        // pointers.
        QCOMPARE(dialog.result(), pressed == std::string_view("btnOk") ? okResult : cancelResult);
    }
}

void TestMessageDlg::modalAnswerReturnsResult()
{
    QString shownHeading;
    // The callback must be registered before ShowMessageDlg, which blocks until the dialog is
    // answered; the callback reads the heading while the dialog is open and then clicks Ok to end
    // the call.
    whenModal<TfrmMyMessageDlg>([&](TfrmMyMessageDlg* dialog) {
        shownHeading = control<QLabel>(*dialog, "lblSubtitle")->text();
        QTest::mouseClick(control<QPushButton>(*dialog, "btnOk"), Qt::LeftButton);
    });
    // The third argument is the subtitle; the check on shownHeading below proves it replaces the
    // kind's default heading.
    const MessageResult result = ShowMessageDlg(MessageKind::Error, QStringLiteral("Tarvix™ "),
                                                QStringLiteral("Sign in"), QStringLiteral("x"));
    QCOMPARE(result, MessageResult::Ok);
    QCOMPARE(shownHeading, QStringLiteral("Sign in"));
}

// The box's state comes back even when the answer is negative; the caller decides what it means.
void TestMessageDlg::dontShowStateReturnedWithCancel()
{
    whenModal<TfrmMyMessageDlg>([](TfrmMyMessageDlg* dialog) {
        auto* box = control<QCheckBox>(*dialog, "chkSendImmediately");
        QVERIFY(box->isVisible());
        QVERIFY(!box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("Do not show this message again"));
        box->setChecked(true);
        QTest::mouseClick(control<QPushButton>(*dialog, "btnCancel"), Qt::LeftButton);
    });
    // The flag starts false, so a true value afterwards can only come from the box ticked inside
    // the callback.
    bool dontShow = false;
    const MessageResult result = ConfirmWithDontShow(MessageKind::Confirmation, QStringLiteral("T"),
                                                     QString(), dontShow, QStringLiteral("Kill the task?"));
    QCOMPARE(result, MessageResult::Cancel);
    QVERIFY(dontShow);
}

void TestMessageDlg::responderAnswersWithoutShowing()
{
    // Answers are used in push order: the first carries a box state of false, the second carries
    // none.
    MessageDlgResponder::push(MessageResult::Ok, false);
    MessageDlgResponder::push(MessageResult::No);

    // The flag starts true, so false afterwards proves the queued box state was written back.
    bool block = true;
    QCOMPARE(ConfirmWithBlock(MessageKind::Warning, QStringLiteral("Tarvix™ "), QString(), block,
                              QStringLiteral("Delete John?")),
             MessageResult::Ok);
    QVERIFY(!block);

    bool dontShow = true; // an answer without a box state leaves the box as the dialog opened it
    QCOMPARE(AskWithDontShow(MessageKind::Information, QStringLiteral("Tarvix™ "),
                             QStringLiteral("What's new"), MessageButtons::YesNo, dontShow,
                             QStringLiteral("See the news?")),
             MessageResult::No);
    // The dialog opens with the box unchecked (as dontShowStateReturnedWithCancel shows), so the
    // call returns false even though dontShow started true.
    QVERIFY(!dontShow);
    // Both queued answers were used, one per call.
    QVERIFY(!MessageDlgResponder::hasAnswer());

    // The responder records what each answered call would have shown, in call order.
    const QList<ShownMessage>& shown = MessageDlgResponder::answered();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, MessageKind::Warning);
    QCOMPARE(shown[0].caption, QStringLiteral("Tarvix™")); // as the title bar shows it
    // The subtitle was empty, so the recorded heading is the kind's default.
    QCOMPARE(shown[0].heading, QStringLiteral("Warning"));
    QCOMPARE(shown[0].text, QStringLiteral("Delete John?"));
    QCOMPARE(shown[0].checkBoxCaption, QStringLiteral("I want to block this person"));
    QCOMPARE(shown[1].heading, QStringLiteral("What's new"));
    QCOMPARE(shown[1].checkBoxCaption, QStringLiteral("Do not show this message again"));
    // The answered calls must not leave any message dialog among the top-level widgets, whether
    // shown or hidden.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TfrmMyMessageDlg*>(window));
}

void TestMessageDlg::silenceableConfirmation_data()
{
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<bool>("ticked");
    // settingAfter is the confirmKillTask value read back from storage; only Ok with the box
    // ticked turns it off.
    QTest::addColumn<bool>("settingAfter");

    QTest::newRow("Ok with box -> silenced") << MessageResult::Ok << true << false;
    QTest::newRow("Ok without box -> still asks") << MessageResult::Ok << false << true;
    QTest::newRow("Cancel with box -> unchanged") << MessageResult::Cancel << true << true;
}

// The setting is saved, so a later session reads it too.
void TestMessageDlg::silenceableConfirmation()
{
    QFETCH(MessageResult, answer);
    QFETCH(bool, ticked);
    QFETCH(bool, settingAfter);

    // User 4711 is reset to defaults and saved before each row, so a row that saved false cannot
    // affect the next one.
    TRegistryInfo settings;
    settings.SetUserId(4711);
    settings.RestoreUserDefaults();
    settings.SaveUserSettings();
    QVERIFY(settings.user().confirmKillTask);

    DialogUserQuestions questions;
    // Exactly one answer is queued, and the count checked below confirms exactly one question was
    // asked.
    MessageDlgResponder::push(answer, ticked);
    // The member pointer selects which preference is checked and possibly turned off.
    QCOMPARE(ConfirmSilenceable(questions, settings, &UserPreferences::confirmKillTask,
                                MessageKind::Confirmation, QStringLiteral("T"), QString(),
                                QStringLiteral("Kill?")),
             answer);
    QCOMPARE(MessageDlgResponder::answered().size(), 1);

    // A fresh object loading user 4711 shows the change was saved, not only changed in memory.
    TRegistryInfo reread;
    reread.SetUserId(4711);
    reread.LoadUserSettings();
    QCOMPARE(reread.user().confirmKillTask, settingAfter);
}

void TestMessageDlg::silencedConfirmationDoesNotAsk()
{
    TRegistryInfo settings;
    // A different user id keeps this test apart from the rows saved under 4711.
    settings.SetUserId(4712);
    settings.LoadUserSettings();
    // The preference is turned off only in memory, so the call must read this object and not
    // storage.
    settings.user().confirmPrint = false;

    DialogUserQuestions questions;
    // The queued Cancel is a trap: if the user were asked, the result would be Cancel instead of
    // Ok.
    MessageDlgResponder::push(MessageResult::Cancel);
    QCOMPARE(ConfirmSilenceable(questions, settings, &UserPreferences::confirmPrint,
                                MessageKind::Confirmation, QStringLiteral("T"), QString(),
                                QStringLiteral("Print?")),
             MessageResult::Ok);
    // The answer is still queued because nothing asked; cleanup discards it.
    QVERIFY(MessageDlgResponder::hasAnswer());
    QVERIFY(MessageDlgResponder::answered().isEmpty());
}

// Default texts follow the language; the caller's title and subtitle stay as given.
void TestMessageDlg::captionsFollowLanguage()
{
    TfrmMyMessageDlg warning;
    warning.setKind(MessageKind::Warning);
    warning.setWindowTitle(QStringLiteral("Tarvix™ "));
    // The don't-show box is requested unchecked so its caption can be checked in each language.
    warning.setCheckBox(TfrmMyMessageDlg::CheckBoxRole::DontShowAgain, false);
    TfrmMyMessageDlg question;
    question.setKind(MessageKind::Confirmation);
    question.setButtons(MessageButtons::YesNo);
    question.setSubtitle(QStringLiteral("Mine"));
    warning.show();
    question.show();

    // setLanguage reports success; the open dialogs pick up the change through events, which is
    // why the first check on each dialog polls with QTRY_COMPARE.
    QVERIFY(m_languages->setLanguage(Language::Spanish));
    QTRY_COMPARE(control<QLabel>(warning, "lblSubtitle")->text(), QStringLiteral("Advertencia"));
    QCOMPARE(control<QPushButton>(warning, "btnOk")->text(), QStringLiteral("&Aceptar"));
    QCOMPARE(control<QPushButton>(warning, "btnCancel")->text(), QStringLiteral("&Cancelar"));
    QCOMPARE(control<QCheckBox>(warning, "chkSendImmediately")->text(),
             QStringLiteral("No volver a mostrar este mensaje"));
    QCOMPARE(warning.windowTitle(), QStringLiteral("Tarvix™ "));
    // On a YesNo dialog, btnOk carries Yes, so its caption changes with the language.
    QTRY_COMPARE(control<QPushButton>(question, "btnOk")->text(), QStringLiteral("&Sí"));
    QCOMPARE(control<QLabel>(question, "lblSubtitle")->text(), QStringLiteral("Mine"));

    QVERIFY(m_languages->setLanguage(Language::German));
    QTRY_COMPARE(control<QLabel>(warning, "lblSubtitle")->text(), QStringLiteral("Warnung"));
    // No sits on btnCancel for a YesNo dialog.
    QTRY_COMPARE(control<QPushButton>(question, "btnCancel")->text(), QStringLiteral("&Nein"));
}

void TestMessageDlg::focusedButtonAnswersEnterAndSpace_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QString>("button");
    // The key is stored as an int and converted back to Qt::Key when it is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok/Cancel, Enter on Cancel -> 2")
        << MessageButtons::OkCancel << "btnCancel" << int(Qt::Key_Return) << 2;
    QTest::newRow("Ok/Cancel, Space on Cancel -> 2")
        << MessageButtons::OkCancel << "btnCancel" << int(Qt::Key_Space) << 2;
    QTest::newRow("Ok/Cancel, Space on Ok -> 1")
        << MessageButtons::OkCancel << "btnOk" << int(Qt::Key_Space) << 1;
    // Key_Enter is the keypad key, unlike the Key_Return used in the other Enter row.
    QTest::newRow("Yes/No, Enter on No -> 7")
        << MessageButtons::YesNo << "btnCancel" << int(Qt::Key_Enter) << 7;
    QTest::newRow("Yes/No, Space on Yes -> 6") << MessageButtons::YesNo << "btnOk" << int(Qt::Key_Space) << 6;
}

// The button with the focus answers, not only the default one.
void TestMessageDlg::focusedButtonAnswersEnterAndSpace()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, result);
    TfrmMyMessageDlg dialog;
    dialog.setKind(MessageKind::Confirmation);
    dialog.setButtons(buttons);
    dialog.setMessage(QStringLiteral("text"));
    // The timer fires only once exec() runs its event loop, so the dialog is driven from inside
    // the modal call; a failed QVERIFY returns only from the lambda.
    QTimer::singleShot(0, &dialog, TestGuard::guarded([&] {
                           QVERIFY(QTest::qWaitForWindowActive(&dialog));
                           // Moving the focus off the default button is the point of the test.
                           control<QPushButton>(dialog, button.toLatin1().constData())->setFocus();
                           // The key goes to whichever widget holds the focus, which should be the
                           // button just focused.
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
                           // If the key did not close the dialog, done(-1) ends exec() so the
                           // comparison fails instead of the test hanging.
                           if (dialog.isVisible())
                               dialog.done(-1);
                       }));
    QCOMPARE(dialog.exec(), result);
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMessageDlg)
#include "tst_messagedlg.moc"
