/*
 * Builds and tears down the application data module: the constructor reads the settings and
 * settles the build checksum and language, then creates the database, statement pool, word
 * indexer, proxy, request layer and sign-in, each given references to those made before it. The
 * remaining methods shift times by the session's hour offset and format attachment space.
 */
#include "session/dmData.h"

#include "BuildConfig.h"
#include "lang/LanguageTable.h"
#include "net/ServiceRequests.h"
#include "net/TProxySupport.h"
#include "protocol/Operations.h"
#include "session/AppInfo.h"
#include "session/SessionLog.h"
#include "session/SignIn.h"
#include "settings/uRegistryInfo.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "store/WordIndex.h"
#include "util/DayCount.h"
#include "util/UpdatePackage.h"

#include <QCoreApplication>
#include <QLocale>
#include <array>

TdtmAppData::TdtmAppData(const QString& dataFolder, std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : Clock::system())
{
    m_session.Profile.clear();
    m_settings = std::make_unique<TRegistryInfo>();

    // An empty checksum becomes "EmptyKey", the marker the program-folder check below tests for.
    m_session.AppCrc = m_settings->GetCheckSum();
    if (m_session.AppCrc.isEmpty())
        m_session.AppCrc = QStringLiteral("EmptyKey");
    if (LanguageTable* language = LanguageTable::current())
        language->setLanguage(m_settings->GetLanguageId());

    m_session.ProductTitle = AppInfo::productTitle();
    m_session.AppCaption = AppInfo::appCaption();
    m_session.AppVersion = AppInfo::appVersion();
    m_session.BaseUrl = QString::fromUtf8(BuildConfig::DefaultBaseUrl);
    m_session.ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // A user's own install cannot write the machine's CheckSum; the release record the updater
    // left in the program folder names the installed build then, or every cycle would update again.
    if (m_session.AppCrc == QLatin1String("EmptyKey")) {
        // A missing release record leaves "EmptyKey" in place.
        if (const auto installed = UpdatePackage::installedManifest(m_session.ProgramFolder))
            m_session.AppCrc = installed->build;
    }

    m_database = std::make_unique<LocalDatabase>(dataFolder);
    m_queries = std::make_unique<TADOQueryPool>(m_database.get());
    m_wordIndexer = std::make_unique<WordIndexer>(*m_queries);
    // The lambda reads the session on each call, so the indexer also sees syncs that start later.
    m_wordIndexer->setWaitWhile([this] { return m_session.isSyncRunning(); });
    // What an earlier run left unindexed.
    m_wordIndexer->schedule();

    m_proxy = std::make_unique<TProxySupport>();
    m_requests = std::make_unique<ServiceRequests>(m_session, *m_proxy);
    m_signIn = std::make_unique<SignIn>(m_session, *m_settings, *m_queries, *m_requests, *m_clock);
    // Called only when a request needs a fresh sign-in, by which time m_signIn is set.
    m_requests->setReSignIn([this] { return m_signIn->SignInAgain(); });
    m_session.GmtDelta = m_signIn->MachineGmtDelta();
    m_settings->LoadProxySettings();
    // Loaded only after the request layer holds the proxy by reference, then applied to that same
    // object.
    ApplyProxySettings(*m_proxy, *m_settings);
}

TdtmAppData::~TdtmAppData()
{
    // No batch of the word index starts while the sign-out below waits for the service; the rest
    // is indexed at the next start.
    m_wordIndexer.reset();
    if (m_session.IsSignedIn()) {
        // A failing sign-out is logged and swallowed so shutdown continues; only std::exception is
        // caught.
        try {
            m_signIn->Logout(SignIn::ExitLogoutWaitMs);
        } catch (const std::exception& e) {
            qCWarning(lcSession) << "sign-out at shutdown failed:" << e.what();
        }
    }
}

double TdtmAppData::ToLocalTime(double t) const
{
    // GmtDelta is in hours: with GmtDelta 3 a day count t becomes t + 0.125.
    return t + m_session.GmtDelta / 24.0;
}

double TdtmAppData::ToServerTime(double t) const
{
    return t - m_session.GmtDelta / 24.0;
}

QDateTime TdtmAppData::ToLocalTime(const QDateTime& t) const
{
    // With GmtDelta 3 this adds 10,800,000 ms; qRound64 keeps a 5.5-hour offset exact to the
    // millisecond.
    return t.addMSecs(qRound64(m_session.GmtDelta * 3600000.0));
}

QDateTime TdtmAppData::ToServerTime(const QDateTime& t) const
{
    return t.addMSecs(-qRound64(m_session.GmtDelta * 3600000.0));
}

QString TdtmAppData::ServerDateText(const QDateTime& t) const
{
    return Operations::serverDateText(t);
}

QString TdtmAppData::ServerDateText(double t) const
{
    return Operations::serverDateText(DayCount::toDateTime(t));
}

QString TdtmAppData::AttachmentSpaceText() const
{
    return AttachmentSpaceText(m_session.AttachmentFreeSpace);
}

QString TdtmAppData::AttachmentSpaceText(double bytes)
{
    static const std::array<const char*, 5> units{"b", "Kb", "Mb", "Gb", "Tb"};
    double value = bytes;
    size_t step = 0;
    // Divides by 1000, at most four times: 3,200,000 gives 3.2, shown as "3 Mb"; exactly 1000
    // stays in bytes because the test is strict; 5e15 stops at 5000 Tb.
    while (value > 1000 && step < 4) {
        value /= 1000;
        ++step;
    }
    return QLocale().toString(value, 'f', 0) + QLatin1Char(' ') + QLatin1String(units[step]);
}
