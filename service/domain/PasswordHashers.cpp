#include "domain/PasswordHashers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// Lower than every request thread, but not idle priority: under a load that keeps every core
// busy, a sign-in is slowed down, never starved.
constexpr int HashNice = 10;

class Workers
{
public:
    void setCount(int count)
    {
        std::lock_guard lock(m_mutex);
        if (!m_started)
            m_count = std::max(1, count);
    }

    void run(const std::function<void()>& hash)
    {
        std::packaged_task<void()> task(hash);
        std::future<void> done = task.get_future();
        {
            std::lock_guard lock(m_mutex);
            if (!m_started) {
                m_started = true;
                for (int i = 0; i < m_count; ++i)
                    std::thread([this] { work(); }).detach();
            }
            m_queue.push_back(&task);
        }
        m_wake.notify_one();
        done.get();
    }

private:
    void work()
    {
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
        // On Linux a thread id names the thread alone: the rest of the process keeps its priority.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), HashNice);
        for (;;) {
            std::packaged_task<void()>* task = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_queue.empty(); });
                task = m_queue.front();
                m_queue.pop_front();
            }
            (*task)();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>*> m_queue; // each owned by the request waiting for it
    bool m_started = false;                          // the threads, once started, live as long as the program
    int m_count = PasswordHashers::defaultCount();
};

Workers& workers()
{
    static Workers* all = new Workers; // never destroyed: its threads wait on it until the end
    return *all;
}

} // namespace

namespace PasswordHashers {

int defaultCount()
{
    return std::max(1, int(std::thread::hardware_concurrency()) / 2);
}

void setCount(int count)
{
    workers().setCount(count);
}

void run(const std::function<void()>& hash)
{
    workers().run(hash);
}

} // namespace PasswordHashers
