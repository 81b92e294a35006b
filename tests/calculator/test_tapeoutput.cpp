/*
 * Exercises the three ways TapeOutput sends the calculator's tape out: saving it to a text file
 * through a save dialog, printing it in pages, and writing it line by line to a port with pauses
 * between batches. OutputRig builds a Fixture calculator and a Services bundle whose callbacks
 * record dialog requests, print job names, port traffic and event-loop runs. Each test sets
 * answers or failures on the rig, calls one of the mnu*_Click handlers and checks what was
 * recorded. FakePrinter and FakePort count and keep every call. The proxies let the command own a
 * unique_ptr while the test keeps the real object. PseudoTerminal supplies a real device path so
 * platform::DevicePort can be driven end to end.
 */
#include "calculator/tapeoutput.h"
#include "platform/cp1252.h"
#include "platform/pageprinter.h"
#include "platform/portdevice.h"
#include "platform/settings.h"
#include "support/pdfwords.h"
#include "support/testregistry.h"
#include "tapecmdfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using calculator::TapeOutput;
using tapetest::Fixture;

namespace
{

// Body of the box shown at each pause of the port output; tests spot pauses by comparing a box's
// text with it.
const QString PauseText = u"Aguarde o término da impressão e então pressione OK para continuar...\r\n\r\n"
                          u"Await the end of the print and then press OK to continue..."_s;

// Reports perPage as the page capacity, hands lines back unwrapped, and keeps the pages and point
// size of the last printPages call, returning the preset status.
class FakePrinter : public platform::PagePrinter
{
public:
    int linesPerPage(const QString &family, int pointSize) override
    {
        // Each query is kept as "family size", e.g. "Courier New 8", which print() compares
        // exactly.
        asked.append(family + u' ' + QString::number(pointSize));
        return perPage;
    }
    // Identity, so the pages handed to printPages hold exactly the paginated tape lines.
    QStringList printedLines(const QStringList &lines, const QString &, int) override { return lines; }
    platform::PrintStatus printPages(const QList<QStringList> &p, const QString &, int pointSize) override
    {
        pages = p;
        size = pointSize;
        return status;
    }
    int perPage = 50;
    platform::PrintStatus status = platform::PrintStatus::Ok;
    QStringList asked;
    QList<QStringList> pages;
    int size = 0;
};

// Counts opens, writes and closes and keeps each path and each written chunk; failOpenAt and
// failWriteAt make the n-th call fail, counting from 1, so 0 never matches.
class FakePort : public platform::PortDevice
{
public:
    bool open(const QString &devicePath) override
    {
        paths.append(devicePath);
        // Example: failOpenAt 2 lets the first open succeed and makes the reopen after a pause
        // fail.
        isOpen = ++opens != failOpenAt;
        return isOpen;
    }
    bool write(QByteArrayView bytes) override
    {
        // A write on a closed port fails without being counted; a failed write is not kept, so
        // failWriteAt 5 leaves 4 chunks in lines.
        if (!isOpen || ++writes == failWriteAt)
            return false;
        lines.append(bytes.toByteArray());
        return true;
    }
    bool close() override
    {
        isOpen = false;
        ++closes;
        return true;
    }
    QString errorString() const override { return QString(); }

    int failOpenAt = 0;
    int failWriteAt = 0;
    bool isOpen = false;
    int opens = 0;
    int writes = 0;
    int closes = 0;
    QStringList paths;
    QList<QByteArray> lines;
};

// Hands the command a device the test keeps.
class PortProxy : public platform::PortDevice
{
public:
    // Holds a reference only: the device the test passes must outlive every proxy the command
    // receives.
    explicit PortProxy(platform::PortDevice &d) : m_d(d) {}
    bool open(const QString &devicePath) override { return m_d.open(devicePath); }
    bool write(QByteArrayView bytes) override { return m_d.write(bytes); }
    bool close() override { return m_d.close(); }
    QString errorString() const override { return m_d.errorString(); }

private:
    platform::PortDevice &m_d;
};

// A pseudo-terminal standing in for a serial port. The test keeps the device side open too, so
// that the program's closing it between pauses does not hang the terminal up.
struct PseudoTerminal {
    // Any failure opening or unlocking the master returns early with keep at -1, so ok() reports
    // false.
    PseudoTerminal()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        device = QString::fromLocal8Bit(::ptsname(master));
        // Holds the slave side open, without making it the controlling terminal, for the fixture's
        // whole life.
        keep = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal()
    {
        if (keep >= 0)
            ::close(keep);
        if (master >= 0)
            ::close(master);
    }
    bool ok() const { return master >= 0 && keep >= 0; }
    // What has arrived, waiting up to two seconds for `expected` bytes in all.
    QByteArray readUntil(qsizetype expected)
    {
        // Polls in 10 ms rounds for at most 200 rounds. received accumulates across calls, so a
        // later call also returns the earlier bytes, and the result can be short if the time runs
        // out.
        for (int waited = 0; received.size() < expected && waited < 2000; waited += 10) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                char buf[4096];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0)
                    received.append(buf, n);
            }
        }
        return received;
    }
    int master = -1;
    int keep = -1;
    QString device;
    QByteArray received;
};

