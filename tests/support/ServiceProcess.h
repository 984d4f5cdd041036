#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// The built plomo-service as a child process on a free loopback port, with its data in a
// temporary folder that lives as long as the fixture (so a restart keeps the data).
// With PLOMO_TEST_DB=postgresql its database is a fresh one in the test program's PostgreSQL
// cluster (see PgCluster) instead of the SQLite file in the data folder.
class ServiceProcess
{
public:
    ServiceProcess();
    ~ServiceProcess();

    // Starts the service and waits for its listening line; false (with the output kept) when it
    // did not come up within 15 seconds.
    bool start(const QStringList& extraArguments = {});
    // Stops the service and starts it again on the same address, as a restarted server would be.
    bool restart();
    void stop();
    bool isRunning() const;

    QUrl baseUrl() const { return m_baseUrl; }
    QString dataFolder() const { return m_dataDir.path(); }

    // The --db URL the service runs on, empty for the SQLite file in the data folder.
    QString databaseUrl() const { return m_databaseUrl; }
    bool usesPostgres() const { return !m_databaseUrl.isEmpty(); }
    // Runs this service on the given database (another instance's databaseUrl()), as a second
    // process behind a load balancer would. Call before start().
    void shareDatabase(const QString& url) { m_databaseUrl = url; }
    // "--data <folder>" and, on PostgreSQL, "--db <url>": for a command or another process on
    // this service's data (call after start()).
    QStringList storageOptions() const;
    // The first row of a query on the service's database, its columns joined by "|" (empty
    // without a row; the error text when the query failed).
    QString sqlValue(const QString& sql) const;
    // Everything the service printed so far (stdout and stderr).
    QString output() const { return m_output; }

    // `plomo-service adduser` on the same data folder; the new user's id, or 0 when it failed.
    qint64 addUser(const QString& email, const QString& password, const QString& first, const QString& last);

    // `plomo-service seedtasks` on the same data folder: count open tasks for each user, with
    // himself and his co-workers, each with notesPerTask notes. False when it failed.
    bool seedTasks(const QStringList& emails, int count, int notesPerTask = 0);

    static QString programPath();

private:
    QTemporaryDir m_dataDir;
    std::unique_ptr<QProcess> m_process;
    bool launch(const QString& listen, const QStringList& extraArguments);
    // --data and, on PostgreSQL, --db; false (with the reason in output()) when no database could be made.
    bool storageArguments(QStringList& arguments);

    QUrl m_baseUrl;
    QStringList m_arguments;
    QString m_output;
    QString m_databaseUrl;
};
