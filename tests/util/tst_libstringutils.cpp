/*
 * Table-driven checks of the string helpers: number parsing that falls back to zero, name=value
 * lists, reversal, star patterns, hex coding, quoting for lists, and plain-text and HTML
 * conversion. Each _data function lists rows, and the matching test fetches them and compares one
 * call's result. FloatOrZero's rows also carry a locale that the test makes the default, and
 * cleanup resets it. Functions with an output list are given one prefilled with a stale entry, so
 * the rows show it is replaced.
 */
#include "util/Errors.h"
#include "util/LibStringUtils.h"

#include <QLocale>
#include <QTest>

class TestLibStringUtils : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test. Without it, the German locale set by floatOrZero would stay the
    // default for the tests that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void intOrZero_data();
    void intOrZero();
    void floatOrZero_data();
    void floatOrZero();
    void setListValue_data();
    void setListValue();
    void nullListsAreProgrammingErrors();
    void reverseText_data();
    void reverseText();
    void matchPattern_data();
    void matchPattern();
    void scanPattern_data();
    void scanPattern();
    void hexEncode_data();
    void hexEncode();
    void hexDecode_data();
    void hexDecode();
    void quotedList_data();
    void quotedList();
    void textToHtml_data();
    void textToHtml();
    void htmlToText_data();
    void htmlToText();
};

// clang-format off
void TestLibStringUtils::intOrZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digits -> value") << "42" << 42;
    QTest::newRow("negative -> value") << "-17" << -17;
    // The whole text must be a decimal int: 2147483647 is the largest, and one more overflows and
    // gives 0, as do a hex prefix or trailing characters.
    QTest::newRow("largest int -> value") << "2147483647" << 2147483647;
    QTest::newRow("trailing letter -> 0") << "12a" << 0;
    QTest::newRow("empty -> 0") << "" << 0;
    QTest::newRow("letters -> 0") << "abc" << 0;
    QTest::newRow("decimal -> 0") << "1.5" << 0;
    QTest::newRow("out of range -> 0") << "2147483648" << 0;
    QTest::newRow("hexadecimal -> 0") << "0x1F" << 0;
}
// clang-format on

void TestLibStringUtils::intOrZero()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(IntOrZero(text), value);
}

// clang-format off
void TestLibStringUtils::floatOrZero_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The decimal separator comes from the default locale: the comma that fails under English is
    // the one German needs, and the point works the other way round.
    QTest::newRow("English, point -> value") << english << "2.75" << 2.75;
    QTest::newRow("English, negative integer -> value") << english << "-3" << -3.0;
    QTest::newRow("English, comma -> 0") << english << "1,5" << 0.0;
    QTest::newRow("German, comma -> value") << german << "2,75" << 2.75;
    QTest::newRow("German, point -> 0") << german << "1.5" << 0.0;
    QTest::newRow("empty -> 0") << english << "" << 0.0;
    QTest::newRow("letters -> 0") << english << "abc" << 0.0;
    QTest::newRow("trailing letter -> 0") << english << "1.5x" << 0.0;
    // nan and inf give 0, so in these rows only finite numbers come through.
    QTest::newRow("nan -> 0") << english << "nan" << 0.0;
    QTest::newRow("infinity -> 0") << english << "inf" << 0.0;
}
// clang-format on

void TestLibStringUtils::floatOrZero()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    QLocale::setDefault(locale);
    QCOMPARE(FloatOrZero(text), value);
}

// clang-format off
void TestLibStringUtils::setListValue_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("empty list -> appended") << QStringList{} << "a" << "1" << QStringList{"a=1"};
    // The existing name=value line is removed and a new one appended, so the name moves to the
    // end.
    QTest::newRow("existing name -> moved to the end with new value")
        << QStringList{"userid=7", "LASTSYNCHROTS=00000000000000", "x=1"} << "LASTSYNCHROTS"
        << "20240101120000"
        << QStringList{"userid=7", "x=1", "LASTSYNCHROTS=20240101120000"};
    // The name is the text before the first '=', so a=b=c has name a and never equals a=b. The new
    // line is appended.
    QTest::newRow("name is the text before the first = only") << QStringList{"a=b=c", "a=b=d"} << "a=b" << "e"
                                                               << QStringList{"a=b=c", "a=b=d", "a=b=e"};
    QTest::newRow("names compare with case") << QStringList{"Name=1"} << "name" << "2"
        << QStringList{"Name=1", "name=2"};
    // A line with no '=' has no name, so the plain a is not replaced.
    QTest::newRow("line without = is not a name") << QStringList{"a"} << "a" << "1"
        << QStringList{"a", "a=1"};
    QTest::newRow("empty value") << QStringList{"a=1"} << "a" << "" << QStringList{"a="};
}
// clang-format on