// Builds count tape lines: the number right-justified to 24 columns, a blank and a sign cycling by
// i % 3 (1 gives ÷, 2 gives +, 0 gives ×). For i = 60 the line is 22 blanks, "60 ×".
QString tapeOfLines(int count)
{
    QString tape;
    for (int i = 1; i <= count; ++i) {
        const QString symbol = i % 3 == 0 ? u"×"_s : (i % 3 == 1 ? u"÷"_s : u"+"_s);
        tape += QString::number(i).rightJustified(24, u' ') + u' ' + symbol + u"\r\n"_s;
    }
    return tape;
}

// The service callbacks capture this, so the rig must stay where it is while any TapeOutput made
// by output() runs.
struct OutputRig {
    explicit OutputRig(int language = app::English)
        : f(u"en_US"_s, language), settings(dir.filePath(u"Tallym.ini"_s))
    {
        services.settings = &settings;
        services.defaultFolder = u"/opt/tallymoor"_s;
        // Every request is kept. An unset answer stands for a cancelled dialog, which
        // saveCancelled relies on.
        services.saveDialog = [this](const calculator::SaveDialogRequest &r) {
            requests.append(r);
            return answer;
        };
        services.pagePrinter = [this](const QString &jobName) -> std::unique_ptr<platform::PagePrinter> {
            jobNames.append(jobName);
            // Setting printer to nullptr makes the factory hand back no printer object at all, as
            // the "no printer object" row needs.
            if (!printer)
                return nullptr;
            return std::make_unique<PrinterProxy>(*printer);
        };
        // port can be pointed at a real DevicePort before output runs; the proxy forwards to
        // whatever it points at then.
        services.portDevice = [this] { return std::make_unique<PortProxy>(*port); };
        // Counts processEvents calls; the pseudo-terminal test expects one per line sent.
        services.processEvents = [this] { ++eventRuns; };
    }
    // Each call builds a fresh TapeOutput over the same calculator and services.
    TapeOutput output() { return TapeOutput(*f.calc, services); }

    // Same role as PortProxy: the command owns the proxy while the test keeps the FakePrinter.
    struct PrinterProxy : platform::PagePrinter {
        explicit PrinterProxy(FakePrinter &p) : p(p) {}
        int linesPerPage(const QString &family, int size) override { return p.linesPerPage(family, size); }
        QStringList printedLines(const QStringList &lines, const QString &family, int size) override
        {
            return p.printedLines(lines, family, size);
        }
        platform::PrintStatus printPages(const QList<QStringList> &pages, const QString &family,
                                         int size) override
        {
            return p.printPages(pages, family, size);
        }
        FakePrinter &p;
    };

    // Declared before settings, so the directory already exists when settings is initialised from
    // dir.filePath.
    QTemporaryDir dir;
    Fixture f;
    platform::SettingsStore settings;
    TapeOutput::Services services;
    QList<calculator::SaveDialogRequest> requests;
    std::optional<calculator::SaveDialogAnswer> answer;
    FakePrinter fakePrinter;
    FakePrinter *printer = &fakePrinter;
    QStringList jobNames;
    FakePort fakePort;
    platform::PortDevice *port = &fakePort;
    int eventRuns = 0;
};

// Concatenates the first count chunks, or all of them when count is negative; used to turn line
// counts into expected byte counts.
QByteArray joined(const QList<QByteArray> &lines, qsizetype count = -1)
{
    QByteArray out;
    for (qsizetype i = 0; i < lines.size() && (count < 0 || i < count); ++i)
        out += lines[i];
    return out;
}

} // namespace

class TestTapeOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedFileBytes();
    void save_data();
    void save();
    void saveReplacesAndFails();
    void saveCancelled();
    void printLines();
    void paginate_data();
    void paginate();
    void print_data();
    void print();
    void printWaitsForItsAnswer();
    void aWideLineGoesOnInTheNextLine_data();
    void aWideLineGoesOnInTheNextLine();
    void matchPort_data();
    void matchPort();
    void paperRollText();
    void paperRollSymbols_data();
    void paperRollSymbols();
    void paperRollToPseudoTerminal();
    void paperRollParallelNeverPauses();
    void paperRollCancelAtPause();
    void paperRollErrors_data();
    void paperRollErrors();
    void paperRollRefusesUnknownPort();
    void paperRollMissingDevice();
};

void TestTapeOutput::savedFileBytes()
{
    // The tape text becomes UTF-8 (× as its two UTF-8 bytes) and gains a final CRLF; empty text
    // gives just that CRLF.
    QCOMPARE(calculator::savedFileBytes(u" a ×\r\n"_s), QByteArray(" a \xC3\x97\r\n\r\n"));
    QCOMPARE(calculator::savedFileBytes(QString()), QByteArray("\r\n"));
}

void TestTapeOutput::save_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("title");
    // Each row pairs an interface language with the dialog filter and title it must produce.
    QTest::newRow("English") << int(app::English) << u"Text Document (*.txt)|*.txt"_s << u" Save in File"_s;
    QTest::newRow("Portuguese") << int(app::Portuguese) << u"Documento Texto (*.txt)|*.txt"_s
                                << u" Salvar em Arquivo"_s;
    QTest::newRow("Spanish") << int(app::Spanish) << u"Documento Texto (*.txt)|*.txt"_s
                             << u" Salvar en Archivo"_s;
}

void TestTapeOutput::save()
{
    QFETCH(int, language);
    QFETCH(QString, filter);
    QFETCH(QString, title);
    OutputRig rig(language);
    // A finished calculation gives the tape content beyond its header.
    rig.f.keys(u"12+3="_s);
    QVERIFY(QDir(rig.dir.path()).mkdir(u"Docs"_s));
    const QString path = rig.dir.filePath(u"Docs/day.txt"_s);
    // The answer points into a subfolder so that the second save can show the remembered folder.
    rig.answer = calculator::SaveDialogAnswer{path, u"day.txt"_s};

    rig.output().mnuSalvar_Click();
    QCOMPARE(rig.requests.size(), 1);
    const calculator::SaveDialogRequest &first = rig.requests[0];
    QCOMPARE(first.fileName, u"Tallymoor.txt"_s);
    QCOMPARE(first.initialFolder, u"/opt/tallymoor"_s);
    QCOMPARE(first.filter, filter);
    QCOMPARE(first.title, title);
    QCOMPARE(first.defaultExtension, u"*.txt"_s);
    QCOMPARE(first.flags, 2050u);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // On success the file holds the tape text plus CRLF, and no message box appears.
    QCOMPARE(file.readAll(), (rig.f.tape().text() + u"\r\n"_s).toUtf8());
    QVERIFY(rig.f.boxes.shown.isEmpty());

    // The second save's dialog offers the last saved path as the file name and its folder, with a
    // trailing slash, as the starting folder.
    rig.output().mnuSalvar_Click();
    QCOMPARE(rig.requests[1].fileName, path);
    QCOMPARE(rig.requests[1].initialFolder, rig.dir.filePath(u"Docs/"_s));
}

void TestTapeOutput::saveReplacesAndFails()
{
    OutputRig rig;
    const QString path = rig.dir.filePath(u"old.txt"_s);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 5000 bytes is longer than the tape, so the comparison below also shows the old content
        // was truncated.
        old.write(QByteArray(5000, 'x'));
    }
    rig.answer = calculator::SaveDialogAnswer{path, u"old.txt"_s};
    rig.output().mnuSalvar_Click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), calculator::savedFileBytes(rig.f.tape().text()));

    // A folder that does not exist: message 30, the settings stay as they were.
    rig.answer = calculator::SaveDialogAnswer{rig.dir.filePath(u"none/x.txt"_s), u"x.txt"_s};
    rig.output().mnuSalvar_Click();
    QCOMPARE(rig.f.boxes.shown.size(), 1);
    QCOMPARE(rig.f.boxes.shown[0].text, u"Invalid Data! Operation aborted."_s);
    QCOMPARE(rig.f.boxes.shown[0].icon, app::MsgIcon::Critical);
    // UltimoArq still holds the last path that saved successfully.
    QCOMPARE(rig.settings.get(u"Configura"_s, u"UltimoArq"_s), path);
}

