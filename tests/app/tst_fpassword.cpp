// The sign-in dialog: the remembered login, the OK rule and the forgotten-password page.
#include "app/windows/fPassword.h"
#include "lang/LanguageTable.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "support/ServiceProcess.h"
#include "support/TestGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <memory>

// Tests the sign-in dialog TfrmPassword against a fresh settings root for each test. Each test
// builds the dialog over m_data, finds its widgets and actions by object name, drives them with
// simulated keys or triggers, and then checks what the dialog shows or what the settings stored.
// init points PLOMO_SETTINGS_ROOT at a new temporary directory before it creates TdtmAppData, and
// cleanup drops the data module and resets the shared LanguageTable to English. UrlRecorder is
// registered as the http handler of QDesktopServices, so the forgotten-password link can be
// checked without a browser. A spawned ServiceProcess checks that the page the link names is
// really served.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Every URL handed to open, in order of arrival; forgotPasswordOpensTheServicePage expects
    // exactly one.
    QList<QUrl> opened;

public slots:
    // setUrlHandler names this slot by the string "open", so it must stay a slot that takes a
    // const QUrl reference.
    void open(const QUrl& url) { opened << url; }
};

class TestPasswordDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void remembersOrForgetsTheLogin_data();
    void remembersOrForgetsTheLogin();
    void okNeedsBothFields();
    void blankIsRefusedInTheEmail();
    void captionAndLanguage();
    void focusedButtonAnswersEnterAndSpace_data();
    void focusedButtonAnswersEnterAndSpace();
    void forgotPasswordOpensTheServicePage();
    void textsFitAtTheMinimumSize_data();
    void textsFitAtTheMinimumSize();
    void serviceServesTheForgotPasswordPage();

private:
    // The edit is looked up by object name on each call; the result is null when the dialog has no
    // QLineEdit of that name.
    QLineEdit* edit(TfrmPassword& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // Created once in initTestCase and shared by every test, so a language set by one test stays
    // until cleanup resets it.
    std::unique_ptr<LanguageTable> m_language;
    std::unique_ptr<QTemporaryDir> m_settingsRoot;
    // One data directory serves the whole run, while the settings root is renewed for each test.
    QTemporaryDir m_dataDir;
    std::unique_ptr<TdtmAppData> m_data;
};

void TestPasswordDialog::initTestCase()
{
    m_language = std::make_unique<LanguageTable>();
}

void TestPasswordDialog::init()
{
    m_settingsRoot = std::make_unique<QTemporaryDir>();
    // The variable is set before the data module is constructed on the next line, so a login
    // remembered in one test cannot reach the next.
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot->path().toUtf8());
    m_data = std::make_unique<TdtmAppData>(m_dataDir.path());
}

void TestPasswordDialog::cleanup()
{
    // The data module is released before the next init replaces the settings root it was built
    // over.
    m_data.reset();
    // Later tests compare English texts, so a test that switched to German or Spanish must not
    // leave that language behind.
    m_language->setLanguage(Language::English);
}

void TestPasswordDialog::remembersOrForgetsTheLogin_data()
{
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QString>("typedPassword"); // empty: left as filled
    QTest::addColumn<bool>("ticked");
    // An empty value means nothing is stored: both the email and the password must read back empty
    // after OK.
    QTest::addColumn<QString>("storedPassword");

    QTest::newRow("remembered, untouched, ticked -> kept")
        << true << QString() << true << QStringLiteral("old");
    // A remembered login with the box unticked before OK: both stored fields read back empty
    // afterwards.
    QTest::newRow("remembered, box cleared -> forgotten") << true << QString() << false << QString();
    QTest::newRow("remembered, edited, ticked -> new one")
        << true << QStringLiteral("new") << true << QStringLiteral("new");
    QTest::newRow("nothing remembered, typed, ticked -> remembered")
        << false << QStringLiteral("new") << true << QStringLiteral("new");
    QTest::newRow("nothing remembered, typed, clear -> nothing")
        << false << QStringLiteral("new") << false << QString();
}

