// The rules behind the main window's alerts, status panes, timer period and quick task defaults,
// with the program's own English texts.
#include "lang/LanguageTable.h"
#include "mainwindow/AlertRules.h"
#include "mainwindow/StatusBarTexts.h"
#include "settings/uRegistryInfo.h"
#include "tasks/QuickTaskRules.h"
#include "tasks/TaskCreation.h"
#include "util/DayCount.h"

#include <QTest>
#include <limits>
#include <memory>

// Registering TrayAlert lets it serve as a QTest data column.
Q_DECLARE_METATYPE(TrayAlert)

class TestAlertRules : public QObject
{
    Q_OBJECT

private slots:
    // One English table lives for the whole test case, so AlertTexts::current and
    // LanguageTable::text read the program's own texts.
    void initTestCase() { m_languages = std::make_unique<LanguageTable>(); }

    void alertDecision_data();
    void alertDecision();
    void alertTextsFollowLanguage();
    void timeZoneText_data();
    void timeZoneText();
    void syncInterval_data();
    void syncInterval();
    void quickTaskDefaults_data();
    void quickTaskDefaults();
    void quickTaskDefaultsAfterTheDefaultTime();
    void dueMoment_data();
    void dueMoment();

private:
    std::unique_ptr<LanguageTable> m_languages;
};

// The tray is raised whenever something is unread. With late tasks that are all read, it stays
// quiet but shows a balloon. With nothing late or unread, no balloon text is given. The late count
// picks singular or plural wording, as in 1 against 12, and the texts are compared exactly as
// stored, capital letters included.
void TestAlertRules::alertDecision_data()
{
    QTest::addColumn<int>("late");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<TrayAlert>("tray");
    QTest::addColumn<bool>("balloonChanges");
    QTest::addColumn<QString>("balloon");

    QTest::newRow("2 late, unread -> raise, plural delayed")
        << 2 << true << TrayAlert::Raise << true << "Some tasks need your attention! 2 Delayed Tasks!";
    QTest::newRow("1 late, unread -> raise, singular delayed")
        << 1 << true << TrayAlert::Raise << true << "Some tasks need your attention! 1 Delayed Task!";
    QTest::newRow("1 late, all read -> quiet with balloon, leading blank")
        << 1 << false << TrayAlert::QuietWithBalloon << true << " 1 Task is delayed! Take action now!";
    QTest::newRow("12 late, all read -> quiet with balloon, plural")
        << 12 << false << TrayAlert::QuietWithBalloon << true << " 12 Tasks are delayed! Take Action Now!";
    QTest::newRow("none late, unread -> raise, attention")
        << 0 << true << TrayAlert::Raise << true << "Some tasks need Your Attention!";
    QTest::newRow("none late, all read -> quiet, balloon kept")
        << 0 << false << TrayAlert::Quiet << false << "";
}

void TestAlertRules::alertDecision()
{
    QFETCH(int, late);
    QFETCH(bool, unread);
    QFETCH(TrayAlert, tray);
    QFETCH(bool, balloonChanges);
    QFETCH(QString, balloon);

    const AlertDecision decision = DecideAlert(late, unread, AlertTexts::current());
    QCOMPARE(decision.tray, tray);
    // An unset balloonText means the balloon stays as it is, so the empty string in the last row
    // is never compared.
    QCOMPARE(decision.balloonText.has_value(), balloonChanges);
    if (balloonChanges)
        QCOMPARE(*decision.balloonText, balloon);
}

void TestAlertRules::alertTextsFollowLanguage()
{
    // Switching the table's language changes what AlertTexts::current returns, with no new table.
    QVERIFY(m_languages->setLanguage(Language::Spanish));
    const AlertDecision spanish = DecideAlert(0, true, AlertTexts::current());
    QVERIFY(m_languages->setLanguage(Language::German));
    const AlertDecision german = DecideAlert(3, false, AlertTexts::current());
    // English is restored before the compares, because a failed QCOMPARE returns at once and would
    // otherwise leave later tests in German.
    m_languages->setLanguage(Language::English);
    QCOMPARE(*spanish.balloonText, QStringLiteral("¡Algunas tareas necesitan Su Atención!"));
    QCOMPARE(*german.balloonText, QStringLiteral(" 3 Aufgaben sind verspätet! Handeln Sie jetzt!"));
}

