// The recurrence editor and manager as the program opens them from the main window, against the
// real service with "today" fixed on both sides: a rule defined in one client's editor gives its
// first task in the performer's client; the manager lists, edits and deletes it; and the editor's
// checks of a new recurrence, as a table.
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "recurrence/windows/fRecurrencesManager.h"
#include "recurrence/windows/fRecurrentTask.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientPair.h"
#include "support/windows/AlertRig.h"
#include "support/windows/ModalWindow.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The service is started with this date, and every client's FixedClock reads 9:00 UTC on it.
const QDate Today(2030, 3, 4); // a Monday, on the service and on the clients

// Looks up a child by object name. A wrong name aborts the run with the name printed, instead of
// failing later on a null pointer.
template <typename W> W* control(QWidget* window, const char* name)
{
    W* widget = window->findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Collects, in order, the texts of messages that MessageDlgResponder answered, so a test can
// compare them with the alerts it expects.
QStringList answeredTexts()
{
    QStringList texts;
    for (const ShownMessage& shown : MessageDlgResponder::answered())
        texts << shown.text;
    return texts;
}

} // namespace

class TestRecurrenceWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Empties the queued answers and the answered list, so that one test's messages never count in
    // the next.
    void cleanup() { MessageDlgResponder::clear(); }
    void definedInOneClientArrivesInTheOther();
    void newRecurrenceChecks_data();
    void newRecurrenceChecks();
    void editorFollowsTheLanguage();
    void typedStartDateIsJudgedWhole();
    // m_solo is declared before m_service and would be destroyed after it. Resetting it here drops
    // the client while the service still runs.
    void cleanupTestCase() { m_solo.reset(); }

private:
    std::unique_ptr<ClientCore> signedIn(const QString& email);
    // A user of his own with one co-worker, for the editor's checks.
    ClientCore& solo();

    // m_solo is created on first use by solo() and then shared by every test that only needs one
    // account.
    std::unique_ptr<ClientCore> m_solo;

    ServiceProcess m_service;
    std::unique_ptr<LanguageTable> m_languages;
    std::shared_ptr<FixedClock> m_clock;
    // Each created pair takes the next number into its tag ("w0", "c1", ...), so every test gets
    // accounts with fresh addresses.
    int m_pairs = 0;
};

void TestRecurrenceWindows::initTestCase()
{
    // US English makes dates show as M/D/YY, the form the expected texts such as "3/5/30" use.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_languages = std::make_unique<LanguageTable>();
    // The variable is set only while the service starts, then removed so that later clients do not
    // see it.
    qputenv("PLOMO_SERVICE_TODAY", Today.toString(Qt::ISODate).toLatin1());
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    qunsetenv("PLOMO_SERVICE_TODAY");
    m_clock = std::make_shared<FixedClock>(QDateTime(Today, QTime(9, 0), Qt::UTC), 0);
}

std::unique_ptr<ClientCore> TestRecurrenceWindows::signedIn(const QString& email)
{
    // All clients share the one fixed clock, so their "today" matches the service's.
    auto client = std::make_unique<ClientCore>(m_clock);
    if (!client->signIn(m_service.baseUrl().toString(), email, ClientPair::Password))
        qFatal("sign-in of %s failed", qPrintable(email));
    client->cycle().Synchronize(false); // the co-workers
    return client;
}

