/*
 * Checks DataPacket's reader and writer for its XML packet format, mostly by pushing values
 * through WriteDataPacket and then ReadDataPacket, or by feeding hand-built XML from packetText to
 * ReadDataPacket. Other cases compare the writer's output byte for byte, check that every refused
 * input throws EDataPacketError with a message naming the culprit, and exercise the typed
 * accessors on null, absent and out-of-range cells. Further cases check sparse rows over many
 * declared fields and a memory bound on a large hostile packet. The German default locale set in
 * initTestCase stays in force for every later case.
 */
#include "protocol/DataPacket.h"

#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>
#include <sys/resource.h>

namespace {

// The second row holds QVariant(), so every round trip also checks that an absent value reads back
// null in row 1.
DataPacket singleFieldPacket(FieldType type, const QVariant& value)
{
    DataPacket packet({{QStringLiteral("VALUE"), type}});
    packet.addRow({value});
    packet.addRow({QVariant()});
    return packet;
}

// Field and row markup are pasted in unescaped, so callers pass ready-made XML; the envelope
// matches the one in writesTheExactFormat, with an empty PARAMS.
QByteArray packetText(const QByteArray& fields, const QByteArray& rows)
{
    return R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)" + fields +
           "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

// `count` integer fields F0, F1, ...
QByteArray manyFields(int count)
{
    QByteArray fields;
    // For count 2 the result is two i4 FIELD elements named F0 and F1; names count from zero, so
    // F3999 is the last of 4000.
    for (int i = 0; i < count; ++i)
        fields += R"(<FIELD attrname="F)" + QByteArray::number(i) + R"(" fieldtype="i4"/>)";
    return fields;
}

// ru_maxrss is a high-water mark, in kilobytes on Linux, so it never falls and two readings
// measure only how far the peak rose; the return of getrusage is ignored and a failed call leaves
// the zeroed struct.
long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Expected date-times are built in UTC because several cases compare timeSpec as well as the
// instant.
QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

class TestDataPacket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripsEveryType_data();
    void roundTripsEveryType();
    void readsEveryWireType_data();
    void readsEveryWireType();
    void readsServiceAnswer();
    void writesTheExactFormat();
    void writerReplacesCharactersXmlCannotCarry();
    void writerWidensIntegersBeyondDeclaredType();
    void writerRefusesWhatItCannotWrite_data();
    void writerRefusesWhatItCannotWrite();
    void rejectsMalformedPackets_data();
    void rejectsMalformedPackets();
    void typedReadsOfMissingOrAbsentValues();
    void readsRowsThatLeaveMostFieldsOut();
    void hostilePacketReadsInBoundedMemory();
};

