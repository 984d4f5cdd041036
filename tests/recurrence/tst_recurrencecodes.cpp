// The editor's rule codes and their description in three languages, with the next due dates the
// editor previews for them.
#include "lang/LanguageTable.h"
#include "recurrence/RecurrenceCodes.h"
#include "recurrence/RecurrenceRows.h"

#include <QTest>

// Registering both types with Qt's meta-type system lets them serve as QTest data columns, so
// addColumn and QFETCH can carry whole patterns and code sets.
Q_DECLARE_METATYPE(RecurrencePattern)
Q_DECLARE_METATYPE(RecurrenceCodes)

namespace {

// Only dailyInterval is set, and the frequency keeps its default. The rows built with this helper
// expect a daily description ("Each 3 days") and encode to a first code of 1.
RecurrencePattern daily(int n)
{
    RecurrencePattern p;
    p.dailyInterval = n;
    return p;
}

// The working-days form is the daily frequency with secondVariant set. In the encoding table it
// gives the first two codes {1, 2}.
RecurrencePattern workingDays()
{
    RecurrencePattern p;
    p.secondVariant = true;
    return p;
}

// The mask has one bit per weekday, as the rows show: 1 is Monday, 2 Tuesday, 4 Wednesday, 16
// Friday and 64 Sunday. So 1 + 16 reads back as "Monday, Friday".
RecurrencePattern weekly(int n, int mask)
{
    RecurrencePattern p;
    p.frequency = RecurrenceFrequency::Weekly;
    p.weeklyInterval = n;
    p.weekdayMask = mask;
    return p;
}

// The rows use d = 32 for the last day of the month, described as "Last". A day such as 31 falls
// back to a shorter month's final day.
RecurrencePattern monthlyDay(int d, int n)
{
    RecurrencePattern p;
    p.frequency = RecurrenceFrequency::Monthly;
    p.monthlyDay = d;
    p.monthlyDayInterval = n;
    return p;
}

// In the rows, k = 5 is described as "Last", and weekday numbers start at 1 for Monday (2 is
// Tuesday, 5 is Friday).
RecurrencePattern monthlyWeekday(int k, int weekday, int n)
{
    RecurrencePattern p;
    p.frequency = RecurrenceFrequency::Monthly;
    p.secondVariant = true;
    p.monthlyCardinal = k;
    p.monthlyWeekday = weekday;
    p.monthlyWeekdayInterval = n;
    return p;
}

// A day that a given year's month lacks falls back to that month's end. For example, 29 February
// gives 28 February except in 2032.
RecurrencePattern yearlyDay(int m, int d)
{
    RecurrencePattern p;
    p.frequency = RecurrenceFrequency::Yearly;
    p.yearlyMonth = m;
    p.yearlyDay = d;
    return p;
}

// The month is the last argument here, unlike yearlyDay, where it comes first.
RecurrencePattern yearlyWeekday(int k, int weekday, int m)
{
    RecurrencePattern p;
    p.frequency = RecurrenceFrequency::Yearly;
    p.secondVariant = true;
    p.yearlyCardinal = k;
    p.yearlyWeekday = weekday;
    p.yearlyWeekdayMonth = m;
    return p;
}

} // namespace

class TestRecurrenceCodes : public QObject
{
    Q_OBJECT

private slots:
    // One LanguageTable lives for the whole run. cleanup puts English back so that a Spanish or
    // German row does not carry over into the next test.
    void initTestCase() { m_languages = std::make_unique<LanguageTable>(); }
    void cleanup() { m_languages->setLanguage(Language::English); }
    void describesAndPreviews_data();
    void describesAndPreviews();
    void encodesOnlyTheChosenVariant_data();
    void encodesOnlyTheChosenVariant();
    void previewOfAnEditedRuleStartsToday();

private:
    std::unique_ptr<LanguageTable> m_languages;
};

