/*
 * Table-driven checks of the email helpers: IsValidEmail on single addresses, and ParseEmailList,
 * which splits a text into distinct lower-case addresses, fills a caller's list and returns the
 * index of the first invalid one or -1. The rows pin down the accepted characters, the dot rule on
 * the domain, and how separators and repeats are handled.
 */
#include "util/EmailUtils.h"
#include "util/Errors.h"

#include <QTest>

class TestEmailUtils : public QObject
{
    Q_OBJECT

private slots:
    void isValidEmail_data();
    void isValidEmail();
    void parseEmailList_data();
    void parseEmailList();
    void parseEmailListNeedsAList();
};

// clang-format off
void TestEmailUtils::isValidEmail_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain address -> valid") << "ana.lopez@mail.com" << true;
    QTest::newRow("digits, dash, underscore -> valid") << "a_b-1@x-y.es" << true;
    QTest::newRow("upper case -> valid") << "Ana@Mail.COM" << true;
    QTest::newRow("two characters after first dot -> valid") << "a@bc.de" << true;
    // The domain needs at least two characters after its first dot: bcd.e has one, while b.cd.e
    // passes because only the first dot is looked at.
    QTest::newRow("one character after first dot -> invalid") << "a@bcd.e" << false;
    QTest::newRow("first dot decides, not the last -> valid") << "a@b.cd.e" << true;
    QTest::newRow("domain of 3 characters -> invalid") << "a@b.c" << false;
    QTest::newRow("domain without dot -> invalid") << "a@localhost" << false;
    QTest::newRow("empty local part -> invalid") << "@mail.com" << false;
    QTest::newRow("no @ -> invalid") << "mail.com" << false;
    QTest::newRow("second @ -> invalid") << "a@b@mail.com" << false;
    QTest::newRow("blank inside -> invalid") << "a b@mail.com" << false;
    // Plus, quote, blank and non-ASCII letters each make an otherwise valid address fail.
    QTest::newRow("plus sign -> invalid") << "a+b@mail.com" << false;
    QTest::newRow("non-ASCII letter -> invalid") << QStringLiteral("señor@mail.com") << false;
    QTest::newRow("quote -> invalid") << "o'hara@mail.com" << false;
    QTest::newRow("empty -> invalid") << "" << false;
}
// clang-format on

void TestEmailUtils::isValidEmail()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(IsValidEmail(address), valid);
}

// clang-format off
void TestEmailUtils::parseEmailList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<int>("firstInvalid");
    // Blanks, commas, semicolons, tabs and line breaks all separate, and empty pieces are dropped.
    // A repeat that differs only in case is removed, and the first is kept in lower case.
    QTest::newRow("mixed separators and repeat in upper case -> two, lower case, -1")
        << "  ana@mail.com; luis@correo.es ,, ANA@MAIL.COM  "
        << QStringList{"ana@mail.com", "luis@correo.es"} << -1;
    QTest::newRow("one address -> itself") << "ana@mail.com" << QStringList{"ana@mail.com"} << -1;
    QTest::newRow("leading and trailing separators -> dropped") << ",;ana@mail.com;,"
        << QStringList{"ana@mail.com"} << -1;
    QTest::newRow("line breaks and tabs separate") << "ana@mail.com\nluis@correo.es\tpia@web.de"
        << QStringList{"ana@mail.com", "luis@correo.es", "pia@web.de"} << -1;
    // Invalid addresses stay in the list, and the returned index points into it.
    QTest::newRow("second invalid -> 1") << "ana@mail.com, luis@correo, pia@x"
        << QStringList{"ana@mail.com", "luis@correo", "pia@x"} << 1;
    // The duplicate goes first, so bad sits at index 1, not 2.
    QTest::newRow("index counts after removing repeats") << "a@mail.com a@mail.com bad"
        << QStringList{"a@mail.com", "bad"} << 1;
    QTest::newRow("only separators -> empty, -1") << " ;, ;" << QStringList{} << -1;
    QTest::newRow("empty -> empty, -1") << "" << QStringList{} << -1;
}
// clang-format on

void TestEmailUtils::parseEmailList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, addresses);
    QFETCH(int, firstInvalid);
    // The list starts non-empty so the rows show that it is replaced, not appended to.
    QStringList out{"stale"};
    QCOMPARE(ParseEmailList(text, &out), firstInvalid);
    QCOMPARE(out, addresses);
}

void TestEmailUtils::parseEmailListNeedsAList()
{
    // A null output list throws EPlomoError instead of being skipped.
    QVERIFY_THROWS_EXCEPTION(EPlomoError, ParseEmailList(QStringLiteral("a@mail.com"), nullptr));
}

QTEST_GUILESS_MAIN(TestEmailUtils)
#include "tst_emailutils.moc"
