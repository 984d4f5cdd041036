#include "net/EDBSPServerException.h"

EDBSPServerException::EDBSPServerException(QString message, QString detail, int httpStatus)
    : EPlomoError(std::move(message)), m_detail(std::move(detail)), m_httpStatus(httpStatus)
{
}