// Each row names a language, a pattern and a start date as ISO text. It also gives the expected
// description and up to five due dates, joined by single spaces and empty when no date follows.
void TestRecurrenceCodes::describesAndPreviews_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<RecurrencePattern>("pattern");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("dates");

    const int en = int(Language::English), es = int(Language::Spanish), de = int(Language::German);
    // The start date itself is the first due date, then every third day follows: 4, 7, 10, 13 and
    // 16 March.
    QTest::newRow("every 3 days") << en << daily(3) << "2030-03-04"
                                  << "Each 3 days"
                                  << "2030-03-04 2030-03-07 2030-03-10 2030-03-13 2030-03-16";
    // 2030-03-08 is a Friday. The next working day after it is Monday the 11th, since Saturday the
    // 9th and Sunday the 10th are skipped.
    QTest::newRow("working days over a weekend") << en << workingDays() << "2030-03-08"
                                                 << "Every working day"
                                                 << "2030-03-08 2030-03-11 2030-03-12 2030-03-13 2030-03-14";
    // The start, 2030-03-06, is a Wednesday, so the first match is Friday the 8th. The interval of
    // 2 skips the week of the 11th, then gives Monday the 18th and Friday the 22nd, then 1 and 5
    // April.
    QTest::newRow("every second week, Monday and Friday")
        << en << weekly(2, 1 + 16) << "2030-03-06"
        << "Each 2 weeks on: Monday, Friday"
        << "2030-03-08 2030-03-18 2030-03-22 2030-04-01 2030-04-05";
    // With an empty mask the description still ends with "on: " and no date is produced at all.
    QTest::newRow("weekly with no day ends with the colon") << en << weekly(1, 0) << "2030-03-04"
                                                            << "Each 1 weeks on: "
                                                            << "";
    QTest::newRow("day 31 in short months") << en << monthlyDay(31, 1) << "2030-01-15"
                                            << "Each 31 of every 1 month(s)"
                                            << "2030-01-31 2030-02-28 2030-03-31 2030-04-30 2030-05-31";
    // 32 gives each month's last day, so February 2032, a leap year, yields the 29th.
    QTest::newRow("last day in a leap year") << en << monthlyDay(32, 1) << "2032-01-31"
                                             << "Each Last of every 1 month(s)"
                                             << "2032-01-31 2032-02-29 2032-03-31 2032-04-30 2032-05-31";
    // The start, 13 March, is after March's second Tuesday (the 12th). So the first date falls in
    // April, on the 9th.
    QTest::newRow("second Tuesday") << en << monthlyWeekday(2, 2, 1) << "2030-03-13"
                                    << "The Second Tuesday of every 1 month(s)"
                                    << "2030-04-09 2030-05-14 2030-06-11 2030-07-09 2030-08-13";
    // Starting in January, every third month's last Friday gives 25 Jan, 26 Apr, 26 Jul, 25 Oct,
    // then 31 Jan 2031.
    QTest::newRow("last Friday of every 3 months")
        << en << monthlyWeekday(5, 5, 3) << "2030-01-01"
        << "The Last Friday of every 3 month(s)"
        << "2030-01-25 2030-04-26 2030-07-26 2030-10-25 2031-01-31";
    QTest::newRow("29 February") << en << yearlyDay(2, 29) << "2030-01-01"
                                 << "Every February on day 29"
                                 << "2030-02-28 2031-02-28 2032-02-29 2033-02-28 2034-02-28";
    // The last Friday of December 2030 is the 27th, which is before the start on the 28th. So the
    // preview begins in 2031.
    QTest::newRow("last Friday of December") << en << yearlyWeekday(5, 5, 12) << "2030-12-28"
                                             << "Every Last Friday of December"
                                             << "2031-12-26 2032-12-31 2033-12-30 2034-12-29 2035-12-28";
    QTest::newRow("Spanish weekly") << es << weekly(2, 1 + 16) << "2030-03-06"
                                    << "Cada 2 semanas el: Lunes, Viernes"
                                    << "2030-03-08 2030-03-18 2030-03-22 2030-04-01 2030-04-05";
    QTest::newRow("Spanish yearly") << es << yearlyDay(3, 15) << "2030-01-01"
                                    << "Cada Marzo el día 15"
                                    << "2030-03-15 2031-03-15 2032-03-15 2033-03-15 2034-03-15";
    // From 1 March, the first Monday is the 4th. The two-month interval then gives May 6, July 1,
    // September 2 and November 4.
    QTest::newRow("German monthly weekday") << de << monthlyWeekday(1, 1, 2) << "2030-03-01"
                                            << "Am ersten Montag jedes 2 Monat(e)"
                                            << "2030-03-04 2030-05-06 2030-07-01 2030-09-02 2030-11-04";
    // The same last-day code 32 appears in German as "Letzten". Every second month gives 31 Mar,
    // 31 May, 31 Jul, 30 Sep and 30 Nov.
    QTest::newRow("German last day") << de << monthlyDay(32, 2) << "2030-03-01"
                                     << "Alle Letzten jedes 2 Monat(e)"
                                     << "2030-03-31 2030-05-31 2030-07-31 2030-09-30 2030-11-30";
}

