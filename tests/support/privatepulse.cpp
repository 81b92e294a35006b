/*
 * Runs a PulseAudio daemon confined to a temporary folder and controls it from the test. The
 * constructor makes owner-only run and home subfolders and writes a client configuration that
 * forbids autospawn. It then points this process's sound clients at the folder's socket through
 * environment variables before start() launches the daemon; start() can launch it again after
 * kill(). stop, resume and kill signal the daemon's own process id, isStopped reads its state from
 * /proc, and the pactl helper reaches the daemon through the environment set here.
 */
#include "support/privatepulse.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <csignal>
#include <optional>
#include <sys/types.h>

namespace tmtest
{

namespace
{

// Runs the control program against the daemon; its output, or nothing when it failed.
std::optional<QByteArray> pactl(const QStringList &arguments)
{
    QProcess control;
    control.start(QStringLiteral("pactl"), arguments);
    // A timeout, a crash or a non-zero exit all count as failure, so callers see output only from
    // a daemon that handled the command.
    if (!control.waitForFinished(30000) || control.exitStatus() != QProcess::NormalExit ||
        control.exitCode() != 0)
        return std::nullopt;
    return control.readAllStandardOutput();
}

} // namespace

bool PrivatePulse::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
}

PrivatePulse::PrivatePulse()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("run"));
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    // Owner-only, as a runtime folder must be; the daemon gets it as XDG_RUNTIME_DIR and makes its
    // socket there.
    QFile::setPermissions(path(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path(QStringLiteral("home")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile conf(path(QStringLiteral("client.conf")));
    if (!conf.open(QIODevice::WriteOnly) || conf.write("autospawn = no\n") < 0) {
        m_error = QStringLiteral("cannot write the client configuration");
        return;
    }
    conf.close();
    // The process's own sound clients (the synthesiser's, pactl) reach this daemon alone.
    qputenv("PULSE_CLIENTCONFIG", QFile::encodeName(path(QStringLiteral("client.conf"))));
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(path(QStringLiteral("run/native"))));
    // With these unset, a sink or cookie file named by the surrounding session is not used; the
    // socket takes anonymous clients, so no cookie is needed.
    qunsetenv("PULSE_SINK");
    qunsetenv("PULSE_COOKIE");
    // An empty error means the daemon is answering.
    m_error = start();
}

QString PrivatePulse::start()
{
    // The daemon's per-user folders are the temporary ones; with -n it loads only the two modules
    // given, the null sink and the socket.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A daemon left behind by a killed test run ends itself a minute after its last client.
    m_daemon.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=60"),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
         QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"), QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=tallymoor_null rate=44100"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1")
             .arg(path(QStringLiteral("run/native")))});
    // This only shows the program was launched; whether it answers is checked below.
    if (!m_daemon.waitForStarted(30000))
        return QStringLiteral("the sound server did not start");
    // Waits for the daemon to answer, or to end.
    for (int i = 0; i < 600; ++i) {
        // Up to 600 rounds of a pactl probe followed by a 100 ms wait for exit, about a minute;
        // the first answer ends the wait, and the null sink becomes the default so new streams
        // play into it.
        if (pactl({QStringLiteral("info")}))
            return pactl({QStringLiteral("set-default-sink"), QStringLiteral("tallymoor_null")})
                       ? QString()
                       : QStringLiteral("the null sink is missing");
        // An exit here reports the failure at once instead of after the minute.
        if (m_daemon.waitForFinished(100))
            return QStringLiteral("the sound server ended at its start");
    }
    return QStringLiteral("the sound server did not answer within a minute");
}

PrivatePulse::~PrivatePulse()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        resume();
        kill();
    }
    // Only these two variables are removed; PULSE_SINK and PULSE_COOKIE, unset by the constructor,
    // stay unset.
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_CLIENTCONFIG");
}

void PrivatePulse::stop()
{
    // The daemon keeps its socket and clients but handles nothing until resume().
    if (m_daemon.state() != QProcess::NotRunning)
        ::kill(pid_t(m_daemon.processId()), SIGSTOP);
}

void PrivatePulse::resume()
{
    if (m_daemon.state() != QProcess::NotRunning)
        ::kill(pid_t(m_daemon.processId()), SIGCONT);
}

void PrivatePulse::kill()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_daemon.processId()), SIGKILL);
    // Waiting without bound reaps the process, so state() is NotRunning before start() runs again.
    m_daemon.waitForFinished(-1);
}

bool PrivatePulse::isStopped() const
{
    if (m_daemon.state() == QProcess::NotRunning)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_daemon.processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // The state follows the program's name, which is in parentheses.
    const QByteArray line = stat.readAll();
    // The last ')' is used because the name may itself hold one: for "123 (pulseaudio) T 1", close
    // is 15 and index 17 holds 'T', the stopped state.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line.at(close + 2) == 'T';
}

int PrivatePulse::streams() const
{
    const auto listed =
        pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    // Each stream is one line of the short listing, so the newline count is the stream count; no
    // streams gives 0.
    return listed ? int(listed->count('\n')) : -1;
}

} // namespace tmtest