void TestRecurrenceWindows::definedInOneClientArrivesInTheOther()
{
    const QString tag = QStringLiteral("w%1").arg(m_pairs++);
    // The clients that create returns are not kept. Fresh ones are signed in below so that they
    // use the fixed clock.
    ClientPair::create(m_service, tag); // Ana and Bob, co-workers
    std::unique_ptr<ClientCore> ana = signedIn(QStringLiteral("a%1@pair.plomo").arg(tag));
    std::unique_ptr<ClientCore> bob = signedIn(QStringLiteral("b%1@pair.plomo").arg(tag));
    AlertRig rig(*ana);
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));

    // Every second Tuesday, deposited 3 days ahead, 5 times, for Bob.
    QStringList preview;
    // The handler runs once the editor opens modally, which happens when the action is triggered
    // below. The editor can only be reached from inside that modal loop.
    whenModal<TfrmRecurrentTask>([&](TfrmRecurrentTask* editor) {
        auto* performer = control<QComboBox>(editor, "cbxPerformer");
        int anaListed = 0; // she is in her own co-worker list too, and shown once
        for (int i = 0; i < performer->count(); ++i)
            anaListed += performer->itemData(i).toInt() == ana->me() ? 1 : 0;
        QCOMPARE(anaListed, 1);
        // The performer combo stores user ids as item data, so Bob is chosen by id.
        performer->setCurrentIndex(performer->findData(bob->me()));
        // The title is the body's first line, "Timesheets", as the TITLE check after saving shows.
        control<QPlainTextEdit>(editor, "memBody")
            ->setPlainText(QStringLiteral("Timesheets\nfor the fortnight"));
        control<QTimeEdit>(editor, "dtDueTime")->setTime(QTime(12, 0));
        control<QRadioButton>(editor, "rbWeekly")->setChecked(true);
        control<QSpinBox>(editor, "edWeekly")->setValue(2);
        // Item 1 of the weekday list is Tuesday, as the description check confirms.
        control<QListWidget>(editor, "lbxWeekly")->item(1)->setSelected(true);
        control<QSpinBox>(editor, "edDaysBefore")->setValue(3);
        control<QRadioButton>(editor, "rbRepEndAfter")->setChecked(true);
        control<QSpinBox>(editor, "edRepEndAfter")->setValue(5);
        // The preview is read before Save, while the editor still shows it.
        preview = editor->nextDatesShown();
        QCOMPARE(editor->descriptionShown(), QStringLiteral("Each 2 weeks on: Tuesday"));
        editor->Save();
    });
    rig.window.action(QLatin1String(ActionNames::actNewRecurrentTask))->trigger();
    // Today is Monday 4 March, so every second Tuesday gives 5 and 19 March and 2, 16 and 30
    // April. Each entry is a date followed by a space and a time.
    QCOMPARE(preview.size(), 5);
    const QStringList expected = {QStringLiteral("3/5/30"), QStringLiteral("3/19/30"),
                                  QStringLiteral("4/2/30"), QStringLiteral("4/16/30"),
                                  QStringLiteral("4/30/30")};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(preview.at(i).startsWith(expected.at(i) + QLatin1Char(' ')),
                 qPrintable(preview.join(" | ")));
    QCOMPARE(ana->value(QStringLiteral("SELECT TITLE FROM TASKRECURRENCES WHERE OWNERID = %ME")).toString(),
             QStringLiteral("Timesheets"));

    // After both synchronise, the first task is in Bob's list, due on the first date shown.
    ana->cycle().Synchronize(false);
    // Bob synchronises only after Ana has uploaded, so the task the service created for him can
    // arrive.
    bob->cycle().Synchronize(false);
    const QVariant due = bob->value(QStringLiteral(
        "SELECT DUEDATE FROM TASKS WHERE OWNERID = %ME AND PERFORMERID = %ME AND TITLE = 'Timesheets'"));
    QVERIFY(due.isValid());
    QCOMPARE(
        bob->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME AND TITLE = 'Timesheets'")),
        1);
    // DUEDATE holds a day count; converted and shown in Ana's local time, it is 5 March, the first
    // date of the preview.
    QCOMPARE(ana->data().ToLocalTime(DayCount::toDateTime(due.toDouble())).date(), QDate(2030, 3, 5));

    // The manager lists it with the service's id and next date; a changed weekday that the user
    // does not confirm leaves the editor open and the row as it was; a changed body is saved without
    // the question and keeps the next date.
    ana->cycle().Synchronize(false);
    const QString row = QStringLiteral("SELECT %1 FROM TASKRECURRENCES WHERE OWNERID = %ME");
    // Once the first task exists, the stored next date moves on two weeks, to 19 March.
    const double nextDate = ana->value(row.arg(QStringLiteral("NEXTTASKDATE"))).toDouble();
    QCOMPARE(DayCount::toDateTime(nextDate).date(), QDate(2030, 3, 19));
    bool managed = false;
    whenModal<TfrmRecurrencesManager>([&](TfrmRecurrencesManager* manager) {
        QTreeWidget* list = manager->list();
        QCOMPARE(list->topLevelItemCount(), 1);
        QTreeWidgetItem* item = list->topLevelItem(0);
        // Column 0 shows the service's RECID, not the local id.
        QCOMPARE(item->text(0), ana->value(row.arg(QStringLiteral("RECID"))).toString());
        QCOMPARE(item->text(3), QStringLiteral("Each 2 weeks on: Tuesday"));
        // The next date in the language's format and the user's time, not the database's text.
        QVERIFY2(item->text(4).startsWith(QLatin1String("3/19/30 ")), qPrintable(item->text(4)));
        // QTRY_COMPARE waits for the list to redraw its descriptions after the language changes.
        m_languages->setLanguage(Language::Spanish);
        QTRY_COMPARE(list->topLevelItem(0)->text(3), QStringLiteral("Cada 2 semanas el: Martes"));
        m_languages->setLanguage(Language::English);
        QTRY_COMPARE(list->topLevelItem(0)->text(3), QStringLiteral("Each 2 weeks on: Tuesday"));
        list->setCurrentItem(list->topLevelItem(0));

        whenModal<TfrmRecurrentTask>([&](TfrmRecurrentTask* editor) {
            QVERIFY(!editor->isNew());
            // Adding item 3 (Thursday) changes the rule. The queued Cancel declines the question
            // that Save then asks, so Save fails and the editor stays open.
            control<QListWidget>(editor, "lbxWeekly")->item(3)->setSelected(true);
            MessageDlgResponder::push(MessageResult::Cancel);
            QVERIFY(!editor->Save());
            QVERIFY(editor->isVisible());
            QCOMPARE(answeredTexts().size(), 1);
            // The single question mentions today's date, 3/4/30.
            QVERIFY(answeredTexts().first().contains(QLatin1String("3/4/30")));
            // The stored rule still has mask 2, Tuesday only, so nothing was written.
            QCOMPARE(ana->count(row.arg(QStringLiteral("CRITERIA2"))), 2);
            editor->reject(); // a rule change alone asks nothing on closing
        });
        manager->EditSelected();
        // Once the editor closes, the manager is again the active modal window.
        QVERIFY(QApplication::activeModalWidget() == manager);

        whenModal<TfrmRecurrentTask>([&](TfrmRecurrentTask* editor) {
            control<QPlainTextEdit>(editor, "memBody")->appendPlainText(QStringLiteral("(and the receipts)"));
            MessageDlgResponder::clear();
            MessageDlgResponder::push(MessageResult::Cancel); // would decline a question that must not come
            QVERIFY(editor->Save());
            // A body-only change asks nothing, so the queued Cancel stays unused.
            QVERIFY(MessageDlgResponder::answered().isEmpty());
        });
        manager->EditSelected();
        MessageDlgResponder::clear();
        // MODIFIED 1 marks a change not yet sent, and the next date is unchanged.
        QCOMPARE(ana->count(row.arg(QStringLiteral("MODIFIED"))), 1);
        QCOMPARE(ana->value(row.arg(QStringLiteral("NEXTTASKDATE"))).toDouble(), nextDate);
        QVERIFY(ana->value(row.arg(QStringLiteral("BODY"))).toString().endsWith(QLatin1String("receipts)")));

        // Deleting asks first; the row stays, marked, until the service has learned of it.
        list->setCurrentItem(list->topLevelItem(0));
        // Ok answers the confirmation that deleting asks for.
        MessageDlgResponder::push(MessageResult::Ok);
        manager->DeleteSelected();
        // The list empties at once, although the row itself stays in the database.
        QCOMPARE(list->topLevelItemCount(), 0);
        managed = true;
        manager->accept();
    });
    rig.window.action(QLatin1String(ActionNames::actRecurrenceManager))->trigger();
    QVERIFY(managed);
    // Once the manager closes, the row is still there with status 75.
    QCOMPARE(ana->count(row.arg(QStringLiteral("TASKSTATUS"))), 75);
    ana->cycle().Synchronize(false);
    // The next synchronisation sends the deletion and clears MODIFIED.
    QCOMPARE(ana->count(row.arg(QStringLiteral("MODIFIED"))), 0);
    // Deleting takes no task back: Bob keeps the one already created.
    QCOMPARE(
        bob->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME AND TITLE = 'Timesheets'")),
        1);
}

