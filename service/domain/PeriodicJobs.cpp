#include "domain/PeriodicJobs.h"

#include "storage/ServiceLog.h"

#include <chrono>
#include <vector>

namespace {

struct Job
{
    const char* name;
    int intervalSeconds;
    PeriodicJobHandler handler;
    std::chrono::steady_clock::time_point due;
};

std::vector<Job>& jobs()
{
    static std::vector<Job> all;
    return all;
}

} // namespace

PeriodicJob::PeriodicJob(const char* name, int intervalSeconds, PeriodicJobHandler handler)
{
    jobs().push_back({name, intervalSeconds, handler, {}});
}

namespace {

void runJob(ConnectionPool& pool, const Job& job)
{
    try {
        auto db = pool.acquire();
        // A job runs in one process at a time; the requests beside it may still make it run again.
        Storage::retrying([&] {
            Transaction transaction(*db, TransactionStart::Exclusive);
            job.handler(*db, QDateTime::currentDateTimeUtc());
            transaction.commit();
        });
    } catch (const std::exception& e) {
        qCWarning(lcService) << "Periodic job" << job.name << "failed:" << e.what();
    }
}

} // namespace

PeriodicJobRunner::PeriodicJobRunner(ConnectionPool& pool) : m_pool(pool)
{
    // The first round runs before the service answers anyone, so that the first requests after a
    // start (a new day's recurring tasks, sessions that ended while it was down) see its work.
    for (const Job& job : jobs())
        runJob(m_pool, job);
    if (!jobs().empty())
        m_thread = std::thread([this] { loop(); });
}

PeriodicJobRunner::~PeriodicJobRunner()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void PeriodicJobRunner::loop()
{
    std::vector<Job> own = jobs();
    const auto start = std::chrono::steady_clock::now();
    for (Job& job : own)
        job.due = start + std::chrono::seconds(job.intervalSeconds);
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        auto next = std::chrono::steady_clock::time_point::max();
        for (Job& job : own) {
            if (job.due <= std::chrono::steady_clock::now()) {
                lock.unlock();
                runJob(m_pool, job);
                lock.lock();
                job.due = std::chrono::steady_clock::now() + std::chrono::seconds(job.intervalSeconds);
            }
            next = std::min(next, job.due);
        }
        m_wake.wait_until(lock, next, [this] { return m_stopping; });
    }
}
