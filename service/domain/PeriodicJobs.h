#pragma once

#include "storage/SqliteStorage.h"

#include <QDateTime>
#include <condition_variable>
#include <mutex>
#include <thread>

// Work the service does on its own, every few minutes, each run in one transaction on a pooled
// connection. Registered by a file-scope object:
//
//     const PeriodicJob generator("recurrences", 300, &generateAll);
using PeriodicJobHandler = void (*)(SqlConnection&, const QDateTime& now);

class PeriodicJob
{
public:
    PeriodicJob(const char* name, int intervalSeconds, PeriodicJobHandler handler);
};

// Runs every registered job once in the constructor, then on a thread of its own until
// destruction; a job that throws is logged and runs again at its next turn.
class PeriodicJobRunner
{
public:
    explicit PeriodicJobRunner(ConnectionPool& pool);
    ~PeriodicJobRunner();
    PeriodicJobRunner(const PeriodicJobRunner&) = delete;
    PeriodicJobRunner& operator=(const PeriodicJobRunner&) = delete;

private:
    void loop();

    ConnectionPool& m_pool;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};
