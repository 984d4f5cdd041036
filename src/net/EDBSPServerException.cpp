/*
 * Builds the service-error exception: the message goes to the EPlomoError base, while the detail,
 * status and Retry-After seconds are kept as given.
 */
#include "net/EDBSPServerException.h"

EDBSPServerException::EDBSPServerException(QString message, QString detail, int httpStatus,
                                           int retryAfterSeconds)
    : EPlomoError(std::move(message)), m_detail(std::move(detail)), m_httpStatus(httpStatus),
      m_retryAfterSeconds(retryAfterSeconds)
{
}
