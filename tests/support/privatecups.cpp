/*
 * Runs a private CUPS scheduler from a temporary folder and points this process's print client at
 * it. start() writes the scheduler's two configuration files, a printers.conf and one PPD per
 * queue, launches cupsd in the foreground, sets both the client library's server and CUPS_SERVER
 * to the socket, then polls until the scheduler lists every queue. The destructor undoes these
 * steps: it resumes a paused scheduler, restores LPDEST and CUPS_SERVER, and stops the process.
 * pause() and resume() share a watchdog thread, a mutex and a condition variable, so a stopped
 * scheduler is continued after at most the given bound. The job readers look straight into the
 * spool folder.
 */
#include "support/privatecups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QThread>
#include <chrono>
#include <csignal>

namespace tmtest
{

namespace
{

using SetServer = void (*)(const char *);

// The print client's own server setting: it outweighs CUPS_SERVER and ~/.cups/client.conf for this
// process; null brings those back.
void pointPrintClientAt(const QByteArray &server)
{
    // The library is loaded once, by name and major version 2, and kept for the life of the
    // process; without it or the symbol the call does nothing.
    static QLibrary cups(QStringLiteral("cups"), 2);
    const auto setServer = reinterpret_cast<SetServer>(cups.resolve("cupsSetServer"));
    // An empty array passes null, which gives back the environment and client.conf settings.
    if (setServer)
        setServer(server.isEmpty() ? nullptr : server.constData());
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // Success needs the whole text written and flushed; a short write gives false.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

QByteArray ppd(const PrivateCups::Queue &queue)
{
    // A minimal PPD that offers Letter and A4 only; the @...@ marks are filled in below.
    QByteArray text = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESTQ.PPD"
*Manufacturer: "Test"
*Product: "(@NAME@)"
*ModelName: "@NAME@"
*ShortNickName: "@NAME@"
*NickName: "@NAME@"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: @PAPER@
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: @PAPER@
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: @PAPER@
*ImageableArea Letter/US Letter: "18 @EDGE@ 594 @LETTERTOP@"
*ImageableArea A4/A4: "18 @EDGE@ 577 @A4TOP@"
*DefaultPaperDimension: @PAPER@
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)ppd";
    // topAndBottom is the unprintable margin at top and bottom: each imageable area starts at edge
    // and ends at the sheet's height minus edge, so an edge of 36 on Letter gives 36 to 756.
    const int edge = queue.topAndBottom;
    return text.replace("@NAME@", queue.name.toUtf8())
        .replace("@PAPER@", queue.defaultPaper.toUtf8())
        .replace("@EDGE@", QByteArray::number(edge))
        .replace("@LETTERTOP@", QByteArray::number(792 - edge))
        .replace("@A4TOP@", QByteArray::number(842 - edge));
}

} // namespace

QString PrivateCups::schedulerProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

PrivateCups::PrivateCups(const QList<Queue> &queues)
{
    m_error = start(queues);
}

QString PrivateCups::start(const QList<Queue> &queues)
{
    const QString program = schedulerProgram();
    if (program.isEmpty())
        return QStringLiteral("cupsd is not installed");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // The folders named in cups-files.conf must exist before cupsd starts.
    for (const char *sub : {"etc/ppd", "spool", "tmp", "cache", "state", "log"})
        QDir().mkpath(path(QString::fromLatin1(sub)));
    const QByteArray root = QFile::encodeName(m_dir.path());
    const QByteArray socket = root + "/cups.sock";
    // The scheduler listens only on the socket in the folder and keeps job files and history so
    // the spool can be read afterwards; every root, log and cache path lies inside the folder.
    bool written =
        writeFile(path(QStringLiteral("etc/cupsd.conf")),
                  "Listen " + socket +
                      "\nBrowsing No\nDefaultAuthType None\nLogLevel info\n"
                      "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                      "<Location />\nOrder allow,deny\nAllow all\n</Location>\n") &&
        writeFile(path(QStringLiteral("etc/cups-files.conf")),
                  "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nTempDir " + root +
                      "/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nAccessLog " + root +
                      "/log/access_log\nErrorLog " + root + "/log/error_log\nPageLog " + root +
                      "/log/page_log\nPrintcap " + root + "/printcap\nFileDevice Yes\n");
    QByteArray printers;
    // The first queue is written as the default printer and every later one as a plain printer;
    // each of them prints to /dev/null.
    for (qsizetype i = 0; i < queues.size(); ++i) {
        const QByteArray name = queues[i].name.toUtf8();
        printers += (i == 0 ? "<DefaultPrinter " : "<Printer ") + name +
                    ">\nDeviceURI file:///dev/null\nState " + (queues[i].stopped ? "Stopped" : "Idle") +
                    "\nAccepting " + (queues[i].acceptsJobs ? "Yes" : "No") + "\nShared No\n" +
                    (i == 0 ? "</DefaultPrinter>\n" : "</Printer>\n");
        // Once a write fails, && skips every later one and the error below is reported.
        written =
            written && writeFile(path(QStringLiteral("etc/ppd/%1.ppd").arg(queues[i].name)), ppd(queues[i]));
    }
    written = written && writeFile(path(QStringLiteral("etc/printers.conf")), printers);
    if (!written)
        return QStringLiteral("the configuration could not be written");

    // -f keeps cupsd in the foreground as a child of this process; its output is merged so that
    // readAll() below can show why it ended.
    m_scheduler.setProcessChannelMode(QProcess::MergedChannels);
    m_scheduler.start(program,
                      {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("etc/cupsd.conf")),
                       QStringLiteral("-s"), path(QStringLiteral("etc/cups-files.conf"))});
    if (!m_scheduler.waitForStarted(30000))
        return QStringLiteral("cupsd did not start: ") + m_scheduler.errorString();
    // From here on the process points at the private scheduler, even when start() later reports an
    // error; the destructor points it back.
    pointPrintClientAt(socket);
    // The client's own setting holds for this thread only; other threads read the environment.
    m_previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket);
    // Ready once it lists every queue; a loaded machine may take a while.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // A scheduler that has ended gives its merged output as the reason.
        if (m_scheduler.state() != QProcess::Running)
            return QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(m_scheduler.readAll());
        // Ready needs both the socket file and exactly as many printers as queues, checked every
        // 100 ms.
        if (QFile::exists(QFile::decodeName(socket)) &&
            QPrinterInfo::availablePrinterNames().size() == queues.size())
            return QString();
        QThread::msleep(100);
    }
    return QStringLiteral("cupsd did not list its queues in time");
}

