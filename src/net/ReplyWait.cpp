/*
 * Waits in a nested event loop until a network reply finishes or a single-shot deadline runs out;
 * if the deadline wins, the reply is aborted. The deadline first covers the connect phase. After
 * that, each progress signal re-arms it with the transfer time-out.
 */
#include "net/ReplyWait.h"

#include <QNetworkReply>
#include <QTimer>

WaitOutcome WaitForReply(QNetworkReply& reply, const RequestTimeouts& timeouts,
                         QEventLoop::ProcessEventsFlags flags)
{
    // A reply that has already finished would not emit finished again, so the loop would sit until
    // the deadline.
    if (reply.isFinished())
        return WaitOutcome::Finished;

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    const auto arm = [&](int seconds) {
        // A limit of zero or less stops the timer instead, so that phase waits without end.
        if (seconds > 0)
            deadline.start(seconds * 1000);
        else
            deadline.stop();
    };

    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        // Set before the abort, because the abort also ends the wait and the outcome must still
        // report the time-out.
        timedOut = true;
        reply.abort(); // finishes the reply, which quits the loop
        loop.quit();
    });
    // Once the request is on its way, the transfer time-out restarts with every sign of life.
    const auto alive = [&] { arm(timeouts.transferSeconds); };
    QObject::connect(&reply, &QNetworkReply::requestSent, &loop, alive);
    QObject::connect(&reply, &QNetworkReply::uploadProgress, &loop, alive);
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &loop, alive);
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &loop, alive);

    // Example with the defaults 15 and 60: if nothing is sent within 15 s, the reply is aborted;
    // once it is sent, 60 s without a progress signal aborts it.
    arm(timeouts.connectSeconds);
    loop.exec(flags);
    return timedOut ? WaitOutcome::TimedOut : WaitOutcome::Finished;
}
