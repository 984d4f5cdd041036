/*
 * Turns the XML text of a data packet into a DataPacket, throwing EDataPacketError on the first
 * problem found. ReadDataPacket checks the size limit and hands the bytes to a PacketParser. Its
 * parse method walks the children of DATAPACKET: readMetadata builds the field list through
 * readField, which also stores each field's WireType in m_wireTypes at that field's index.
 * readRowData then turns each ROW's attributes into values of those wire types, gathering them in
 * m_cells until addRow stores the row sparsely. METADATA must appear exactly once and must come
 * before any ROWDATA.
 */
#include "protocol/DataPacket.h"
#include "protocol/DataPacketFormat.h"

#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

using DataPacketFormat::WireType;

// Longest piece of a bad value quoted in an error message.
constexpr qsizetype QuotedValueLimit = 40;

class PacketParser
{
public:
    explicit PacketParser(const QByteArray& xml) : m_xml(xml) {}

    DataPacket parse()
    {
        // The first start element found is the document element; an empty or unreadable document
        // stops here.
        if (!m_xml.readNextStartElement())
            fail(QStringLiteral("the document holds no element"));
        if (m_xml.name() != u"DATAPACKET")
            fail(QStringLiteral("the document element is <%1>, not <DATAPACKET>").arg(m_xml.name()));
        // Children are handled in document order, and any element other than METADATA or ROWDATA
        // is skipped together with its content.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"METADATA")
                readMetadata();
            else if (m_xml.name() == u"ROWDATA")
                readRowData();
            else
                m_xml.skipCurrentElement();
        }
        // Read on to the end so that a truncated or doubled document is noticed.
        while (!m_xml.atEnd())
            m_xml.readNext();
        // Running after the read to the end, this reports well-formedness errors such as a second
        // root or a missing end tag before the check for METADATA, so an XML error takes
        // precedence.
        checkXml();
        if (!m_sawMetadata)
            fail(QStringLiteral("<METADATA> is missing"));
        // The packet is moved out, so parse is meant to be called once per parser.
        return std::move(m_packet);
    }

