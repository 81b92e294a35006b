#include "platform/termination.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform
{

namespace
{
// The signal handler may only write to a descriptor; the event loop reads the other end.
int signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

const int watchedSignals[] = {SIGTERM, SIGHUP, SIGINT};

void restoreDefaults()
{
    for (const int sig : watchedSignals)
        ::signal(sig, SIG_DFL);
}
void onFileSizeLimit(int) {}
} // namespace

void surviveFileSizeLimit()
{
    struct sigaction action = {};
    action.sa_handler = onFileSizeLimit;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

void TerminationWatcher::endBySignal(int signal)
{
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    ::_exit(128 + signal);
}

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate, std::function<void()> onCutShort,
                                       std::function<void(int)> end, QObject *parent)
    : QObject(parent), m_onTerminate(std::move(onTerminate)), m_onCutShort(std::move(onCutShort)),
      m_end(std::move(end))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::handle);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : watchedSignals)
        ::sigaction(sig, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher()
{
    restoreDefaults();
    for (int &fd : signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TerminationWatcher::handle()
{
    char byte = 0;
    if (::read(signalPipe[1], &byte, 1) != 1)
        return;
    if (!m_done) {
        m_done = true;
        // Queued, so that a modal loop inside the shutdown still hears the next signal.
        QMetaObject::invokeMethod(
            this, [this] { m_onTerminate(); }, Qt::QueuedConnection);
        return;
    }
    // A further signal waits for the event loop like the first, so it never lands in the middle
    // of writing a file, and ends the program only once onCutShort has kept what matters.
    m_onCutShort();
    m_end(int(byte));
}

} // namespace platform
