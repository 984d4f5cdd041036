/*
 * Builds one test client in its own temporary folder: the data module comes first, then the sync
 * cycle made from it, with this object taking the cycle's mandatory updates and recording the
 * names of the operations it posts. The SQL helpers run on that client's local mirror. Each one
 * replaces "%ME" with me(), so they are meant for use after a sign-in. count() reads the first
 * column of the first row as an int, and an empty result counts as 0.
 */
#include "support/client/ClientCore.h"

#include "net/ServiceRequests.h"
#include "session/SignIn.h"
#include "settings/uRegistryInfo.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "sync/CatalogRefresh.h"
#include "sync/CycleWiring.h"

ClientCore::ClientCore(std::shared_ptr<const Clock> clock)
{
    m_data = std::make_unique<TdtmAppData>(m_dir.path(), std::move(clock));
    m_cycle = NewSyncCycle(*m_data);
    m_cycle->setMandatoryUpdate(this);
    // Keeps the last path segment up to its first dot; for example "/x/getnewtasks.json" is
    // recorded as "getnewtasks".
    m_cycle->setRequestObserver([this](const QString& path) {
        operations << path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    });
}

// Delegates to the default-clock constructor, then signs in without loading the catalogues.
ClientCore::ClientCore(const QString& baseUrl, const QString& email, const QString& password) : ClientCore()
{
    if (!signIn(baseUrl, email, password, false))
        qFatal("sign-in of %s failed", qPrintable(email));
}

bool ClientCore::signIn(const QString& baseUrl, const QString& email, const QString& password,
                        bool refreshCatalogs)
{
    // The base URL is stored in the session before Login runs.
    m_data->session().BaseUrl = baseUrl;
    if (!m_data->signIn().Login(email, password))
        return false;
    // The catalogue refresh runs only after a successful login.
    if (refreshCatalogs)
        CatalogRefresh(m_data->requests(), m_data->queries(), m_data->database()).RefreshCatalogs();
    return true;
}

QVariant ClientCore::value(const QString& sql)
{
    PooledQuery query =
        m_data->queries().AcquireQuery(QString(sql).replace(QLatin1String("%ME"), QString::number(me())));
    // With no row this returns a null QVariant, which count() turns into 0.
    return query->next() ? query->value(0) : QVariant();
}

int ClientCore::count(const QString& sql)
{
    return value(sql).toInt();
}

void ClientCore::exec(const QString& sql)
{
    PooledQuery query =
        m_data->queries().AcquireQuery(QString(sql).replace(QLatin1String("%ME"), QString::number(me())));
    query->execute();
}

int ClientCore::unsentRows()
{
    // The sum of four counts: tasks flagged as changed, or tasks with no service id that are still
    // below status 75, plus notes, proposals and attachments that have no service id.
    return count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE OWNERID = %ME AND (CHANGED = 1 OR "
                                "(TASKID = 0 AND TASKSTATUS < 75))")) +
           count(QStringLiteral("SELECT COUNT(*) FROM TASKNOTES WHERE OWNERID = %ME AND NOTEID = 0")) +
           count(
               QStringLiteral("SELECT COUNT(*) FROM TASKPROPOSALS WHERE OWNERID = %ME AND PROPOSALID = 0")) +
           count(QStringLiteral(
               "SELECT COUNT(*) FROM TASKATTACHMENTS WHERE OWNERID = %ME AND ATTACHMENTID = 0"));
}

int ClientCore::addNote(int taskId, const QString& text)
{
    PooledQuery insert =
        m_data->queries().AcquireQuery(QStringLiteral("INSERT INTO TASKNOTES (OWNERID, TASKID, USERID, "
                                                      "NOTEDATE, TASKNOTE) VALUES (:O, :T, :O, 45000, :N)"));
    // ":O" fills both OWNERID and USERID, so the note is the owner's own; NOTEDATE is the fixed
    // value 45000.
    insert->bind(u"O", me()).bind(u"T", taskId).bind(u"N", text).execute();
    // The local id comes from the database's last insert, taken right after the execute.
    return int(m_data->database().lastInsertId());
}

int ClientCore::localTaskId(int taskId)
{
    // Goes through count(), so a task the owner does not have gives 0.
    return count(
        QStringLiteral("SELECT LOCALTASKID FROM TASKS WHERE OWNERID = %ME AND TASKID = %1").arg(taskId));
}

QString ClientCore::lastSynchro()
{
    return m_data->settings().GetLastSynchro();
}

int ClientCore::coworkerId(const QString& firstName) const
{
    // The first co-worker with that first name wins.
    for (const TUserContactItem& coworker : m_data->session().Coworkers) {
        if (coworker.firstName == firstName)
            return coworker.userId;
    }
    return 0;
}
