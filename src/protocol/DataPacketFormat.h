#pragma once

#include "protocol/DataPacket.h"

#include <optional>

// How field types and values are spelled inside a data packet; shared by the reader and the writer.
namespace DataPacketFormat {

struct WireType
{
    FieldType type = FieldType::Text;
    // Inclusive range of an integer type; values outside it do not fit the field.
    qint64 minimum = 0;
    qint64 maximum = 0;
};

// The type a FIELD element declares; nullopt for types this program does not read (nested data
// sets, binary blobs, unknown names).
std::optional<WireType> lookupWireType(QStringView fieldType, QStringView subtype);

// The type name and subtype the writer declares for a field: the field's own wireType when it
// still means the field's type, otherwise the narrowest standard one for the given values.
struct Declaration
{
    QString fieldType;
    QString subtype;
    WireType wire;
};
Declaration declarationFor(const DataField& field, qint64 minValue, qint64 maxValue);

// Parses the text of one value; nullopt when the text is not a value of that type.
std::optional<QVariant> parseValue(const WireType& wire, QStringView text);
// The text of one value; nullopt when the value cannot be written as that type.
std::optional<QString> formatValue(const WireType& wire, const QVariant& value);

// XML 1.0 cannot carry most control characters, not even as character references; they become
// U+FFFD so that the packet stays readable.
QString xmlSafeText(QString text);

} // namespace DataPacketFormat
