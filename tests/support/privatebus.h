#pragma once
// A message bus of the test's own: the system's dbus-daemon run from a temporary folder with a
// configuration of its own, listening only on a socket in that folder. Nothing is connected to it
// but what the test connects by its address; the machine's system and session buses are never used.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tmtest
{

class PrivateBus
{
public:
    // Starts the daemon and waits until it tells its address; error() says why it did not.
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool isRunning() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The address to connect to: the socket inside this bus's temporary folder, and the daemon's
    // identity, which the client checks when it connects, so that no other bus can take its place.
    QString address() const { return m_address; }

private:
    QString start();
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

} // namespace tmtest
