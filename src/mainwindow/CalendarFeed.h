#pragma once

#include <QUrl>

class RequestLayer;

// The address of the signed-in user's calendar feed: his tasks as iCalendar to-dos, read by
// calendar programs that subscribe to it. The address carries a long secret; the service makes it
// on the first ask and renews it on demand, after which the old address is refused.
class CalendarFeed
{
public:
    explicit CalendarFeed(RequestLayer& requests) : m_requests(requests) {}

    // The current address under the session's service address. Raises the request layer's errors.
    QUrl Address();
    // A new address; the old one stops working at once.
    QUrl Renew();

private:
    QUrl ask(const QString& operation);

    RequestLayer& m_requests;
};
