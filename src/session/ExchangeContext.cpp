/*
 * Holds the shared references of a synchronisation cycle and passes every request through one
 * place. Each post looks up the operation's path, reports it to onRequest, then hands it to the
 * request layer. PostRow wraps these posts and turns a refused row into a kept refusal and false.
 * The mirror's instance id is read from MIRRORINFO once and cached for request ids.
 */
#include "session/ExchangeContext.h"

#include "lang/LanguageTable.h"
#include "lang/SyncProgress.h"
#include "net/EDBSPServerException.h"
#include "net/FormFieldList.h"
#include "net/RequestLayer.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "session/Session.h"
#include "session/SessionLog.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"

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
    // Without a popup the text is not even looked up.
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
    // The observer sees the path before the post, even when the post then throws.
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

bool ExchangeContext::PostRow(RowKind kind, qint64 localId, const char* operation, DataPacket& answer,
                              const MultipartForm* form)
{
    try {
        const bool answered =
            form ? PostMultipartRows(operation, *form, answer) : PostRows(operation, answer);
        // An answer without rows counts as false, even when the post itself succeeded.
        return answered && !answer.isEmpty();
    } catch (const EDBSPServerException& error) {
        const int status = error.httpStatus();
        // Any error that is not a refusal is thrown on and ends the step; a refusal is kept, and
        // the caller goes on with its other rows.
        if (!RefusedRows::isRefusal(status))
            throw;
        qCWarning(lcSession) << "the service refused" << RefusedRows::kindName(kind) << localId << "with"
                             << status;
        refusedRows().refuse(kind, localId, status, error.detail());
        return false;
    }
}

RefusedRows ExchangeContext::refusedRows()
{
    // Each call gives a new RefusedRows over the statements, settings and current user.
    return RefusedRows(queries, settings, me());
}

QString ExchangeContext::ClientRequestId(qint64 localId)
{
    // The id is read only while it is still empty. When MIRRORINFO has no row it stays empty, is
    // read again on the next call, and ids look like ":42" until then.
    if (m_instanceId.isEmpty()) {
        PooledQuery select = queries.AcquireQuery(QStringLiteral("SELECT INSTANCEID FROM MIRRORINFO"));
        if (select->next())
            m_instanceId = select->text(0);
    }
    return m_instanceId + QLatin1Char(':') + QString::number(localId);
}

void ExchangeContext::DropDownloadedCopy(const char* table, const char* idColumn, qint64 id,
                                         const char* localIdColumn, qint64 localId)
{
    // Deletes the owner's rows that have the same service id but another local id, so the row with
    // localId is kept. The table and column names are put into the SQL text, and only the values
    // are bound.
    PooledQuery remove = queries.AcquireQuery(
        QStringLiteral("DELETE FROM %1 WHERE OWNERID = :OWNERID AND %2 = :ID AND %3 <> :LOCALID")
            .arg(QLatin1String(table), QLatin1String(idColumn), QLatin1String(localIdColumn)));
    remove->bind(u"OWNERID", me()).bind(u"ID", id).bind(u"LOCALID", localId).execute();
}
