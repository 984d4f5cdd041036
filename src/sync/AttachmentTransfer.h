#pragma once

#include "net/ReplyWait.h"

#include <QNetworkProxy>
#include <QString>
#include <QUrl>

class TAttachmentTransferThread;

// What a transfer thread takes from the session before it starts, by value: the thread never
// reads the session, the settings or the request layer while it runs.
struct TransferEndpoint
{
    QString baseUrl;
    QString sessionToken; // sent as "Authorization: Bearer" to the base URL's operations
    QNetworkProxy proxy;
    RequestTimeouts timeouts;

    // BaseUrl followed by the path (which starts with "/" and may carry a query).
    QUrl urlOf(const QString& path) const;
};

enum class TransferOutcome {
    Done,      // every byte arrived and was accepted (or checked and stored)
    Failed,    // see errorCode and reason
    Cancelled, // stopped on request; nothing was kept
};

struct TransferResult
{
    TransferOutcome outcome = TransferOutcome::Failed;
    int errorCode = 0; // the HTTP status, or the network error; 0 when the check failed here
    QString reason;

    bool done() const { return outcome == TransferOutcome::Done; }
};

// Runs a transfer thread until it has ended. The windows show the progress box (its Cancel stops
// the thread); without windows the caller's thread waits in a local event loop. Either way events
// keep flowing on the calling thread while the bytes travel on the transfer's own thread.
class TransferFollower
{
public:
    enum class Direction { Upload, Download };

    virtual ~TransferFollower() = default;
    // The thread has not been started; Follow starts it and returns once it has finished.
    virtual void Follow(TAttachmentTransferThread& thread, Direction direction, const QString& fileName) = 0;
};

// Follows a transfer without any window.
class WaitingTransferFollower : public TransferFollower
{
public:
    void Follow(TAttachmentTransferThread& thread, Direction direction, const QString& fileName) override;
};
