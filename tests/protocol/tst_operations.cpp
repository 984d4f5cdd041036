/*
 * Checks Operations: path turns an operation name into its server path, serverDateText writes a
 * date-time as year/month/day and hours:minutes:seconds, and parseServerDateText reads that text
 * back, returning an invalid QDateTime for anything else.
 */
#include "protocol/Operations.h"

#include <QTest>

class TestOperations : public QObject
{
    Q_OBJECT

private slots:
    void path();
    void serverDateText_data();
    void serverDateText();
    void rejectsTextsThatAreNoServerDate_data();
    void rejectsTextsThatAreNoServerDate();
};

void TestOperations::path()
{
    QCOMPARE(Operations::path(QStringLiteral("login")), QStringLiteral("/operations/login.dbsp"));
}

void TestOperations::serverDateText_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("text");

    QTest::newRow("padded month, day and time")
        << QDateTime(QDate(2006, 1, 5), QTime(3, 4, 5), Qt::UTC) << QStringLiteral("2006/01/05 03:04:05");
    // Milliseconds are dropped, not rounded: 23:59:59.999 writes as 23:59:59.
    QTest::newRow("milliseconds dropped") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999), Qt::UTC)
                                          << QStringLiteral("2024/12/31 23:59:59");
    // The year is not padded, so 999 stays three digits while month and day get two.
    QTest::newRow("year not padded") << QDateTime(QDate(999, 1, 1), QTime(0, 0), Qt::UTC)
                                     << QStringLiteral("999/01/01 00:00:00");
}

void TestOperations::serverDateText()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, text);

    QCOMPARE(Operations::serverDateText(dateTime), text);
    const QDateTime back = Operations::parseServerDateText(text);
    // Because milliseconds are lost, the expected value is rebuilt from hour, minute and second
    // only.
    QCOMPARE(back,
             QDateTime(dateTime.date(),
                       QTime(dateTime.time().hour(), dateTime.time().minute(), dateTime.time().second()),
                       Qt::UTC));
}

void TestOperations::rejectsTextsThatAreNoServerDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Dashes with a T, a month or minute out of range, and text left after the seconds all make
    // the parse fail.
    QTest::newRow("ISO form") << QStringLiteral("2006-01-05T03:04:05");
    QTest::newRow("month 13") << QStringLiteral("2006/13/05 03:04:05");
    QTest::newRow("minute 60") << QStringLiteral("2006/01/05 03:60:05");
    QTest::newRow("trailing text") << QStringLiteral("2006/01/05 03:04:05 x");
}

void TestOperations::rejectsTextsThatAreNoServerDate()
{
    QFETCH(QString, text);
    QVERIFY(!Operations::parseServerDateText(text).isValid());
}

QTEST_APPLESS_MAIN(TestOperations)
#include "tst_operations.moc"
