/*
 * Starts a dbus-daemon as a child process from a generated configuration in a temporary folder and
 * learns its address. The constructor runs start() once, and the message it returns, empty on
 * success, becomes the error that isRunning() checks. The destructor ends the daemon however far
 * start() got.
 */
#include "support/privatebus.h"

#include "support/desktopwait.h"

#include <QFile>
#include <QStandardPaths>

namespace tmtest
{

PrivateBus::PrivateBus()
{
    m_error = start();
}

PrivateBus::~PrivateBus()
{
    // Only a daemon still running is asked to end: SIGTERM first, then a kill if it is not gone
    // within PatienceMs.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(PatienceMs))
            m_daemon.kill();
    }
}

QString PrivateBus::start()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty())
        return QStringLiteral("dbus-daemon is not installed");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // The socket lies inside the temporary folder, so it is removed along with the folder.
    const QString socket = m_dir.filePath(QStringLiteral("bus"));
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    // Anyone connected may own any name and call anything: the bus holds only the test's own services.
    const QByteArray text =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <listen>unix:path=" +
        QFile::encodeName(socket) +
        "</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <policy context=\"default\">\n"
        "    <allow user=\"*\"/>\n"
        "    <allow own=\"*\"/>\n"
        "    <allow send_destination=\"*\"/>\n"
        "    <allow receive_sender=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n";
    // flush() is checked as well, so a short write is reported before the daemon tries to read the
    // file.
    if (!config.open(QIODevice::WriteOnly) || config.write(text) != text.size() || !config.flush())
        return QStringLiteral("cannot write %1").arg(config.fileName());
    config.close();
    m_daemon.setProgram(program);
    // --nofork keeps the daemon a child that QProcess can stop, and --print-address=1 has it write
    // its address on standard output, which is read below.
    m_daemon.setArguments({QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--nosyslog"),
                           QStringLiteral("--print-address=1")});
    // Standard error goes to a log in the folder, which the error message names if the start
    // fails.
    m_daemon.setStandardErrorFile(m_dir.filePath(QStringLiteral("daemon.log")));
    m_daemon.start();
    // Waits until a line arrives or the daemon ends; the second canReadLine() tells these apart,
    // and a timeout of waitFor gives the same error.
    if (!waitFor([this] { return m_daemon.canReadLine() || m_daemon.state() == QProcess::NotRunning; },
                 "the private bus to tell its address") ||
        !m_daemon.canReadLine())
        return QStringLiteral("dbus-daemon did not start (%1); its log: %2")
            .arg(m_daemon.errorString(), m_dir.filePath(QStringLiteral("daemon.log")));
    m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    // The line must name this folder's socket followed by the guid, so no other output is taken
    // for the address.
    if (!m_address.startsWith(QLatin1String("unix:path=") + socket + QLatin1String(",guid=")))
        return QStringLiteral("unexpected bus address %1").arg(m_address);
    return QString();
}

} // namespace tmtest
