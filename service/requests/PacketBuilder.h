#pragma once

#include "protocol/DataPacket.h"
#include "storage/Storage.h"

#include <QDateTime>
#include <QString>
#include <initializer_list>

// Builds an answer packet with fixed columns. Rows from a statement are read by column name;
// date-times are stored as "yyyy-MM-dd hh:mm:ss" texts (see storedDateText) and booleans as 0/1.
class PacketBuilder
{
public:
    PacketBuilder(std::initializer_list<DataField> fields);
    explicit PacketBuilder(QList<DataField> fields);

    PacketBuilder& addRow(QVariantList values);
    // Every remaining row of the statement.
    PacketBuilder& addRows(SqlStatement& rows);
    // The answer body: the packet, or an empty body when it has no rows.
    QByteArray write() const;

private:
    QVariant convert(const QVariant& value, FieldType type) const;

    DataPacket m_packet;
};

// Date-times are kept in storage as sortable UTC texts.
QString storedDateText(const QDateTime& t);
QDateTime fromStoredDateText(const QString& text);
