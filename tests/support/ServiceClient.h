#pragma once

#include "protocol/DataPacket.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

// A plain HTTP client for service tests: one request at a time, waiting in a local event loop.
class ServiceClient
{
public:
    using Fields = QList<QPair<QString, QString>>;

    struct Answer
    {
        int status = 0; // HTTP status; 0 when no answer came
        QByteArray body;
        // The answer packet; an empty packet for an empty body.
        DataPacket rows() const;
    };

    explicit ServiceClient(QUrl baseUrl);

    // Form fields percent-encoded as application/x-www-form-urlencoded.
    Answer post(const QString& operation, const Fields& fields, const QString& token = {});
    // Fields as a multipart/form-data form.
    Answer postMultipart(const QString& operation, const Fields& fields, const QString& token = {});
    Answer postRaw(const QString& operation, const QByteArray& body, const QByteArray& contentType,
                   const QString& token = {});
    Answer get(const QString& operation, const QString& token = {});

    // Signs in; the session token, or an empty text when the answer had no rows.
    QString login(const QString& email, const QString& password, qint64* userId = nullptr);

private:
    Answer wait(class QNetworkReply* reply);
    QNetworkRequest request(const QString& operation, const QString& token) const;

    QUrl m_baseUrl;
    QNetworkAccessManager m_manager;
};
