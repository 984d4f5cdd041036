/*
 * Runs the service program as a child process for tests and keeps its merged output in m_output.
 * launch() stops any previous process, adds storage arguments, and starts the program. It then
 * reads output for up to 15 seconds until a "listening on" line gives the base URL. The storage
 * arguments are a data folder plus, when PostgreSQL is requested, a database created once on the
 * shared cluster. restart, addUser and seedTasks reuse them, so all reach the same data. sqlValue
 * reads one row back through psql or a Python sqlite3 script.
 */
#include "support/ServiceProcess.h"

#include "support/PgCluster.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QThread>

ServiceProcess::ServiceProcess() = default;

ServiceProcess::~ServiceProcess()
{
    if (m_process) {
        // The destructor kills at once, without the polite terminate that stop() tries first.
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString ServiceProcess::programPath()
{
    return QStringLiteral(PLOMO_BIN_DIR "/plomo-service");
}

bool ServiceProcess::start(const QStringList& extraArguments)
{
    m_arguments = extraArguments;
    // Port 0 lets the service choose a free port; the arguments are kept for restart.
    return launch(QStringLiteral("127.0.0.1:0"), extraArguments);
}

bool ServiceProcess::restart()
{
    // The previous host and port are reused so URLs tests already hold stay valid; up to 20 tries
    // 100 ms apart give about two seconds.
    const QString listen = QStringLiteral("%1:%2").arg(m_baseUrl.host()).arg(m_baseUrl.port());
    stop();
    // The port was just released; give the system a moment if it still holds it.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (launch(listen, m_arguments))
            return true;
        QThread::msleep(100);
    }
    return false;
}

bool ServiceProcess::storageArguments(QStringList& arguments)
{
    arguments << QStringLiteral("--data") << m_dataDir.path();
    // The database is created only on the first call; later calls reuse m_databaseUrl, so restarts
    // and commands see the same data.
    if (m_databaseUrl.isEmpty() && PgCluster::requested()) {
        PgCluster* cluster = PgCluster::instance();
        m_databaseUrl = cluster ? cluster->createDatabase() : QString();
        if (m_databaseUrl.isEmpty()) {
            m_output += QStringLiteral("No PostgreSQL database for the service: %1\n").arg(PgCluster::why());
            return false;
        }
    }
    if (!m_databaseUrl.isEmpty())
        arguments << QStringLiteral("--db") << m_databaseUrl;
    return true;
}

QStringList ServiceProcess::storageOptions() const
{
    QStringList options{QStringLiteral("--data"), m_dataDir.path()};
    if (!m_databaseUrl.isEmpty())
        options << QStringLiteral("--db") << m_databaseUrl;
    return options;
}

QString ServiceProcess::sqlValue(const QString& sql) const
{
    if (usesPostgres()) {
        PgCluster* cluster = PgCluster::instance();
        const QString rows = cluster ? cluster->query(m_databaseUrl, sql) : QString();
        // Only the first row is returned; on psql failure, the error text is returned in its
        // place.
        return rows.isNull() ? PgCluster::why() : rows.section(QLatin1Char('\n'), 0, 0);
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sqlite3,sys\n"
                                 "r=sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()\n"
                                 "print('' if r is None else '|'.join(str(v) for v in r))"),
                  QDir(m_dataDir.path()).filePath(QStringLiteral("plomo-service.db")), sql});
    python.waitForFinished();
    // Standard error is appended, so an SQL error shows up in the returned text.
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError()).trimmed();
}

bool ServiceProcess::launch(const QString& listen, const QStringList& extraArguments)
{
    stop();
    QStringList arguments{QStringLiteral("--listen"), listen};
    if (!storageArguments(arguments))
        return false;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(programPath(), arguments + extraArguments);
    static const QRegularExpression listening(QStringLiteral("listening on (https?://[0-9.]+:[0-9]+)"));
    QString startOutput;
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        // The timeout is kept at least 1 ms as the deadline runs out.
        if (!m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            // An exited process ends the wait; a running one keeps waiting until the deadline.
            if (m_process->state() == QProcess::NotRunning)
                break;
            continue;
        }
        const QString chunk = QString::fromLocal8Bit(m_process->readAll());
        m_output += chunk;
        // startOutput holds only this launch's output, so lines from an earlier run cannot match.
        startOutput += chunk;
        const auto match = listening.match(startOutput);
        if (match.hasMatch()) {
            m_baseUrl = QUrl(match.captured(1));
            return true;
        }
    }
    // Keeps whatever the failed or silent process still printed for diagnosis.
    m_output += QString::fromLocal8Bit(m_process->readAll());
    return false;
}

void ServiceProcess::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    // Terminate first, then kill if the process has not exited after five seconds.
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_output += QString::fromLocal8Bit(m_process->readAll());
    m_process.reset();
}

bool ServiceProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

qint64 ServiceProcess::addUser(const QString& email, const QString& password, const QString& first,
                               const QString& last)
{
    QStringList arguments{QStringLiteral("adduser"), email, password, first, last};
    if (!storageArguments(arguments))
        return 0;
    QProcess process;
    process.start(programPath(), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return 0;
    static const QRegularExpression added(QStringLiteral("Added user ([0-9]+)"));
    // Returns 0 when no id is printed, since the empty capture converts to 0.
    return added.match(QString::fromLocal8Bit(process.readAllStandardOutput())).captured(1).toLongLong();
}

bool ServiceProcess::seedTasks(const QStringList& emails, int count, int notesPerTask)
{
    QStringList arguments = QStringList{QStringLiteral("seedtasks"), QString::number(count)} + emails;
    arguments << QStringLiteral("--notes") << QString::number(notesPerTask);
    if (!storageArguments(arguments))
        return false;
    QProcess process;
    process.start(programPath(), arguments);
    // A ten-minute limit; a timeout, a crash or a nonzero exit gives false.
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