void TestTapeOutput::saveCancelled()
{
    OutputRig rig;
    int released = 0;
    // With sound in Notes mode, opening the dialog first silences a held note, counted here.
    rig.f.calc->hooks.silenceNote = [&] { ++released; };
    rig.f.s().options.sound = calculator::SoundMode::Notes;
    // answer is unset, so the dialog is cancelled: no box appears and no last-file entry is
    // written.
    rig.output().mnuSalvar_Click();
    QCOMPARE(released, 1);
    QCOMPARE(rig.requests.size(), 1);
    QVERIFY(rig.f.boxes.shown.isEmpty());
    QVERIFY(!rig.settings.contains(u"Configura"_s, u"UltimoArq"_s));
}

void TestTapeOutput::printLines()
{
    // Two empty lines come first, then the CRLF-separated lines without the empty piece after the
    // final CRLF; empty text yields only the two blanks.
    QCOMPARE(calculator::printLines(u" a\r\n b\r\n"_s),
             (QStringList{QString(), QString(), u" a"_s, u" b"_s}));
    QCOMPARE(calculator::printLines(QString()), (QStringList{QString(), QString()}));
}

void TestTapeOutput::paginate_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("one page") << 10 << 10 << QList<int>{10};
    QTest::newRow("one line over") << 11 << 10 << QList<int>{10, 1};
    QTest::newRow("three pages") << 25 << 10 << QList<int>{10, 10, 5};
    // A page capacity of 0 yields no pages at all.
    QTest::newRow("no room") << 5 << 0 << QList<int>{};
}

void TestTapeOutput::paginate()
{
    QFETCH(int, lines);
    QFETCH(int, perPage);
    QFETCH(QList<int>, sizes);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QString::number(i);
    const auto pages = calculator::paginate(text, perPage);
    QList<int> got;
    QStringList all;
    for (const QStringList &p : pages) {
        got << int(p.size());
        all += p;
    }
    QCOMPARE(got, sizes);
    // The content check runs only when pages exist, because the "no room" row drops every line.
    if (perPage > 0)
        QCOMPARE(all, text);
}

void TestTapeOutput::print_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("status"); // PrintStatus; -1: no printer object at all
    QTest::addColumn<QString>("message");
    QTest::newRow("small") << 0 << 8 << int(platform::PrintStatus::Ok) << u"Sent to printer"_s;
    QTest::newRow("medium") << 1 << 10 << int(platform::PrintStatus::Ok) << u"Sent to printer"_s;
    QTest::newRow("large") << 2 << 12 << int(platform::PrintStatus::Ok) << u"Sent to printer"_s;
    const QString notResponding = u"Printer is not responding or is not installed"_s;
    QTest::newRow("no printer") << 2 << 12 << int(platform::PrintStatus::NoPrinter) << notResponding;
    QTest::newRow("failed") << 0 << 8 << int(platform::PrintStatus::Failed) << notResponding;
    // A status of -1 means the rig's factory returns no printer.
    QTest::newRow("no printer object") << 0 << 0 << -1 << notResponding;
}

