#pragma once

#include <QString>
#include <QUrl>

class DataPacket;
class FormFieldList;
class MultipartForm;

// The requests that the exchange steps make of the service, as ServiceRequests serves them:
// form fields, then one operation answering a data packet. True when the answer carried rows.
class RequestLayer
{
public:
    virtual ~RequestLayer() = default;

    virtual FormFieldList& FormFields() = 0;
    // Clears the form fields and adds "userid=" with the signed-in user's id.
    virtual void BeginUserRequest() = 0;
    virtual bool GetRows(const QString& path, DataPacket& rows) = 0;
    virtual bool PostRows(const QString& path, DataPacket& rows) = 0;
    virtual bool PostMultipartRows(const QString& path, const MultipartForm& form, DataPacket& rows) = 0;
    // The full URL of an operation path under the session's base URL.
    virtual QUrl urlOf(const QString& path) const = 0;
};