void TestPasswordDialog::remembersOrForgetsTheLogin()
{
    QFETCH(bool, remembered);
    QFETCH(QString, typedPassword);
    QFETCH(bool, ticked);
    QFETCH(QString, storedPassword);

    // Storing a login before construction is what makes the dialog open with the box ticked, as
    // the next check expects.
    if (remembered)
        m_data->settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("old"));
    TfrmPassword dialog(*m_data);
    auto* chk = dialog.findChild<QCheckBox*>(QStringLiteral("chkLoginAutomatically"));
    QCOMPARE(chk->isChecked(), remembered);
    QCOMPARE(edit(dialog, "edtPassword")->echoMode(), QLineEdit::Password);
    if (!remembered)
        QTest::keyClicks(edit(dialog, "edtEmail"), QStringLiteral("ana@demo.plomo"));
    if (!typedPassword.isEmpty()) {
        // Selecting all first makes the typed text replace the remembered "old" instead of being
        // added to it.
        edit(dialog, "edtPassword")->selectAll();
        QTest::keyClicks(edit(dialog, "edtPassword"), typedPassword);
    }
    chk->setChecked(ticked);
    // Triggering the action accepts without showing the dialog, so result() already reads
    // Accepted.
    dialog.findChild<QAction*>(QStringLiteral("actAccept"))->trigger();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QString email;
    QString password;
    m_data->settings().GetDefaultLoginInfo(email, password);
    QCOMPARE(password, storedPassword);
    QCOMPARE(email, storedPassword.isEmpty() ? QString() : QStringLiteral("ana@demo.plomo"));
}

void TestPasswordDialog::okNeedsBothFields()
{
    TfrmPassword dialog(*m_data);
    auto* accept = dialog.findChild<QAction*>(QStringLiteral("actAccept"));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("btnAccept"));
    // With both fields empty OK starts disabled, and an email alone keeps it disabled.
    QVERIFY(!accept->isEnabled());
    QTest::keyClicks(edit(dialog, "edtEmail"), QStringLiteral("ana@demo.plomo"));
    QVERIFY(!accept->isEnabled());
    QTest::keyClicks(edit(dialog, "edtPassword"), QStringLiteral("x"));
    QVERIFY(accept->isEnabled());
    QVERIFY(button->isEnabled());
    edit(dialog, "edtEmail")->clear();
    QVERIFY(!accept->isEnabled());
    QVERIFY(!button->isEnabled());
    // A disabled OK does not close the dialog, whatever triggers it.
    dialog.show();
    // The dialog is shown so that Return reaches it as a key press; it must stay visible because
    // OK is disabled.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
}

void TestPasswordDialog::blankIsRefusedInTheEmail()
{
    TfrmPassword dialog(*m_data);
    // "ana @demo.plomo " has two blanks and the edit keeps neither, while the password below keeps
    // its blank.
    QTest::keyClicks(edit(dialog, "edtEmail"), QStringLiteral("ana @demo.plomo "));
    QCOMPARE(edit(dialog, "edtEmail")->text(), QStringLiteral("ana@demo.plomo"));
    QTest::keyClicks(edit(dialog, "edtPassword"), QStringLiteral("with blank"));
    QCOMPARE(dialog.password(), QStringLiteral("with blank"));
}

void TestPasswordDialog::captionAndLanguage()
{
    TfrmPassword dialog(*m_data);
    // Regression: the product title's trailing blank ended the caption.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Login To Tarvix™"));
    auto* chk = dialog.findChild<QCheckBox*>(QStringLiteral("chkLoginAutomatically"));
    QCOMPARE(chk->text(), QStringLiteral("Log this user on automatically"));
    m_language->setLanguage(Language::German);
    // QTRY_COMPARE gives the language change time to reach the open dialog; the title and the link
    // text are then compared directly.
    QTRY_COMPARE(chk->text(), QStringLiteral("Diesen Benutzer automatisch anmelden"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Anmelden bei Tarvix™"));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lblForgotPassword"))
                ->text()
                .contains(QStringLiteral("Passwort vergessen?")));
}

void TestPasswordDialog::focusedButtonAnswersEnterAndSpace_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter on Cancel -> cancelled")
        << "btnCancel" << int(Qt::Key_Return) << int(QDialog::Rejected);
    QTest::newRow("Space on Cancel -> cancelled")
        << "btnCancel" << int(Qt::Key_Space) << int(QDialog::Rejected);
    QTest::newRow("Enter on Ok -> accepted") << "btnAccept" << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Space on Ok -> accepted") << "btnAccept" << int(Qt::Key_Space) << int(QDialog::Accepted);
}