void TestTapeOutput::print()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(int, status);
    QFETCH(QString, message);
    OutputRig rig;
    // The tape already holds its header; 60 numbered lines go after it.
    rig.f.tape().setText(rig.f.tape().text() + tapeOfLines(60));
    if (status < 0)
        rig.printer = nullptr;
    else
        rig.fakePrinter.status = platform::PrintStatus(status);
    rig.fakePrinter.perPage = 50;

    // index picks the font size, as the rows show: 0 is 8 points, 1 is 10, 2 is 12.
    rig.output().mnuImprimir_Click(index);
    // The print queue lists the job under the tape menu's name, in the interface language.
    QCOMPARE(rig.jobNames, QStringList{u"Tallymoor - Calculation List"_s});
    QCOMPARE(rig.f.boxes.shown.size(), 1);
    QCOMPARE(rig.f.boxes.shown[0].text, message);
    QCOMPARE(rig.f.boxes.shown[0].icon,
             status == int(platform::PrintStatus::Ok) ? app::MsgIcon::Information : app::MsgIcon::Critical);
    // Without a printer object nothing was asked or printed, so the remaining checks do not apply.
    if (status < 0)
        return;
    // Exactly one page-capacity query, for Courier New at the chosen size.
    QCOMPARE(rig.fakePrinter.asked, QStringList{u"Courier New "_s + QString::number(size)});
    QCOMPARE(rig.fakePrinter.size, size);
    // Two empty lines, the header and 60 lines: 63 lines on two pages.
    QCOMPARE(rig.fakePrinter.pages.size(), 2);
    QCOMPARE(rig.fakePrinter.pages[0].size(), 50);
    QCOMPARE(rig.fakePrinter.pages[1].size(), 13);
    QCOMPARE(rig.fakePrinter.pages[0].mid(0, 2), (QStringList{QString(), QString()}));
    // The last line of the second page is the 60th tape line from tapeOfLines.
    QCOMPARE(rig.fakePrinter.pages[1].last(), u"                      60 ×"_s);
}

void TestTapeOutput::aWideLineGoesOnInTheNextLine_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("10 points") << 1;
    QTest::newRow("12 points") << 2;
}

// A note widened by editing to 120 characters is wider than an A4 page at 10 and 12 points: what
// does not fit goes on in the next printed line, and every letter is on the paper.
void TestTapeOutput::aWideLineGoesOnInTheNextLine()
{
    QFETCH(int, index);
    OutputRig rig;
    QString letters;
    for (int i = 0; i < 118; ++i)
        letters += QChar(u'A' + i % 26);
    const QString wide = letters.left(40) + u' ' + letters.mid(40, 40) + u' ' + letters.mid(80);
    rig.f.tape().setText(rig.f.tape().text() + wide + u"\r\n"_s);
    const QString pdf = rig.dir.filePath(u"tape.pdf"_s);
    // Replaces the fake with a real printer writing a PDF into the temporary folder, so the
    // laid-out words can be read back.
    rig.services.pagePrinter = [&pdf](const QString &jobName) -> std::unique_ptr<platform::PagePrinter> {
        return platform::QtPagePrinter::pdfFile(pdf, jobName);
    };
    rig.output().mnuImprimir_Click(index);
    QCOMPARE(rig.f.boxes.shown.size(), 1);
    QCOMPARE(rig.f.boxes.shown[0].text, u"Sent to printer"_s);
    const QList<tmtest::PdfWord> words = tmtest::pdfWords(pdf);
    const QSizeF sheet = tmtest::pdfPageSize(pdf);
    // With no words or no page size, the PDF could not be read back, and the test skips.
    if (words.isEmpty() || sheet.isEmpty())
        QSKIP("pdftotext is not installed");
    QString printed;
    double lastTop = -1;
    int lines = 0;
    for (const tmtest::PdfWord &w : words) {
        if (w.text.contains(u'=') || w.text.contains(u'/'))
            continue; // the header line
        // Each word must end inside the page width; the message gives the word, where it ends and
        // the width.
        QVERIFY2(
            w.box.right() <= sheet.width(),
            qPrintable(u"%1 ends at %2 of %3 points"_s.arg(w.text).arg(w.box.right()).arg(sheet.width())));
        printed += w.text;
        // A word lower on the page than the previous one starts a new printed line; 120 characters
        // must make exactly 2 lines.
        if (w.box.top() > lastTop) {
            ++lines;
            lastTop = w.box.top();
        }
    }
    // Word splitting drops the blanks, so the joined words must equal the letters with nothing
    // lost.
    QCOMPARE(printed, letters);
    QCOMPARE(lines, 2);
}

