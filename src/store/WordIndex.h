#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

class LocalDatabase;
class QThread;
class TADOQueryPool;

// The word index of task search (TASKWORDS, NOTEWORDS) trails the rows: a download of thousands of
// tasks writes the rows and their folded texts at once, and their suffix tokens are added here
// afterwards, a batch at a time. Search stays exact meanwhile: rows not yet indexed are compared by
// their folded texts alone (see WORDINDEX in LocalSchema.cpp).
namespace WordIndex {

// Adds at most `rows` tasks and as many notes that the index does not hold yet, in one transaction.
// Returns how many it added (0 once the index is complete), or -1 without doing anything while the
// connection is inside another transaction.
int IndexPending(TADOQueryPool& queries, int rows);

// Tasks and notes not yet in the index.
int PendingCount(TADOQueryPool& queries);

} // namespace WordIndex

// Fills the word index on a worker thread with its own connection to the database, in large
// batches, so that the window never waits on it. Each batch is one short transaction (the window's
// own writes wait at most that long for the file). While the owner is busy (a synchronisation
// runs, whose writes should not wait), the batches are small, so that the index keeps up with a
// download (the tasks are indexed while the notes arrive) without holding the download back.
class WordIndexer : public QObject
{
    Q_OBJECT

public:
    static constexpr int BatchRows = 4000;
    static constexpr int BusyBatchRows = 500;
    // The pause before trying again while the owner is busy or the file is locked.
    static constexpr int RetryMs = 50;

    explicit WordIndexer(TADOQueryPool& queries, QObject* parent = nullptr);
    // Waits for the batch under way (if any); the rest is indexed at the next start.
    ~WordIndexer() override;

    // Starts (or keeps) indexing until nothing is pending; cheap when nothing is.
    void schedule();
    // While this says so, batches are small (a synchronisation runs: its writes go first). Asked on
    // the thread of the indexer's owner only.
    void setWaitWhile(std::function<bool()> busy) { m_busy = std::move(busy); }
    bool isRunning() const { return m_inBatch || m_timer.isActive(); }

signals:
    // Everything written so far is in the index.
    void caughtUp();

private:
    class Worker;
    bool busy() const { return m_busy && m_busy(); }
    void startBatch();
    void batchEnded(int added, bool failed);

    enum class Pace { Full, Small, Stop };
    std::atomic<Pace> m_pace = Pace::Full; // read by the worker before each batch
    QTimer m_holdCheck;
    LocalDatabase& m_database;
    std::function<bool()> m_busy;
    QTimer m_timer;
    QThread* m_thread = nullptr;
    Worker* m_worker = nullptr;
    bool m_inBatch = false;
    bool m_again = false; // schedule() was called while the worker ran
};
