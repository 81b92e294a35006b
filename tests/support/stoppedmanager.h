#pragma once
// The window manager's process stopped, as a hung one is, or as a manager that gets no time on a busy
// machine: what it holds (a frame it has not drawn, a press it has frozen to look at) stays held
// until it goes on.
#include "support/desktopwait.h"

#include <QFile>
#include <QString>

#include <csignal>
#include <sys/types.h>

namespace tmtest
{

// Stops the window manager's process for as long as it lives.
class StoppedManager
{
public:
    explicit StoppedManager(pid_t pid) : m_pid(pid)
    {
        ::kill(m_pid, SIGSTOP);
        waitFor([this] { return state() == 'T'; }, "the window manager to stop");
    }
    ~StoppedManager() { resume(); }
    StoppedManager(const StoppedManager &) = delete;
    StoppedManager &operator=(const StoppedManager &) = delete;

    void resume()
    {
        if (m_pid != 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    char state() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : 0;
    }

    pid_t m_pid;
};

// The window manager's process as tests/support/with-wm.sh tells it; 0 without one.
inline pid_t windowManagerProcess()
{
    return pid_t(qEnvironmentVariableIntValue("TALLYMOOR_WM_PID"));
}

} // namespace tmtest