// Numbers must not follow the user's locale: a comma decimal separator would not read back.
void TestDataPacket::initTestCase()
{
    // A writer that formatted through the default locale would print 0.1 as 0,1, which the reader
    // refuses, as the "float comma" row of rejectsMalformedPackets shows.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestDataPacket::roundTripsEveryType_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("integer zero") << FieldType::Integer << QVariant(qint64(0));
    QTest::newRow("integer negative") << FieldType::Integer << QVariant(qint64(-42));
    // Both int64 extremes lie outside 32 bits, so reading them back needs the writer to declare
    // more than the i4 it writes for small integers, since the reader refuses i4 overflow.
    QTest::newRow("integer int64 max") << FieldType::Integer << QVariant(std::numeric_limits<qint64>::max());
    QTest::newRow("integer int64 min") << FieldType::Integer << QVariant(std::numeric_limits<qint64>::min());
    // 0.1 and 1/3 need up to 17 significant digits to read back exactly, 1.797…e308 is the largest
    // finite double and -4.9e-324 the negative smallest subnormal.
    QTest::newRow("float tenth") << FieldType::Float << QVariant(0.1);
    QTest::newRow("float third") << FieldType::Float << QVariant(1.0 / 3.0);
    QTest::newRow("float huge") << FieldType::Float << QVariant(1.7976931348623157e308);
    QTest::newRow("float denormal") << FieldType::Float << QVariant(-4.9e-324);
    // A whole-valued double must still come back with the double metaType, not as an integer.
    QTest::newRow("float whole") << FieldType::Float << QVariant(1234567.0);
    QTest::newRow("boolean true") << FieldType::Boolean << QVariant(true);
    QTest::newRow("boolean false") << FieldType::Boolean << QVariant(false);
    // Empty text must come back as a string, not as the null of row 1.
    QTest::newRow("text empty") << FieldType::Text << QVariant(QStringLiteral(""));
    QTest::newRow("text non-ASCII") << FieldType::Text << QVariant(QStringLiteral("Müller ñ 漢字 😀"));
    QTest::newRow("text markup") << FieldType::Text
                                 << QVariant(QStringLiteral(R"(<a href="x">&amp; 'y'</a>)"));
    QTest::newRow("text outer spaces") << FieldType::Text << QVariant(QStringLiteral("  two  spaces  "));
    // XML attribute normalization turns literal CR, LF and tab into spaces, so these line breaks
    // survive only as character references such as &#13;&#10;.
    QTest::newRow("memo CRLF") << FieldType::Memo
                               << QVariant(QStringLiteral("first line\r\nsecond line\r\n"));
    QTest::newRow("memo LF and tab") << FieldType::Memo << QVariant(QStringLiteral("\n\tindented\n\n"));
    // A bare CR would also become LF under XML line-end handling, so it too must travel as a
    // reference.
    QTest::newRow("memo CR only") << FieldType::Memo << QVariant(QStringLiteral("a\rb"));
    QTest::newRow("date-time with ms") << FieldType::DateTime << QVariant(utc(2006, 12, 31, 13, 45, 0, 250));
    // Year 1 and 9999 are the ends of the four-digit year the wire form carries; year 10000 is
    // refused in writerRefusesWhatItCannotWrite.
    QTest::newRow("date-time year 1") << FieldType::DateTime << QVariant(utc(1, 1, 1, 0, 0, 0));
    QTest::newRow("date-time last ms") << FieldType::DateTime << QVariant(utc(9999, 12, 31, 23, 59, 59, 999));
    QTest::newRow("date leap day") << FieldType::Date << QVariant(QDate(2024, 2, 29));
    // Single-digit fields check zero padding: milliseconds go out as three glued digits, as 7 ms
    // becomes 00007 after the seconds in writesTheExactFormat.
    QTest::newRow("time with ms") << FieldType::Time << QVariant(QTime(7, 5, 3, 9));
    QTest::newRow("time midnight") << FieldType::Time << QVariant(QTime(0, 0));
}

void TestDataPacket::roundTripsEveryType()
{
    QFETCH(FieldType, type);
    QFETCH(QVariant, value);

    const DataPacket read = ReadDataPacket(WriteDataPacket(singleFieldPacket(type, value)));

    QCOMPARE(read.fields().size(), 1);
    QCOMPARE(read.fields().at(0).name, QStringLiteral("VALUE"));
    QCOMPARE(read.fields().at(0).type, type);
    QCOMPARE(read.rowCount(), 2);
    const QVariant back = read.value(0, u"VALUE");
    // The metaType check catches a reader that returns an equal-comparing but different type, such
    // as int for a qint64.
    QCOMPARE(back.metaType(), value.metaType());
    if (type == FieldType::Float)
        QCOMPARE(back.toDouble(), value.toDouble()); // exact: both sides are doubles
    else
        QCOMPARE(back, value);
    // QDateTime equality compares instants, so a local-time result for the same moment would pass
    // the line above; the timeSpec check pins it to UTC.
    if (type == FieldType::DateTime)
        QCOMPARE(back.toDateTime().timeSpec(), Qt::UTC);
    QVERIFY(read.value(1, u"VALUE").isNull());
}

