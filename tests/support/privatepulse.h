#pragma once
// A sound server of the test's own: a PulseAudio daemon run in the foreground from a temporary
// folder, whose only output is a null sink that takes the audio at the pace of a real card, and
// which listens only on a socket in that folder. While the object lives the process's sound client
// talks to it and to no other (it never autospawns or reaches the desktop's server). The test can
// stop, resume, kill and start again this daemon, and no other process.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tmtest
{

class PrivatePulse
{
public:
    // False when the daemon or its control program is not installed.
    static bool available();

    // Starts the daemon and waits until it answers; error() says why it did not.
    PrivatePulse();
    ~PrivatePulse();
    PrivatePulse(const PrivatePulse &) = delete;
    PrivatePulse &operator=(const PrivatePulse &) = delete;

    QString error() const { return m_error; }
    // Starts the daemon again on the same socket (after kill()); empty, or why it did not start.
    QString start();

    // SIGSTOP, SIGCONT and SIGKILL to the daemon (kill waits for it to end).
    void stop();
    void resume();
    void kill();
    // True while the daemon is stopped by a signal (its state in /proc).
    bool isStopped() const;

    // The playback streams the daemon holds; -1 when it does not answer.
    int streams() const;

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_error;
};

} // namespace tmtest
