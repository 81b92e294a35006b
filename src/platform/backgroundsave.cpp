/*
 * Runs every save on one worker thread, started by the first save, through a single waiting slot
 * guarded by the mutex. A save replaces whatever waits and wakes the worker, which empties the
 * slot, marks itself writing and writes with the lock released. The destructor and settle both
 * empty the slot, and settle then sleeps on m_settled until the running write ends.
 */
#include "platform/backgroundsave.h"

#include <QMetaObject>

namespace platform
{

BackgroundSave::BackgroundSave(Writer writer, QObject *parent) : QObject(parent), m_writer(std::move(writer))
{
}

BackgroundSave::~BackgroundSave()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_waiting.reset();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundSave::save(const QString &path, QByteArray bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = Job{path, std::move(bytes)};
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void BackgroundSave::settle()
{
    std::unique_lock lock(m_mutex);
    m_waiting.reset();
    m_settled.wait(lock, [this] { return !m_writing; });
}

bool BackgroundSave::idle() const
{
    const std::lock_guard lock(m_mutex);
    return !m_waiting && !m_writing;
}

void BackgroundSave::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_waiting; });
        // Stop is checked first, so a job still waiting at shutdown is never started.
        if (m_stop)
            return;
        Job job = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        lock.unlock();
        const SaveOutcome outcome = m_writer(job.path, job.bytes);
        // The bytes are freed before the lock is retaken.
        job = Job();
        // Queued to the saver's own thread; a saver gone by then hears nothing.
        QMetaObject::invokeMethod(
            this, [this, outcome] { Q_EMIT finished(outcome); }, Qt::QueuedConnection);
        lock.lock();
        m_writing = false;
        m_settled.notify_all();
    }
}

} // namespace platform