void TestDataPacket::readsEveryWireType_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QVariant>("value");

    // The lambda forces qint64, so the expected QVariant carries the same type as the reader's
    // integers.
    const auto i = [](qint64 v) { return QVariant(v); };
    // The integer rows sit at type limits: -128 and 32767 are the signed 8- and 16-bit ends, and
    // 255, 65535 and 4294967295 the unsigned maxima; the last exceeds qint32.
    QTest::newRow("i1") << QByteArray(R"(fieldtype="i1")") << QByteArray("-128") << FieldType::Integer
                        << i(-128);
    QTest::newRow("i2") << QByteArray(R"(fieldtype="i2")") << QByteArray("32767") << FieldType::Integer
                        << i(32767);
    QTest::newRow("i4 autoinc") << QByteArray(R"(fieldtype="i4" SUBTYPE="Autoinc")") << QByteArray("7")
                                << FieldType::Integer << i(7);
    QTest::newRow("i8") << QByteArray(R"(fieldtype="i8")") << QByteArray("20061231134500")
                        << FieldType::Integer << i(20061231134500LL);
    QTest::newRow("ui1") << QByteArray(R"(fieldtype="ui1")") << QByteArray("255") << FieldType::Integer
                         << i(255);
    QTest::newRow("ui2") << QByteArray(R"(fieldtype="ui2")") << QByteArray("65535") << FieldType::Integer
                         << i(65535);
    QTest::newRow("ui4") << QByteArray(R"(fieldtype="ui4")") << QByteArray("4294967295") << FieldType::Integer
                         << i(4294967295LL);
    // An uppercase E with an explicit sign must parse.
    QTest::newRow("r8 exponent") << QByteArray(R"(fieldtype="r8")") << QByteArray("1.5E+20")
                                 << FieldType::Float << QVariant(1.5e20);
    // DECIMALS and WIDTH are accepted, and fixed reads as a double.
    QTest::newRow("fixed") << QByteArray(R"(fieldtype="fixed" DECIMALS="2" WIDTH="10")")
                           << QByteArray("12.34") << FieldType::Float << QVariant(12.34);
    // Booleans are accepted in upper and lower case and as 1 or 0; "yes" is refused in
    // rejectsMalformedPackets.
    QTest::newRow("boolean TRUE") << QByteArray(R"(fieldtype="boolean")") << QByteArray("TRUE")
                                  << FieldType::Boolean << QVariant(true);
    QTest::newRow("boolean false") << QByteArray(R"(fieldtype="boolean")") << QByteArray("false")
                                   << FieldType::Boolean << QVariant(false);
    QTest::newRow("boolean 1") << QByteArray(R"(fieldtype="boolean")") << QByteArray("1")
                               << FieldType::Boolean << QVariant(true);
    QTest::newRow("boolean 0") << QByteArray(R"(fieldtype="boolean")") << QByteArray("0")
                               << FieldType::Boolean << QVariant(false);
    QTest::newRow("string") << QByteArray(R"(fieldtype="string" WIDTH="20")") << QByteArray("abc")
                            << FieldType::Text << QVariant(QStringLiteral("abc"));
    QTest::newRow("string.uni") << QByteArray(R"(fieldtype="string.uni" WIDTH="40")")
                                << QByteArray("M\xc3\xbcller") << FieldType::Text
                                << QVariant(QStringLiteral("Müller"));
    // bin.hex reads as Memo only with SUBTYPE Text or WideText; SUBTYPE Binary is refused, and
    // &#10; yields the newline.
    QTest::newRow("memo Text") << QByteArray(R"(fieldtype="bin.hex" SUBTYPE="Text")") << QByteArray("a&#10;b")
                               << FieldType::Memo << QVariant(QStringLiteral("a\nb"));
    QTest::newRow("memo WideText") << QByteArray(R"(fieldtype="bin.hex" SUBTYPE="WideText")")
                                   << QByteArray("x") << FieldType::Memo << QVariant(QStringLiteral("x"));
    QTest::newRow("date") << QByteArray(R"(fieldtype="date")") << QByteArray("20061231") << FieldType::Date
                          << QVariant(QDate(2006, 12, 31));
    // Three time spellings are read: milliseconds glued as three digits, none, or after a point;
    // two glued digits are refused in rejectsMalformedPackets.
    QTest::newRow("time with ms") << QByteArray(R"(fieldtype="time")") << QByteArray("13:45:00250")
                                  << FieldType::Time << QVariant(QTime(13, 45, 0, 250));
    QTest::newRow("time without ms") << QByteArray(R"(fieldtype="time")") << QByteArray("13:45:07")
                                     << FieldType::Time << QVariant(QTime(13, 45, 7));
    QTest::newRow("time ms after point") << QByteArray(R"(fieldtype="time")") << QByteArray("13:45:07.008")
                                         << FieldType::Time << QVariant(QTime(13, 45, 7, 8));
    QTest::newRow("dateTime") << QByteArray(R"(fieldtype="dateTime")") << QByteArray("20061231T13:45:00000")
                              << FieldType::DateTime << QVariant(utc(2006, 12, 31, 13, 45, 0));
    // A dateTime without its T part reads as midnight UTC of that day.
    QTest::newRow("dateTime date only") << QByteArray(R"(fieldtype="dateTime")") << QByteArray("20061231")
                                        << FieldType::DateTime << QVariant(utc(2006, 12, 31, 0, 0, 0));
    // SQLdateTime maps to the same FieldType; 2000 is a leap year because it divides by 400.
    QTest::newRow("SQLdateTime") << QByteArray(R"(fieldtype="SQLdateTime")")
                                 << QByteArray("20000229T23:59:59999") << FieldType::DateTime
                                 << QVariant(utc(2000, 2, 29, 23, 59, 59, 999));
}

