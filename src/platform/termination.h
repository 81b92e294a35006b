#pragma once
// The end of the user's session or a polite kill (SIGTERM, SIGHUP, SIGINT) runs the program's own
// orderly shutdown on the event loop, so the day's tape is written instead of being lost.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform
{

// A write past the file size limit (ulimit -f) fails with EFBIG instead of ending the program:
// every write the program makes is checked, and a save that fails keeps the old file. For the
// whole process, before any file is written. The signal is caught, not ignored, so that the
// programs this one starts get its default action back.
void surviveFileSizeLimit();

class TerminationWatcher : public QObject
{
    Q_OBJECT
public:
    // Ends the process by the signal's default action.
    static void endBySignal(int signal);

    // `onTerminate` runs once, on the thread of the event loop, after the first signal. A further
    // signal while that shutdown still runs (a box waiting for an answer, say) runs `onCutShort`,
    // which keeps what must not be lost, and then `end` with that signal. Both run on the event
    // loop too, so a signal never cuts into the middle of a file being written.
    TerminationWatcher(std::function<void()> onTerminate, std::function<void()> onCutShort,
                       std::function<void(int)> end = &TerminationWatcher::endBySignal,
                       QObject *parent = nullptr);
    ~TerminationWatcher() override;

private:
    void handle();

    std::function<void()> m_onTerminate;
    std::function<void()> m_onCutShort;
    std::function<void(int)> m_end;
    QSocketNotifier *m_notifier = nullptr;
    bool m_done = false;
};

} // namespace platform
