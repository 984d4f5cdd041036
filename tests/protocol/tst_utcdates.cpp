// Stored date-times read and written as UTC wall-clock fields, whatever the machine's time zone.
#include "protocol/UtcDates.h"

#include <QTest>

class TestUtcDates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void formatsWallClockFields();
};

void TestUtcDates::initTestCase()
{
    // A zone with a summer-time gap and fold: a local-time parse would move or refuse such times.
    qputenv("TZ", "Europe/Berlin");
}

void TestUtcDates::parse_data()
{
    QTest::addColumn<QString>("text");
    // Each row pairs stored text with the UTC value it must parse to.
    QTest::addColumn<QDateTime>("expected"); // invalid: refused
    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    QTest::newRow("plain") << "2031-01-02 10:00:00" << utc(2031, 1, 2, 10, 0, 0);
    // In Berlin the clocks jump from 02:00 to 03:00 that night and repeat 02:00 to 03:00 in
    // October, so 02:30 local is missing in one case and doubled in the other, yet both must read
    // as plain UTC fields.
    QTest::newRow("in the local spring gap") << "2026-03-29 02:30:00" << utc(2026, 3, 29, 2, 30, 0);
    QTest::newRow("in the local autumn fold") << "2026-10-25 02:30:00" << utc(2026, 10, 25, 2, 30, 0);
    QTest::newRow("leap day") << "2028-02-29 23:59:59" << utc(2028, 2, 29, 23, 59, 59);
    QTest::newRow("date only is midnight") << "2030-03-05" << utc(2030, 3, 5, 0, 0, 0);
    // 2027 is not a leap year.
    QTest::newRow("no leap day") << "2027-02-29 00:00:00" << QDateTime();
    QTest::newRow("hour 24") << "2027-01-01 24:00:00" << QDateTime();
    QTest::newRow("month 13") << "2027-13-01 00:00:00" << QDateTime();
    // Year 0 is refused, as are a sign inside a field and any text after the seconds.
    QTest::newRow("year 0") << "0000-01-01 00:00:00" << QDateTime();
    QTest::newRow("T separator") << "2027-01-01T00:00:00" << QDateTime();
    QTest::newRow("sign in a field") << "2027-01-+1 00:00:00" << QDateTime();
    QTest::newRow("trailing text") << "2027-01-01 00:00:00Z" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void TestUtcDates::parse()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const QDateTime parsed = UtcDates::parseStored(text);
    QCOMPARE(parsed.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(parsed, expected);
        QCOMPARE(parsed.timeSpec(), Qt::UTC);
        // A date-only text is 10 characters long and formats back with " 00:00:00" appended.
        QCOMPARE(UtcDates::formatStored(parsed),
                 text.size() == 10 ? text + QStringLiteral(" 00:00:00") : text);
    }
}

void TestUtcDates::formatsWallClockFields()
{
    // The fields as they stand, also for a local value in the spring gap's neighbourhood.
    QCOMPARE(UtcDates::formatStored(QDateTime(QDate(987, 6, 5), QTime(4, 3, 2), Qt::UTC)),
             QStringLiteral("0987-06-05 04:03:02"));
    // A local 03:30 just after the spring gap is printed as its fields; converting it to UTC would
    // give 01:30.
    QCOMPARE(UtcDates::formatStored(QDateTime(QDate(2026, 3, 29), QTime(3, 30), Qt::LocalTime)),
             QStringLiteral("2026-03-29 03:30:00"));
    // An invalid QDateTime formats as an empty string.
    QCOMPARE(UtcDates::formatStored(QDateTime()), QString());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication before running the cases.
QTEST_GUILESS_MAIN(TestUtcDates)
#include "tst_utcdates.moc"
