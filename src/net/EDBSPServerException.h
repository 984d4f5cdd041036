#pragma once

#include "util/Errors.h"

// The service answered with an HTTP error status. The message is the status line
// ("HTTP/1.1 500 Internal Server Error"), " URL: " and the full request URL; the detail is the body
// that came with the status (often an error page).
class EDBSPServerException : public EPlomoError
{
public:
    EDBSPServerException(QString message, QString detail, int httpStatus);

    const QString& detail() const noexcept { return m_detail; }
    int httpStatus() const noexcept { return m_httpStatus; }

private:
    QString m_detail;
    int m_httpStatus;
};