void TestRecurrenceCodes::describesAndPreviews()
{
    QFETCH(int, language);
    QFETCH(RecurrencePattern, pattern);
    QFETCH(QString, start);
    QFETCH(QString, description);
    QFETCH(QString, dates);

    // setLanguage takes the int column and reports success, so an unknown language fails here
    // rather than giving wrong texts.
    QVERIFY(m_languages->setLanguage(language));
    RecurrenceRecord record;
    // The codes must decode to an equal pattern, and the description is then built from the codes
    // alone, in the language just set.
    record.codes = EncodeRecurrence(pattern);
    QCOMPARE(DecodeRecurrence(record.codes), pattern);
    QCOMPARE(RecurrenceDescription(record.codes), description);

    // The preview starts from this date at midnight UTC.
    record.dateStart = QDateTime(QDate::fromString(start, Qt::ISODate), QTime(0, 0), Qt::UTC);
    // Only the time of day, 17:00, carries information here; the date part is a fixed base day.
    record.dueTime = QDateTime(QDate(1899, 12, 30), QTime(17, 0), Qt::UTC);
    QStringList shown;
    // Five dates are asked for, counted from the start date itself.
    for (const QDate& date : UpcomingDueDates(record, record.dateStart.date(), 5))
        shown << date.toString(Qt::ISODate);
    QCOMPARE(shown.join(QLatin1Char(' ')), dates);
}

// Each row encodes a pattern over the same earlier codes. Code slots that the chosen variant does
// not use keep their previous values, so the tail {4, 6} survives in the daily and weekly rows.
void TestRecurrenceCodes::encodesOnlyTheChosenVariant_data()
{
    QTest::addColumn<RecurrencePattern>("pattern");
    QTest::addColumn<RecurrenceCodes>("expected");

    const RecurrenceCodes before{3, 2, 2, 4, 6}; // the second Thursday of every 6 months
    QTest::addColumn<RecurrenceCodes>("previous");
    // The daily form writes codes 1, 1 and the interval 3, and keeps 4 and 6 from before.
    QTest::newRow("monthly weekday to every 3 days") << daily(3) << RecurrenceCodes{1, 1, 3, 4, 6} << before;
    // Working days changes only the first two codes. The third code stays 2 from before, not an
    // interval.
    QTest::newRow("to working days keeps the rest")
        << workingDays() << RecurrenceCodes{1, 2, 2, 4, 6} << before;
    QTest::newRow("Monday, Wednesday and Sunday")
        << weekly(1, 1 + 4 + 64) << RecurrenceCodes{2, 1, 69, 4, 6} << before;
    // The monthly day form overwrites three codes: the day 32 and the interval 1 after {3, 1}. The
    // last code stays 6.
    QTest::newRow("monthly last day") << monthlyDay(32, 1) << RecurrenceCodes{3, 1, 32, 1, 6} << before;
    QTest::newRow("yearly last day") << yearlyDay(2, 32) << RecurrenceCodes{4, 1, 2, 32, 6} << before;
    // The yearly weekday form uses all five codes, so nothing of the earlier codes remains.
    QTest::newRow("yearly k-th weekday")
        << yearlyWeekday(3, 7, 11) << RecurrenceCodes{4, 2, 3, 7, 11} << before;
}

void TestRecurrenceCodes::encodesOnlyTheChosenVariant()
{
    QFETCH(RecurrencePattern, pattern);
    QFETCH(RecurrenceCodes, expected);
    QFETCH(RecurrenceCodes, previous);
    QCOMPARE(EncodeRecurrence(pattern, previous), expected);
    // The weekday check states and the mask agree both ways; bits above Sunday are ignored.
    QCOMPARE(WeekdayMask(WeekdaysOfMask(69 | 128)), 69);
    // 69 is 1 + 4 + 64, so the states are set for Monday, Wednesday and Sunday, at indexes 0, 2
    // and 6.
    QCOMPARE(WeekdaysOfMask(69), (std::array<bool, 7>{true, false, true, false, false, false, true}));
}

void TestRecurrenceCodes::previewOfAnEditedRuleStartsToday()
{
    // Started long ago, every Tuesday, 3 tasks: from today on the service counts again.
    RecurrenceRecord record;
    // Mask 2 is Tuesday only.
    record.codes = EncodeRecurrence(weekly(1, 2));
    record.dateStart = QDateTime(QDate(2029, 1, 1), QTime(0, 0), Qt::UTC);
    record.endType = int(RecurrenceEnd::AfterRepetitions);
    record.repetitions = 3;
    // From Wednesday 6 March, five dates are asked for. The limit of 3 repetitions stops the list
    // after the 12th, 19th and 26th.
    const QList<QDate> dates = UpcomingDueDates(record, QDate(2030, 3, 6), 5);
    QCOMPARE(dates, (QList<QDate>{QDate(2030, 3, 12), QDate(2030, 3, 19), QDate(2030, 3, 26)}));
}

// No widget is used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestRecurrenceCodes)
#include "tst_recurrencecodes.moc"
