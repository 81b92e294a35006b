// The start-up between real processes of the program: each start runs the built executable in a
// private HOME and runtime folder and reports its role through a trace file.
#include "support/testregistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{

// Upper bound for each wait on a child process; twentyStartsAtOnce doubles it because it waits for
// all twenty starts to settle.
constexpr int kPatienceMs = 60000;

// Uses the TALLYMOOR_BINARY environment variable when it is set and non-empty, otherwise
// ../src/tallymoor relative to the folder of the test binary.
QString programPath()
{
    const QString fromCTest = qEnvironmentVariable("TALLYMOOR_BINARY");
    return fromCTest.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tallymoor")
                               : fromCTest;
}

} // namespace

// Each test function runs real copies of the program side by side in a fresh temporary root, so
// locks, sockets and saved files from one test never reach the next; init creates the root, launch
// appends to m_starts, and cleanup kills whatever still runs and removes the root.
class TestStartupProcesses : public QObject
{
    Q_OBJECT

private:
    // One launched process and the trace file it writes; the QProcess is owned here until cleanup
    // clears m_starts.
    struct Start {
        std::unique_ptr<QProcess> process;
        QString traceFile;
    };

    std::unique_ptr<QTemporaryDir> m_root;
    // Indexed by the value launch returns; entries are only appended during a test, so an index
    // stays valid until cleanup.
    std::vector<Start> m_starts;

    QString home() const { return m_root->filePath(QStringLiteral("home")); }

    // Starts the program with the given arguments; returns its index. With `traceOf`, the start
    // appends to that start's trace file, so that the file shows the order of both.
    int launch(const QStringList &arguments, int traceOf = -1)
    {
        // The index is the size before push_back, so the first start of a test is 0 and writes
        // trace-0.txt.
        const int index = int(m_starts.size());
        // traceOf must be an existing index: m_starts is read unchecked, and the earlier start's
        // path is reused instead of a new trace-N.txt.
        Start start{std::make_unique<QProcess>(),
                    traceOf >= 0 ? m_starts[traceOf].traceFile
                                 : m_root->filePath(QStringLiteral("trace-%1.txt").arg(index))};
        // Begins with the real environment and overrides every folder the program may write to.
        // Config, data and state go under home(), cache and runtime beside it in the root, so
        // nothing reaches the user's real home.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_root->filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home() + QStringLiteral("/.local/state"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root->filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Turns off AddressSanitizer leak reports, so leaks found at exit cannot alter the exit
        // codes the tests compare.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // The program writes one event per line to this file; trace() reads it back.
        env.insert(QStringLiteral("TALLYMOOR_TEST_TRACE"), start.traceFile);
        start.process->setProcessEnvironment(env);
        start.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start() does not wait for the process; callers poll trace() or finished() instead.
        start.process->start(programPath(), arguments);
        m_starts.push_back(std::move(start));
        return index;
    }

