#include "store/WordIndex.h"

#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/StoreLog.h"
#include "store/TADOQueryPool.h"

namespace {

struct IndexedTable
{
    const char* name;   // its WORDINDEX row
    QString pendingSql; // the last key and the count of the next batch after :UPTO
    QString fillSql;    // the tokens of the rows in (:UPTO, :LAST]
};

const IndexedTable Tables[] = {
    {"TASKS",
     QStringLiteral("SELECT MAX(K), COUNT(*) FROM (SELECT LOCALTASKID AS K FROM TASKS WHERE LOCALTASKID > "
                    ":UPTO ORDER BY LOCALTASKID LIMIT :ROWS)"),
     QStringLiteral("INSERT INTO TASKWORDS (docid, TITLE, BODY) SELECT LOCALTASKID, SEARCHTOKENS(TITLE), "
                    "SEARCHTOKENS(BODY) FROM TASKS WHERE LOCALTASKID > :UPTO AND LOCALTASKID <= :LAST "
                    "ORDER BY LOCALTASKID")},
    {"TASKNOTES",
     QStringLiteral(
         "SELECT MAX(K), COUNT(*) FROM (SELECT LOCALNOTEID AS K FROM TASKNOTES WHERE LOCALNOTEID > "
         ":UPTO ORDER BY LOCALNOTEID LIMIT :ROWS)"),
     QStringLiteral(
         "INSERT INTO NOTEWORDS (docid, TASKNOTE) SELECT LOCALNOTEID, SEARCHTOKENS(TASKNOTE) "
         "FROM TASKNOTES WHERE LOCALNOTEID > :UPTO AND LOCALNOTEID <= :LAST ORDER BY LOCALNOTEID")},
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

WordIndexer::WordIndexer(TADOQueryPool& queries, QObject* parent) : QObject(parent), m_queries(queries)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &WordIndexer::runBatch);
}

void WordIndexer::schedule()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void WordIndexer::runBatch()
{
    if (m_busy && m_busy()) {
        m_timer.setInterval(RetryMs);
        return;
    }
    try {
        const int added = WordIndex::IndexPending(m_queries, BatchRows);
        m_timer.setInterval(added < 0 ? RetryMs : 0);
        if (added == 0) {
            m_timer.stop();
            emit caughtUp();
        }
        // -1: a transaction of someone else is open (a window waits for events inside it); the
        // next turn tries again.
    } catch (const EDatabaseError& e) {
        // Search stays exact without the index, only slower; the next schedule() tries again.
        qCWarning(lcStore) << "the word index could not be brought up to date:" << e.what();
        m_timer.stop();
    }
}
