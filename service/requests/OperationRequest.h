#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

// The fields of one operation request, from the query, a url-encoded body or a multipart form.
// Field names are matched without regard to letter case ("userid" and "USERID" are one field).
// Every require*/optional* reader throws EOperationError 400 with the field's name when a value
// is missing or malformed.
class OperationRequest
{
public:
    struct File
    {
        QString fileName;
        QByteArray content;
    };

    void addField(const QString& name, const QString& value);
    void addFile(const QString& name, File file);

    bool has(const QString& name) const;
    const File* file(const QString& name) const;

    // The value as sent, or an empty text when the field is absent.
    QString text(const QString& name) const;
    QString requireText(const QString& name) const;
    // A decimal integer within [low, high].
    qint64 requireInt(const QString& name, qint64 low = INT32_MIN, qint64 high = INT32_MAX) const;
    qint64 optionalInt(const QString& name, qint64 fallback, qint64 low = INT32_MIN,
                       qint64 high = INT32_MAX) const;
    // A date-time in the request form "yyyy/MM/dd hh:mm:ss" (service time).
    QDateTime requireDateTime(const QString& name) const;

private:
    QHash<QString, QString> m_fields; // keys in upper case
    QHash<QString, File> m_files;
};
