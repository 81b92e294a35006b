#pragma once
// The text of an X11 selection (CLIPBOARD, PRIMARY), read over a connection of the reader's own on a thread
// of its own: the caller never waits. The reader's patience bounds each of the owner's answers, not the
// read: a program that is slow to list its forms, to hand its text over or to send each of its pieces,
// but goes on answering, gives its text however long that takes in all; one that stops answering costs
// the reader's thread one bound, or less when a newer read or the reader's end stops the wait.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform
{

class X11SelectionReader
{
public:
    // What a read asked while another waits for its owner does to that one: stops it (a read of the
    // clipboard after it changed hands makes the one before moot), or waits for its end (each paste
    // of the selection gets its own text).
    enum class Newer { StopsOlder, Waits };

    // displayName: the X display to connect to (empty: $DISPLAY); selection: the selection's atom
    // name. The connection is opened by the first read, on the reader's thread.
    X11SelectionReader(QByteArray displayName, QByteArray selection, Newer newer);
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader &) = delete;
    X11SelectionReader &operator=(const X11SelectionReader &) = delete;

    // The selection's text: empty when nobody owns it or it holds no text; nothing when the owner let
    // `bound` pass after a request (for its forms, its text or the next of its pieces) without
    // answering it, a newer read stopped it, or there is no X server. With it the window that owned
    // the selection all through the read (None when nobody did), which tells whose the text is.
    struct Answer {
        std::optional<QString> text;
        unsigned long owner = 0;
    };
    // Hands the selection's answer to `done` on the reader's thread. Reads asked together are
    // served by one. Returns at once.
    using Done = std::function<void(const Answer &answer)>;
    void read(std::chrono::milliseconds bound, Done done);

private:
    void run();

    QByteArray m_displayName;
    QByteArray m_selection;
    Newer m_newer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Done> m_asked; // the reads not started yet
    std::chrono::milliseconds m_bound{0};
    bool m_quit = false;
    std::atomic<bool> m_stop = false; // the read under way stops waiting
    std::thread m_thread;
};

} // namespace platform
