#pragma once

#include "session/Clock.h"
#include "session/Session.h"
#include "session/TaskRows.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

class LocalDatabase;
class ServiceRequests;
class SignIn;
class TADOQueryPool;
class TProxySupport;
class TRegistryInfo;
class WordIndexer;

// The application data module: the one object every window receives. It owns, created in this
// order and destroyed in reverse, the settings, the local database with its statement cache and
// answer pool, the proxy and the request layer, the sign-in and the session. Destroying it signs
// a signed-in user out first.
class TdtmAppData : public QObject
{
    Q_OBJECT

public:
    // dataFolder holds Plomo.db (created when missing). The settings store is the one the
    // environment names. Without a clock the system clock is used.
    explicit TdtmAppData(const QString& dataFolder, std::shared_ptr<const Clock> clock = {},
                         QObject* parent = nullptr);
    ~TdtmAppData() override;

    Session& session() { return m_session; }
    const Session& session() const { return m_session; }
    TRegistryInfo& settings() { return *m_settings; }
    LocalDatabase& database() { return *m_database; }
    TADOQueryPool& queries() { return *m_queries; }
    // Fills the search's word index after rows arrive; runs once the event loop does.
    WordIndexer& wordIndexer() { return *m_wordIndexer; }
    TProxySupport& proxy() { return *m_proxy; }
    ServiceRequests& requests() { return *m_requests; }
    SignIn& signIn() { return *m_signIn; }
    const Clock& clock() const { return *m_clock; }
    // Signals each change of a task row that a window wrote.
    TaskRows& taskRows() { return m_taskRows; }
    // The clock with the session's present offset from the service's time.
    ServiceClock serviceClock() const { return {*m_clock, double(m_session.GmtDelta)}; }

    // Day counts and date-times: t + GmtDelta/24 days, t - GmtDelta/24 days.
    double ToLocalTime(double t) const;
    double ToServerTime(double t) const;
    QDateTime ToLocalTime(const QDateTime& t) const;
    QDateTime ToServerTime(const QDateTime& t) const;
    // "yyyy/MM/dd hh:mm:ss" as the service expects in request fields.
    QString ServerDateText(const QDateTime& t) const;
    QString ServerDateText(double t) const;

    // AttachmentFreeSpace as "1 Mb": thousands steps from "b" up to "Tb", no decimals.
    QString AttachmentSpaceText() const;
    static QString AttachmentSpaceText(double bytes);

private:
    std::shared_ptr<const Clock> m_clock;
    Session m_session;
    TaskRows m_taskRows;
    std::unique_ptr<TRegistryInfo> m_settings;
    std::unique_ptr<LocalDatabase> m_database;
    std::unique_ptr<TADOQueryPool> m_queries;
    std::unique_ptr<WordIndexer> m_wordIndexer;
    std::unique_ptr<TProxySupport> m_proxy;
    std::unique_ptr<ServiceRequests> m_requests;
    std::unique_ptr<SignIn> m_signIn;
};
