#pragma once
// The text of an X11 selection (CLIPBOARD, PRIMARY), read over a connection of the reader's own on a thread
// of its own, so that a program which owns the clipboard and never answers costs the caller one bounded wait
// and never the window's event loop.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace platform
{

class X11SelectionReader
{
public:
    // displayName: the X display to connect to (empty: $DISPLAY); selection: the selection's atom
    // name. The connection is opened by the first read, on the reader's thread.
    X11SelectionReader(QByteArray displayName, QByteArray selection);
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader &) = delete;
    X11SelectionReader &operator=(const X11SelectionReader &) = delete;

    // The selection's text: empty when nobody owns it or it holds no text; nothing when the owner
    // did not answer within `bound`, the text came in pieces that did not all arrive in time, or
    // there is no X server.
    std::optional<QString> readText(std::chrono::milliseconds bound);

private:
    using Clock = std::chrono::steady_clock;

    void run();

    QByteArray m_displayName;
    QByteArray m_selection;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    quint64 m_asked = 0;    // the last read asked for
    quint64 m_answered = 0; // the last read finished
    Clock::time_point m_deadline;
    std::optional<QString> m_result;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace platform
