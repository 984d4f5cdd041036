/*
 * Builds the error for an unreachable service and chooses its wording from the network error code.
 * A failed TLS handshake gets the certificate text naming the host; any other code gets the
 * standard text. Both texts come from the language table.
 */
#include "net/EServerCommError.h"

#include "lang/LanguageTable.h"

#include <QNetworkReply>

namespace {

bool isHandshakeFailure(int errorCode)
{
    return errorCode == QNetworkReply::SslHandshakeFailedError;
}

} // namespace

// The host is used only in the handshake case, and every other code ignores it.
EServerCommError::EServerCommError(int errorCode, const QString& host)
    : EServerCommError(isHandshakeFailure(errorCode) ? untrustedCertificateMessage(host) : standardMessage(),
                       errorCode)
{
}

EServerCommError::EServerCommError(QString message, int errorCode)
    : EPlomoError(std::move(message)), m_errorCode(errorCode)
{
}

// Derived from the stored code, so it answers the same whichever constructor made the error.
bool EServerCommError::untrustedCertificate() const noexcept
{
    return isHandshakeFailure(m_errorCode);
}

QString EServerCommError::untrustedCertificateMessage(const QString& host)
{
    return LanguageTable::text(u"dtmAppData", u"stCERTNOTTRUSTED").arg(host);
}

QString EServerCommError::standardMessage()
{
    return LanguageTable::text(u"dtmAppData", u"stERRMSG002");
}
