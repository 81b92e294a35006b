/*
 * Wraps non-blocking Unix stream sockets in Qt objects. LocalServer binds an owner-only socket
 * file, accepts every waiting connection when its notifier fires and queues each as a LocalSocket
 * it parents. LocalSocket reads into its own buffer from its notifier or from waitForReadyRead,
 * both through receive, which stops at the limit set by setReadBufferSize; a full buffer turns the
 * notifier off until readLine takes bytes out. End of stream or a read error closes the socket
 * once and emits disconnected.
 */
#include "platform/localsocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform
{

namespace
{

// A new stream socket for the socket file at `path` and its address; -1 when the path does not
// fit or no socket can be had.
int socketFor(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    // The address is zeroed first and a name as long as sun_path is refused, so the path always
    // ends in a terminating zero.
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits for the socket to become readable or writable; false at the time limit.
bool waitFor(int fd, short events, int msecs)
{
    // A negative time waits without limit; the remaining time is recomputed on each pass, so an
    // interrupted poll does not restart the full wait.
    const QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(msecs));
    for (;;) {
        pollfd p{fd, events, 0};
        const qint64 left = deadline.remainingTime();
        const int ready = ::poll(&p, 1, left < 0 ? -1 : int(left));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

LocalSocket::LocalSocket(QObject *parent) : QObject(parent) {}

LocalSocket::~LocalSocket()
{
    close();
}

bool LocalSocket::connectToServer(const QString &path)
{
    close();
    sockaddr_un address;
    const int fd = socketFor(path, address);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    adopt(fd);
    return true;
}

void LocalSocket::adopt(int fd)
{
    m_fd = fd;
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalSocket::onReadable);
}

bool LocalSocket::write(const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (m_fd >= 0 && sent < bytes.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer an error instead of a SIGPIPE. A full socket
        // buffer waits up to one second for room at each stall; any other failure, or a closed
        // socket, returns false, while an empty array reports true.
        const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && waitFor(m_fd, POLLOUT, 1000))
            continue;
        else
            return false;
    }
    return sent == bytes.size();
}

bool LocalSocket::receive()
{
    char chunk[512];
    for (;;) {
        // A limit of 0 means no limit: each read takes up to one 512-byte chunk.
        const qsizetype room = m_bufferLimit > 0 ? m_bufferLimit - m_buffer.size() : qsizetype(sizeof chunk);
        if (room <= 0)
            return true;
        const ssize_t n = ::recv(m_fd, chunk, size_t(std::min<qsizetype>(room, sizeof chunk)), 0);
        if (n > 0) {
            m_buffer.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Reading until EAGAIN drains everything queued, and only that counts as still open; 0
        // (the peer closed) or any other error reports the connection lost.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void LocalSocket::onReadable()
{
    const qsizetype before = m_buffer.size();
    const bool open = receive();
    // A full buffer stops the watching until it is read (the connection is dropped or answered).
    if (open && m_bufferLimit > 0 && m_buffer.size() >= m_bufferLimit && m_notifier)
        m_notifier->setEnabled(false);
    if (m_buffer.size() > before)
        Q_EMIT readyRead();
    if (!open)
        lost();
}

bool LocalSocket::waitForReadyRead(int msecs)
{
    if (m_fd < 0 || !waitFor(m_fd, POLLIN, msecs))
        return false;
    const qsizetype before = m_buffer.size();
    const bool open = receive();
    const bool more = m_buffer.size() > before;
    if (more)
        Q_EMIT readyRead();
    if (!open)
        lost();
    return more;
}

QByteArray LocalSocket::readLine(qsizetype maxSize)
{
    const qsizetype end = m_buffer.indexOf('\n');
    // Takes everything through the first newline, or the whole buffer when there is none, but
    // never more than maxSize bytes.
    const qsizetype size = std::min(end < 0 ? m_buffer.size() : end + 1, maxSize);
    const QByteArray line = m_buffer.left(size);
    m_buffer.remove(0, size);
    // Taking bytes out makes room again, so watching resumes after a full buffer paused it.
    if (m_notifier && m_fd >= 0)
        m_notifier->setEnabled(true);
    return line;
}

QByteArray LocalSocket::readAll()
{
    return readLine(m_buffer.size() + 1);
}

void LocalSocket::setReadBufferSize(qsizetype size)
{
    m_bufferLimit = size;
}

void LocalSocket::close()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void LocalSocket::lost()
{
    // Guarded so that disconnected is emitted once, whether onReadable or waitForReadyRead sees
    // the loss.
    if (m_fd < 0)
        return;
    close();
    Q_EMIT disconnected();
}

LocalServer::LocalServer(QObject *parent) : QObject(parent) {}

LocalServer::~LocalServer()
{
    close();
}

bool LocalServer::listen(const QString &path)
{
    close();
    sockaddr_un address;
    const int fd = socketFor(path, address);
    if (fd < 0)
        return false;
    // Made owner-only before it listens, so before anyone can connect: no other user may wake or
    // close this copy.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // On any failure after bind the socket file is unlinked, so no dead file blocks the next
    // listen on the path.
    if (!bound || ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        if (bound)
            ::unlink(address.sun_path);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalServer::onReadable);
    return true;
}

void LocalServer::close()
{
    if (m_fd < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    // The socket file goes on close, so a later listen on the same path can bind.
    removeServer(m_path);
    m_path.clear();
}

void LocalServer::removeServer(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

void LocalServer::onReadable()
{
    bool taken = false;
    for (;;) {
        // Accepts until the listening socket would block, so one notification takes every queued
        // connection and newConnection is emitted once for the batch.
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Parented to the server, so a socket still in the queue is deleted with it.
        auto *socket = new LocalSocket(this);
        socket->adopt(fd);
        m_pending.append(socket);
        taken = true;
    }
    if (taken)
        Q_EMIT newConnection();
}

LocalSocket *LocalServer::nextPendingConnection()
{
    return m_pending.isEmpty() ? nullptr : m_pending.takeFirst();
}

} // namespace platform
