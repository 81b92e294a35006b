/*
 * Writes raw bytes to a device path opened write-only and non-blocking. On a terminal, output
 * post-processing is turned off. write keeps going until every byte is out, allowing at most
 * m_stallLimit without progress; each failure goes through fail, which records the message and
 * closes the descriptor. A later write then returns false without overwriting that message, and
 * close reports it, until open clears it.
 */
#include "platform/portdevice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace platform
{

DevicePort::DevicePort(std::chrono::milliseconds stallLimit) : m_stallLimit(stallLimit) {}

DevicePort::~DevicePort()
{
    close();
}

bool DevicePort::fail(const QString &what, int error)
{
    m_error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    // On a terminal, pending output is flushed first, so closing does not wait for it to drain.
    if (m_fd >= 0) {
        // Drop what a stalled device still holds, so that closing does not wait for it.
        if (::isatty(m_fd))
            ::tcflush(m_fd, TCOFLUSH);
        ::close(m_fd);
        m_fd = -1;
    }
    return false;
}

bool DevicePort::open(const QString &devicePath)
{
    close();
    m_error.clear();
    const QByteArray path = devicePath.toLocal8Bit();
    // Non-blocking, so that a device that takes nothing cannot hang the program.
    m_fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return fail(devicePath, errno);
    if (::isatty(m_fd)) {
        // The bytes go out as they are: no CR added before each line feed.
        termios t{};
        if (::tcgetattr(m_fd, &t) != 0)
            return fail(devicePath, errno);
        t.c_oflag &= ~tcflag_t(OPOST);
        if (::tcsetattr(m_fd, TCSANOW, &t) != 0)
            return fail(devicePath, errno);
    }
    return true;
}

bool DevicePort::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return m_error.isEmpty() ? fail(QStringLiteral("write"), EBADF) : false;
    using Clock = std::chrono::steady_clock;
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    auto deadline = Clock::now() + m_stallLimit;
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n > 0) {
            p += n;
            left -= n;
            // The deadline restarts after each write that makes progress, so only a stall counts
            // against the limit, never the total time.
            deadline = Clock::now() + m_stallLimit;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0, or EAGAIN, falls through to the wait below, the same as a full device.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return fail(QStringLiteral("write"), errno);
        const auto now = Clock::now();
        if (now >= deadline)
            return fail(QStringLiteral("write"), ETIMEDOUT);
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        pollfd pfd{m_fd, POLLOUT, 0};
        // Each poll waits at most 100 ms, so the deadline is checked often.
        const int ready = ::poll(&pfd, 1, int(std::min<std::chrono::milliseconds::rep>(wait.count(), 100)));
        // A poll interrupted by a signal goes back round the loop and retries the write.
        if (ready < 0 && errno != EINTR)
            return fail(QStringLiteral("poll"), errno);
        if (ready > 0 && (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return fail(QStringLiteral("write"), EIO);
        // Some drivers report "ready" while still busy; do not spin on them.
        if (ready > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool DevicePort::close()
{
    // With no descriptor left, close reports whether a failure was recorded, so closing after a
    // failed write gives false.
    if (m_fd < 0)
        return m_error.isEmpty();
    const int fd = m_fd;
    m_fd = -1;
    // EINTR from close counts as closed; the descriptor is already cleared and is not closed
    // again.
    if (::close(fd) != 0 && errno != EINTR) {
        m_error = QStringLiteral("close: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace platform
