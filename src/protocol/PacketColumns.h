#pragma once

#include "protocol/AnswerColumns.h"
#include "protocol/DataPacket.h"

#include <QVariant>
#include <array>
#include <initializer_list>

// Column positions of an answer looked up once per packet, for steps that read thousands of rows;
// each cell is then read by its index in the order the answer declares. A name the packet lacks,
// or a value a row leaves out, reads as an absent (null) value.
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

    const QVariant& cell(int row, size_t column) const { return m_rows.cell(row, m_index[column]); }
    qint64 integer(int row, size_t column) const { return cell(row, column).toLongLong(); }
    QString text(int row, size_t column) const { return cell(row, column).toString(); }

private:
    const DataPacket& m_rows;
    std::array<int, N> m_index{};
};
