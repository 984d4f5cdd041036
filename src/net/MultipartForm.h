#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QHttpMultiPart;
class QObject;

// A multipart/form-data form described by value, so that a request can be built again when it
// is retried. Parts keep the order in which they were added.
class MultipartForm
{
public:
    struct Part
    {
        QString name;
        QString value;    // text fields
        QString fileName; // file parts: the name sent in the Content-Disposition
        QString filePath; // file parts read from disk; empty when data holds the content
        QByteArray data;  // file parts given in memory
        QByteArray contentType;
        bool isFile = false;
    };

    void addField(const QString& name, const QString& value);
    void addField(const QString& name, qint64 value) { addField(name, QString::number(value)); }
    // The file is read when the request is sent; a file that cannot be opened raises EPlomoError then.
    void addFile(const QString& name, const QString& filePath,
                 const QByteArray& contentType = "application/octet-stream");
    void addFileData(const QString& name, const QString& fileName, const QByteArray& data,
                     const QByteArray& contentType = "application/octet-stream");

    const QList<Part>& parts() const { return m_parts; }
    bool isEmpty() const { return m_parts.isEmpty(); }

    // A new QHttpMultiPart owned by parent, holding every part in order.
    QHttpMultiPart* build(QObject* parent) const;

private:
    QList<Part> m_parts;
};
