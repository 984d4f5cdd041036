/*
 * Holds a data packet in memory. The constructor indexes field names by case-folded key, and rows
 * arrive through addRow or addSparseRow. Each row is stored dense or sparse depending on how many
 * of its values are present, and cell hides both layouts from every reader. The typed readers
 * resolve a field name and convert its value, so an unknown name reads as an absent value instead
 * of failing.
 */
#include "protocol/DataPacket.h"

#include <algorithm>

DataPacket::DataPacket(QList<DataField> fields) : m_fields(std::move(fields))
{
    m_index.reserve(m_fields.size());
    // Filled from the back, so a repeated name keeps its first index.
    for (qsizetype i = m_fields.size() - 1; i >= 0; --i)
        m_index.insert(nameKey(m_fields.at(i).name), static_cast<int>(i));
}

QString DataPacket::nameKey(QStringView name)
{
    // Case folding makes "TaskId", "TASKID" and "taskid" the same key.
    return name.toString().toCaseFolded();
}

int DataPacket::fieldIndex(QStringView name) const
{
    return m_index.value(nameKey(name), -1);
}

void DataPacket::addRow(QVariantList values)
{
    if (values.size() > m_fields.size()) {
        throw EDataPacketError(QStringLiteral("A row of %1 values does not fit a data packet of %2 fields.")
                                   .arg(values.size())
                                   .arg(m_fields.size()));
    }
    // Present values are counted before trimming. Trailing nulls are then dropped, so a dense row
    // ends at its last present value, and cell reads anything beyond that as absent.
    qsizetype present = 0;
    for (const QVariant& v : std::as_const(values))
        present += v.isNull() ? 0 : 1;
    while (!values.isEmpty() && values.constLast().isNull())
        values.removeLast();
    // A row stays dense when its trimmed length is at most twice its present count plus 8. With 3
    // present values, a last value at index 10 gives 11 <= 14 and a dense row of 11. A last value
    // at index 25 gives 26 > 14 and a sparse row of 3 indices and 3 values.
    if (values.size() <= 2 * present + 8) {
        values.squeeze();
        m_rows.append(StoredRow{{}, std::move(values)});
        return;
    }
    StoredRow row;
    row.columns.reserve(present);
    row.values.reserve(present);
    // Walking up from index 0 keeps `columns` ascending, as the binary search in cell needs.
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values.at(i).isNull()) {
            row.columns.append(static_cast<int>(i));
            row.values.append(values.at(i));
        }
    }
    m_rows.append(std::move(row));
}

void DataPacket::addSparseRow(const QList<int>& fields, QVariantList values)
{
    Q_ASSERT(fields.size() == values.size());
    // With no fields, the row is stored empty, and every cell of it reads as absent.
    if (fields.isEmpty()) {
        m_rows.append(StoredRow{});
        return;
    }
    const int last = fields.constLast();
    // Only the last index is checked, because `fields` is ascending.
    if (last >= m_fields.size())
        throw EDataPacketError(QStringLiteral("A row names field %1 of a data packet of %2 fields.")
                                   .arg(last + 1)
                                   .arg(m_fields.size()));
    // This applies the same density rule to the last index. Fields {1, 3} give 4 <= 12 and a dense
    // row of 4 with nulls at 0 and 2. Fields {2, 500} give 501 > 12, and the lists are kept as
    // given.
    if (last + 1 <= 2 * fields.size() + 8) {
        QVariantList dense(last + 1);
        for (qsizetype i = 0; i < fields.size(); ++i)
            dense[fields.at(i)] = std::move(values[i]);
        m_rows.append(StoredRow{{}, std::move(dense)});
        return;
    }
    values.squeeze();
    m_rows.append(StoredRow{fields, std::move(values)});
}

const QVariant& DataPacket::cell(int row, int field) const
{
    static const QVariant absent;
    // An unknown field name arrives as -1 from fieldIndex and returns the shared null value.
    if (row < 0 || row >= m_rows.size() || field < 0)
        return absent;
    const StoredRow& stored = m_rows.at(row);
    if (stored.columns.isEmpty())
        return field < stored.values.size() ? stored.values.at(field) : absent;
    // Binary search over the ascending indices; a field between them or past the last is absent.
    const auto it = std::lower_bound(stored.columns.cbegin(), stored.columns.cend(), field);
    if (it == stored.columns.cend() || *it != field)
        return absent;
    return stored.values.at(it - stored.columns.cbegin());
}

QVariantList DataPacket::row(int index) const
{
    QVariantList values(m_fields.size());
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        values[i] = cell(index, static_cast<int>(i));
    return values;
}

QVariant DataPacket::value(int row, QStringView field) const
{
    return cell(row, fieldIndex(field));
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
        // A date becomes midnight UTC. Any other type, including text that looks like a date,
        // gives an invalid date-time.
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    default:
        return {};
    }
}

QDate DataPacket::date(int row, QStringView field) const
{
    const QVariant v = value(row, field);
    const int id = v.metaType().id();
    // A date-time yields its date in its own time spec, without conversion.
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
