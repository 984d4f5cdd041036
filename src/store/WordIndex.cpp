#include "store/WordIndex.h"

#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/StoreLog.h"
#include "store/TADOQueryPool.h"

#include <QThread>
#include <atomic>
#include <sqlcipher/sqlite3.h>

namespace {

struct IndexedTable
{
    const char* name;   // its WORDINDEX row
    QString pendingSql; // the last key and the count of the next batch after :UPTO
    QString fillSql;    // the tokens of the rows in (:UPTO, :LAST], from their folded copies
};

const IndexedTable Tables[] = {
    {"TASKS",
     QStringLiteral("SELECT MAX(K), COUNT(*) FROM (SELECT LOCALTASKID AS K FROM TASKS WHERE LOCALTASKID > "
                    ":UPTO ORDER BY LOCALTASKID LIMIT :ROWS)"),
     QStringLiteral("INSERT INTO TASKWORDS (docid, TITLE, BODY) SELECT LOCALTASKID, FOLDEDTOKENS(TITLE), "
                    "FOLDEDTOKENS(BODY) FROM TASKSEARCH WHERE LOCALTASKID > :UPTO AND LOCALTASKID <= :LAST "
                    "ORDER BY LOCALTASKID")},
    {"TASKNOTES",
     QStringLiteral(
         "SELECT MAX(K), COUNT(*) FROM (SELECT LOCALNOTEID AS K FROM TASKNOTES WHERE LOCALNOTEID > "
         ":UPTO ORDER BY LOCALNOTEID LIMIT :ROWS)"),
     QStringLiteral(
         "INSERT INTO NOTEWORDS (docid, TASKNOTE) SELECT LOCALNOTEID, FOLDEDTOKENS(TASKNOTE) "
         "FROM NOTESEARCH WHERE LOCALNOTEID > :UPTO AND LOCALNOTEID <= :LAST ORDER BY LOCALNOTEID")},
};

qint64 indexedUpTo(TADOQueryPool& queries, const IndexedTable& table)
{
    PooledQuery upTo = queries.AcquireQuery(QStringLiteral("SELECT UPTO FROM WORDINDEX WHERE NAME = :NAME"));
    upTo->bind(u"NAME", table.name);
    return upTo->next() ? upTo->integer(0) : 0;
}

int indexBatch(TADOQueryPool& queries, const IndexedTable& table, int rows)
{
    const qint64 upTo = indexedUpTo(queries, table);
    qint64 last = 0;
    int count = 0;
    {
        PooledQuery pending = queries.AcquireQuery(table.pendingSql);
        pending->bind(u"UPTO", upTo).bind(u"ROWS", rows);
        if (pending->next()) {
            last = pending->integer(0);
            count = int(pending->integer(1));
        }
    }
    if (count == 0)
        return 0;
    PooledQuery fill = queries.AcquireQuery(table.fillSql);
    fill->bind(u"UPTO", upTo).bind(u"LAST", last);
    fill->execute();
    PooledQuery advance =
        queries.AcquireQuery(QStringLiteral("UPDATE WORDINDEX SET UPTO = :LAST WHERE NAME = :NAME"));
    advance->bind(u"LAST", last).bind(u"NAME", table.name);
    advance->execute();
    return count;
}

} // namespace

namespace WordIndex {

int IndexPending(TADOQueryPool& queries, int rows)
{
    LocalDatabase& db = *queries.connection();
    if (db.inTransaction())
        return -1;
    SqlTransaction transaction(db);
    int added = 0;
    for (const IndexedTable& table : Tables)
        added += indexBatch(queries, table, rows);
    transaction.commit();
    return added;
}

int PendingCount(TADOQueryPool& queries)
{
    int pending = 0;
    for (const IndexedTable& table : Tables) {
        PooledQuery count = queries.AcquireQuery(table.pendingSql);
        count->bind(u"UPTO", indexedUpTo(queries, table)).bind(u"ROWS", -1);
        if (count->next())
            pending += int(count->integer(1));
    }
    return pending;
}

} // namespace WordIndex

