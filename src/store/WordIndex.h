#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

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

// Fills the word index in the background of the event loop: one batch per turn, so that windows
// keep answering while a large download is indexed.
class WordIndexer : public QObject
{
    Q_OBJECT

public:
    static constexpr int BatchRows = 200;
    // The pause before trying again while another transaction is open or the owner is busy.
    static constexpr int RetryMs = 50;

    explicit WordIndexer(TADOQueryPool& queries, QObject* parent = nullptr);

    // Starts (or keeps) indexing until nothing is pending; cheap when nothing is.
    void schedule();
    // While this says so, batches wait (a synchronisation runs: its writes go first).
    void setWaitWhile(std::function<bool()> busy) { m_busy = std::move(busy); }
    bool isRunning() const { return m_timer.isActive(); }

signals:
    // Everything written so far is in the index.
    void caughtUp();

private:
    void runBatch();

    TADOQueryPool& m_queries;
    std::function<bool()> m_busy;
    QTimer m_timer;
};
