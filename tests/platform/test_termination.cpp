// Termination signals run the program's own shutdown; a further signal may cut that shutdown short
// only through the step that keeps the tape.
#include "platform/termination.h"
#include "support/testregistry.h"

#include <QEventLoop>
#include <QTest>

#include <csignal>

class TestTermination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The shutdown waits in a box (a nested event loop) when the next signal comes.
    void secondSignalKeepsTheTapeThenEnds()
    {
        QStringList log;
        QEventLoop box;
        const platform::TerminationWatcher watcher(
            [&] {
                log << QStringLiteral("shutdown");
                ::raise(SIGTERM);
                box.exec();
                log << QStringLiteral("box closed");
            },
            [&] { log << QStringLiteral("keep tape"); },
            [&](int signal) {
                log << QStringLiteral("end %1").arg(signal);
                box.quit();
            });
        ::raise(SIGHUP);
        QTRY_COMPARE(log, (QStringList{"shutdown", "keep tape", "end 15", "box closed"}));
    }

    void oneSignalRunsOnlyTheShutdown()
    {
        QStringList log;
        const platform::TerminationWatcher watcher([&] { log << QStringLiteral("shutdown"); },
                                                   [&] { log << QStringLiteral("keep tape"); },
                                                   [&](int) { log << QStringLiteral("end"); });
        ::raise(SIGINT);
        QTRY_COMPARE(log, QStringList{"shutdown"});
        QTest::qWait(50);
        QCOMPARE(log, QStringList{"shutdown"});
    }
};

TALLYMOOR_TEST(TestTermination)
#include "test_termination.moc"
