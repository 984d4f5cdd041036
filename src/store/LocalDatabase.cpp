// sqlite3_key() is declared only for codec builds.
#define SQLITE_HAS_CODEC 1

#include "store/LocalDatabase.h"

#include "store/DatabaseKey.h"
#include "store/EDatabaseError.h"
#include "store/LocalSchema.h"
#include "store/SearchFold.h"
#include "store/SqlTransaction.h"
#include "store/StoreLog.h"
#include "util/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace {

// Pages of 4 KiB match the file system; the cache is 64 MiB (negative sizes are KiB) because every
// page read from an encrypted file costs a decryption.
const char* const SessionPragmas = "PRAGMA cipher_page_size = 4096;"
                                   "PRAGMA cache_size = -65536;"
                                   "PRAGMA temp_store = MEMORY;"
                                   "PRAGMA busy_timeout = 5000;";

} // namespace

LocalDatabase::LocalDatabase(const QString& folder)
    : m_filePath(QDir(folder).absoluteFilePath(QString::fromLatin1(FileName)))
{
    prepareFolder(folder);
    try {
        openWithAccountKey();
        createSchemaIfMissing();
    } catch (...) {
        close();
        throw;
    }
    restrictFiles();
}

LocalDatabase::LocalDatabase(const QString& folder, const QByteArray& password)
    : m_filePath(QDir(folder).absoluteFilePath(QString::fromLatin1(FileName)))
{
    prepareFolder(folder);
    try {
        open(password);
        createSchemaIfMissing();
    } catch (...) {
        close();
        throw;
    }
    restrictFiles();
}

void LocalDatabase::prepareFolder(const QString& folder)
{
    // Only a folder made here is tightened: the folder may be one the user shares with other files.
    if (!QFileInfo::exists(folder))
        PrivateFiles::makePrivateFolder(folder);
}

// The file and its journals (write-ahead log, shared memory index, rollback journal).
void LocalDatabase::restrictFiles() const
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        PrivateFiles::restrictFile(m_filePath + QLatin1String(suffix));
}

void LocalDatabase::close()
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// A new file is created with the account's key, kept before the first page is written. An existing
// file is tried with that key, then with the keys it may still have from before; opened with an
// older one, it is re-keyed once the account's key is kept.
void LocalDatabase::openWithAccountKey()
{
    DatabaseKey key = DatabaseKey::forFolder(QFileInfo(m_filePath).path());
    if (!QFileInfo::exists(m_filePath)) {
        key.keep();
        open(key.key());
        key.settle();
        return;
    }
    try {
        open(key.key());
        key.settle();
        return;
    } catch (const EDatabaseError& e) {
        if ((e.sqliteCode() & 0xff) != SQLITE_NOTADB)
            throw;
        close();
        for (const QByteArray& previous : key.previousKeys()) {
            try {
                open(previous);
            } catch (const EDatabaseError& again) {
                if ((again.sqliteCode() & 0xff) != SQLITE_NOTADB)
                    throw;
                close();
                continue;
            }
            qCInfo(lcStore) << "Re-keying the local database" << m_filePath << "with this account's key";
            key.keep();
            rekey(key.key());
            key.settle();
            return;
        }
        throw;
    }
}

LocalDatabase::~LocalDatabase()
{
    // close_v2 waits for statements still held by a pool that outlives the connection.
    close();
}

void LocalDatabase::failOpen(int rc)
{
    // Whichever step first reads page 1 meets a wrong password or a foreign file as SQLITE_NOTADB.
    const QString reason = (rc & 0xff) == SQLITE_NOTADB
                               ? QStringLiteral("the password is wrong or the file is not a database.")
                               : QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    throw EDatabaseError(
        QStringLiteral("The local database \"%1\" cannot be opened: %2").arg(m_filePath, reason), rc);
}

void LocalDatabase::open(const QByteArray& password)
{
    const QByteArray path = QDir::toNativeSeparators(m_filePath).toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(m_db, 1);
        rc = sqlite3_key(m_db, password.constData(), static_cast<int>(password.size()));
    }
    // The search tables' triggers fold texts through this function.
    if (rc == SQLITE_OK)
        rc = RegisterSearchFold(m_db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, SessionPragmas, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // Write-ahead logging lets a second process read while this one writes.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(m_db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr,
                          nullptr);
    if (rc != SQLITE_OK)
        failOpen(rc);
    m_password = password;
}

std::unique_ptr<LocalDatabase> LocalDatabase::openAnother() const
{
    return std::make_unique<LocalDatabase>(QFileInfo(m_filePath).path(), m_password);
}

void LocalDatabase::createSchemaIfMissing()
{
    sqlite3_stmt* stmt = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (version >= LocalSchema::Version)
        return;

    SqlTransaction transaction(*this);
    if (version == 0) {
        qCDebug(lcStore) << "Creating the local database schema in" << m_filePath;
        for (const QString& statement : LocalSchema::statements())
            exec(statement);
    } else {
        qCInfo(lcStore) << "Upgrading the local database" << m_filePath << "from schema version" << version;
        for (int from = version; from < LocalSchema::Version; ++from)
            for (const QString& statement : LocalSchema::upgrade(from))
                exec(statement);
    }
    exec(QStringLiteral("PRAGMA user_version = %1").arg(LocalSchema::Version));
    transaction.commit();
}

void LocalDatabase::exec(const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw EDatabaseError(QStringLiteral("%1 (statement: %2)").arg(text, sql), rc);
    }
}

qint64 LocalDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int LocalDatabase::changes() const
{
    return sqlite3_changes(m_db);
}

bool LocalDatabase::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void LocalDatabase::rekey(const QByteArray& password)
{
    // SQLCipher re-enciphers the pages through the rollback journal; a write-ahead log would keep
    // pages under the old key, so the file leaves WAL mode for the re-keying.
    exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    const int rc = sqlite3_rekey(m_db, password.constData(), static_cast<int>(password.size()));
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("The local database \"%1\" cannot be re-keyed: %2")
                                 .arg(m_filePath, QString::fromUtf8(sqlite3_errstr(rc))),
                             rc);
    m_password = password;
}
