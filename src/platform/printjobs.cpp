/*
 * Runs handed-over jobs one at a time on one worker thread, made by the first submit, and posts
 * each finished job's id back to the queue's thread, where deliver runs the answer kept under that
 * id. Answers stay in m_due on the queue's side; the work waits in the thread's deque under its
 * mutex. Both the queue and the thread's lambda hold the shared Thread, so the destructor can
 * detach a thread stuck in a job. The destructor also clears `queue` under the lock, so no answer
 * is posted after that.
 */
#include "platform/printjobs.h"

#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform
{

// Shared by the queue and its thread, so that a thread left running past the queue's end finds
// the state it still reads.
struct PrintJobs::Thread {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<quint64, std::function<void()>>> jobs;
    bool stop = false;
    bool running = false;
    // Where answers go; null once the queue has ended.
    PrintJobs *queue = nullptr;
    std::thread thread;

    void loop()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (stop)
                break;
            auto [id, work] = std::move(jobs.front());
            jobs.pop_front();
            running = true;
            // Unlocked while the work runs, so submit and working() are not held up by a slow
            // print server.
            lock.unlock();
            work();
            // The captured state is let go before relocking, while the queue may still take new
            // jobs.
            work = nullptr;
            lock.lock();
            running = false;
            if (queue)
                QMetaObject::invokeMethod(
                    queue, [queue = queue, answered = id] { queue->deliver(answered); },
                    Qt::QueuedConnection);
        }
        running = false;
    }
};

PrintJobs::~PrintJobs()
{
    if (!m_thread)
        return;
    std::unique_lock lock(m_thread->mutex);
    m_thread->stop = true;
    m_thread->queue = nullptr;
    m_thread->jobs.clear();
    m_thread->wake.notify_all();
    const bool running = m_thread->running;
    lock.unlock();
    // Joining would wait on a job that may never return; the detached thread keeps the shared
    // state alive through its own pointer.
    if (running)
        m_thread->thread.detach();
    else
        m_thread->thread.join();
}

bool PrintJobs::working() const
{
    if (!m_thread)
        return false;
    const std::lock_guard lock(m_thread->mutex);
    return m_thread->running || !m_thread->jobs.empty();
}

bool PrintJobs::pending(const QObject *owner) const
{
    for (const Due &due : m_due)
        if (due.owned && due.owner == owner)
            return true;
    return false;
}

void PrintJobs::submit(const QObject *owner, std::function<void()> work, std::function<void()> answer)
{
    if (!m_thread) {
        m_thread = std::make_shared<Thread>();
        m_thread->queue = this;
        m_thread->thread = std::thread([thread = m_thread] { thread->loop(); });
    }
    const quint64 id = ++m_nextId;
    // `owned` tells a null owner, whose answer always runs, from an owner that was given and has
    // since been destroyed.
    m_due.insert(id, {owner, owner != nullptr, std::move(answer)});
    const std::lock_guard lock(m_thread->mutex);
    m_thread->jobs.emplace_back(id, std::move(work));
    m_thread->wake.notify_all();
}

void PrintJobs::deliver(quint64 id)
{
    const auto it = m_due.find(id);
    if (it == m_due.end())
        return;
    const Due due = std::move(it.value());
    m_due.erase(it);
    // The answer of an owner that has been destroyed is dropped.
    if (!due.owned || due.owner)
        due.answer();
}

} // namespace platform