private:
    // The position quoted is wherever the reader stands when the problem is found, usually just
    // after the offending element or value.
    [[noreturn]] void fail(const QString& reason) const
    {
        throw EDataPacketError(
            QStringLiteral("The answer is not a valid data packet: %1 (line %2, column %3).")
                .arg(reason)
                .arg(m_xml.lineNumber())
                .arg(m_xml.columnNumber()));
    }

    void checkXml() const
    {
        if (m_xml.hasError())
            fail(m_xml.errorString());
    }

    void readMetadata()
    {
        // m_sawMetadata is set here and also lets readRowData refuse rows that come before the
        // fields.
        if (m_sawMetadata)
            fail(QStringLiteral("<METADATA> appears twice"));
        m_sawMetadata = true;
        QList<DataField> fields;
        QSet<QString> names;
        // Children of METADATA other than FIELDS are skipped, and several FIELDS elements all add
        // to one field list.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"FIELDS") {
                m_xml.skipCurrentElement();
                continue;
            }
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"FIELD") {
                    // The limit is checked before appending, so exactly MaxPacketFields fields are
                    // accepted and one more fails.
                    if (fields.size() >= MaxPacketFields)
                        fail(QStringLiteral("it declares more than %1 fields").arg(MaxPacketFields));
                    fields.append(readField(names));
                }
                // readField reads only attributes and leaves the reader on the start tag, so this
                // moves past the FIELD's end tag; it also skips any other element inside FIELDS.
                m_xml.skipCurrentElement();
            }
        }
        checkXml();
        // Field indices come from this list's order, which matches m_wireTypes because both are
        // appended in the same sequence.
        m_packet = DataPacket(std::move(fields));
    }

    // earlier holds the nameKey of every field read so far; two names with the same key count as a
    // duplicate.
    DataField readField(QSet<QString>& earlier)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        DataField field;
        field.name = attributes.value(QLatin1String("attrname")).toString();
        if (field.name.isEmpty())
            fail(QStringLiteral("a <FIELD> has no attrname"));
        const QString key = DataPacket::nameKey(field.name);
        if (earlier.contains(key))
            fail(QStringLiteral("the field %1 is declared twice").arg(field.name));
        earlier.insert(key);
        field.wireType = attributes.value(QLatin1String("fieldtype")).toString();
        const QStringView subtype = attributes.value(QLatin1String("SUBTYPE"));
        const auto wire = DataPacketFormat::lookupWireType(field.wireType, subtype);
        if (!wire) {
            fail(QStringLiteral("the field %1 has the type \"%2\"%3, which this program cannot read")
                     .arg(field.name, field.wireType,
                          subtype.isEmpty() ? QString() : QStringLiteral(" (subtype \"%1\")").arg(subtype)));
        }
        field.type = wire->type;
        // A missing or non-numeric WIDTH reads as 0.
        field.width = attributes.value(QLatin1String("WIDTH")).toInt();
        m_wireTypes.append(*wire);
        return field;
    }

    void readRowData()
    {
        // Several ROWDATA elements are accepted, and their rows are appended one after another.
        if (!m_sawMetadata)
            fail(QStringLiteral("<ROWDATA> comes before <METADATA>"));
        const QList<DataField>& fields = m_packet.fields();
        while (m_xml.readNextStartElement()) {
            // Unlike the other levels, where unknown elements are skipped, any child of ROWDATA
            // other than ROW is an error.
            if (m_xml.name() != u"ROW")
                fail(QStringLiteral("<ROWDATA> holds a <%1> element").arg(m_xml.name()));
            const QXmlStreamAttributes attributes = m_xml.attributes();
            if (attributes.size() > MaxRowAttributes) {
                fail(QStringLiteral("row %1 carries %2 attributes, more than the limit of %3")
                         .arg(m_packet.rowCount() + 1)
                         .arg(attributes.size())
                         .arg(MaxRowAttributes));
            }
            // Only the values present are kept, by field index; a packet of many fields and few
            // values per row stays small.
            m_cells.clear();
            // This stays true while the field indices strictly increase, letting addRow skip the
            // sort. Indices 0, 2, 5 keep it true, while 2, 0 or a repeated 2, 2 make it false.
            bool ordered = true;
            for (qsizetype a = 0; a < attributes.size(); ++a) {
                const QXmlStreamAttribute& attribute = attributes.at(a);
                // The attribute's position is the hint; a negative result means the name matches
                // no field.
                const int index = fieldAt(attribute.name(), a);
                // Attributes that name no field (the format's own RowState, for one) carry nothing to read.
                if (index < 0)
                    continue;
                // The index comes from m_packet's fields, which line up with m_wireTypes.
                const auto value = DataPacketFormat::parseValue(m_wireTypes.at(index), attribute.value());
                if (!value)
                    failValue(fields.at(index), attribute.value());
                ordered = ordered && (m_cells.isEmpty() || m_cells.constLast().first < index);
                m_cells.append({index, *value});
            }
            addRow(ordered);
            // Anything inside a ROW element is ignored; only its attributes carry values.
            m_xml.skipCurrentElement();
        }
        checkXml();
    }

    // Attributes usually come in field order, so the field at the same place is tried first; any
    // other name is found by its hash.
    int fieldAt(QStringView name, qsizetype hint) const
    {
        const QList<DataField>& fields = m_packet.fields();
        // The hint is used only when it is within range and matches the name without regard to
        // letter case; otherwise fieldIndex does the lookup.
        if (hint < fields.size() && name.compare(fields.at(hint).name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(hint);
        return m_packet.fieldIndex(name);
    }

    // The row of m_cells. Names that differ only in letter case are the same field: the last
    // value given wins, as it did when every value had its slot.
    void addRow(bool ordered)
    {
        // The sort is stable, so duplicates keep their attribute order and the later one
        // overwrites. For example, cells (3,a), (1,b), (3,c) sort to (1,b), (3,a), (3,c) and give
        // columns [1,3] with values [b,c].
        if (!ordered) {
            std::stable_sort(m_cells.begin(), m_cells.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        QList<int> columns;
        QVariantList values;
        columns.reserve(m_cells.size());
        values.reserve(m_cells.size());
        for (auto& [index, value] : m_cells) {
            if (!columns.isEmpty() && columns.constLast() == index) {
                values.last() = std::move(value);
                continue;
            }
            columns.append(index);
            values.append(std::move(value));
        }
        m_packet.addSparseRow(columns, std::move(values));
    }

    [[noreturn]] void failValue(const DataField& field, QStringView text) const
    {
        // Only the first QuotedValueLimit characters are quoted, followed by "...".
        const QString quoted = text.size() > QuotedValueLimit
                                   ? text.left(QuotedValueLimit).toString() + QStringLiteral("...")
                                   : text.toString();
        fail(QStringLiteral("row %1 gives the %2 field %3 the value \"%4\"")
                 .arg(m_packet.rowCount() + 1)
                 .arg(field.wireType, field.name, quoted));
    }

    QXmlStreamReader m_xml;
    DataPacket m_packet;
    bool m_sawMetadata = false;
    QList<WireType> m_wireTypes;
    // A single member list serves every row and is cleared at the start of each ROW.
    QList<std::pair<int, QVariant>> m_cells;
};

} // namespace

DataPacket ReadDataPacket(const QByteArray& xml, qsizetype maxBytes)
{
    // The limit applies to the raw byte count, before any parsing.
    if (xml.size() > maxBytes) {
        throw EDataPacketError(
            QStringLiteral(
                "The answer is not a valid data packet: its %1 bytes are more than the limit of %2.")
                .arg(xml.size())
                .arg(maxBytes));
    }
    return PacketParser(xml).parse();
}