// Offsets are days from Today. shownStart and shownEnd are what the two date fields show after
// Save. storedEmail "%OWN" stands for the user's own profile address.
void TestRecurrenceWindows::newRecurrenceChecks_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("startOffset");
    QTest::addColumn<int>("endOffset");
    QTest::addColumn<int>("action"); // -1: notification left as it is
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("shownStart");
    QTest::addColumn<int>("shownEnd");
    QTest::addColumn<QString>("storedEmail");
    QTest::addColumn<bool>("weeklyNoDay");

    // A start before today is reported and moved back to today, and Save goes on and succeeds.
    QTest::newRow("start yesterday") << "s" << -1 << 0 << -1 << "" << true
                                     << "Start date must be in the present or future." << 0 << 0 << ""
                                     << false;
    // An end equal to the start raises no message.
    QTest::newRow("start after the end moves the end")
        << "s" << 3 << 3 << -1 << "" << true << "" << 3 << 3 << "" << false;
    // An end before the start is reported and moved up to the start, and the rule is still saved.
    QTest::newRow("end before the start")
        << "s" << 3 << 1 << -1 << "" << true << "End date must be ahead of the start date." << 3 << 3 << ""
        << false;
    // A malformed address stops Save with a message.
    QTest::newRow("invalid address") << "s" << 0 << 0 << 2 << "ana@" << false
                                     << "Invalid E-mail. Please verify" << 0 << 0 << "" << false;
    // The two addresses differ only in case, so they are stored once, in lower case.
    QTest::newRow("one address twice") << "s" << 0 << 0 << 2 << "Pat@Example.com; pat@example.com" << true
                                       << "" << 0 << 0 << "pat@example.com" << false;
    // Here no address is typed, and the stored address is the user's own.
    QTest::newRow("empty address becomes the user's")
        << "s" << 0 << 0 << 2 << "%OWN" << true << "" << 0 << 0 << "%OWN" << false;
    // Regression: the preview said no task would come, and "Save New" saved it all the same.
    QTest::newRow("weekly without a weekday")
        << "s" << 0 << 0 << -1 << "" << false << "No task will be created with these settings." << 0 << 0
        << "" << true;
    // An empty subject blocks Save without any message.
    QTest::newRow("no subject") << "" << 0 << 0 << -1 << "" << false << "" << 0 << 0 << "" << false;
}

