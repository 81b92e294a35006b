#pragma once
// The print system's thread: printer queries and print jobs run here, one after another in the
// order they were handed over, so that a print server that answers slowly or never holds up no
// window. Each answer comes back as a call on the thread that made the queue, and only while the
// object that asked for it still lives.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace platform
{

class PrintJobs final : public QObject
{
public:
    PrintJobs() = default;
    // Drops the jobs that wait, and their answers, and waits for no job that runs: the end of the
    // program waits for no print server. A job still running is left to end with the process;
    // while one runs (working()), what it uses must outlive it.
    ~PrintJobs() override;
    PrintJobs(const PrintJobs &) = delete;
    PrintJobs &operator=(const PrintJobs &) = delete;

    // Runs `work` on the print thread after every job handed over before it; then `answer`, with
    // its result, on this object's thread unless `owner` is gone by then. `work` runs apart from
    // every window: it may only use what it holds and the print system.
    template <typename R>
    void run(const QObject *owner, std::function<R()> work, std::function<void(R)> answer)
    {
        auto result = std::make_shared<std::optional<R>>();
        submit(
            owner, [work = std::move(work), result] { result->emplace(work()); },
            [answer = std::move(answer), result] { answer(std::move(**result)); });
    }

    // Whether an answer for `owner` is still to come.
    bool pending(const QObject *owner) const;
    // Whether every answer has come.
    bool idle() const { return m_due.isEmpty(); }
    // Whether a job runs on the print thread or waits for it.
    bool working() const;

private:
    struct Due {
        QPointer<const QObject> owner;
        bool owned = false;
        std::function<void()> answer;
    };
    struct Thread;
    void submit(const QObject *owner, std::function<void()> work, std::function<void()> answer);
    void deliver(quint64 id);

    std::shared_ptr<Thread> m_thread; // made with the first job
    QHash<quint64, Due> m_due;
    quint64 m_nextId = 0;
};

} // namespace platform