// Lives on the indexer's thread and owns the connection there. It runs batch after batch until
// nothing is pending, or until it is held (the owner's writes go first) or stopped.
class WordIndexer::Worker : public QObject
{
    Q_OBJECT

public:
    Worker(LocalDatabase& main, const std::atomic<Pace>& pace) : m_main(main), m_pace(pace) {}

    void run()
    {
        int added = 0;
        bool failed = false;
        try {
            if (!m_connection) {
                m_connection = m_main.openAnother();
                // A download's transaction is not waited out here: the next turn tries again.
                sqlite3_busy_timeout(m_connection->handle(), 200);
                m_queries = std::make_unique<TADOQueryPool>(m_connection.get());
            }
            do {
                const Pace pace = m_pace.load();
                added = pace == Pace::Stop ? -1
                                           : WordIndex::IndexPending(
                                                 *m_queries, pace == Pace::Small ? BusyBatchRows : BatchRows);
            } while (added > 0);
        } catch (const EDatabaseError& e) {
            // The window holds the file (its busy time-out passed): the next turn tries again.
            if ((e.sqliteCode() & 0xff) == SQLITE_BUSY || (e.sqliteCode() & 0xff) == SQLITE_LOCKED) {
                added = -1;
            } else {
                // Search stays exact without the index, only slower; the next schedule() tries again.
                qCWarning(lcStore) << "the word index could not be brought up to date:" << e.what();
                failed = true;
            }
        }
        // The window's connection leaves the write-ahead log to this one (see the constructor).
        if (m_connection && added == 0)
            sqlite3_wal_checkpoint_v2(m_connection->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
        emit ended(added, failed);
    }

signals:
    // added: 0 once nothing is pending, -1 when held or locked out.
    void ended(int added, bool failed);

private:
    LocalDatabase& m_main;
    const std::atomic<Pace>& m_pace;
    std::unique_ptr<LocalDatabase> m_connection;
    std::unique_ptr<TADOQueryPool> m_queries;
};

WordIndexer::WordIndexer(TADOQueryPool& queries, QObject* parent)
    : QObject(parent), m_database(*queries.connection())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &WordIndexer::startBatch);
    // Copying the write-ahead log into the file ends in two fdatasync() calls: on the window's
    // connection they made the window wait after a download. The worker's connection does it
    // instead, at its own commits and whenever it has caught up (after every cycle).
    sqlite3_wal_autocheckpoint(m_database.handle(), 0);
    // While the worker runs, whether the owner is busy is asked here and handed over.
    m_holdCheck.setInterval(RetryMs);
    connect(&m_holdCheck, &QTimer::timeout, this, [this] { m_pace = busy() ? Pace::Small : Pace::Full; });
}

WordIndexer::~WordIndexer()
{
    m_timer.stop();
    if (!m_thread)
        return;
    // The batch under way ends (it is one transaction); the thread is gone before its connection
    // closes.
    m_pace = Pace::Stop;
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
}

void WordIndexer::schedule()
{
    if (m_inBatch)
        m_again = true;
    else if (!m_timer.isActive())
        m_timer.start(0);
}

void WordIndexer::startBatch()
{
    if (!m_thread) {
        m_thread = new QThread(this);
        m_thread->setObjectName(QStringLiteral("WordIndexer"));
        m_worker = new Worker(m_database, m_pace);
        m_worker->moveToThread(m_thread);
        connect(m_worker, &Worker::ended, this, &WordIndexer::batchEnded, Qt::QueuedConnection);
        m_thread->start(QThread::LowPriority);
    }
    m_inBatch = true;
    m_again = false;
    m_pace = busy() ? Pace::Small : Pace::Full;
    m_holdCheck.start();
    QMetaObject::invokeMethod(m_worker, &Worker::run, Qt::QueuedConnection);
}

void WordIndexer::batchEnded(int added, bool failed)
{
    m_inBatch = false;
    m_holdCheck.stop();
    if (failed) {
        if (m_again)
            m_timer.start(RetryMs);
        return;
    }
    if (added < 0)
        m_timer.start(RetryMs);
    else if (m_again)
        m_timer.start(0);
    else
        emit caughtUp();
}

#include "WordIndex.moc"
