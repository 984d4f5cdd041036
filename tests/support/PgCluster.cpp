/*
 * Starts at most one PostgreSQL cluster per test program. instance() tries start() once and keeps
 * the cluster in a function-local unique_ptr on success, or its error text on failure, for why()
 * to report. start() either adopts a running cluster's socket folder from PLOMO_TEST_PG_HOST or
 * runs initdb and pg_ctl in a temporary folder. createDatabase and query run createdb and psql
 * through run(), which records failures in m_error; both copy that into the shared error text. The
 * destructor stops only a cluster this object started.
 */
#include "support/PgCluster.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <pwd.h>
#include <unistd.h>

namespace {

std::unique_ptr<PgCluster>& theCluster()
{
    // A static local: it is destroyed at program exit, which runs the destructor that stops the
    // cluster.
    static std::unique_ptr<PgCluster> cluster;
    return cluster;
}

QString& lastError()
{
    static QString error;
    return error;
}

} // namespace

bool PgCluster::requested()
{
    return qEnvironmentVariable("PLOMO_TEST_DB").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) ==
           0;
}

PgCluster* PgCluster::instance()
{
    // The attempt is made once; after a failure, every later call returns null without retrying.
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::unique_ptr<PgCluster> cluster(new PgCluster);
        if (cluster->start())
            theCluster() = std::move(cluster);
        else
            lastError() = cluster->m_error;
    }
    return theCluster().get();
}

QString PgCluster::why()
{
    return lastError();
}

bool PgCluster::run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_dir.path());
    const QString path = QDir(m_bin).filePath(program);
    // As root the tool runs under runuser as "nobody", matching the owner of the cluster folder.
    if (m_asNobody)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                             QStringLiteral("--"), path} +
                                                     arguments);
    else
        process.start(path, arguments);
    // A two-minute limit; a timeout counts as a failure below.
    const bool finished = process.waitForFinished(120000);
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = text;
    // A timeout, a crash or a nonzero exit code fails, with the program name and its trimmed
    // output kept in m_error.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("%1 failed: %2").arg(program, text.trimmed());
        return false;
    }
    return true;
}

bool PgCluster::start()
{
    m_bin = qEnvironmentVariable("PLOMO_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
    const QString shared = qEnvironmentVariable("PLOMO_TEST_PG_HOST");
    // An adopted cluster leaves m_running false, so this object never stops it.
    if (!shared.isEmpty()) {
        m_host = shared;
        // Only the socket file for port 5432 is checked, so the running cluster must use that
        // port.
        if (!QFileInfo::exists(QDir(shared).filePath(QStringLiteral(".s.PGSQL.5432")))) {
            m_error = QStringLiteral("No PostgreSQL cluster listens in %1 (PLOMO_TEST_PG_HOST)").arg(shared);
            return false;
        }
        return true;
    }
    if (!QFileInfo::exists(QDir(m_bin).filePath(QStringLiteral("initdb")))) {
        m_error = QStringLiteral("PostgreSQL 15 is not installed (no initdb in %1; install postgresql-15 "
                                 "or set PLOMO_PG_BIN)")
                      .arg(m_bin);
        return false;
    }
    m_host = m_dir.path();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("Cannot make a temporary folder for the cluster");
        return false;
    }
    // An effective user id of 0 is root, under which initdb refuses to run.
    m_asNobody = geteuid() == 0;
    if (m_asNobody) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody ||
            chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_error = QStringLiteral("Cannot hand the cluster folder to the user nobody");
            return false;
        }
    }
    const QString data = QDir(m_dir.path()).filePath(QStringLiteral("data"));
    // Creates the superuser "plomo" with trust authentication, which createdb and psql rely on to
    // connect without a password.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("plomo"),
              QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C"),
              QStringLiteral("--no-sync")}))
        return false;
    // No TCP at all; only the socket in the cluster's own folder. Durability is not needed here.
    const QString options =
        QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -c fsync=off "
                       "-c synchronous_commit=off -c full_page_writes=off "
                       "-c max_connections=300 -c dynamic_shared_memory_type=mmap")
            .arg(m_dir.path());
    if (!run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), data, QStringLiteral("-o"), options, QStringLiteral("-l"),
              QDir(m_dir.path()).filePath(QStringLiteral("log")), QStringLiteral("-w"),
              QStringLiteral("start")}))
        return false;
    // Set only after pg_ctl has waited for startup, so the destructor stops only a started server.
    m_running = true;
    return true;
}

QString PgCluster::createDatabase()
{
    // Test programs share a cluster: the process id keeps their databases apart.
    const QString name =
        QStringLiteral("plomo_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_databases);
    if (!run(QStringLiteral("createdb"),
             {QStringLiteral("-h"), m_host, QStringLiteral("-U"), QStringLiteral("plomo"), name})) {
        lastError() = m_error;
        return {};
    }
    // The host parameter names the socket folder, so clients connect over the Unix socket.
    return QStringLiteral("postgresql://plomo@/%1?host=%2").arg(name, m_host);
}

QString PgCluster::query(const QString& url, const QString& sql)
{
    QString output;
    const bool asNobody = m_asNobody;
    // The flag is restored after the call so later cluster commands still run as "nobody".
    m_asNobody = false; // the client needs no rights on the cluster's files
    const bool ok =
        run(QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), url, QStringLiteral("-c"), sql},
            &output);
    m_asNobody = asNobody;
    if (!ok) {
        lastError() = m_error;
        return {};
    }
    // An explicit empty literal keeps "no rows" distinct from the null text that signals failure.
    return output.trimmed().isEmpty() ? QStringLiteral("") : output.trimmed();
}

PgCluster::~PgCluster()
{
    // Immediate mode skips a clean shutdown, which the throw-away data does not need.
    if (m_running)
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), QDir(m_dir.path()).filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}
