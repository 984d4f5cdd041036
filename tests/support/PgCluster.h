#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A throw-away PostgreSQL 15 cluster in a temporary folder, started on first use and stopped when
// the test program ends. It listens on a Unix socket in its own folder only and trusts local
// users. initdb refuses to run as root, so under root the cluster runs as "nobody".
//
// Tests run on PostgreSQL when PLOMO_TEST_DB=postgresql; then every ServiceProcess gets a fresh
// database of this cluster. When PLOMO_TEST_PG_HOST names the socket folder of a running cluster
// (CTest starts one for all *_pg tests, scripts/pg-test-cluster.sh), that one is used instead.
class PgCluster
{
public:
    // True when PLOMO_TEST_DB asks for PostgreSQL.
    static bool requested();

    // The cluster of this test program, started on the first call; null when PostgreSQL cannot
    // be started (why() then says so).
    static PgCluster* instance();
    static QString why();

    // Creates an empty database and returns its postgresql:// URL; empty when it failed.
    QString createDatabase();

    // Runs SQL on a database through psql; its rows, one a line with "|" between the columns.
    // A null text when psql failed (why() then says so).
    QString query(const QString& url, const QString& sql);

    ~PgCluster();

private:
    PgCluster() = default;
    bool start();
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);

    QString m_bin;
    QString m_host; // the socket folder
    QTemporaryDir m_dir;
    bool m_asNobody = false;
    bool m_running = false;
    int m_databases = 0;
    QString m_error;
};
