#pragma once
// Keeps the program to one first copy and one auxiliary copy per user, and carries the few short
// messages between copies ("close", "max" and the time) over owner-only local sockets in the
// user's runtime folder.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/localsocket.h"
#include "platform/processlock.h"

namespace app
{

// A message longer than this (its line end included) is refused and the connection dropped.
inline constexpr qsizetype kMaxMessageBytes = 256;

// One slot that a single process of this user may hold: the first copy ("first") or the
// auxiliary copy ("aux"). The lock decides who holds it; the holder's server, opened at the end
// of its start-up, answers later starts.
class InstanceSlot : public QObject
{
    Q_OBJECT
public:
    // Unavailable: the runtime folder cannot hold the lock, so no copy can be found or kept out.
    enum class Claim { Taken, Held, Unreachable, Unavailable };

    // `acceptsClose`: whether a "close" message is taken (only the first copy's slot).
    InstanceSlot(const QString &folder, const QString &name, bool acceptsClose, QObject *parent = nullptr);
    ~InstanceSlot() override;

    // Takes the slot for the rest of this process, or connects to the process that holds it.
    // A holder that is still starting (lock held, not listening yet) is retried for `patienceMs`;
    // after that the claim gives Unreachable.
    Claim claim(int patienceMs);

    // Holder side.
    bool listen();
    // Stops answering, frees the slot, then tells every start waiting for our shutdown that it is done.
    void release();

    // Start side, after claim() gave Held. Asks the holder to close and waits, with no time limit,
    // until its shutdown is complete (it answers, or the connection ends).
    void askToCloseAndWait();
    // Hands the wake-up text over; false when the holder did not take it within `waitMs`.
    bool wake(const QString &text, int waitMs);
    void dropPeer();

Q_SIGNALS:
    void wakeReceived(const QString &text);
    void closeRequested();

private:
    void onNewConnection();
    void onReadyRead(platform::LocalSocket *socket);

    QString m_serverName;
    bool m_usable;
    bool m_acceptsClose;
    platform::ProcessLock m_lock;
    platform::LocalServer m_server;
    std::unique_ptr<platform::LocalSocket> m_peer;
    QList<platform::LocalSocket *> m_closers;
};

} // namespace app
