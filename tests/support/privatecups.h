#pragma once
// A print scheduler of the test's own: the system's cupsd run in the foreground from a temporary
// folder, with its own configuration, queues, spool and logs, listening only on a socket in that
// folder. While the object lives the process's print client talks to it and to no other; the
// machine's printing is neither read nor changed (the print thread's client is pointed at it too). Each queue
// has a driver description with A4 and Letter, 6.35 mm (18 points) unprintable at each edge unless it says
// otherwise, and the default paper it is given; the queues take PDF as it is and keep every job's document in
// the spool.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tmtest
{

class PrivateCups
{
public:
    struct Queue {
        QString name;
        QString defaultPaper; // the driver's name of the paper: "A4" or "Letter"
        // Points unprintable at the top and at the bottom of the upright sheet, as many inkjets
        // leave more there than at the sides (18 points).
        int topAndBottom = 18;
        // A queue that refuses every job (as one being serviced does), and one stopped: it takes
        // jobs and holds them.
        bool acceptsJobs = true;
        bool stopped = false;
    };

    // The scheduler's program; empty when it is not installed.
    static QString schedulerProgram();

    // Starts the scheduler with the queues, the first of them the default, and waits until it
    // lists them; error() says why it did not.
    explicit PrivateCups(const QList<Queue> &queues);
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    bool isRunning() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // The user's own default queue for this process (as the print client's LPDEST names it), in
    // place of the scheduler's; the empty name brings the scheduler's back.
    void chooseDefault(const QString &name);

    // The jobs the scheduler has taken so far.
    int jobCount() const;
    // The document of job `id` (from 1) as the program sent it; empty until it is spooled.
    QString jobDocument(int id) const;
    // The paper the job asked for (its "media" attribute); empty until the job is stored.
    QString jobMedia(int id) const;

    // The scheduler stopped, as a hung print server: it takes connections and answers nothing. A
    // watchdog lets it go on after `bound` ms, so that a window that waits for it cannot hold the
    // test forever; resume() lets it go on at once. Whether the watchdog had to:
    bool pause(int bound);
    void resume();
    bool resumedByWatchdog() const { return m_watchdogFired.loadAcquire(); }

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString start(const QList<Queue> &queues);
    QTemporaryDir m_dir;
    QProcess m_scheduler;
    QString m_error;
    QByteArray m_previousServer;
    QByteArray m_previousDefault;
    bool m_defaultChosen = false;
    std::thread m_watchdog;
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseEnded;
    bool m_paused = false;
    QAtomicInt m_watchdogFired = 0;
};

// The scheduler with the queues, or nothing when cupsd is not installed; the caller checks that
// it runs (isRunning()).
std::unique_ptr<PrivateCups> startPrivateCups(const QList<PrivateCups::Queue> &queues);

} // namespace tmtest

// In a test class's init(): skipped test by test, since a skip of the whole class would also skip
// the test classes run after it.
#define TM_SKIP_WITHOUT_CUPS(cups)                                                                           \
    do {                                                                                                     \
        if (!(cups))                                                                                         \
            QSKIP("cupsd (cups-daemon) is not installed");                                                   \
    } while (false)
