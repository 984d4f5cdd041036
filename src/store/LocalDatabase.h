#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3;

// The connection to the local encrypted database file "Plomo.db". Opening keys the file with the
// database password and creates every table when the file is new, or adds what
// an older version of the program did not create. A wrong password or a file that is
// not a database raises EDatabaseError naming the file. The file, its journals and a folder made
// for it are readable by their owner only.
class LocalDatabase
{
public:
    static constexpr const char* FileName = "Plomo.db";

    // Opens (or creates) FileName in the folder, creating the folder when missing, with this
    // computer account's key (DatabaseKey); a file still enciphered with an older key is re-keyed.
    explicit LocalDatabase(const QString& folder);
    // Opens it with exactly this password.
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

    // Enciphers the whole file with another password from now on.
    void rekey(const QByteArray& password);

    // A second connection to the same file with the same key, for work on another thread (each
    // connection is used by one thread at a time). Opening derives the key again, which takes a
    // while: call it on the thread that will use the connection.
    std::unique_ptr<LocalDatabase> openAnother() const;

private:
    void open(const QByteArray& password);
    void openWithAccountKey();
    void prepareFolder(const QString& folder);
    void restrictFiles() const;
    void close();
    void createSchemaIfMissing();
    [[noreturn]] void failOpen(int rc);

    QString m_filePath;
    QByteArray m_password; // what the file is enciphered with, for openAnother()
    sqlite3* m_db = nullptr;
};
