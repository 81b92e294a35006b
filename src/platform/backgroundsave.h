#pragma once
// Whole-file saves on a thread of their own, so that writing a long file never holds up the
// window. Only the newest bytes are written: bytes handed over while a write runs replace any that
// still wait for it. Each outcome comes back, in order, on the thread that made the saver.
#include "platform/savefile.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform
{

class BackgroundSave final : public QObject
{
    Q_OBJECT
public:
    // What a write does; it runs on the saver's thread, so it may touch nothing but the file.
    using Writer = std::function<SaveOutcome(const QString &path, const QByteArray &bytes)>;

    explicit BackgroundSave(Writer writer, QObject *parent = nullptr);
    // Waits for the write that runs; bytes that still wait are dropped.
    ~BackgroundSave() override;

    void save(const QString &path, QByteArray bytes);
    // Drops the bytes that wait and waits for the write that runs, so that the caller may write
    // the file itself with nothing of this saver landing after it.
    void settle();
    // Nothing waits and nothing is being written.
    bool idle() const;

Q_SIGNALS:
    void finished(const platform::SaveOutcome &outcome);

private:
    struct Job {
        QString path;
        QByteArray bytes;
    };
    void run();

    Writer m_writer;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_settled;
    std::optional<Job> m_waiting;
    bool m_writing = false;
    bool m_stop = false;
    std::thread m_thread; // started with the first save
};

} // namespace platform
