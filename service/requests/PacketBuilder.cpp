/*
 * Turns SQL rows or value lists into a DataPacket whose columns are fixed at construction. Each
 * value is coerced to its column's FieldType before the row is added, and write serialises the
 * result with WriteDataPacket.
 */
#include "requests/PacketBuilder.h"

#include "protocol/UtcDates.h"

QString storedDateText(const QDateTime& t)
{
    return UtcDates::formatStored(t);
}

QDateTime fromStoredDateText(const QString& text)
{
    return UtcDates::parseStored(text);
}

PacketBuilder::PacketBuilder(std::initializer_list<DataField> fields) : m_packet(QList<DataField>(fields)) {}

PacketBuilder::PacketBuilder(QList<DataField> fields) : m_packet(std::move(fields)) {}

PacketBuilder& PacketBuilder::addRow(QVariantList values)
{
    // Values past the last column are passed on unconverted.
    for (int i = 0; i < values.size() && i < m_packet.fields().size(); ++i)
        values[i] = convert(values.at(i), m_packet.fields().at(i).type);
    m_packet.addRow(std::move(values));
    return *this;
}

PacketBuilder& PacketBuilder::addRows(SqlStatement& rows)
{
    // Columns are looked up by name once, at the first row.
    QList<int> columns;
    while (rows.next()) {
        // Indices are resolved on the first row only, so a statement with no rows never calls
        // columnIndex.
        if (columns.isEmpty()) {
            for (const DataField& field : m_packet.fields())
                columns.append(rows.columnIndex(field.name));
        }
        QVariantList values;
        values.reserve(columns.size());
        for (int column : columns)
            values.append(rows.value(column));
        addRow(std::move(values));
    }
    return *this;
}

QByteArray PacketBuilder::write() const
{
    return m_packet.isEmpty() ? QByteArray() : WriteDataPacket(m_packet);
}

QVariant PacketBuilder::convert(const QVariant& value, FieldType type) const
{
    // A null stays null whatever the column type, so SQL NULL does not become 0, false or an empty
    // text.
    if (value.isNull())
        return value;
    switch (type) {
    case FieldType::Integer:
        return QVariant::fromValue<qint64>(value.toLongLong());
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::DateTime:
        // A value already bound as a QDateTime passes through. Texts are parsed as stored UTC
        // dates, and Date and Time columns keep only the part they need.
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        return fromStoredDateText(value.toString());
    case FieldType::Date:
        return fromStoredDateText(value.toString()).date();
    case FieldType::Time:
        return fromStoredDateText(value.toString()).time();
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    }
    return value;
}
