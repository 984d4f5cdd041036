#pragma once

#include "util/Errors.h"

// The service could not be reached (connection refused, host not found, connection dropped).
// The message is the text of stERRMSG002; the code is the network error of the failed request
// (a QNetworkReply::NetworkError value), kept for diagnosis and never shown.
class EServerCommError : public EPlomoError
{
public:
    explicit EServerCommError(int errorCode);
    EServerCommError(QString message, int errorCode);

    int errorCode() const noexcept { return m_errorCode; }

    // The stERRMSG002 text in the active language.
    static QString standardMessage();

private:
    int m_errorCode;
};
