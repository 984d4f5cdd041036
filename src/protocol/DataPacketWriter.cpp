#include "protocol/DataPacket.h"
#include "protocol/DataPacketFormat.h"

#include <QSet>
#include <QXmlStreamWriter>
#include <limits>

namespace {

using DataPacketFormat::Declaration;

// Row attributes are named after the fields, so a field name must be an XML name.
bool isXmlName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = c.isLetter() || c == u'_';
        if (!letter && (i == 0 || !(c.isDigit() || c == u'.' || c == u'-')))
            return false;
    }
    return true;
}

// An invalid date or time is written like a null: it reads back as an invalid one.
bool isAbsent(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    default:
        return value.isNull();
    }
}

struct Column
{
    Declaration declaration;
    int width = 0; // 0: no WIDTH attribute
};

Column columnFor(const DataPacket& packet, int index)
{
    const DataField& field = packet.fields().at(index);
    if (!isXmlName(field.name))
        throw EDataPacketError(
            QStringLiteral("\"%1\" cannot name a field of a data packet.").arg(field.name));
    qint64 minValue = 0;
    qint64 maxValue = 0;
    qsizetype longest = 0;
    for (int r = 0; r < packet.rowCount(); ++r) {
        const QVariant& v = packet.cell(r, index);
        if (isAbsent(v))
            continue;
        if (field.type == FieldType::Integer) {
            bool ok = false;
            const qint64 n = v.toLongLong(&ok);
            if (ok) {
                minValue = std::min(minValue, n);
                maxValue = std::max(maxValue, n);
            }
        } else if (field.type == FieldType::Text) {
            longest = std::max(longest, v.toString().size());
        }
    }
    Column column{DataPacketFormat::declarationFor(field, minValue, maxValue), 0};
    if (field.type == FieldType::Text) {
        // string.uni counts its width in bytes of UTF-16, plain string in characters.
        const bool wide = column.declaration.fieldType.compare(u"string.uni", Qt::CaseInsensitive) == 0;
        const qsizetype needed = std::max<qsizetype>(1, wide ? longest * 2 : longest);
        const qsizetype width = field.width >= needed ? field.width : needed;
        column.width = static_cast<int>(std::min<qsizetype>(width, std::numeric_limits<int>::max()));
    }
    return column;
}

} // namespace

QByteArray WriteDataPacket(const DataPacket& packet)
{
    const QList<DataField>& fields = packet.fields();
    QList<Column> columns;
    QSet<QString> names;
    for (int i = 0; i < fields.size(); ++i) {
        const QString key = DataPacket::nameKey(fields.at(i).name);
        if (names.contains(key))
            throw EDataPacketError(
                QStringLiteral("The field %1 appears twice in a data packet.").arg(fields.at(i).name));
        names.insert(key);
        columns.append(columnFor(packet, i));
    }

    // Written to a string and encoded once at the end: much faster than many small device writes.
    // The declaration goes first into the same string, so that the bytes are copied only once.
    QString body = QStringLiteral(R"(<?xml version="1.0" standalone="yes"?>)");
    QXmlStreamWriter xml(&body);

    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (int i = 0; i < fields.size(); ++i) {
        const Column& column = columns.at(i);
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), fields.at(i).name);
        xml.writeAttribute(QStringLiteral("fieldtype"), column.declaration.fieldType);
        if (!column.declaration.subtype.isEmpty())
            xml.writeAttribute(QStringLiteral("SUBTYPE"), column.declaration.subtype);
        if (column.width > 0)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(column.width));
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA

    xml.writeStartElement(QStringLiteral("ROWDATA"));
    // Once a few rows are written, the string is sized for all of them: a packet of a first
    // synchronisation runs to tens of megabytes, and growing it step by step copies it again and again.
    constexpr int SampleRows = 64;
    const qsizetype headerSize = body.size();
    for (int r = 0; r < packet.rowCount(); ++r) {
        if (r == SampleRows)
            body.reserve(headerSize + (body.size() - headerSize) / SampleRows * packet.rowCount() * 9 / 8);
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant& value = packet.cell(r, i);
            if (isAbsent(value))
                continue;
            const auto text = DataPacketFormat::formatValue(columns.at(i).declaration.wire, value);
            if (!text) {
                throw EDataPacketError(
                    QStringLiteral("Row %1 gives the %2 field %3 a value that cannot be written: %4.")
                        .arg(r + 1)
                        .arg(columns.at(i).declaration.fieldType, fields.at(i).name,
                             value.toString().left(40)));
            }
            xml.writeAttribute(fields.at(i).name, *text);
        }
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    return std::move(body).toUtf8();
}