void TestDataPacket::readsEveryWireType()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, text);
    QFETCH(FieldType, type);
    QFETCH(QVariant, value);

    // One field named V plus its row attributes, and one row carrying the raw text; only the type
    // and row 0 are checked.
    const DataPacket packet =
        ReadDataPacket(packetText(R"(<FIELD attrname="V" )" + field + "/>", R"(<ROW V=")" + text + R"("/>)"));

    QCOMPARE(packet.fields().at(0).type, type);
    QCOMPARE(packet.value(0, u"V"), value);
}

// Shaped like a real answer: attributes out of field order and in another letter case, the
// format's RowState attribute, an absent value, a memo with line breaks, text beyond ASCII.
void TestDataPacket::readsServiceAnswer()
{
    const QByteArray xml = packetText(
        R"(<FIELD attrname="TASKID" fieldtype="i4"/><FIELD attrname="Subject" fieldtype="string.uni" WIDTH="200"/>)"
        R"(<FIELD attrname="NOTES" fieldtype="bin.hex" SUBTYPE="Text"/><FIELD attrname="DUEDATE" fieldtype="dateTime"/>)"
        R"(<FIELD attrname="DONE" fieldtype="boolean"/>)",
        R"(<ROW RowState="4" TASKID="12" Subject="M&#252;ller &#241; )"
        "\xe6\xbc\xa2\xe5\xad\x97"
        R"(" NOTES="Call back&#13;&#10;&#9;before noon&#10;" DUEDATE="20061231T13:45:00250" DONE="TRUE"/>)"
        R"(<ROW DONE="FALSE" taskid="3" SUBJECT="&lt;second&gt; &amp; &quot;last&quot;"/>)"
        R"(<ROW TASKID="1" SUBJECT="" NOTES=""/>)");

    const DataPacket packet = ReadDataPacket(xml);

    QCOMPARE(packet.rowCount(), 3);
    // Lookups ignore letter case both in the accessor's name and in the row's attribute names, as
    // taskid in row 2 shows.
    QCOMPARE(packet.integer(0, u"taskid"), 12);
    QCOMPARE(packet.integer(1, u"TaskId"), 3);
    QCOMPARE(packet.integer(2, u"TASKID"), 1);
    // The index follows declaration order, so the second field gives 1.
    QCOMPARE(packet.fieldIndex(u"SUBJECT"), 1);
    QCOMPARE(packet.text(0, u"SUBJECT"), QStringLiteral("Müller ñ 漢字"));
    QCOMPARE(packet.text(1, u"subject"), QStringLiteral(R"(<second> & "last")"));
    // The references &#13;&#10;&#9; become CR, LF and tab, so memo text keeps its exact line
    // breaks.
    QCOMPARE(packet.text(0, u"NOTES"), QStringLiteral("Call back\r\n\tbefore noon\n"));
    QCOMPARE(packet.dateTime(0, u"DUEDATE"), utc(2006, 12, 31, 13, 45, 0, 250));
    QCOMPARE(packet.dateTime(0, u"DUEDATE").timeSpec(), Qt::UTC);
    QVERIFY(packet.boolean(0, u"DONE"));
    QVERIFY(!packet.boolean(1, u"DONE"));
    // An attribute left out of a row reads as null, and a typed dateTime read of that null gives
    // an invalid QDateTime rather than throwing.
    QVERIFY(packet.isNull(1, u"NOTES"));
    QVERIFY(packet.isNull(1, u"DUEDATE"));
    QVERIFY(!packet.dateTime(1, u"DUEDATE").isValid());
    // An attribute present but empty is not null, yet its text still equals an empty QString.
    QVERIFY(!packet.isNull(2, u"SUBJECT"));
    QCOMPARE(packet.text(2, u"SUBJECT"), QString());
    // RowState is skipped, not made into a field.
    QVERIFY(!packet.hasField(u"RowState"));
}

