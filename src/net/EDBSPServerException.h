#pragma once

#include "util/Errors.h"

// The service answered with an HTTP error status. The message is the status line
// ("HTTP/1.1 500 Internal Server Error"), " URL: " and the full request URL; the detail is the body
// that came with the status (often an error page). A 429 or 503 may say in "Retry-After" how many
// seconds to wait before asking again.
class EDBSPServerException : public EPlomoError
{
public:
    EDBSPServerException(QString message, QString detail, int httpStatus, int retryAfterSeconds = 0);

    const QString& detail() const noexcept { return m_detail; }
    int httpStatus() const noexcept { return m_httpStatus; }
    // Seconds from the answer's "Retry-After"; 0 when it had none.
    int retryAfterSeconds() const noexcept { return m_retryAfterSeconds; }

private:
    QString m_detail;
    int m_httpStatus;
    int m_retryAfterSeconds;
};