// The job runs where the window wiring puts it, and its box comes with the answer; a Print while
// the answer is due starts no second job.
void TestTapeOutput::printWaitsForItsAnswer()
{
    OutputRig rig;
    std::function<platform::PrintStatus()> job;
    std::function<void(platform::PrintStatus)> answer;
    int jobs = 0;
    // The job is kept rather than run, so a click can arrive while the answer is still due.
    rig.services.printJob = [&](auto j, auto a) {
        ++jobs;
        job = std::move(j);
        answer = std::move(a);
    };
    TapeOutput output = rig.output();
    output.mnuImprimir_Click(0);
    // This second click arrives before the answer and must start no job.
    output.mnuImprimir_Click(1);
    QCOMPARE(jobs, 1);
    QVERIFY(rig.f.boxes.shown.isEmpty());
    QVERIFY(rig.fakePrinter.pages.isEmpty());
    // Running the job and delivering its status prints at index 0's 8 points and only now shows
    // the box.
    answer(job());
    QCOMPARE(rig.fakePrinter.size, 8);
    QCOMPARE(rig.f.boxes.shown.size(), 1);
    QCOMPARE(rig.f.boxes.shown[0].text, u"Sent to printer"_s);
    // Once the answer has come, a new click starts a second job.
    output.mnuImprimir_Click(2);
    QCOMPARE(jobs, 2);
}

void TestTapeOutput::matchPort_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("device");
    // Matching ignores case but not blanks. COM4 is accepted even though the prompt lists up to
    // COM3. LPTn maps to /dev/lp(n-1) and COMn to /dev/ttyS(n-1), as the rows show.
    QTest::newRow("LPT1") << u"LPT1"_s << u"/dev/lp0"_s;
    QTest::newRow("lower case") << u"lpt2"_s << u"/dev/lp1"_s;
    QTest::newRow("COM1") << u"COM1"_s << u"/dev/ttyS0"_s;
    QTest::newRow("COM4 accepted") << u"com4"_s << u"/dev/ttyS3"_s;
    QTest::newRow("leading blank") << u" LPT1"_s << QString();
    QTest::newRow("trailing blank") << u"LPT1 "_s << QString();
    QTest::newRow("COM5") << u"COM5"_s << QString();
    QTest::newRow("a path") << u"/dev/sda"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestTapeOutput::matchPort()
{
    QFETCH(QString, answer);
    QFETCH(QString, device);
    const auto entry = calculator::matchPort(answer, calculator::defaultPorts());
    QCOMPARE(entry ? entry->device : QString(), device);
    if (entry)
        QCOMPARE(entry->name, answer.toUpper());
}

void TestTapeOutput::paperRollText()
{
    const auto ptBR = platform::Locale::fromName(u"pt_BR"_s);
    const QList<QByteArray> lines =
        calculator::paperRollLines(u"  5 ×\r\n  2 ÷\r\n Aluguel ção \r\n"_s, ptBR);
    // The output has a leading CRLF line, each tape line, then two trailing CRLF lines. × becomes
    // '*', ÷ becomes '/', and accented letters become single bytes of the Windows-1252 code page.
    QCOMPARE(lines, (QList<QByteArray>{"\r\n", "  5 *\r\n", "  2 /\r\n", " Aluguel \xE7\xE3o \r\n", "\r\n",
                                       "\r\n"}));
    QCOMPARE(calculator::paperRollLines(u"  5 +\r\n"_s, ptBR),
             (QList<QByteArray>{"\r\n", "  5 +\r\n", "\r\n", "\r\n"}));
}

void TestTapeOutput::paperRollSymbols_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("printed");
    // Grouping separators the code page cannot hold are replaced: narrow and no-break spaces
    // become plain blanks, and Arabic separators become ',' and '.'. The right single quotation
    // mark is kept as one code-page byte.
    QTest::newRow("pt_BR as it is") << u"pt_BR"_s << u"    1.234,50 +"_s << QByteArray("    1.234,50 +");
    QTest::newRow("fr_FR narrow space")
        << u"fr_FR"_s << u"    1\u202F234,50 +"_s << QByteArray("    1 234,50 +");
    QTest::newRow("pt_PT no-break space")
        << u"pt_PT"_s << u"    1\u00A0234,50 +"_s << QByteArray("    1 234,50 +");
    QTest::newRow("ar_EG symbols") << u"ar_EG"_s << u"    1\u066C234\u066B50 +"_s
                                   << QByteArray("    1,234.50 +");
    QTest::newRow("de_CH apostrophe kept") << u"de_CH"_s << u"    1\u2019234.50 +"_s
                                           << QByteArray("    1\x92"
                                                         "234.50 +");
}

void TestTapeOutput::paperRollSymbols()
{
    QFETCH(QString, locale);
    QFETCH(QString, line);
    QFETCH(QByteArray, printed);
    const QList<QByteArray> lines =
        calculator::paperRollLines(line + u"\r\n"_s, platform::Locale::fromName(locale));
    // Chunk 0 is the leading blank line, so chunk 1 is the tape line.
    QCOMPARE(lines.value(1), printed + "\r\n");
}

