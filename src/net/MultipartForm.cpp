/*
 * Keeps the parts of a multipart form as plain values and builds a fresh QHttpMultiPart from them
 * on each call to build. This lets a retried request be sent again from the same description. Text
 * fields become UTF-8 text parts. File parts carry a filename and take their body either from
 * memory or from a file opened at build time.
 */
#include "net/MultipartForm.h"

#include "util/Errors.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkRequest>

namespace {

// Quotes a name for a Content-Disposition parameter; quotes and line breaks cannot occur inside it.
QByteArray dispositionValue(const QString& text)
{
    QByteArray value = text.toUtf8();
    // Replaces the characters that would end or break the quoted parameter with their percent
    // forms, so a name a"b is sent as "a%22b".
    value.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + value + '"';
}

} // namespace

void MultipartForm::addField(const QString& name, const QString& value)
{
    Part part;
    part.name = name;
    part.value = value;
    m_parts.append(part);
}

void MultipartForm::addFile(const QString& name, const QString& filePath, const QByteArray& contentType)
{
    Part part;
    part.name = name;
    part.filePath = filePath;
    // Sends only the last "/"-separated segment of the path, so "dir/report.pdf" sends
    // "report.pdf". A path with no "/" is sent whole.
    part.fileName = filePath.section(QLatin1Char('/'), -1);
    part.contentType = contentType;
    part.isFile = true;
    m_parts.append(part);
}

void MultipartForm::addFileData(const QString& name, const QString& fileName, const QByteArray& data,
                                const QByteArray& contentType)
{
    Part part;
    part.name = name;
    part.fileName = fileName;
    part.data = data;
    part.contentType = contentType;
    part.isFile = true;
    m_parts.append(part);
}

QHttpMultiPart* MultipartForm::build(QObject* parent) const
{
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const Part& part : m_parts) {
        QHttpPart http;
        QByteArray disposition = "form-data; name=" + dispositionValue(part.name);
        if (!part.isFile) {
            http.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            http.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain; charset=utf-8");
            http.setBody(part.value.toUtf8());
            multi->append(http);
            continue;
        }
        // File parts add the filename parameter to the same disposition that text parts use.
        disposition += "; filename=" + dispositionValue(part.fileName);
        http.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        http.setHeader(QNetworkRequest::ContentTypeHeader, part.contentType);
        // An empty path means addFileData gave the content in memory.
        if (part.filePath.isEmpty()) {
            http.setBody(part.data);
        } else {
            // The file is parented to the multi-part, so it stays open until the body is sent and
            // is freed along with the multi-part.
            auto* file = new QFile(part.filePath, multi);
            if (!file->open(QIODevice::ReadOnly)) {
                const QString reason = file->errorString();
                // Deleting the multi-part also frees the files opened for this and earlier parts,
                // so only the error leaves build.
                delete multi;
                throw EPlomoError(QStringLiteral("Cannot read %1: %2").arg(part.filePath, reason));
            }
            http.setBodyDevice(file);
        }
        multi->append(http);
    }
    return multi;
}