void TestLibStringUtils::setListValue()
{
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QStringList, after);
    SetListValue(&before, name, value);
    QCOMPARE(before, after);
}

void TestLibStringUtils::nullListsAreProgrammingErrors()
{
    // Each null output must throw EPlomoError with its own message. QFAIL is reached only when the
    // call returns.
    try {
        SetListValue(nullptr, QStringLiteral("a"), QStringLiteral("1"));
        QFAIL("no exception");
    } catch (const EPlomoError& e) {
        QCOMPARE(e.message(), QStringLiteral("The list is nil"));
    }
    try {
        MatchPattern(QStringLiteral("a"), QStringLiteral("*"), nullptr);
        QFAIL("no exception");
    } catch (const EPlomoError& e) {
        QCOMPARE(e.message(), QStringLiteral("The elements are null"));
    }
}

// clang-format off
void TestLibStringUtils::reverseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reversed");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one character") << "a" << "a";
    QTest::newRow("word") << "a|bc" << "cb|a";
    QTest::newRow("accented") << QStringLiteral("año") << QStringLiteral("oña");
    // Reversal goes by code point: the emoji's two UTF-16 units keep their order instead of being
    // swapped.
    QTest::newRow("surrogate pair kept whole") << QStringLiteral("a\U0001F600b")
        << QStringLiteral("b\U0001F600a");
}
// clang-format on

void TestLibStringUtils::reverseText()
{
    QFETCH(QString, text);
    QFETCH(QString, reversed);
    QCOMPARE(ReverseText(text), reversed);
}

// clang-format off
void TestLibStringUtils::matchPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QStringList>("pieces");
    // There is one piece per star. With a single inner literal the first piece is the shortest, so
    // a|b|c splits at the first bar.
    QTest::newRow("*|* -> first piece shortest") << "a|b|c" << "*|*" << true << QStringList{"a", "b|c"};
    QTest::newRow("*|* with empty sides") << "|" << "*|*" << true << QStringList{"", ""};
    QTest::newRow("*|* without separator -> no match, no piece") << "abc" << "*|*" << false << QStringList{};
    // A literal at the end of the pattern is tied to the end of the text, so the piece before .txt
    // keeps the inner dot.
    QTest::newRow("*.txt -> from the right") << "x.y.txt" << "*.txt" << true << QStringList{"x.y"};
    QTest::newRow("*.txt on other extension -> no match") << "x.doc" << "*.txt" << false << QStringList{};
    // With the end anchored, pieces to its left are taken shortest from the right: c before .txt,
    // then a-b. Without an end literal, as in *-*-*, pieces are shortest from the left and the
    // last one takes the rest.
    QTest::newRow("*-*.txt -> right pieces shortest") << "a-b-c.txt" << "*-*.txt" << true
        << QStringList{"a-b", "c"};
    QTest::newRow("*-*-* -> left pieces shortest") << "a-b-c-d" << "*-*-*" << true
        << QStringList{"a", "b", "c-d"};
    // a is tied to the start and c to the end. In bxb the literal b matches at once, so the first
    // piece is empty and the second is xb.
    QTest::newRow("anchored both ends") << "abxbc" << "a*b*c" << true << QStringList{"", "xb"};
    QTest::newRow("last literal tied to end") << "a1b2b" << "a*b" << true << QStringList{"1b2"};
    // A one-character text cannot give the same a to both the start and the end literal.
    QTest::newRow("literals may not overlap") << "a" << "a*a" << false << QStringList{};
    QTest::newRow("start literal differs -> no match") << "xbc" << "a*c" << false << QStringList{};
    // On failure the list keeps the pieces found before the mismatch: a is found before the second
    // bar turns out to be missing.
    QTest::newRow("mismatch keeps pieces found so far") << "a|b" << "*|*|*" << false << QStringList{"a"};
    QTest::newRow("two stars in a row -> first empty") << "abc" << "a**c" << true << QStringList{"", "b"};
    QTest::newRow("* alone -> whole text") << "any text" << "*" << true << QStringList{"any text"};
    QTest::newRow("* on empty text") << "" << "*" << true << QStringList{""};
    // A pattern with no star matches only the equal text and gives no pieces. The empty pattern
    // matches only the empty text.
    QTest::newRow("literal only, equal") << "abc" << "abc" << true << QStringList{};
    QTest::newRow("literal only, longer text") << "abcd" << "abc" << false << QStringList{};
    QTest::newRow("empty pattern, empty text") << "" << "" << true << QStringList{};
    QTest::newRow("empty pattern, some text") << "a" << "" << false << QStringList{};
    QTest::newRow("case matters") << "A|b" << "a*" << false << QStringList{};
}
// clang-format on

