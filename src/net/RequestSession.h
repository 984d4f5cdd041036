#pragma once

#include <QString>

// What the request layer needs of the session: where the service is, who is signed in, and a
// place to report whether the service answered. The session implements it.
class RequestSession
{
public:
    virtual ~RequestSession() = default;

    virtual QString serviceBaseUrl() const = 0;
    virtual int signedInUserId() const = 0;
    // A request got a whole answer from the service.
    virtual void serviceAnswered() = 0;
    // A request could not reach the service (or timed out); clearsOpenedOffline for downloads.
    virtual void serviceLost(bool clearsOpenedOffline) = 0;
};
