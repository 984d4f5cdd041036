#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The ordered name=value fields of the next form POST. Values travel percent-encoded
// (application/x-www-form-urlencoded), so "&", "=" and line breaks survive the trip.
class FormFieldList
{
public:
    void clear() { m_fields.clear(); }
    void add(const QString& name, const QString& value) { m_fields.append({name, value}); }
    void add(const QString& name, qint64 value) { add(name, QString::number(value)); }
    // "name=value": the part before the first "=" is the name.
    void addText(const QString& nameValue);

    bool isEmpty() const { return m_fields.isEmpty(); }
    int count() const { return static_cast<int>(m_fields.size()); }
    const QList<QPair<QString, QString>>& fields() const { return m_fields; }
    // The value of the first field of that name; empty when there is none.
    QString value(const QString& name) const;
    // "name=value" texts in order, unencoded (for logs of field names and tests).
    QStringList texts() const;

    // The request body: every name and value percent-encoded as UTF-8, joined by "&".
    QByteArray encoded() const;

private:
    QList<QPair<QString, QString>> m_fields;
};
