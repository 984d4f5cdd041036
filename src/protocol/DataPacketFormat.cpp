/*
 * Converts between the attribute text of a data packet and typed values. lookupWireType maps a
 * field type name, plus the subtype for bin.hex, to a FieldType and the integer range it admits.
 * parseValue reads an attribute under that type. declarationFor picks the type name to write, and
 * formatValue produces text that the parsers here read back. Dates are "yyyymmdd", times
 * "hh:nn:ss" with milliseconds appended, and date-times join the two with "T", all as UTC
 * wall-clock values without conversion.
 */
#include "protocol/DataPacketFormat.h"

#include "protocol/UtcDates.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace DataPacketFormat {

namespace {

using UtcDates::readDigits;

constexpr qint64 int64Min = std::numeric_limits<qint64>::min();
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();

// Each table entry pairs a type name, matched without letter case, with its FieldType. Integer
// entries carry the inclusive range that parsed and written values must fall in; the 0, 0 of other
// types is never read.
struct KnownType
{
    const char16_t* name;
    WireType wire;
};

// Unsigned 64-bit ("ui8") is left out: its upper half does not fit the qint64 the program reads.
const KnownType knownTypes[] = {
    {u"i1", {FieldType::Integer, -128, 127}},
    {u"i2", {FieldType::Integer, -32768, 32767}},
    {u"i4", {FieldType::Integer, -2147483648LL, 2147483647LL}},
    {u"i8", {FieldType::Integer, int64Min, int64Max}},
    {u"ui1", {FieldType::Integer, 0, 255}},
    {u"ui2", {FieldType::Integer, 0, 65535}},
    {u"ui4", {FieldType::Integer, 0, 4294967295LL}},
    {u"r8", {FieldType::Float, 0, 0}},
    {u"fixed", {FieldType::Float, 0, 0}},
    {u"fixedFMT", {FieldType::Float, 0, 0}},
    {u"boolean", {FieldType::Boolean, 0, 0}},
    {u"string", {FieldType::Text, 0, 0}},
    {u"string.uni", {FieldType::Text, 0, 0}},
    {u"date", {FieldType::Date, 0, 0}},
    {u"time", {FieldType::Time, 0, 0}},
    {u"dateTime", {FieldType::DateTime, 0, 0}},
    {u"SQLdateTime", {FieldType::DateTime, 0, 0}},
};

bool isMemoSubtype(QStringView subtype)
{
    // Only these bin.hex subtypes are read, as memo text; other binary fields are not supported.
    return subtype.compare(u"Text", Qt::CaseInsensitive) == 0 ||
           subtype.compare(u"WideText", Qt::CaseInsensitive) == 0 ||
           subtype.compare(u"Formatted", Qt::CaseInsensitive) == 0;
}

// "yyyymmdd"; "yyyy-mm-dd" is taken as well.
std::optional<QDate> parseDate(QStringView s)
{
    // Values stay at -1 unless the length matches one of the two layouts, so any other length
    // fails the check below.
    int y = -1, m = -1, d = -1;
    if (s.size() == 8) {
        y = readDigits(s, 0, 4);
        m = readDigits(s, 4, 2);
        d = readDigits(s, 6, 2);
    } else if (s.size() == 10 && s[4] == u'-' && s[7] == u'-') {
        y = readDigits(s, 0, 4);
        m = readDigits(s, 5, 2);
        d = readDigits(s, 8, 2);
    }
    // Year 0 and negative results from readDigits are rejected here. QDate then rejects impossible
    // days such as 20230230 or month 00.
    if (y < 1 || m < 0 || d < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// "hh:nn:ss" followed by three digits of milliseconds, directly ("13:45:00250") or after a
// point; the milliseconds may be left out.
std::optional<QTime> parseTime(QStringView s)
{
    // The length test comes first, so the indexing at 2 and 5 stays in range.
    if (s.size() < 8 || s[2] != u':' || s[5] != u':')
        return std::nullopt;
    const int h = readDigits(s, 0, 2);
    const int n = readDigits(s, 3, 2);
    const int sec = readDigits(s, 6, 2);
    QStringView rest = s.mid(8);
    if (rest.startsWith(u'.'))
        rest = rest.mid(1);
    int ms = 0;
    // Any text after the seconds must be exactly three digits. "13:45:00" gives 0 ms,
    // "13:45:00250" and "13:45:00.250" give 250 ms, and "13:45:00." or "13:45:0025" fail.
    if (!rest.isEmpty() || s.size() > 8) {
        if (rest.size() != 3)
            return std::nullopt;
        ms = readDigits(rest, 0, 3);
    }
    if (h < 0 || n < 0 || sec < 0 || ms < 0)
        return std::nullopt;
    const QTime time(h, n, sec, ms);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> parseDateTime(QStringView s)
{
    // "20240131T08:30:00" splits into a date and a time. Text without a "T" is a date at midnight,
    // while a "T" followed by a bad time fails the whole value.
    const qsizetype t = s.indexOf(u'T');
    const auto date = parseDate(t < 0 ? s : s.left(t));
    if (!date)
        return std::nullopt;
    QTime time(0, 0);
    if (t >= 0) {
        const auto parsed = parseTime(s.mid(t + 1));
        if (!parsed)
            return std::nullopt;
        time = *parsed;
    }
    return QDateTime(*date, time, Qt::UTC);
}

std::optional<bool> parseBoolean(QStringView s)
{
    // Only true/false in any letter case and 1/0 are accepted; "yes" or an empty string fails.
    if (s.compare(u"true", Qt::CaseInsensitive) == 0 || s == u"1")
        return true;
    if (s.compare(u"false", Qt::CaseInsensitive) == 0 || s == u"0")
        return false;
    return std::nullopt;
}

// Appends `value` as exactly `width` decimal digits; the value is known to fit.
void appendDigits(QString& out, int value, int width)
{
    // Digits are filled from the right, so 987 with width 4 gives "0987". The buffer allows a
    // width of at most 4.
    char16_t digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out.append(QStringView(digits, width));
}

std::optional<QString> formatDate(const QDate& d)
{
    // The year limit keeps the year within the four digits that parseDate reads.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return std::nullopt;
    QString text;
    text.reserve(8);
    appendDigits(text, d.year(), 4);
    appendDigits(text, d.month(), 2);
    appendDigits(text, d.day(), 2);
    return text;
}

std::optional<QString> formatTime(const QTime& t)
{
    if (!t.isValid())
        return std::nullopt;
    QString text;
    text.reserve(11);
    appendDigits(text, t.hour(), 2);
    text.append(u':');
    appendDigits(text, t.minute(), 2);
    text.append(u':');
    appendDigits(text, t.second(), 2);
    // Milliseconds follow the seconds with no point, so 13:45:00.250 is written "13:45:00250",
    // which parseTime reads back.
    appendDigits(text, t.msec(), 3);
    return text;
}

} // namespace

std::optional<WireType> lookupWireType(QStringView fieldType, QStringView subtype)
{
    // bin.hex maps to memo only with a text subtype, and is never looked up in the table.
    if (fieldType.compare(u"bin.hex", Qt::CaseInsensitive) == 0) {
        if (isMemoSubtype(subtype))
            return WireType{FieldType::Memo, 0, 0};
        return std::nullopt;
    }
    for (const KnownType& known : knownTypes) {
        if (fieldType.compare(QStringView(known.name), Qt::CaseInsensitive) == 0)
            return known.wire;
    }
    return std::nullopt;
}

Declaration declarationFor(const DataField& field, qint64 minValue, qint64 maxValue)
{
    // A type name read from the packet is kept when it maps to the same FieldType. For integers,
    // the values being written must also fit its range. A field read as "i2" that now holds 40000
    // falls through and is written as "i4".
    if (!field.wireType.isEmpty()) {
        // The "Text" subtype lets a memo's bin.hex name be found again; for other types, an empty
        // subtype makes a stored "bin.hex" fall through.
        const QString subtype = field.type == FieldType::Memo ? QStringLiteral("Text") : QString();
        const auto own = lookupWireType(field.wireType, subtype);
        const bool fits =
            own && own->type == field.type &&
            (field.type != FieldType::Integer || (own->minimum <= minValue && maxValue <= own->maximum));
        if (fits)
            return {field.wireType, subtype, *own};
    }
    switch (field.type) {
    case FieldType::Integer: {
        // Values within the 32-bit range are written as "i4"; anything wider is written as "i8".
        const bool narrow =
            minValue >= std::numeric_limits<qint32>::min() && maxValue <= std::numeric_limits<qint32>::max();
        const QString name = narrow ? QStringLiteral("i4") : QStringLiteral("i8");
        return {name, {}, *lookupWireType(name, {})};
    }
    case FieldType::Float:
        return {QStringLiteral("r8"), {}, {FieldType::Float, 0, 0}};
    case FieldType::DateTime:
        return {QStringLiteral("dateTime"), {}, {FieldType::DateTime, 0, 0}};
    case FieldType::Date:
        return {QStringLiteral("date"), {}, {FieldType::Date, 0, 0}};
    case FieldType::Time:
        return {QStringLiteral("time"), {}, {FieldType::Time, 0, 0}};
    case FieldType::Boolean:
        return {QStringLiteral("boolean"), {}, {FieldType::Boolean, 0, 0}};
    case FieldType::Memo:
        return {QStringLiteral("bin.hex"), QStringLiteral("Text"), {FieldType::Memo, 0, 0}};
    case FieldType::Text:
        break;
    }
    return {QStringLiteral("string.uni"), {}, {FieldType::Text, 0, 0}};
}

std::optional<QVariant> parseValue(const WireType& wire, QStringView text)
{
    switch (wire.type) {
    case FieldType::Integer: {
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        // The range comes from the declared type, so "300" under "ui1" fails even though it
        // parses.
        if (!ok || v < wire.minimum || v > wire.maximum)
            return std::nullopt;
        return QVariant(v);
    }
    case FieldType::Float: {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(v);
    }
    case FieldType::Boolean:
        if (const auto v = parseBoolean(text))
            return QVariant(*v);
        return std::nullopt;
    case FieldType::DateTime:
        if (const auto v = parseDateTime(text))
            return QVariant(*v);
        return std::nullopt;
    case FieldType::Date:
        if (const auto v = parseDate(text))
            return QVariant(*v);
        return std::nullopt;
    case FieldType::Time:
        if (const auto v = parseTime(text))
            return QVariant(*v);
        return std::nullopt;
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    // Text and memo take the attribute text unchanged, so they never fail.
    return QVariant(text.toString());
}

std::optional<QString> formatValue(const WireType& wire, const QVariant& value)
{
    const int typeId = value.metaType().id();
    switch (wire.type) {
    case FieldType::Integer: {
        bool ok = false;
        const qint64 v = value.toLongLong(&ok);
        if (!ok || v < wire.minimum || v > wire.maximum)
            return std::nullopt;
        return QString::number(v);
    }
    case FieldType::Float: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    }
    case FieldType::Boolean:
        // Any value is written as TRUE or FALSE; parseBoolean reads these back without regard to
        // letter case.
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::DateTime: {
        QDateTime dt;
        if (typeId == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (typeId == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
        const auto date = formatDate(dt.date());
        const auto time = formatTime(dt.time());
        if (!date || !time)
            return std::nullopt;
        // A date-time is written as, for example, "20240131T08:30:00000".
        return *date + u'T' + *time;
    }
    case FieldType::Date:
        if (typeId == QMetaType::QDate || typeId == QMetaType::QDateTime)
            return formatDate(value.toDate());
        return std::nullopt;
    case FieldType::Time:
        if (typeId == QMetaType::QTime || typeId == QMetaType::QDateTime)
            return formatTime(value.toTime());
        return std::nullopt;
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    if (!value.canConvert<QString>())
        return std::nullopt;
    QString text = xmlSafeText(value.toString());
    // A null string becomes an empty, non-null one, so a text value is never returned as null.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QString xmlSafeText(QString text)
{
    const auto allowed = [](QChar c) {
        const char16_t u = c.unicode();
        // These are the characters XML 1.0 allows: tab, line feed, carriage return, and everything
        // from 0x20 up except U+FFFE and U+FFFF.
        return u >= 0x20 ? (u != 0xFFFE && u != 0xFFFF) : (u == u'\t' || u == u'\n' || u == u'\r');
    };
    // Text that needs no change is returned as passed in, without being rewritten.
    if (std::all_of(text.cbegin(), text.cend(), allowed))
        return text;
    for (QChar& c : text) {
        if (!allowed(c))
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace DataPacketFormat