void TestPasswordDialog::focusedButtonAnswersEnterAndSpace()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, result);
    m_data->settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("secret"));
    TfrmPassword dialog(*m_data);
    auto* target = dialog.findChild<QPushButton*>(button);
    QVERIFY(target);
    // exec() blocks, so the key press is queued as a zero-delay timer that runs inside the
    // dialog's own event loop. If the key leaves the dialog open, done(-1) ends exec with -1,
    // which fails the comparison instead of hanging the test.
    QTimer::singleShot(0, &dialog, TestGuard::guarded([&] {
                           QVERIFY(QTest::qWaitForWindowActive(&dialog));
                           target->setFocus();
                           // The key goes to whatever widget actually holds focus, so the row
                           // checks the focused button and not the default one.
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
                           if (dialog.isVisible())
                               dialog.done(-1);
                       }));
    QCOMPARE(dialog.exec(), result);
}

void TestPasswordDialog::forgotPasswordOpensTheServicePage()
{
    UrlRecorder recorder;
    // From here until the unset call, http URLs go to the recorder's open slot, and the handler is
    // removed before the local recorder is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    TfrmPassword dialog(*m_data);
    auto* link = dialog.findChild<QLabel*>(QStringLiteral("lblForgotPassword"));
    // Emitting the label's signal with the link text "forgotpwd" takes the place of a mouse click
    // on the link.
    emit link->linkActivated(QStringLiteral("forgotpwd"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    QCOMPARE(recorder.opened.size(), 1);
    // The path is compared on its own first, so a failure shows that part even when the full URL
    // differs elsewhere.
    QCOMPARE(recorder.opened.first().path(), QStringLiteral("/forgotpwd.dbsp"));
    QCOMPARE(recorder.opened.first(), TfrmPassword::forgotPasswordUrl());
}

void TestPasswordDialog::serviceServesTheForgotPasswordPage()
{
    ServiceProcess service;
    // On a failed start the service's output becomes the failure message.
    QVERIFY2(service.start(), qPrintable(service.output()));
    QNetworkAccessManager manager;
    QUrl url = service.baseUrl();
    url.setPath(QStringLiteral("/forgotpwd.dbsp"));
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    // Polls the event loop for up to ten seconds, the reply finishing only while events are
    // processed.
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(
        reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QStringLiteral("text/html")));
    const QString page = QString::fromUtf8(reply->readAll());
    QVERIFY(page.contains(QStringLiteral("administrator")));

    // Only named pages exist at the root; the operations stay under /operations/.
    url.setPath(QStringLiteral("/getlastchange.dbsp"));
    // reset deletes the first reply before it takes ownership of the second request's reply.
    reply.reset(manager.get(QNetworkRequest(url)));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    // The same service answers 404 for an operation name asked for at the root.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

void TestPasswordDialog::textsFitAtTheMinimumSize_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(Language::English);
    QTest::newRow("Spanish") << int(Language::Spanish);
    QTest::newRow("German") << int(Language::German);
}

void TestPasswordDialog::textsFitAtTheMinimumSize()
{
    QFETCH(int, language);
    // setLanguage must report success for each language id in the table, or the row fails here.
    QVERIFY(m_language->setLanguage(language));
    TfrmPassword dialog(*m_data);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Events are processed after exposure and again after the resize, so the layout has settled
    // before anything is measured.
    QCoreApplication::processEvents();
    dialog.resize(dialog.minimumSizeHint());
    QCoreApplication::processEvents();

    const auto plain = [](const QString& text) {
        QTextDocument document;
        document.setHtml(text);
        // HTML markup is dropped through QTextDocument and every '&' is removed, e.g. "&OK" is
        // measured as "OK".
        return document.toPlainText().remove(QLatin1Char('&'));
    };
    const auto fits = [&](const QWidget* widget, const QString& text, int room) {
        // The text's width in the widget's own font is compared with the width the widget gives
        // its contents.
        const int needed = widget->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                                                .arg(widget->objectName(), text)
                                                .arg(needed)
                                                .arg(room)));
    };
    int checked = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // Hidden or empty labels are skipped and do not count toward the total checked at the end.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        fits(label, plain(label->text()), label->contentsRect().width());
        ++checked;
    }
    // A button or box is as wide as its style needs for its text, or wider.
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        // Buttons and the check box are held to their style's size hint rather than to a raw text
        // width, since the style adds room for frames and the box.
        QVERIFY2(button->width() >= button->sizeHint().width(),
                 qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                                .arg(button->objectName(), plain(button->text()))
                                .arg(button->sizeHint().width())
                                .arg(button->width())));
        ++checked;
    }
    QVERIFY(checked >= 6); // the labels, the box and the three buttons were all measured
}

QTEST_MAIN(TestPasswordDialog)
#include "tst_fpassword.moc"
