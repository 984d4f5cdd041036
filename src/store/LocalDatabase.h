#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// The connection to the local encrypted database file "Plomo.db". Opening keys the file with the
// database password and creates every table when the file is new, or adds what
// an older version of the program did not create. A wrong password or a file that is
// not a database raises EDatabaseError naming the file.
class LocalDatabase
{
public:
    static constexpr const char* FileName = "Plomo.db";

    // Opens (or creates) FileName in the folder, creating the folder when missing.
    explicit LocalDatabase(const QString& folder);
    LocalDatabase(const QString& folder, const QByteArray& password);
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    const QString& filePath() const { return m_filePath; }
    sqlite3* handle() const { return m_db; }

    // Runs statements without parameters (schema work, transaction control); several may be
    // separated by semicolons. Values from outside never go through here.
    void exec(const QString& sql);

    qint64 lastInsertId() const;
    // Rows changed by the most recent INSERT, UPDATE or DELETE.
    int changes() const;
    bool inTransaction() const;

private:
    void open(const QByteArray& password);
    void createSchemaIfMissing();
    [[noreturn]] void failOpen(int rc);

    QString m_filePath;
    sqlite3* m_db = nullptr;
};
