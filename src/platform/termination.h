#pragma once
// The end of the user's session or a polite kill (SIGTERM, SIGHUP, SIGINT) runs the program's own
// orderly shutdown on the event loop, so the day's tape is written instead of being lost.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform
{

class TerminationWatcher : public QObject
{
    Q_OBJECT
public:
    // `onTerminate` runs once, on the thread of the event loop, after the first signal.
    explicit TerminationWatcher(std::function<void()> onTerminate, QObject *parent = nullptr);
    ~TerminationWatcher() override;

private:
    void handle();

    std::function<void()> m_onTerminate;
    QSocketNotifier *m_notifier = nullptr;
    bool m_done = false;
};

} // namespace platform