// The sign comes from the delta and the number shown is its absolute value, so zero shows as "-
// 0". Up to 8 significant digits are printed, so 1/3 gives 0.33333333.
void TestAlertRules::timeZoneText_data()
{
    QTest::addColumn<double>("delta");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 -> minus zero") << 0.0 << "Time Zone: GMT - 0";
    QTest::newRow("+2 -> plus") << 2.0 << "Time Zone: GMT + 2";
    QTest::newRow("-5 -> minus, absolute value") << -5.0 << "Time Zone: GMT - 5";
    QTest::newRow("+5.5 -> fraction kept") << 5.5 << "Time Zone: GMT + 5.5";
    QTest::newRow("1/3 -> 8 significant digits") << 1.0 / 3.0 << "Time Zone: GMT + 0.33333333";
}

void TestAlertRules::timeZoneText()
{
    QFETCH(double, delta);
    QFETCH(QString, text);
    QCOMPARE(StatusBarTexts::TimeZoneText(LanguageTable::text(u"fPlomoMainWindow", u"stTIMEZONE"), delta),
             text);
}

// Minutes at or below zero become one minute. Large values are capped at the most whole minutes
// that fit in an int of milliseconds: 2147483647 / 60000 = 35791 minutes, and 35791 × 60000 =
// 2147460000 ms.
void TestAlertRules::syncInterval_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("ms");
    QTest::newRow("10 -> ten minutes") << 10 << 600000;
    QTest::newRow("2 -> two minutes") << 2 << 120000;
    QTest::newRow("0 -> one minute") << 0 << 60000;
    QTest::newRow("-3 -> one minute") << -3 << 60000;
    QTest::newRow("huge -> no overflow") << 100000000 << (std::numeric_limits<int>::max() / 60000) * 60000;
}

void TestAlertRules::syncInterval()
{
    QFETCH(int, minutes);
    QFETCH(int, ms);
    QCOMPARE(StatusBarTexts::SyncIntervalMs(minutes), ms);
}

// With useLast, the performer (7), the time (17:15) and the hours (2) come from the last task; a
// last date in the past or earlier today becomes today, and a later one is kept. Without it the
// defaults apply: performer 9, 18:00 and 1 hour. Rule 2 moves Thursday the 16th to Monday the
// 20th, and rule -1 keeps today. Minutes are 30 in both sets.
void TestAlertRules::quickTaskDefaults_data()
{
    QTest::addColumn<bool>("useLast");
    QTest::addColumn<QDateTime>("lastDate");
    QTest::addColumn<int>("defaultRule");
    QTest::addColumn<int>("performer");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("hours");

    // Now is Thursday 16 January 2031, 10:30.
    QTest::newRow("last set, last date in the past -> today, last time")
        << true << QDateTime(QDate(2031, 1, 10), QTime(0, 0), Qt::UTC) << 0 << 7 << QDate(2031, 1, 16)
        << QTime(17, 15) << 2;
    QTest::newRow("last set, last date earlier today -> today")
        << true << QDateTime(QDate(2031, 1, 16), QTime(0, 0), Qt::UTC) << 0 << 7 << QDate(2031, 1, 16)
        << QTime(17, 15) << 2;
    QTest::newRow("last set, last date ahead -> that date")
        << true << QDateTime(QDate(2031, 1, 20), QTime(0, 0), Qt::UTC) << 0 << 7 << QDate(2031, 1, 20)
        << QTime(17, 15) << 2;
    QTest::newRow("defaults, next business day on Thursday -> Monday")
        << false << QDateTime() << 2 << 9 << QDate(2031, 1, 20) << QTime(18, 0) << 1;
    QTest::newRow("defaults, rule -1 -> today")
        << false << QDateTime() << -1 << 9 << QDate(2031, 1, 16) << QTime(18, 0) << 1;
}

