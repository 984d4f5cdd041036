/*
 * Builds a data packet row by row, converting each value to its field's type before adding it, and
 * writes the packet. It also turns dates into the stored text form and back, reading that text as
 * UTC.
 */
#include "framework/PacketBuilder.h"

namespace {
const QString StoredDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString storedDateText(const QDateTime& t)
{
    return t.toString(StoredDateFormat);
}

QDateTime fromStoredDateText(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, StoredDateFormat);
    // The stored text carries no zone, so the parsed value is taken as UTC.
    t.setTimeSpec(Qt::UTC);
    return t;
}

PacketBuilder::PacketBuilder(std::initializer_list<DataField> fields) : m_packet(QList<DataField>(fields)) {}

PacketBuilder::PacketBuilder(QList<DataField> fields) : m_packet(std::move(fields)) {}

PacketBuilder& PacketBuilder::addRow(QVariantList values)
{
    // Only values that have a matching field are converted; values past the last field are kept
    // unconverted, and a short row stays short.
    for (int i = 0; i < values.size() && i < m_packet.fields().size(); ++i)
        values[i] = convert(values.at(i), m_packet.fields().at(i).type);
    m_packet.addRow(std::move(values));
    return *this;
}

PacketBuilder& PacketBuilder::addRows(SqlStatement& rows)
{
    while (rows.next()) {
        QVariantList values;
        // Columns are read by field name, so the statement may return them in any order or carry
        // extra columns.
        for (const DataField& field : m_packet.fields())
            values.append(rows.value(field.name));
        addRow(std::move(values));
    }
    return *this;
}

QByteArray PacketBuilder::write() const
{
    // An empty packet writes as an empty byte array instead of an encoded empty packet.
    return m_packet.isEmpty() ? QByteArray() : WriteDataPacket(m_packet);
}

QVariant PacketBuilder::convert(const QVariant& value, FieldType type) const
{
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
