#pragma once

#include "session/RefusedRows.h"

#include <QString>
#include <functional>

class DataPacket;
class MultipartForm;
class RequestLayer;
class SyncProgress;
class TADOQueryPool;
class TRegistryInfo;
struct Session;

// What every exchange step works with: the session, the settings, the local statements and the
// request layer, plus the optional wait popup. All requests of the steps go through here, so an
// observer can follow the operations of a cycle in order.
class ExchangeContext
{
public:
    ExchangeContext(Session& session, TRegistryInfo& settings, TADOQueryPool& queries,
                    RequestLayer& requests);

    Session& session;
    TRegistryInfo& settings;
    TADOQueryPool& queries;
    RequestLayer& requests;
    SyncProgress* progress = nullptr;
    // Called with the operation path before each request is sent.
    std::function<void(const QString& path)> onRequest;
    // LASTSYNCHRO as the cycle read it; downloads ask only for what changed after a real stamp.
    QString downloadSince;

    int me() const;
    // Sets the wait popup's text to the dtmAppData text of the key, when a popup is shown.
    void ShowProgress(const char* key) const;

    // BeginUserRequest, plus LASTSYNCHROTS when downloadSince is a real stamp.
    void BeginDownload();
    void BeginUserRequest();
    // The form fields are those of the request layer (cleared or begun by the caller).
    bool PostRows(const char* operation, DataPacket& rows);
    bool PostMultipartRows(const char* operation, const MultipartForm& form, DataPacket& rows);

    // Posts one local row: the form when one is given, else the request layer's form fields. When
    // the service refuses the row (a 4xx answer other than 401, 408 and 429), the refusal is kept
    // with the service's reason and false is returned, so that the step goes on with its other
    // rows; any other error (a lost connection, a time-out, a 5xx) ends the step. True when the
    // answer carried a row.
    bool PostRow(RowKind kind, qint64 localId, const char* operation, DataPacket& answer,
                 const MultipartForm* form = nullptr);
    RefusedRows refusedRows();
    // Names a request that creates a row, for the service to answer a repeat without writing the
    // row twice: this mirror's id, a colon and the row's local id.
    QString ClientRequestId(qint64 localId);

    // A creation whose answer was lost is sent again and answered with the first answer; a download
    // in between may already have brought the service's copy of the row. Drops that copy (any
    // other row of the owner with the same service id), so the local row that was sent stays the
    // only one.
    void DropDownloadedCopy(const char* table, const char* idColumn, qint64 id, const char* localIdColumn,
                            qint64 localId);

    // Takes ATTFREESPACE of an answer into the session and the user's settings.
    void TakeAttachmentSpace(const DataPacket& answer);
    static void TakeAttachmentSpace(Session& session, TRegistryInfo& settings, const DataPacket& answer);

    // A stamp of fourteen zeros (or none) asks for everything.
    static bool isRealStamp(const QString& stamp);

private:
    QString m_instanceId;
};