    // Returns an empty list while the file does not exist yet, so a poll made before the program
    // has written anything just fails and is retried.
    QStringList trace(int index) const
    {
        QFile file(m_starts[index].traceFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Also true for a process that never started, since its state never leaves NotRunning.
    bool finished(int index) const { return m_starts[index].process->state() == QProcess::NotRunning; }
    int exitCode(int index) const { return m_starts[index].process->exitCode(); }

    // A first copy that answers other starts.
    int launchFirstCopy()
    {
        const int first = launch({});
        // QTRY_VERIFY leaves its function with a bare return on failure, which does not compile in
        // a function returning int, so the wait sits in a void lambda.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(trace(first).contains(QStringLiteral("listening")), kPatienceMs); }();
        return first;
    }

    // Files the program wrote under HOME.
    QStringList filesUnderHome() const
    {
        QStringList files;
        // QDir::Hidden is needed to see files in and under the dot-folders that launch points the
        // XDG paths at; empty folders are not listed.
        QDirIterator it(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

private Q_SLOTS:
    // Stops the whole test case at once, naming the path, when the executable is not there.
    void initTestCase() { QVERIFY2(QFile::exists(programPath()), qPrintable(programPath())); }

    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QDir().mkpath(home());
        const QString runtime = m_root->filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        // Owner-only access, as the XDG base-directory rules require of XDG_RUNTIME_DIR.
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void cleanup()
    {
        for (Start &start : m_starts) {
            // First copies do not exit on their own, so they must be ended before the root they
            // use is deleted.
            if (start.process->state() != QProcess::NotRunning) {
                start.process->kill();
                start.process->waitForFinished(10000);
            }
        }
        // Destroys the QProcess objects before the temporary root is removed.
        m_starts.clear();
        m_root.reset();
    }

    // Words in another letter case are not the program's words: such a start wakes the running copy.
    void secondStartWakesFirst_data()
    {
        // Each row is the argument list of the second start; every row must end in a plain wake of
        // the first copy.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << QStringList{};
        QTest::newRow("Outra") << QStringList{"Outra"};
        QTest::newRow("OUTRA") << QStringList{"OUTRA"};
        QTest::newRow("systray") << QStringList{"systray"};
    }
    void secondStartWakesFirst()
    {
        QFETCH(QStringList, arguments);
        // Waiting for "listening" makes the second start find the first copy rather than race it
        // for the first role.
        const int first = launchFirstCopy();
        const int second = launch(arguments);
        QTRY_VERIFY_WITH_TIMEOUT(finished(second), kPatienceMs);
        QCOMPARE(exitCode(second), 0);
        // Exact trace: a waking start writes only its role and its exit.
        QCOMPARE(trace(second), (QStringList{"role waking", "exit"}));
        QTRY_VERIFY_WITH_TIMEOUT(trace(first).contains(QStringLiteral("woken")), kPatienceMs);
        QVERIFY(!finished(first));
    }

    void fecharWithNothingRunning()
    {
        const int closing = launch({QStringLiteral("fechar")});
        QTRY_VERIFY_WITH_TIMEOUT(finished(closing), kPatienceMs);
        QCOMPARE(exitCode(closing), 0);
        QCOMPARE(trace(closing), (QStringList{"role closing", "exit"}));
        // A closing start with nothing to close writes nothing under HOME and leaves no lock or
        // socket in the runtime folder.
        QCOMPARE(filesUnderHome(), QStringList{});
        QCOMPARE(QDir(m_root->filePath(QStringLiteral("runtime")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
    }

    // The closing start goes on only once the running copy has closed its windows (and so written its files).
    void fecharClosesRunningCopy()
    {
        const int first = launchFirstCopy();
        // Under the XDG_DATA_HOME that launch sets; the file must not exist before the close.
        const QString tape = home() + QStringLiteral("/.local/share/tallymoor/calc1.fita");
        QVERIFY(!QFile::exists(tape));
        // Writes into the first copy's trace, so one file shows the order of both processes.
        const int closing = launch({QStringLiteral("fechar")}, first);
        QTRY_VERIFY_WITH_TIMEOUT(finished(closing), kPatienceMs);
        QCOMPARE(exitCode(closing), 0);
        // Checked before waiting for the first copy to end: the tape must already exist once the
        // closing start has finished.
        QVERIFY(QFile::exists(tape));
        QTRY_VERIFY_WITH_TIMEOUT(finished(first), kPatienceMs);
        QCOMPARE(exitCode(first), 0);
        // Both copies wrote into one file, in the order things happened.
        const QStringList events = trace(first);
        // Since the first five lines are fixed, "role closing" and "running copy closed" both come
        // after index 4.
        QCOMPARE(events.mid(0, 5), (QStringList{"role first", "show frmCalcula", "listening",
                                                "closing running copy", "unloaded frmCalcula"}));
        QVERIFY(events.indexOf(QStringLiteral("running copy closed")) > 4);
        // One "exit" per process, both in the shared file.
        QCOMPARE(events.count(QStringLiteral("exit")), 2);
        // filter matches substrings, so exactly these two lines contain "role".
        QCOMPARE(events.filter(QStringLiteral("role")), (QStringList{"role first", "role closing"}));
    }

    // The end of the session (SIGTERM) runs the orderly shutdown: the tape file is written.
    void terminationWritesTape()
    {
        const int first = launchFirstCopy();
        const QString tape = home() + QStringLiteral("/.local/share/tallymoor/calc1.fita");
        // On Unix, terminate() sends SIGTERM.
        m_starts[first].process->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(finished(first), kPatienceMs);
        // NormalExit means the program handled the signal and returned, rather than being ended by
        // it.
        QCOMPARE(m_starts[first].process->exitStatus(), QProcess::NormalExit);
        QVERIFY(QFile::exists(tape));
        QVERIFY(trace(first).contains(QStringLiteral("unloaded frmCalcula")));
    }

    // A second signal right after the first may end the program early, but never before the tape
    // file is written.
    void secondTerminationKeepsTape()
    {
        const int first = launchFirstCopy();
        const QString tape = home() + QStringLiteral("/.local/share/tallymoor/calc1.fita");
        // Signals go through kill() directly, 2 ms apart; only the tape is checked afterwards, not
        // the exit status.
        const auto pid = pid_t(m_starts[first].process->processId());
        ::kill(pid, SIGTERM);
        ::usleep(2000);
        ::kill(pid, SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(finished(first), kPatienceMs);
        QVERIFY(QFile::exists(tape));
    }

    // A copy killed outright leaves its lock and socket files behind; they must not keep every
    // later start waking a copy that is gone.
    void killedCopyIsReplacedByTheNextStart()
    {
        const int killed = launchFirstCopy();
        // SIGKILL gives the program no chance to remove its lock and socket files.
        m_starts[killed].process->kill();
        QVERIFY(m_starts[killed].process->waitForFinished(kPatienceMs));
        const int next = launch({});
        QTRY_VERIFY_WITH_TIMEOUT(trace(next).contains(QStringLiteral("listening")), kPatienceMs);
        // The next start takes the first role itself instead of trying to wake the dead copy.
        QCOMPARE(trace(next).filter(QStringLiteral("role")), QStringList{"role first"});
        // A further start then wakes that new copy, so the stale files were replaced, not merely
        // skipped.
        const int waking = launch({});
        QTRY_VERIFY_WITH_TIMEOUT(finished(waking), kPatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(trace(next).contains(QStringLiteral("woken")), kPatienceMs);
    }

    void atualizaReplacesRunningCopy()
    {
        const int old = launchFirstCopy();
        const int updated = launch({QStringLiteral("atualiza")}, old);
        QTRY_VERIFY_WITH_TIMEOUT(finished(old), kPatienceMs);
        // The updated start writes the second "listening" into the shared file once it has taken
        // over.
        QTRY_VERIFY_WITH_TIMEOUT(trace(old).count(QStringLiteral("listening")) == 2, kPatienceMs);
        const QStringList events = trace(old);
        QVERIFY(events.indexOf(QStringLiteral("unloaded frmCalcula")) <
                events.indexOf(QStringLiteral("running copy closed")));
        // After the old copy reports closed, the only role line is the updated start's "role
        // first".
        QCOMPARE(
            events.mid(events.indexOf(QStringLiteral("running copy closed"))).filter(QStringLiteral("role")),
            QStringList{"role first"});
        // The updated start keeps running as the new first copy.
        QVERIFY(!finished(updated));
        // It is the first copy now: the next start wakes it.
        const int next = launch({});
        QTRY_VERIFY_WITH_TIMEOUT(finished(next), kPatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(trace(old).contains(QStringLiteral("woken")), kPatienceMs);
    }

    void outraStartsAuxiliaryCopy_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("timeMode");
        QTest::newRow("outra") << "outra" << false;
        QTest::newRow("outratempo") << "outratempo" << true;
    }
    void outraStartsAuxiliaryCopy()
    {
        QFETCH(QString, word);
        QFETCH(bool, timeMode);
        const int first = launchFirstCopy();
        const int aux = launch({word});
        // For "outratempo" the expected trace gains a "time mode" line.
        QStringList expected{"role aux 2", "show frmCalcula"};
        if (timeMode)
            expected << QStringLiteral("time mode");
        QTRY_COMPARE_WITH_TIMEOUT(trace(aux), expected, kPatienceMs);

        // A further "outra" wakes the auxiliary copy: two would destroy each other's tape.
        const int further = launch({QStringLiteral("outra")});
        QTRY_VERIFY_WITH_TIMEOUT(finished(further), kPatienceMs);
        QCOMPARE(trace(further), (QStringList{"role waking aux", "exit"}));
        QTRY_VERIFY_WITH_TIMEOUT(trace(aux).contains(QStringLiteral("woken")), kPatienceMs);
        // The wake goes to the auxiliary copy only, not to the first copy.
        QVERIFY(!trace(first).contains(QStringLiteral("woken")));
        QVERIFY(!finished(first));
        QVERIFY(!finished(aux));
    }

    void outraWithNothingRunning_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("outra") << "outra";
        QTest::newRow("outratempo") << "outratempo";
    }
    void outraWithNothingRunning()
    {
        QFETCH(QString, word);
        // With nothing running, both words start a plain first copy, with no "time mode" line even
        // for "outratempo".
        const int start = launch({word});
        QTRY_COMPARE_WITH_TIMEOUT(trace(start), (QStringList{"role first", "show frmCalcula", "listening"}),
                                  kPatienceMs);
    }

    void twentyStartsAtOnce()
    {
        constexpr int kStarts = 20;
        // All twenty start without any wait, so they race for the first role.
        for (int i = 0; i < kStarts; ++i)
            launch({});
        const auto settled = [&] {
            int ended = 0;
            for (int i = 0; i < kStarts; ++i)
                ended += finished(i) ? 1 : 0;
            // Settled once exactly nineteen have ended; if all twenty ended, this never becomes
            // true and the wait times out.
            return ended == kStarts - 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 2 * kPatienceMs);
        int firstCopies = 0;
        for (int i = 0; i < kStarts; ++i) {
            if (finished(i)) {
                QCOMPARE(exitCode(i), 0);
                QCOMPARE(trace(i), (QStringList{"role waking", "exit"}));
            } else {
                ++firstCopies;
                // contains rather than an exact comparison, since the surviving copy may have
                // written later lines such as "woken".
                QVERIFY(trace(i).contains(QStringLiteral("role first")));
            }
        }
        QCOMPARE(firstCopies, 1);
    }
};

TALLYMOOR_TEST(TestStartupProcesses)
#include "test_startup_processes.moc"
