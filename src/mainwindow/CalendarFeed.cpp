#include "mainwindow/CalendarFeed.h"

#include "net/FormFieldList.h"
#include "net/RequestLayer.h"
#include "protocol/DataPacket.h"

QUrl CalendarFeed::Address()
{
    return ask(QStringLiteral("/operations/getcalendarfeed.dbsp"));
}

QUrl CalendarFeed::Renew()
{
    return ask(QStringLiteral("/operations/renewcalendarfeed.dbsp"));
}

QUrl CalendarFeed::ask(const QString& operation)
{
    m_requests.BeginUserRequest();
    DataPacket rows;
    if (!m_requests.PostRows(operation, rows) || rows.rowCount() == 0)
        return {};
    const QString path = rows.text(0, u"FEEDPATH");
    // Only a path under the service's own address: the answer never sends the user elsewhere.
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//")))
        return {};
    return m_requests.urlOf(path);
}