void TestTapeOutput::paperRollToPseudoTerminal()
{
    PseudoTerminal pty;
    QVERIFY(pty.ok());
    OutputRig rig;
    // A real device port with a 500 ms timeout, writing to the pseudo-terminal named for COM1
    // below.
    platform::DevicePort device(std::chrono::milliseconds(500));
    rig.port = &device;
    rig.services.ports = {{u"COM1"_s, pty.device}};
    // 60 lines plus the leading blank and the two trailing ones make 63 chunks.
    rig.f.tape().setText(tapeOfLines(60)); // 63 lines with the empty ones
    // A lower-case answer is accepted and saved upper-cased as the port setting.
    rig.f.boxes.inputs = {u"com1"_s};
    const QList<QByteArray> lines = calculator::paperRollLines(rig.f.tape().text(), rig.f.calc->locale());
    QCOMPARE(lines.size(), 63);
    QList<qsizetype> arrivedAtPause;
    // At each pause box, this waits for the bytes of the first 26 lines (first pause) or 51 lines
    // (second pause) and records how much had arrived.
    rig.f.boxes.onMessage = [&](const tapetest::Boxes::Box &box) {
        if (box.text == PauseText)
            arrivedAtPause.append(
                pty.readUntil(joined(lines, arrivedAtPause.isEmpty() ? 26 : 51).size()).size());
    };

    rig.output().mnuMatricial_Click(u"Tallymoor"_s);
    QCOMPARE(pty.readUntil(joined(lines).size()), joined(lines));
    // The amounts match exactly, so the pauses come after 26 and after 51 lines, and everything
    // before each pause reached the device before the box appeared.
    QCOMPARE(arrivedAtPause, (QList<qsizetype>{joined(lines, 26).size(), joined(lines, 51).size()}));

    const QList<tapetest::Boxes::Box> &shown = rig.f.boxes.shown;
    // Two pause boxes plus the final "Sent to printer".
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].buttons, app::MsgButtons::OkCancel);
    QCOMPARE(shown[0].icon, app::MsgIcon::Information);
    QCOMPARE(shown[0].title, u" Tallymoor"_s);
    QCOMPARE(shown[2].text, u"Sent to printer"_s);
    // One event-loop run per line sent.
    QCOMPARE(rig.eventRuns, 63);
    QCOMPARE(rig.settings.get(u"Configura"_s, u"Porta"_s), u"COM1"_s);
    QCOMPARE(rig.f.boxes.asked[0].title, u" Tallymoor"_s);
    // With no saved port, the prompt offers LPT1.
    QCOMPARE(rig.f.boxes.asked[0].defaultText, u"LPT1"_s);
    QVERIFY(rig.f.boxes.asked[0].prompt.endsWith(
        u"Enter communication port:\r\n\r\n(LPT1, LPT2, COM1, COM2 or COM3)"_s));
}

void TestTapeOutput::paperRollParallelNeverPauses()
{
    OutputRig rig;
    rig.f.tape().setText(tapeOfLines(60));
    // A saved port becomes the prompt's default text.
    rig.settings.save(u"Configura"_s, u"Porta"_s, u"LPT2"_s);
    rig.f.boxes.inputs = {u"lpt2"_s};
    rig.output().mnuMatricial_Click(u"Tallymoor"_s);
    QCOMPARE(rig.f.boxes.asked[0].defaultText, u"LPT2"_s);
    // A parallel port is opened once and closed once, and every line goes through without a pause
    // box.
    QCOMPARE(rig.fakePort.paths, QStringList{u"/dev/lp1"_s});
    QCOMPARE(rig.fakePort.lines, calculator::paperRollLines(rig.f.tape().text(), rig.f.calc->locale()));
    QCOMPARE(rig.fakePort.closes, 1);
    QCOMPARE(rig.f.boxes.shown.size(), 1);
    QCOMPARE(rig.f.boxes.shown[0].text, u"Sent to printer"_s);
}

