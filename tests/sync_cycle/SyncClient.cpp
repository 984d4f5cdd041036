/*
 * Builds one signed-in client for the sync-cycle tests: a fresh temporary data folder, a core
 * pointed at the given service, and a cycle that reports mandatory updates and attachment uploads
 * back to this object and logs the operation name of each request it posts. The query helpers
 * replace %ME with the signed-in user's id, then read the first column of the first row.
 */
#include "SyncClient.h"

#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"

#include <QTest>

SyncClient::SyncClient(const QString& baseUrl, const QString& email, const QString& password)
{
    m_data = std::make_unique<TdtmAppData>(m_dir.path());
    m_data->session().BaseUrl = baseUrl;
    // A failed sign-in ends the whole test run, because nothing after it can work without a
    // session.
    if (!m_data->Login(email, password))
        qFatal("sign-in of %s failed", qPrintable(email));
    m_cycle = std::make_unique<SyncCycle>(*m_data);
    m_cycle->setMandatoryUpdate(this);
    m_cycle->setAttachmentTransfer(this);
    m_cycle->setRequestObserver([this](const QString& path) {
        // For a request path such as a/b/getnewtasks.x, section -1 on '/' gives getnewtasks.x and
        // section 0 on '.' gives getnewtasks.
        operations << path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    });
}

int SyncClient::count(const QString& sql)
{
    // With no row, value() returns an invalid QVariant whose toInt is 0, so localTaskId reports 0
    // for an absent task.
    return value(sql).toInt();
}

QVariant SyncClient::value(const QString& sql)
{
    PooledQuery query = m_data->queries().AcquireQuery(QString(sql).replace(QLatin1String("%ME"), QString::number(me())));
    return query->next() ? query->value(0) : QVariant();
}

int SyncClient::localTaskId(int taskId)
{
    return count(QStringLiteral("SELECT LOCALTASKID FROM TASKS WHERE OWNERID = %ME AND TASKID = %1").arg(taskId));
}

QString SyncClient::lastSynchro()
{
    return m_data->settings().GetLastSynchro();
}