void TestLibStringUtils::matchPattern()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matched);
    QFETCH(QStringList, pieces);
    QStringList out{"stale"};
    QCOMPARE(MatchPattern(text, pattern, &out), matched);
    QCOMPARE(out, pieces);
}

// clang-format off
void TestLibStringUtils::scanPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("login and password with |") << "ana@mail.com|pa|ss" << true << "ana@mail.com" << "pa|ss";
    QTest::newRow("no separator -> outputs cleared") << "ana@mail.com" << false << "" << "";
    QTest::newRow("empty -> both cleared") << "" << false << "" << "";
}
// clang-format on

void TestLibStringUtils::scanPattern()
{
    QFETCH(QString, text);
    QFETCH(bool, matched);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QString a = QStringLiteral("old a");
    QString b = QStringLiteral("old b");
    QString c = QStringLiteral("old c");
    // Three outputs for two stars: on a match the first two get the pieces, and on no match all
    // are cleared rather than left with old values.
    QCOMPARE(ScanPattern(text, QStringLiteral("*|*"), {&a, &b, &c}), matched);
    QCOMPARE(a, first);
    QCOMPARE(b, second);
    QCOMPARE(c, QString()); // an output beyond the pieces is cleared
}

// clang-format off
void TestLibStringUtils::hexEncode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hex");
    QTest::newRow("abc") << QByteArray("abc") << "616263";
    // Upper-case digits, high nibble first, and each byte gives exactly two characters.
    QTest::newRow("high bytes upper case, high nibble first") << QByteArray("\x00\x0f\xf0\xab\xff", 5)
        << "000FF0ABFF";
    QTest::newRow("empty") << QByteArray() << "";
}
// clang-format on

void TestLibStringUtils::hexEncode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hex);
    QCOMPARE(HexEncode(bytes), hex);
    // Decoding the encoded text must give the bytes back.
    QCOMPARE(HexDecode(hex), bytes);
}

// clang-format off
void TestLibStringUtils::hexDecode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Characters are read in pairs and a lone last one is dropped, so 41424 gives AB and 4 gives
    // nothing.
    QTest::newRow("odd final character ignored") << "41424" << QByteArray("AB");
    QTest::newRow("single character -> empty") << "4" << QByteArray();
    // Only upper-case hex counts. An invalid character keeps the nibble last set in its place, and
    // before any pair both nibbles are 0, so ff gives one zero byte.
    QTest::newRow("lower case before any pair -> 0") << "ff" << QByteArray(1, '\0');
    // In 6G the G is invalid, so the low nibble 3 from 73 stays and the third byte is 0x63, c. In
    // 41z3 the high 4 stays and 3 makes C.
    QTest::newRow("invalid low keeps previous low") << "41736G" << QByteArray("Asc");
    QTest::newRow("invalid high keeps previous high") << "41z3" << QByteArray("AC");
    // Once 4A gives J, each later pair of invalid characters repeats both kept nibbles.
    QTest::newRow("kept nibble carries over several pairs") << "4Axxyy" << QByteArray("JJJ");
    // ñ is outside ASCII, so the high nibble 4 of 42 stays and 3 completes C.
    QTest::newRow("non-ASCII is invalid") << QStringLiteral("42ñ3") << QByteArray("BC");
}
// clang-format on

void TestLibStringUtils::hexDecode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(HexDecode(text), bytes);
}

// clang-format off
void TestLibStringUtils::quotedList_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("empty -> empty") << QStringList{} << "";
    QTest::newRow("one") << QStringList{"a@b.com"} << "'a@b.com'";
    QTest::newRow("two") << QStringList{"a", "b"} << "'a','b'";
    // Each quote inside an item is doubled, so the item cannot close its quotes early.
    QTest::newRow("quote inside is doubled") << QStringList{"x') OR ('1'='1"} << "'x'') OR (''1''=''1'";
}
// clang-format on

void TestLibStringUtils::quotedList()
{
    QFETCH(QStringList, items);
    QFETCH(QString, quoted);
    QCOMPARE(QuotedList(items), quoted);
}