void TestRecurrenceWindows::newRecurrenceChecks()
{
    QFETCH(QString, subject);
    QFETCH(int, startOffset);
    QFETCH(int, endOffset);
    QFETCH(int, action);
    QFETCH(QString, email);
    QFETCH(bool, saved);
    QFETCH(QString, message);
    QFETCH(int, shownStart);
    QFETCH(int, shownEnd);
    QFETCH(QString, storedEmail);
    QFETCH(bool, weeklyNoDay);

    // Every row uses the same account, so rows saved by earlier rows are counted before this one.
    ClientCore* ana = &solo();
    const QString own = ana->data().session().Profile.email;
    const int before = ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKRECURRENCES"));

    TfrmRecurrentTask editor(ana->data());
    editor.OpenForNew();
    editor.show();
    // One Ok is queued for any message Save shows, since no row expects more than one.
    MessageDlgResponder::push(MessageResult::Ok);
    control<QLineEdit>(&editor, "edTittle")->setText(subject);
    control<QRadioButton>(&editor, "rbRepExactDate")->setChecked(true);
    control<QDateEdit>(&editor, "dtRepStartAt")->setDate(Today.addDays(startOffset));
    control<QDateEdit>(&editor, "dtRepEndExactDate")->setDate(Today.addDays(endOffset));
    if (weeklyNoDay) {
        control<QRadioButton>(&editor, "rbWeekly")->setChecked(true);
        control<QListWidget>(&editor, "lbxWeekly")->clearSelection();
        QCOMPARE(editor.nextDatesShown(), QStringList());
    }
    // Picks the row's action and notify method 1, which brings the address into play.
    if (action >= 0) {
        control<QComboBox>(&editor, "cbxAction")->setCurrentIndex(action);
        control<QComboBox>(&editor, "cbxNotifyMethod")->setCurrentIndex(1);
        if (email != QLatin1String("%OWN"))
            control<QComboBox>(&editor, "cmbEmail")->setEditText(email);
    }
    QCOMPARE(editor.Save(), saved);

    // Every message shown is compared, so a row expecting none fails on any message.
    QCOMPARE(answeredTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(control<QDateEdit>(&editor, "dtRepStartAt")->date(), Today.addDays(shownStart));
    QCOMPARE(control<QDateEdit>(&editor, "dtRepEndExactDate")->date(), Today.addDays(shownEnd));
    // Exactly one row is added when Save succeeds, and none otherwise.
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKRECURRENCES")), before + (saved ? 1 : 0));
    if (saved)
        QCOMPARE(
            ana->value(QStringLiteral("SELECT NOTIFYEMAIL FROM TASKRECURRENCES ORDER BY LOCALRECID DESC"))
                .toString(),
            storedEmail == QLatin1String("%OWN") ? own : storedEmail);
    MessageDlgResponder::clear();
}

// Regression: the start date was judged at every key, so the "2" of "2031" was the year 2, thrown
// back with an error before the user could type the rest.
void TestRecurrenceWindows::typedStartDateIsJudgedWhole()
{
    TfrmRecurrentTask editor(solo().data());
    editor.OpenForNew();
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    // Three Ok answers are queued so that an unexpected message cannot block the test. The checks
    // below then show that none was asked for while typing.
    for (int i = 0; i < 3; ++i)
        MessageDlgResponder::push(MessageResult::Ok);
    auto* start = control<QDateEdit>(&editor, "dtRepStartAt");
    start->setFocus();
    // With the year section selected, the typed digits replace the year.
    start->setCurrentSection(QDateTimeEdit::YearSection);
    start->setSelectedSection(QDateTimeEdit::YearSection);
    // The display format may show a two-digit year, and the typed text follows it.
    const QString year = start->displayFormat().contains(QLatin1String("yyyy")) ? QStringLiteral("2031")
                                                                                : QStringLiteral("31");
    for (const QChar digit : year)
        QTest::keyClick(start, digit.toLatin1());
    QCOMPARE(answeredTexts(), QStringList());
    // Leaving the field judges the whole date: a year ahead is welcome, and the end follows it.
    control<QLineEdit>(&editor, "edTittle")->setFocus();
    QTRY_COMPARE(start->date().year(), 2031);
    QCOMPARE(answeredTexts(), QStringList());
    // The end date follows a start moved later.
    QCOMPARE(control<QDateEdit>(&editor, "dtRepEndExactDate")->date(), start->date());

    // A past year typed whole is thrown back once the field is left.
    start->setFocus();
    start->setCurrentSection(QDateTimeEdit::YearSection);
    start->setSelectedSection(QDateTimeEdit::YearSection);
    const QString past = year.size() == 4 ? QStringLiteral("2029") : QStringLiteral("29");
    for (const QChar digit : past)
        QTest::keyClick(start, digit.toLatin1());
    QCOMPARE(answeredTexts(), QStringList());
    control<QLineEdit>(&editor, "edTittle")->setFocus();
    QTRY_COMPARE(answeredTexts(),
                 QStringList{QStringLiteral("Start date must be in the present or future.")});
    // The rejected past year falls back to the date last accepted, 2031.
    QCOMPARE(start->date().year(), 2031);
    MessageDlgResponder::clear();
}

// Creates its account only once, with a "c" tag, and signs in with the fixed clock.
ClientCore& TestRecurrenceWindows::solo()
{
    if (!m_solo) {
        const QString tag = QStringLiteral("c%1").arg(m_pairs++);
        ClientPair::create(m_service, tag);
        m_solo = signedIn(QStringLiteral("a%1@pair.plomo").arg(tag));
    }
    return *m_solo;
}

void TestRecurrenceWindows::editorFollowsTheLanguage()
{
    TfrmRecurrentTask editor(solo().data());
    editor.OpenForNew();
    editor.show();
    // Monthly with the second variant: cardinal index 4 and day index 4 give "Last Friday", as the
    // description check confirms.
    control<QRadioButton>(&editor, "rbMonthly")->setChecked(true);
    control<QRadioButton>(&editor, "rbMonthlyB")->setChecked(true);
    control<QComboBox>(&editor, "cbxMonthlyBCardinal")->setCurrentIndex(4);
    control<QComboBox>(&editor, "cbxMonthlyBDay")->setCurrentIndex(4);
    control<QComboBox>(&editor, "cbxResult")->setCurrentIndex(3);
    QCOMPARE(editor.descriptionShown(), QStringLiteral("The Last Friday of every 1 month(s)"));

    m_languages->setLanguage(Language::German);
    // A change of language redraws the description, the radio texts and the combo items.
    QTRY_COMPARE(editor.descriptionShown(), QStringLiteral("Am letzten Freitag jedes 1 Monat(e)"));
    QCOMPARE(control<QRadioButton>(&editor, "rbMonthly")->text(), QStringLiteral("Monatlich"));
    QCOMPARE(control<QComboBox>(&editor, "cbxMonthlyBDay")->currentText(), QStringLiteral("Freitag"));
    QCOMPARE(control<QComboBox>(&editor, "cbxResult")->currentText(), QStringLiteral("Freier Text"));
    m_languages->setLanguage(Language::English);
    QTRY_COMPARE(editor.descriptionShown(), QStringLiteral("The Last Friday of every 1 month(s)"));
    // Switching the language back keeps the chosen result index, 3.
    QCOMPARE(control<QComboBox>(&editor, "cbxResult")->currentIndex(), 3);
}

// QTEST_MAIN creates a QApplication, which the windows need.
QTEST_MAIN(TestRecurrenceWindows)
#include "tst_recurrencewindows.moc"