void TestDataPacket::writesTheExactFormat()
{
    DataPacket packet({{QStringLiteral("TASKID"), FieldType::Integer},
                       {QStringLiteral("SUBJECT"), FieldType::Text},
                       {QStringLiteral("NOTES"), FieldType::Memo},
                       {QStringLiteral("DUEDATE"), FieldType::DateTime},
                       {QStringLiteral("RATE"), FieldType::Float},
                       {QStringLiteral("DONE"), FieldType::Boolean}});
    // The SUBJECT value is 11 characters long, and the expected WIDTH of 22 is twice that.
    packet.addRow({qint64(1), QStringLiteral("A & \"B\" <C>"), QStringLiteral("x\r\ny\tz"),
                   utc(2006, 12, 31, 13, 45, 0, 7), 0.1, true});
    // The short row gives only TASKID; the missing values are written as no attribute at all, as
    // the expected second ROW shows.
    packet.addRow({qint64(2)});

    const QByteArray expected =
        R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
        R"(<FIELD attrname="TASKID" fieldtype="i4"/><FIELD attrname="SUBJECT" fieldtype="string.uni" WIDTH="22"/>)"
        R"(<FIELD attrname="NOTES" fieldtype="bin.hex" SUBTYPE="Text"/><FIELD attrname="DUEDATE" fieldtype="dateTime"/>)"
        R"(<FIELD attrname="RATE" fieldtype="r8"/><FIELD attrname="DONE" fieldtype="boolean"/>)"
        R"(</FIELDS><PARAMS/></METADATA><ROWDATA>)"
        R"(<ROW TASKID="1" SUBJECT="A &amp; &quot;B&quot; &lt;C&gt;" NOTES="x&#13;&#10;y&#9;z")"
        R"( DUEDATE="20061231T13:45:00007" RATE="0.1" DONE="TRUE"/><ROW TASKID="2"/>)"
        R"(</ROWDATA></DATAPACKET>)";
    // A byte-exact compare fixes the field order, attribute order and spacing, the wire type
    // chosen for each FieldType, and the escaping.
    QCOMPARE(WriteDataPacket(packet), expected);
}

// A stray control character in a user's text must not make every later answer unreadable.
void TestDataPacket::writerReplacesCharactersXmlCannotCarry()
{
    // U+0001 and U+FFFF are not allowed characters in XML 1.0, so each must come back as U+FFFD,
    // while the tab, which XML allows, is kept.
    const QString text =
        QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0xFFFF) + QStringLiteral("\tc");
    const DataPacket read = ReadDataPacket(WriteDataPacket(singleFieldPacket(FieldType::Memo, text)));
    QCOMPARE(read.text(0, u"VALUE"), QStringLiteral("a\uFFFDb\uFFFD\tc"));
}

void TestDataPacket::writerWidensIntegersBeyondDeclaredType()
{
    DataPacket packet =
        ReadDataPacket(packetText(R"(<FIELD attrname="ID" fieldtype="ui2"/>)", R"(<ROW ID="5"/>)"));
    // A field read in as ui2 keeps that wire type on writing while its values fit.
    QCOMPARE(WriteDataPacket(packet).count(R"(fieldtype="ui2")"), 1);

    // 1 << 40 is 1099511627776, far past ui2's 65535 and past 32 bits, so the rewritten
    // declaration must be i8.
    packet.addRow({qint64(1) << 40});
    const DataPacket read = ReadDataPacket(WriteDataPacket(packet));
    QCOMPARE(read.fields().at(0).wireType, QStringLiteral("i8"));
    QCOMPARE(read.integer(1, u"ID"), qint64(1) << 40);
}

