/*
 * Data-driven Qt test that checks SafeFileName against a table of input names and expected
 * outputs. cleans_data builds the rows, and QtTest runs cleans once per row, fetching both columns
 * and comparing. Rows cover names that are kept, outer whitespace that is trimmed, control and
 * bidirectional characters that are removed, path separators that are replaced, and a fallback
 * name for results left empty or made only of dots.
 */
#include "util/SafeFileName.h"

#include <QTest>

class TestSafeFileName : public QObject
{
    Q_OBJECT

private slots:
    void cleans_data();
    void cleans();
};

void TestSafeFileName::cleans_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Expected output whenever nothing but dots, spaces or removed characters remains.
    const QString fallback = QStringLiteral("attachment");
    QTest::newRow("plain name kept") << QStringLiteral("Report 2006.doc")
                                     << QStringLiteral("Report 2006.doc");
    QTest::newRow("non-ASCII kept") << QStringLiteral("Müller 漢字 😀.txt")
                                    << QStringLiteral("Müller 漢字 😀.txt");
    QTest::newRow("hidden file kept") << QStringLiteral(".profile") << QStringLiteral(".profile");
    QTest::newRow("outer spaces trimmed") << QStringLiteral("  a.txt \t") << QStringLiteral("a.txt");
    QTest::newRow("NUL removed") << QStringLiteral("a.txt") + QChar(0) + QStringLiteral(".exe")
                                 << QStringLiteral("a.txt.exe");
    // Only the escape and DEL characters go, while the printable "[31m" after the escape stays, so
    // "a\r\nb\x1b[31m\x7f.txt" becomes "ab[31m.txt".
    QTest::newRow("control characters removed")
        << QStringLiteral("a\r\nb\x1b[31m\x7f.txt") << QStringLiteral("ab[31m.txt");
    QTest::newRow("C1 control removed")
        << QStringLiteral("a") + QChar(0x85) + QStringLiteral("b") << QStringLiteral("ab");
    QTest::newRow("right-to-left override removed")
        << QStringLiteral("invoice") + QChar(0x202E) + QStringLiteral("fdp.exe")
        << QStringLiteral("invoicefdp.exe");
    QTest::newRow("every override and isolate removed")
        << QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D) + QStringLiteral("x") +
               QChar(0x2066) + QChar(0x2067) + QChar(0x2068) + QChar(0x2069)
        << QStringLiteral("x");
    // Separators become underscores but the dots stay, leaving one name with no directory parts.
    QTest::newRow("slash replaced") << QStringLiteral("../../etc/passwd")
                                    << QStringLiteral(".._.._etc_passwd");
    QTest::newRow("backslash replaced") << QStringLiteral("..\\boot.ini") << QStringLiteral(".._boot.ini");
    QTest::newRow("dot") << QStringLiteral(".") << fallback;
    QTest::newRow("dot dot") << QStringLiteral("..") << fallback;
    QTest::newRow("dots and spaces") << QStringLiteral(" ... ") << fallback;
    QTest::newRow("empty") << QString() << fallback;
    QTest::newRow("only what is removed")
        << QString(QChar(0x202E)) + QChar(0) + QStringLiteral(" \n") << fallback;
    // Removal comes before the dot check: "." plus U+202E plus "." leaves "..", which then falls
    // back.
    QTest::newRow("dots left by removal")
        << QStringLiteral(".") + QChar(0x202E) + QStringLiteral(".") << fallback;
}

void TestSafeFileName::cleans()
{
    // These names must match the columns added in cleans_data.
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(SafeFileName(name), expected);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestSafeFileName)
#include "tst_safefilename.moc"