// clang-format off
void TestLibStringUtils::textToHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // Angle brackets and ampersands pass unchanged, so tags in the text stay tags.
    QTest::newRow("plain text unchanged") << "Hello <b>you</b> & me" << "Hello <b>you</b> & me";
    // Apostrophe, double quote and semicolon become numeric entities. Upper-case (R), (C) and +-
    // become symbol entities, while (r) is left alone.
    QTest::newRow("quotes and semicolon") << "it's \"so\"; ok" << "it&#39;s &#34;so&#34;&#59; ok";
    QTest::newRow("symbols") << "(R) (C) +- (r)" << "&#174; &#169; &#177; (r)";
    // Ñ and ñ become entities but ú is copied, so not every non-ASCII letter is replaced.
    QTest::newRow("n with tilde") << QStringLiteral("Ñandú año") << QStringLiteral("&#209;andú a&#241;o");
    QTest::newRow("CR LF -> br") << "a\r\nb" << "a<br>b";
    QTest::newRow("LF -> br") << "a\nb" << "a<br>b";
    // A backslash followed by n, as two characters, breaks the line like a real LF. A CR alone
    // stays as it is.
    QTest::newRow("backslash n -> br") << "a\\nb" << "a<br>b";
    QTest::newRow("lone CR copied") << "a\rb" << "a\rb";
    QTest::newRow("www word -> link with http target")
        << "see www.plomo.com/x, now" << "see <a href=\"http://www.plomo.com/x\">www.plomo.com/x</a>, now";
    QTest::newRow("www in any case") << "WWW.a.org" << "<a href=\"http://WWW.a.org\">WWW.a.org</a>";
    // http and ftp words, in any case, keep their own text as the target, query characters
    // included, and a link may run to the end of the text.
    QTest::newRow("http word -> link as is") << "go http://a.org/p?q=1 x"
        << "go <a href=\"http://a.org/p?q=1\">http://a.org/p?q=1</a> x";
    QTest::newRow("ftp word to end of text") << "Ftp://f.net/a"
        << "<a href=\"Ftp://f.net/a\">Ftp://f.net/a</a>";
    // A link ends at CR, and a link word may start right after a line break.
    QTest::newRow("link ends at CR") << "www.a.com\r\nb" << "<a href=\"http://www.a.com\">www.a.com</a><br>b";
    QTest::newRow("link word at start of a line") << "a\nwww.b.com"
        << "a<br><a href=\"http://www.b.com\">www.b.com</a>";
    // Only a word that starts with the prefix is linked.
    QTest::newRow("prefix inside a word is no link") << "xwww.a.com" << "xwww.a.com";
    // A double quote in a link is written as &#34; in both the target and the label, so it cannot
    // end the href attribute.
    QTest::newRow("quote in a link cannot end the attribute")
        << "www.a.com/\"onclick=x"
        << "<a href=\"http://www.a.com/&#34;onclick=x\">www.a.com/&#34;onclick=x</a>";
    QTest::newRow("empty") << "" << "";
}
// clang-format on

void TestLibStringUtils::textToHtml()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(TextToHtml(text), html);
}

// clang-format off
void TestLibStringUtils::htmlToText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    // Tags are dropped and the text between them is kept, including the last character after the
    // final tag.
    QTest::newRow("tags dropped, last character kept") << "<p>Hello <b>world</b>!" << "Hello world!";
    QTest::newRow("ends in plain character") << "<i>x</i>y" << "xy";
    // br in any case, with a slash or attributes, becomes CR LF, while the text's own tabs, CR and
    // LF are dropped.
    QTest::newRow("br in any case and form") << "a<br>b<BR/>c<Br clear=all>d" << "a\r\nb\r\nc\r\nd";
    QTest::newRow("tab, CR, LF dropped") << "a\tb\r\nc\nd" << "abcd";
    // Style blocks go with their content, and their tag names match in any case. Tag names that
    // only begin like br, such as bra and body, are not taken for br.
    QTest::newRow("style block dropped") << "a<STYLE type=\"text/css\">p { color: red }</Style>b" << "ab";
    QTest::newRow("two style blocks") << "<style>x</style>a<style>y</style>b" << "ab";
    QTest::newRow("br-like names are other tags") << "a<bra>b<body>c" << "abc";
    // An unclosed style block or tag swallows everything after its start.
    QTest::newRow("unclosed style drops the rest") << "a<style>p{}" << "a";
    QTest::newRow("unclosed tag drops the rest") << "a<b" << "a";
    // Entities are copied, not decoded.
    QTest::newRow("entities copied") << "a &amp; b" << "a &amp; b";
    QTest::newRow("empty") << "" << "";
}
// clang-format on

void TestLibStringUtils::htmlToText()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(HtmlToText(html), text);
}

QTEST_GUILESS_MAIN(TestLibStringUtils)
#include "tst_libstringutils.moc"