void TestTapeOutput::paperRollCancelAtPause()
{
    OutputRig rig;
    rig.f.tape().setText(tapeOfLines(60));
    rig.f.boxes.inputs = {u"COM2"_s};
    // The first pause box is answered with Cancel.
    rig.f.boxes.answers = {app::MsgResult::Cancel};
    rig.output().mnuMatricial_Click(u"Tallymoor"_s);
    // Only the 26 lines before the first pause are sent. The port was closed for the pause and is
    // never reopened, and no "Sent to printer" follows.
    QCOMPARE(rig.fakePort.lines.size(), 26);
    QCOMPARE(rig.fakePort.opens, 1);
    QCOMPARE(rig.fakePort.closes, 1);
    QCOMPARE(rig.f.boxes.shown.size(), 1);
    QCOMPARE(rig.f.boxes.shown[0].text, PauseText);
}

void TestTapeOutput::paperRollErrors_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("failOpenAt");
    QTest::addColumn<int>("failWriteAt");
    QTest::addColumn<int>("linesSent");
    QTest::addColumn<int>("pauses");
    // failOpenAt and failWriteAt name the failing call, linesSent the chunks that got through, and
    // pauses the pause boxes shown before the error. E.g. a write failing at 30 on COM3 leaves 29
    // lines after one pause at 26.
    QTest::newRow("open fails") << u"LPT1"_s << 1 << 0 << 0 << 0;
    QTest::newRow("write fails") << u"LPT1"_s << 0 << 5 << 4 << 0;
    QTest::newRow("reopening after the pause fails") << u"COM1"_s << 2 << 0 << 26 << 1;
    QTest::newRow("write fails after the pause") << u"COM3"_s << 0 << 30 << 29 << 1;
}

// The first error ends the output with message 17, never "Sent to printer".
void TestTapeOutput::paperRollErrors()
{
    QFETCH(QString, port);
    QFETCH(int, failOpenAt);
    QFETCH(int, failWriteAt);
    QFETCH(int, linesSent);
    QFETCH(int, pauses);
    OutputRig rig;
    rig.f.tape().setText(tapeOfLines(60));
    rig.f.boxes.inputs = {port};
    rig.fakePort.failOpenAt = failOpenAt;
    rig.fakePort.failWriteAt = failWriteAt;
    rig.output().mnuMatricial_Click(u"Tallymoor"_s);

    QCOMPARE(rig.fakePort.lines.size(), linesSent);
    const QList<tapetest::Boxes::Box> &shown = rig.f.boxes.shown;
    QCOMPARE(shown.size(), pauses + 1);
    QCOMPARE(shown.last().text, u"Printer is not responding or is not installed"_s);
    QCOMPARE(shown.last().icon, app::MsgIcon::Critical);
    // Whatever failed, the port ends closed.
    QVERIFY(!rig.fakePort.isOpen);
}

void TestTapeOutput::paperRollRefusesUnknownPort()
{
    OutputRig rig;
    // The leading blank makes the answer match no port.
    rig.f.boxes.inputs = {u" LPT1"_s};
    rig.output().mnuMatricial_Click(u"Tallymoor"_s);
    QCOMPARE(rig.fakePort.opens, 0);
    QCOMPARE(rig.f.boxes.shown.size(), 1);
    QCOMPARE(rig.f.boxes.shown[0].text, u"Invalid Data! Operation aborted."_s);
    // A refused answer leaves the saved port untouched.
    QVERIFY(!rig.settings.contains(u"Configura"_s, u"Porta"_s));

    rig.output().mnuMatricial_Click(u"Tallymoor"_s); // cancelled input box
    QCOMPARE(rig.f.boxes.shown.size(), 2);
    QCOMPARE(rig.fakePort.opens, 0);
}

void TestTapeOutput::paperRollMissingDevice()
{
    OutputRig rig;
    // Default timeout; the port map points LPT1 at a file that does not exist in the temporary
    // folder.
    platform::DevicePort device;
    rig.port = &device;
    rig.services.ports = {{u"LPT1"_s, rig.dir.filePath(u"no-such-device"_s)}};
    rig.f.boxes.inputs = {u"LPT1"_s};
    rig.output().mnuMatricial_Click(u"Tallymoor"_s);
    QCOMPARE(rig.f.boxes.shown.size(), 1);
    QCOMPARE(rig.f.boxes.shown[0].text, u"Printer is not responding or is not installed"_s);
    // The device's error text names the missing path.
    QVERIFY(device.errorString().contains(u"no-such-device"_s));
}

TALLYMOOR_TEST(TestTapeOutput)
#include "test_tapeoutput.moc"
