#include "net/EServerCommError.h"

#include "lang/LanguageTable.h"

EServerCommError::EServerCommError(int errorCode) : EServerCommError(standardMessage(), errorCode) {}

EServerCommError::EServerCommError(QString message, int errorCode)
    : EPlomoError(std::move(message)), m_errorCode(errorCode)
{
}

QString EServerCommError::standardMessage()
{
    return LanguageTable::text(u"dtmAppData", u"stERRMSG002");
}
