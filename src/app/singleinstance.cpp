/*
 * Each slot is held by the process that takes its lock file. claim either takes that lock or
 * connects to the holder's socket, and retries while the holder has the lock but is not listening
 * yet. Once listening, the holder reads one line from each connection. A "close" line, where the
 * slot accepts it, parks the socket in m_closers until release answers "closed". A line starting
 * with "max" is answered "ok" and passed on through wakeReceived. Any other line drops the
 * connection. On the other side, the starting process uses m_peer for askToCloseAndWait or wake,
 * then drops it.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

namespace app
{

namespace
{

const QByteArray kClose = QByteArrayLiteral("close");
const QByteArray kClosed = QByteArrayLiteral("closed\n");
const QByteArray kTaken = QByteArrayLiteral("ok\n");
// Any line beginning with these bytes counts as a wake-up, and the whole line, prefix included, is
// passed on.
const QByteArray kWakePrefix = QByteArrayLiteral("max");

// A start that connects but says nothing is dropped after this long.
constexpr int kIdleConnectionMs = 5000;

void drop(platform::LocalSocket *socket)
{
    socket->close();
    // Deletion is deferred, because drop is called from within the socket's own readyRead
    // handling.
    socket->deleteLater();
}

} // namespace

InstanceSlot::InstanceSlot(const QString &folder, const QString &name, bool acceptsClose, QObject *parent)
    : QObject(parent),
      m_serverName(folder + QStringLiteral("/tallymoor-") + name + QStringLiteral(".socket")),
      m_usable(!folder.isEmpty()), m_acceptsClose(acceptsClose),
      m_lock(folder + QStringLiteral("/tallymoor-") + name + QStringLiteral(".lock"))
{
    connect(&m_server, &platform::LocalServer::newConnection, this, &InstanceSlot::onNewConnection);
}

InstanceSlot::~InstanceSlot()
{
    release();
}

InstanceSlot::Claim InstanceSlot::claim(int patienceMs)
{
    // A process that already holds the lock gets Taken again without any retry.
    if (m_lock.isLocked())
        return Claim::Taken;
    if (!m_usable)
        return Claim::Unavailable;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const auto lock = m_lock.tryLock();
        if (lock == platform::ProcessLock::Result::Taken)
            return Claim::Taken;
        // The lock is held elsewhere, or could not be taken, so we try to reach the holder's
        // server.
        auto socket = std::make_unique<platform::LocalSocket>();
        if (socket->connectToServer(m_serverName)) {
            m_peer = std::move(socket);
            return Claim::Held;
        }
        // The lock failed and no server answers: nothing can be found or kept out.
        if (lock == platform::ProcessLock::Result::Failed)
            return Claim::Unavailable;
        if (waited.elapsed() >= patienceMs)
            return Claim::Unreachable;
        // The 50 ms pause blocks the thread, so a patience of 1000 ms allows about 20 rounds.
        QThread::msleep(50);
    }
}

bool InstanceSlot::listen()
{
    // Only the lock holder may listen, since listening replaces the socket file.
    if (!m_lock.isLocked())
        return false;
    if (m_server.isListening())
        return true;
    // A socket file left by a copy that died: ours to replace, since we hold the lock.
    platform::LocalServer::removeServer(m_serverName);
    return m_server.listen(m_serverName);
}

void InstanceSlot::release()
{
    // The server is closed first, so no new "close" request can arrive. The lock is then freed, so
    // a new start can take the slot before the waiting closers hear "closed".
    m_server.close();
    m_lock.unlock();
    const auto closers = m_closers;
    // The list is cleared before the sockets are closed, so the disconnected handlers that closing
    // may trigger find nothing to remove.
    m_closers.clear();
    for (platform::LocalSocket *socket : closers) {
        socket->write(kClosed);
        socket->close();
        socket->deleteLater();
    }
}

void InstanceSlot::askToCloseAndWait()
{
    if (!m_peer)
        return;
    // kClose has no line end, unlike the other messages, and the holder reads only whole lines.
    m_peer->write(kClose + '\n');
    // No time limit: the running copy may be asking the user a question during its shutdown.
    while (!m_peer->canReadLine() && m_peer->waitForReadyRead(-1)) {
    }
    dropPeer();
}

bool InstanceSlot::wake(const QString &text, int waitMs)
{
    if (!m_peer)
        return false;
    // The text is cut to 255 bytes, so with its line end it fits kMaxMessageBytes.
    m_peer->write(text.toUtf8().left(kMaxMessageBytes - 1) + '\n');
    QElapsedTimer waited;
    waited.start();
    while (!m_peer->canReadLine() && waited.elapsed() < waitMs &&
           m_peer->waitForReadyRead(int(waitMs - waited.elapsed()))) {
    }
    // Only the exact reply "ok\n" counts as taken.
    const bool taken = m_peer->canReadLine() && m_peer->readLine(16) == kTaken;
    dropPeer();
    return taken;
}

void InstanceSlot::dropPeer()
{
    m_peer.reset();
}

void InstanceSlot::onNewConnection()
{
    while (platform::LocalSocket *socket = m_server.nextPendingConnection()) {
        // Another start never has more to say than one short line.
        socket->setReadBufferSize(kMaxMessageBytes + 1);
        connect(socket, &platform::LocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &platform::LocalSocket::disconnected, this, [this, socket] {
            // Sockets in m_closers are left for release, which answers them and deletes them.
            if (!m_closers.contains(socket))
                socket->deleteLater();
        });
        // The timer runs in the socket's context, so it never fires once the socket is gone.
        // Closers are exempt, because they wait for the shutdown with no limit.
        QTimer::singleShot(kIdleConnectionMs, socket, [this, socket] {
            if (!m_closers.contains(socket))
                drop(socket);
        });
        // Bytes that arrived before the connection was wired up would raise no further readyRead,
        // so they are handled now.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void InstanceSlot::onReadyRead(platform::LocalSocket *socket)
{
    // Each connection carries one message; anything sent after it is read and discarded.
    if (m_closers.contains(socket) || socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    if (!socket->canReadLine()) {
        // No line end yet: wait for more bytes, unless the limit is already reached.
        if (socket->bytesAvailable() >= kMaxMessageBytes)
            drop(socket);
        return;
    }
    QByteArray line = socket->readLine(kMaxMessageBytes + 1);
    if (!line.endsWith('\n')) {
        drop(socket);
        return;
    }
    line.chop(1);
    // The socket is marked answered before any signal is emitted, so a read triggered from a slot
    // cannot handle a second line.
    socket->setProperty("answered", true);
    // Where close is not accepted, "close" does not start with "max" and falls through to the
    // drop.
    if (m_acceptsClose && line == kClose) {
        m_closers.append(socket);
        connect(socket, &platform::LocalSocket::disconnected, this, [this, socket] {
            if (m_closers.removeAll(socket) > 0)
                socket->deleteLater();
        });
        Q_EMIT closeRequested();
    } else if (line.startsWith(kWakePrefix)) {
        // "ok" is written before the signal, so the waiting start gets its reply whatever the slot
        // does with the text.
        socket->write(kTaken);
        Q_EMIT wakeReceived(QString::fromUtf8(line));
    } else {
        drop(socket);
    }
}

} // namespace app