void TestDataPacket::writerRefusesWhatItCannotWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QVariant>("value");

    // A space or a quote cannot appear in an XML attribute name, so such fields cannot be written
    // as row attributes.
    QTest::newRow("field name with a space") << QStringLiteral("DUE DATE") << FieldType::Text << QVariant();
    QTest::newRow("field name with a quote") << QStringLiteral("A\"B") << FieldType::Text << QVariant();
    QTest::newRow("text in an integer field")
        << QStringLiteral("ID") << FieldType::Integer << QVariant(QStringLiteral("twelve"));
    QTest::newRow("text in a date-time field")
        << QStringLiteral("DUE") << FieldType::DateTime << QVariant(QStringLiteral("tomorrow"));
    // Year 10000 needs five digits where the wire form carries four.
    QTest::newRow("year beyond four digits")
        << QStringLiteral("DUE") << FieldType::Date << QVariant(QDate(10000, 1, 1));
}

void TestDataPacket::writerRefusesWhatItCannotWrite()
{
    QFETCH(QString, name);
    QFETCH(FieldType, type);
    QFETCH(QVariant, value);

    DataPacket packet({{name, type}});
    // addRow accepts these mistyped values; only WriteDataPacket refuses them.
    packet.addRow({value});
    QVERIFY_THROWS_EXCEPTION(EDataPacketError, WriteDataPacket(packet));
}

void TestDataPacket::rejectsMalformedPackets_data()
{
    QTest::addColumn<QByteArray>("xml");
    // Each row gives the XML, the byte limit passed to ReadDataPacket and text the error message
    // must contain; an empty QString is contained in any message.
    QTest::addColumn<qsizetype>("maxBytes");
    QTest::addColumn<QString>("mentioned");

    const QByteArray id = R"(<FIELD attrname="TASKID" fieldtype="i4"/>)";
    const QByteArray good = packetText(id, R"(<ROW TASKID="1"/>)");
    // Rows that do not test the size limit read under DefaultMaxPacketBytes.
    const qsizetype noLimit = DefaultMaxPacketBytes;
    const auto row = [&](const QByteArray& field, const QByteArray& value) {
        return packetText(R"(<FIELD attrname="F" )" + field + "/>", R"(<ROW F=")" + value + R"("/>)");
    };

    QTest::newRow("empty body") << QByteArray() << noLimit << QString();
    QTest::newRow("HTML error page") << QByteArray("<html><body>Error</body></html>") << noLimit
                                     << QStringLiteral("DATAPACKET");
    QTest::newRow("not XML") << QByteArray("OK") << noLimit << QString();
    // The envelope ends in the 23 bytes </ROWDATA></DATAPACKET>, so dropping 20 leaves a dangling
    // "</R".
    QTest::newRow("truncated") << good.left(good.size() - 20) << noLimit << QString();
    // The first "<ROW" found is the one in <ROWDATA>, so cutting 12 bytes on leaves the text
    // ending in "<ROWDATA><RO", inside the row's start tag.
    QTest::newRow("truncated inside a row") << good.left(good.indexOf("<ROW") + 12) << noLimit << QString();
    QTest::newRow("second document element") << good + "<DATAPACKET/>" << noLimit << QString();
    QTest::newRow("missing METADATA") << QByteArray(R"(<DATAPACKET Version="2.0"><ROWDATA/></DATAPACKET>)")
                                      << noLimit << QStringLiteral("METADATA");
    // METADATA must come before ROWDATA.
    QTest::newRow("ROWDATA first")
        << QByteArray(R"(<DATAPACKET><ROWDATA/><METADATA><FIELDS/></METADATA></DATAPACKET>)") << noLimit
        << QStringLiteral("ROWDATA");
    QTest::newRow("unknown type") << row(R"(fieldtype="money")", "1") << noLimit << QStringLiteral("money");
    QTest::newRow("binary blob") << row(R"(fieldtype="bin.hex" SUBTYPE="Binary")", "00") << noLimit
                                 << QStringLiteral("Binary");
    QTest::newRow("nested data set") << row(R"(fieldtype="nested")", "") << noLimit
                                     << QStringLiteral("nested");
    QTest::newRow("field without name")
        << packetText(R"(<FIELD fieldtype="i4"/>)", "") << noLimit << QStringLiteral("attrname");
    // Duplicates are found regardless of case: taskid repeats TASKID.
    QTest::newRow("field declared twice")
        << packetText(id + R"(<FIELD attrname="taskid" fieldtype="i4"/>)", "") << noLimit
        << QStringLiteral("taskid");
    QTest::newRow("bad integer") << row(R"(fieldtype="i4")", "12a") << noLimit << QStringLiteral("12a");
    QTest::newRow("empty integer") << row(R"(fieldtype="i4")", "") << noLimit << QStringLiteral("F");
    // 2147483648 is one past i4's largest value, 2147483647.
    QTest::newRow("i4 overflow") << row(R"(fieldtype="i4")", "2147483648") << noLimit
                                 << QStringLiteral("2147483648");
    QTest::newRow("ui1 negative") << row(R"(fieldtype="ui1")", "-1") << noLimit << QStringLiteral("-1");
    // The reader never takes a comma as decimal point, whatever the locale.
    QTest::newRow("float comma") << row(R"(fieldtype="r8")", "1,5") << noLimit << QStringLiteral("1,5");
    QTest::newRow("boolean yes") << row(R"(fieldtype="boolean")", "yes") << noLimit << QStringLiteral("yes");
    QTest::newRow("month 13") << row(R"(fieldtype="date")", "20061301") << noLimit
                              << QStringLiteral("20061301");
    QTest::newRow("February 30") << row(R"(fieldtype="dateTime")", "20060230T00:00:00000") << noLimit
                                 << QStringLiteral("20060230");
    QTest::newRow("hour 24") << row(R"(fieldtype="time")", "24:00:00000") << noLimit
                             << QStringLiteral("24:00");
    QTest::newRow("two digits of ms")
        << row(R"(fieldtype="time")", "10:00:0012") << noLimit << QStringLiteral("10:00:0012");
    QTest::newRow("date-time with a space")
        << row(R"(fieldtype="dateTime")", "20061231 13:45:00") << noLimit << QStringLiteral("F");
    QTest::newRow("element in ROWDATA")
        << packetText(id, "<ROW/><RECORD/>") << noLimit << QStringLiteral("RECORD");
    // A limit one byte below the size refuses a packet that is otherwise good.
    QTest::newRow("over the limit") << good << good.size() - 1 << QStringLiteral("limit");
    // F1234 is the 1235th of the 3000 fields, so its lowercase repeat must be found among
    // thousands of names.
    QTest::newRow("repeat among thousands of fields")
        << packetText(manyFields(3000) + R"(<FIELD attrname="f1234" fieldtype="i4"/>)", "") << noLimit
        << QStringLiteral("f1234 is declared twice");
    QTest::newRow("too many fields") << packetText(manyFields(MaxPacketFields + 1), "") << noLimit
                                     << QStringLiteral("more than %1 fields").arg(MaxPacketFields);
    QByteArray crowded = "<ROW";
    // The loop runs from 0 through MaxRowAttributes inclusive, giving MaxRowAttributes + 1
    // attributes; the leading empty ROW makes the crowded one row 2, counted from 1.
    for (int i = 0; i <= MaxRowAttributes; ++i)
        crowded += " X" + QByteArray::number(i) + R"(="1")";
    QTest::newRow("too many attributes in a row")
        << packetText(id, "<ROW/>" + crowded + "/>") << noLimit
        << QStringLiteral("row 2 carries %1 attributes").arg(MaxRowAttributes + 1);
}

