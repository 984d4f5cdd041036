#pragma once

#include "util/Errors.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

// The tabular XML data packet that every service operation answers with: metadata naming the
// fields and their types, then one element per row with each value in an attribute named after
// its field.

enum class FieldType {
    Integer,  // QVariant holding qint64
    Float,    // double
    DateTime, // QDateTime (Qt::UTC timespec; the wall-clock time as sent, no zone conversion)
    Boolean,  // bool
    Text,     // QString, short text
    Memo,     // QString, long or multi-line text
    Date,     // QDate
    Time,     // QTime
};

struct DataField
{
    // A constructor rather than aggregate braces, so that {name, type} names no other member.
    DataField(QString name = {}, FieldType type = FieldType::Text, QString wireType = {}, int width = 0)
        : name(std::move(name)), type(type), wireType(std::move(wireType)), width(width)
    {
    }

    QString name;
    FieldType type = FieldType::Text;
    // The packet's own type name ("i4", "string.uni", "fixed"...) as read, so that a packet
    // written back names the same type; empty lets the writer choose one for `type`.
    QString wireType;
    // Declared width of a text field in the packet's units; 0 lets the writer size it.
    int width = 0;
};

// Malformed XML, an unknown field type, a value that does not fit its type, or a body, a field list
// or a row over its limit.
class EDataPacketError : public EPlomoError
{
public:
    using EPlomoError::EPlomoError;
};

class DataPacket
{
public:
    DataPacket() = default;
    explicit DataPacket(QList<DataField> fields);

    const QList<DataField>& fields() const { return m_fields; }
    // Index of the field, letter case ignored; -1 when the packet has no such field.
    int fieldIndex(QStringView name) const;
    bool hasField(QStringView name) const { return fieldIndex(name) >= 0; }

    // Values in field order; a null QVariant is an absent value. Missing trailing values are
    // absent; more values than fields is an EDataPacketError.
    void addRow(QVariantList values);
    // A row given by the fields it has values for: `fields` ascending, without repeats, each
    // below the field count, one per value. Other fields are absent.
    void addSparseRow(const QList<int>& fields, QVariantList values);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The value of a field by its index; a null QVariant when absent or out of range.
    const QVariant& cell(int row, int field) const;
    // A copy of the row with one value per field.
    QVariantList row(int index) const;

    // Typed reads by field name; a missing field or absent value reads as 0, false, empty, invalid.
    // A date field reads as a date-time at midnight; date() and time() take a date-time apart.
    QVariant value(int row, QStringView field) const;
    qint64 integer(int row, QStringView field) const;
    double number(int row, QStringView field) const;
    QDateTime dateTime(int row, QStringView field) const;
    QDate date(int row, QStringView field) const;
    QTime time(int row, QStringView field) const;
    bool boolean(int row, QStringView field) const;
    QString text(int row, QStringView field) const;
    bool isNull(int row, QStringView field) const { return value(row, field).isNull(); }

    // The key under which a field name is found, letter case ignored.
    static QString nameKey(QStringView name);

private:
    // A row keeps only the values it has: either values by field index up to the last one present
    // (columns empty), or, when few of many fields have a value, the values of the fields in
    // `columns`. A packet declaring thousands of fields thus costs nothing per row it leaves empty.
    struct StoredRow
    {
        QList<int> columns;
        QVariantList values;
    };

    QList<DataField> m_fields;
    QHash<QString, int> m_index;
    QList<StoredRow> m_rows;
};

// Most fields one packet may declare, and most attributes one row may carry: far above any answer
// of the service, low enough that a hostile packet cannot make reading it slow.
inline constexpr int MaxPacketFields = 4096;
inline constexpr int MaxRowAttributes = 4096;

inline constexpr qsizetype DefaultMaxPacketBytes = 64 * 1024 * 1024;

DataPacket ReadDataPacket(const QByteArray& xml, qsizetype maxBytes = DefaultMaxPacketBytes);
QByteArray WriteDataPacket(const DataPacket& packet);
