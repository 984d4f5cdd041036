#pragma once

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

    // Takes ATTFREESPACE of an answer into the session and the user's settings.
    void TakeAttachmentSpace(const DataPacket& answer);
    static void TakeAttachmentSpace(Session& session, TRegistryInfo& settings, const DataPacket& answer);

    // A stamp of fourteen zeros (or none) asks for everything.
    static bool isRealStamp(const QString& stamp);
};