void TestDataPacket::rejectsMalformedPackets()
{
    QFETCH(QByteArray, xml);
    QFETCH(qsizetype, maxBytes);
    QFETCH(QString, mentioned);

    // Any exception other than EDataPacketError escapes the catch and fails the case; QVERIFY2
    // prints the actual message when the expected text is missing.
    try {
        ReadDataPacket(xml, maxBytes);
        QFAIL("the packet was accepted");
    } catch (const EDataPacketError& e) {
        QVERIFY2(e.message().contains(mentioned), qPrintable(e.message()));
    }
}

void TestDataPacket::typedReadsOfMissingOrAbsentValues()
{
    DataPacket packet({{QStringLiteral("ID"), FieldType::Integer},
                       {QStringLiteral("DAY"), FieldType::Date},
                       {QStringLiteral("AT"), FieldType::DateTime}});
    packet.addRow({qint64(42), QDate(2006, 12, 31), utc(2006, 12, 31, 13, 45, 7)});
    // An empty row leaves every field null.
    packet.addRow({});

    // Typed reads convert across types: an integer gives decimal text, a Date gives midnight UTC,
    // and a DateTime splits into date and time.
    QCOMPARE(packet.text(0, u"ID"), QStringLiteral("42"));
    QCOMPARE(packet.dateTime(0, u"day"), utc(2006, 12, 31, 0, 0, 0));
    QCOMPARE(packet.date(0, u"AT"), QDate(2006, 12, 31));
    QCOMPARE(packet.time(0, u"AT"), QTime(13, 45, 7));
    // Null cells read as 0, a null string and an invalid date-time.
    QCOMPARE(packet.integer(1, u"ID"), 0);
    QCOMPARE(packet.text(1, u"ID"), QString());
    QVERIFY(!packet.dateTime(1, u"DAY").isValid());
    // An unknown field and row 2 of a two-row packet both give 0 or an invalid QVariant rather
    // than throwing.
    QCOMPARE(packet.integer(0, u"NOSUCH"), 0);
    QVERIFY(!packet.value(0, u"NOSUCH").isValid());
    QVERIFY(!packet.value(2, u"ID").isValid());
    // Four values for three fields throw at addRow, unlike wrong types, which throw only on
    // writing.
    QVERIFY_THROWS_EXCEPTION(EDataPacketError, packet.addRow({1, 2, 3, 4}));
}

