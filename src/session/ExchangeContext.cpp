#include "session/ExchangeContext.h"

#include "lang/LanguageTable.h"
#include "lang/SyncProgress.h"
#include "net/FormFieldList.h"
#include "net/RequestLayer.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "session/Session.h"
#include "settings/uRegistryInfo.h"

ExchangeContext::ExchangeContext(Session& session, TRegistryInfo& settings, TADOQueryPool& queries,
                                 RequestLayer& requests)
    : session(session), settings(settings), queries(queries), requests(requests)
{
}

int ExchangeContext::me() const
{
    return session.UserId();
}

void ExchangeContext::ShowProgress(const char* key) const
{
    if (progress)
        progress->SetWaitPopupText(LanguageTable::text(u"dtmAppData", QString::fromLatin1(key)));
}

bool ExchangeContext::isRealStamp(const QString& stamp)
{
    return !stamp.isEmpty() && stamp != QLatin1String("00000000000000");
}

void ExchangeContext::BeginUserRequest()
{
    requests.BeginUserRequest();
}

void ExchangeContext::BeginDownload()
{
    requests.BeginUserRequest();
    if (isRealStamp(downloadSince))
        requests.FormFields().add(QStringLiteral("LASTSYNCHROTS"), downloadSince);
}

bool ExchangeContext::PostRows(const char* operation, DataPacket& rows)
{
    const QString path = Operations::path(QLatin1String(operation));
    if (onRequest)
        onRequest(path);
    return requests.PostRows(path, rows);
}

bool ExchangeContext::PostMultipartRows(const char* operation, const MultipartForm& form, DataPacket& rows)
{
    const QString path = Operations::path(QLatin1String(operation));
    if (onRequest)
        onRequest(path);
    return requests.PostMultipartRows(path, form, rows);
}

void ExchangeContext::TakeAttachmentSpace(const DataPacket& answer)
{
    TakeAttachmentSpace(session, settings, answer);
}

void ExchangeContext::TakeAttachmentSpace(Session& session, TRegistryInfo& settings, const DataPacket& answer)
{
    session.AttachmentFreeSpace = answer.number(0, u"ATTFREESPACE");
    settings.SetAttachmentSpace(session.AttachmentFreeSpace);
}
