#pragma once

#include "protocol/AnswerColumns.h"
#include "protocol/DataPacket.h"

#include <QVariant>
#include <array>
#include <initializer_list>

// Column positions of an answer looked up once, for steps that read thousands of rows: a name
// the packet lacks, or a value a short row leaves out, reads as an absent (null) value.
template <size_t N> class PacketColumns
{
public:
    PacketColumns(const DataPacket& rows, const std::array<const char*, N>& names) : m_rows(rows)
    {
        for (size_t i = 0; i < N; ++i)
            m_index[i] = rows.fieldIndex(QString::fromLatin1(names[i]));
    }

    PacketColumns(const DataPacket& rows, const AnswerColumns::Columns<N>& columns) : m_rows(rows)
    {
        for (size_t i = 0; i < N; ++i)
            m_index[i] = rows.fieldIndex(QString::fromLatin1(columns[i].name));
    }

    const QVariant& cell(int row, size_t column) const
    {
        static const QVariant absent;
        const int index = m_index[column];
        const QVariantList& values = m_rows.row(row);
        return index >= 0 && index < values.size() ? values.at(index) : absent;
    }
    qint64 integer(int row, size_t column) const { return cell(row, column).toLongLong(); }
    QString text(int row, size_t column) const { return cell(row, column).toString(); }

private:
    const DataPacket& m_rows;
    std::array<int, N> m_index{};
};