void TestAlertRules::quickTaskDefaults()
{
    QFETCH(bool, useLast);
    QFETCH(QDateTime, lastDate);
    QFETCH(int, defaultRule);
    QFETCH(int, performer);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(int, hours);

    UserPreferences preferences;
    preferences.useLastTaskSet = useLast;
    preferences.lastTaskPerformer = 7;
    preferences.lastTaskDate = DayCount::fromDateTime(lastDate);
    // Times are fractions of a day: (17 × 60 + 15) / 1440 = 0.71875 is 17:15, and 0.75 is 18:00.
    preferences.lastTaskTime = (17 * 60 + 15) / (24.0 * 60);
    preferences.lastTaskHours = 2;
    preferences.lastTaskMinutes = 30;
    preferences.defaultPerformer = 9;
    preferences.defaultDate = defaultRule;
    preferences.defaultTime = 0.75;
    preferences.defaultHours = 1;
    preferences.defaultMinutes = 30;

    // Now is passed in rather than read from a clock, so every row sees the same Thursday morning.
    const QuickTaskDefaults defaults =
        QuickTaskRules::DefaultsFor(preferences, QDateTime(QDate(2031, 1, 16), QTime(10, 30), Qt::UTC));
    QCOMPARE(defaults.performerId, performer);
    QCOMPARE(defaults.dueDate, date);
    QCOMPARE(defaults.dueTime, time);
    QCOMPARE(defaults.hours, hours);
    QCOMPARE(defaults.minutes, 30);
}

void TestAlertRules::quickTaskDefaultsAfterTheDefaultTime()
{
    // At 19:00 both the default time (18:00) and the last task's time (17:15) have passed today.
    UserPreferences preferences;
    preferences.lastTaskDate = DayCount::fromDateTime(QDateTime(QDate(2031, 1, 10), QTime(0, 0), Qt::UTC));
    preferences.lastTaskTime = (17 * 60 + 15) / (24.0 * 60);
    preferences.defaultDate = -1;
    preferences.defaultTime = 0.75;
    const QDateTime evening(QDate(2031, 1, 16), QTime(19, 0), Qt::UTC);
    for (const bool useLast : {false, true}) {
        preferences.useLastTaskSet = useLast;
        const QuickTaskDefaults defaults = QuickTaskRules::DefaultsFor(preferences, evening);
        // Both paths move the date to the 17th, so the suggested moment is still ahead of now, and
        // IsDueMomentValid agrees.
        QCOMPARE(defaults.dueDate, QDate(2031, 1, 17));
        QVERIFY(IsDueMomentValid(defaults.dueDate, defaults.dueTime, evening));
    }
}

// A due moment must fall at least on the next whole minute after now. At 10:30:20, 10:30 and 10:29
// fail while 10:31 passes. The date decides before the hour, so yesterday at 23:00 fails and
// tomorrow at 08:00 passes.
void TestAlertRules::dueMoment_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("valid");
    // Now is 16 January 2031, 10:30:20.
    QTest::newRow("same minute -> refused") << QDate(2031, 1, 16) << QTime(10, 30) << false;
    QTest::newRow("one minute earlier -> refused") << QDate(2031, 1, 16) << QTime(10, 29) << false;
    QTest::newRow("next minute -> accepted") << QDate(2031, 1, 16) << QTime(10, 31) << true;
    QTest::newRow("yesterday, later hour -> refused") << QDate(2031, 1, 15) << QTime(23, 0) << false;
    QTest::newRow("tomorrow, earlier hour -> accepted") << QDate(2031, 1, 17) << QTime(8, 0) << true;
}

void TestAlertRules::dueMoment()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(bool, valid);
    // Every row is checked against the same fixed now.
    QCOMPARE(IsDueMomentValid(date, time, QDateTime(QDate(2031, 1, 16), QTime(10, 30, 20), Qt::UTC)), valid);
}

QTEST_GUILESS_MAIN(TestAlertRules)
#include "tst_alertrules.moc"
