#include "protocol/DataPacket.h"

DataPacket::DataPacket(QList<DataField> fields) : m_fields(std::move(fields)) {}

int DataPacket::fieldIndex(QStringView name) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (QStringView(m_fields.at(i).name).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void DataPacket::addRow(QVariantList values)
{
    if (values.size() > m_fields.size()) {
        throw EDataPacketError(QStringLiteral("A row of %1 values does not fit a data packet of %2 fields.")
                                   .arg(values.size())
                                   .arg(m_fields.size()));
    }
    values.resize(m_fields.size());
    m_rows.append(std::move(values));
}

QVariant DataPacket::value(int row, QStringView field) const
{
    const int index = fieldIndex(field);
    if (index < 0 || row < 0 || row >= rowCount())
        return {};
    return m_rows.at(row).at(index);
}

qint64 DataPacket::integer(int row, QStringView field) const
{
    return value(row, field).toLongLong();
}

double DataPacket::number(int row, QStringView field) const
{
    return value(row, field).toDouble();
}

QDateTime DataPacket::dateTime(int row, QStringView field) const
{
    const QVariant v = value(row, field);
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    default:
        return {};
    }
}

QDate DataPacket::date(int row, QStringView field) const
{
    const QVariant v = value(row, field);
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime ? v.toDate() : QDate();
}

QTime DataPacket::time(int row, QStringView field) const
{
    const QVariant v = value(row, field);
    const int id = v.metaType().id();
    return id == QMetaType::QTime || id == QMetaType::QDateTime ? v.toTime() : QTime();
}

bool DataPacket::boolean(int row, QStringView field) const
{
    return value(row, field).toBool();
}

QString DataPacket::text(int row, QStringView field) const
{
    return value(row, field).toString();
}