// Rows keep only their values, whatever their order, and read and write back as if every field
// had its place.
void TestDataPacket::readsRowsThatLeaveMostFieldsOut()
{
    const QByteArray xml =
        packetText(manyFields(1000) + R"(<FIELD attrname="Title" fieldtype="string.uni"/>)",
                   R"(<ROW F999="7" F3="3" TITLE="first"/><ROW/><ROW F0="1" RowState="4"/>)"
                   R"(<ROW f5="5" F5="6"/>)");
    const DataPacket packet = ReadDataPacket(xml);
    QCOMPARE(packet.rowCount(), 4);
    QCOMPARE(packet.integer(0, u"F999"), 7);
    QCOMPARE(packet.integer(0, u"f3"), 3);
    QCOMPARE(packet.text(0, u"title"), QStringLiteral("first"));
    // Fields a row leaves out read as null, both by name and by index.
    QVERIFY(packet.isNull(0, u"F4"));
    QVERIFY(packet.cell(0, 998).isNull());
    QCOMPARE(packet.cell(0, 1000).toString(), QStringLiteral("first"));
    for (int f = 0; f <= 1000; ++f)
        QVERIFY(packet.cell(1, f).isNull());
    QCOMPARE(packet.integer(2, u"F0"), 1);
    QVERIFY(packet.isNull(2, u"F1"));
    QCOMPARE(packet.integer(3, u"F5"), 6); // the same field twice in letter case: the last value
    // row() expands to all 1001 positions, with F999's value at index 999.
    QCOMPARE(packet.row(0).size(), 1001);
    QCOMPARE(packet.row(0).at(999).toLongLong(), 7);

    // Writing and reading again must give the same value in every cell of every row, so sparse
    // rows write as if complete.
    const DataPacket again = ReadDataPacket(WriteDataPacket(packet));
    QCOMPARE(again.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        for (int f = 0; f <= 1000; ++f)
            QCOMPARE(again.cell(r, f), packet.cell(r, f));
    }
}

// About 200 KB of rows under 4,000 declared fields once took gigabytes, one value slot per field
// and row, and more than a minute.
void TestDataPacket::hostilePacketReadsInBoundedMemory()
{
    QByteArray rows;
    // Each pass adds 22 bytes, so the loop stops after 9310 passes at 204820 bytes, making 18620
    // rows, every second one with F3999 set, the last included.
    while (rows.size() < 200 * 1024)
        rows += R"(<ROW/><ROW F3999="1"/>)";
    const QByteArray xml = packetText(manyFields(4000), rows);
    const long before = peakRssKiB();
    const DataPacket packet = ReadDataPacket(xml);
    // One slot per field and row would be 18620 × 4000, about 74 million slots, while 64 MiB
    // leaves less than one byte for each.
    const long grownMiB = (peakRssKiB() - before) / 1024;
    QVERIFY(packet.rowCount() > 15000);
    QCOMPARE(packet.integer(packet.rowCount() - 1, u"F3999"), 1);
    QVERIFY2(grownMiB < 64, qPrintable(QStringLiteral("peak memory grew by %1 MiB").arg(grownMiB)));
}

// QTEST_APPLESS_MAIN runs the cases without creating a QCoreApplication.
QTEST_APPLESS_MAIN(TestDataPacket)
#include "tst_datapacket.moc"
