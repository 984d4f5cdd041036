#pragma once

#include <QEventLoop>

class QNetworkReply;

// How long a request may take: to be sent (connection and request written), then between two
// pieces of its answer. Zero or less waits without limit.
struct RequestTimeouts
{
    int connectSeconds = 15;
    int transferSeconds = 60;
};

enum class WaitOutcome {
    Finished, // the reply finished, with or without an error
    TimedOut  // a time-out ran out; the reply was aborted
};

// The one way the client waits for a reply: a local event loop (timers, clicks and the wait
// popup go on meanwhile, unless flags exclude user input), bounded by the two time-outs. A
// service that accepts the connection and then says nothing is given up after transferSeconds.
WaitOutcome WaitForReply(QNetworkReply& reply, const RequestTimeouts& timeouts,
                         QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