PrivateCups::~PrivateCups()
{
    // Resumes first, so a stopped scheduler can act on the SIGTERM below and the watchdog thread
    // is joined before the members it uses are destroyed.
    resume();
    // An empty name gives back the LPDEST that held before the first choice.
    chooseDefault(QString());
    pointPrintClientAt(QByteArray());
    if (m_previousServer.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_previousServer);
    if (m_scheduler.state() != QProcess::NotRunning) {
        m_scheduler.terminate();
        // A scheduler still running after 30 s is killed, and the second wait lets it be reaped.
        if (!m_scheduler.waitForFinished(30000))
            m_scheduler.kill();
        m_scheduler.waitForFinished(30000);
    }
}

void PrivateCups::chooseDefault(const QString &name)
{
    // The earlier LPDEST is saved only when no choice is active, so a second choice does not store
    // the first as the one to restore; an empty name with no choice active changes nothing.
    if (!m_defaultChosen) {
        if (name.isEmpty())
            return;
        m_previousDefault = qgetenv("LPDEST");
    }
    m_defaultChosen = !name.isEmpty();
    if (m_defaultChosen)
        qputenv("LPDEST", name.toUtf8());
    else if (m_previousDefault.isEmpty())
        qunsetenv("LPDEST");
    else
        qputenv("LPDEST", m_previousDefault);
}

bool PrivateCups::pause(int bound)
{
    // A pause already running is ended and its watchdog joined first, so only one watchdog thread
    // exists at a time.
    resume();
    const qint64 pid = m_scheduler.processId();
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
        return false;
    m_paused = true;
    m_watchdogFired.storeRelease(0);
    // The watchdog waits up to `bound` ms; if resume() has not cleared m_paused by then, it sets
    // m_watchdogFired and continues the scheduler itself.
    m_watchdog = std::thread([this, pid, bound] {
        std::unique_lock lock(m_pauseMutex);
        if (!m_pauseEnded.wait_for(lock, std::chrono::milliseconds(bound), [this] { return !m_paused; })) {
            m_watchdogFired.storeRelease(1);
            ::kill(pid_t(pid), SIGCONT);
        }
    });
    return true;
}

void PrivateCups::resume()
{
    // Nothing to do without a watchdog, as before the first pause or after the previous resume.
    if (!m_watchdog.joinable())
        return;
    {
        // m_paused is cleared under the mutex that the watchdog's predicate reads, so the wake-up
        // cannot be missed before the join.
        const std::lock_guard lock(m_pauseMutex);
        m_paused = false;
        m_pauseEnded.notify_all();
    }
    m_watchdog.join();
    const qint64 pid = m_scheduler.processId();
    // SIGCONT is sent even when the watchdog already sent one; a second one has no effect on a
    // running process.
    if (pid > 0)
        ::kill(pid_t(pid), SIGCONT);
}

int PrivateCups::jobCount() const
{
    // Counts the files in the spool whose names start with c, as the scheduler's job control files
    // do; they stay there because job files are preserved.
    return int(QDir(path(QStringLiteral("spool"))).entryList({QStringLiteral("c*")}, QDir::Files).size());
}

QString PrivateCups::jobDocument(int id) const
{
    // The spool pads the id to five digits: job 7's first document is spool/d00007-001.
    const QString document = path(QStringLiteral("spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
    return QFile::exists(document) ? document : QString();
}

// The job's attributes as the scheduler stores them, in the print protocol's encoding: a keyword
// value is tag 0x44, the name's length in two bytes, the name, the value's length, the value.
QString PrivateCups::jobMedia(int id) const
{
    QFile file(path(QStringLiteral("spool/c%1").arg(id, 5, 10, QLatin1Char('0'))));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray attributes = file.readAll();
    // The size 8 is given so the zero byte inside the pattern is kept.
    const QByteArray name("\x44\x00\x05media", 8);
    const qsizetype at = attributes.indexOf(name);
    // Two bytes of value length must follow the name, or no media is returned.
    if (at < 0 || at + name.size() + 2 > attributes.size())
        return QString();
    const qsizetype start = at + name.size() + 2;
    // The two length bytes are read high byte first; mid() stops at the end of the data if the
    // length runs past it.
    const int length = (uchar(attributes[start - 2]) << 8) | uchar(attributes[start - 1]);
    return QString::fromUtf8(attributes.mid(start, length));
}

std::unique_ptr<PrivateCups> startPrivateCups(const QList<PrivateCups::Queue> &queues)
{
    // Without cupsd no object is made, so a caller can skip its test on null instead of seeing an
    // error.
    if (PrivateCups::schedulerProgram().isEmpty())
        return nullptr;
    return std::make_unique<PrivateCups>(queues);
}

} // namespace tmtest
