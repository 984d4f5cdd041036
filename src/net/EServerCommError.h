#pragma once

#include "util/Errors.h"

// The service could not be reached (connection refused, host not found, connection dropped).
// The message is the text of stERRMSG002, or where the service's TLS certificate is not trusted
// (the handshake failed) the text of stCERTNOTTRUSTED naming the host; the code is the network
// error of the failed request (a QNetworkReply::NetworkError value), kept for diagnosis and never
// shown.
class EServerCommError : public EPlomoError
{
public:
    explicit EServerCommError(int errorCode, const QString& host = QString());
    EServerCommError(QString message, int errorCode);

    int errorCode() const noexcept { return m_errorCode; }
    // The TLS handshake failed: the certificate the service showed is not trusted here.
    bool untrustedCertificate() const noexcept;

    // The stERRMSG002 text in the active language.
    static QString standardMessage();
    // The stCERTNOTTRUSTED text for `host` in the active language.
    static QString untrustedCertificateMessage(const QString& host);

private:
    int m_errorCode;
};
