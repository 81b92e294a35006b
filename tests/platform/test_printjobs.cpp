#include "platform/printjobs.h"
#include "support/desktopwait.h"
#include "support/testregistry.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <memory>

using platform::PrintJobs;

class TestPrintJobs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersComeInOrderOnTheAskingThread();
    void anOwnerGoneGetsNoAnswer();
    void theEndDoesNotWaitForAHungJob();
};

// Each job runs off the asking thread, after the one handed over before it; the answers come back
// in the same order, on the asking thread, once its events run.
void TestPrintJobs::answersComeInOrderOnTheAskingThread()
{
    PrintJobs jobs;
    QObject owner;
    QObject other;
    auto gate = std::make_shared<QSemaphore>();
    QList<int> ran; // written on the print thread, read after the answers
    QList<int> answered;
    QList<QThread *> workThreads;
    for (int i = 1; i <= 3; ++i) {
        jobs.run<int>(
            i == 2 ? &other : &owner,
            [i, gate, &ran, &workThreads] {
                if (i == 1)
                    gate->acquire();
                ran.append(i);
                workThreads.append(QThread::currentThread());
                return i * 10;
            },
            [&answered](int value) {
                QCOMPARE(QThread::currentThread(), qApp->thread());
                answered.append(value);
            });
    }
    // The first job holds the rest: nothing has answered, and the asker knows whose are due.
    QVERIFY(jobs.pending(&owner));
    QVERIFY(jobs.pending(&other));
    QVERIFY(!jobs.idle());
    QCoreApplication::processEvents();
    QVERIFY(answered.isEmpty());
    gate->release();
    QVERIFY2(QTest::qWaitFor([&] { return jobs.idle(); }, tmtest::PatienceMs), "the answers did not come");
    QCOMPARE(ran, (QList<int>{1, 2, 3}));
    QCOMPARE(answered, (QList<int>{10, 20, 30}));
    QVERIFY(!workThreads.contains(qApp->thread()));
    QVERIFY(!jobs.pending(&owner));
}

// A window closed while its job runs is not called back; the answers of others still come.
void TestPrintJobs::anOwnerGoneGetsNoAnswer()
{
    PrintJobs jobs;
    auto gone = std::make_unique<QObject>();
    QObject stays;
    auto gate = std::make_shared<QSemaphore>();
    QStringList answered;
    jobs.run<QString>(
        gone.get(),
        [gate] {
            gate->acquire();
            return QStringLiteral("gone");
        },
        [&answered](const QString &s) { answered << s; });
    jobs.run<QString>(
        &stays, [] { return QStringLiteral("stays"); }, [&answered](const QString &s) { answered << s; });
    gone.reset();
    gate->release();
    QVERIFY2(QTest::qWaitFor([&] { return jobs.idle(); }, tmtest::PatienceMs), "the answers did not come");
    QCOMPARE(answered, QStringList{QStringLiteral("stays")});
}

// A job that hangs (a print server that never answers) does not hold the queue's end: the end
// returns while the job still runs, the jobs that wait behind it never run, and its answer never
// comes.
void TestPrintJobs::theEndDoesNotWaitForAHungJob()
{
    auto gate = std::make_shared<QSemaphore>();
    auto started = std::make_shared<QSemaphore>();
    auto ended = std::make_shared<QAtomicInt>(0);
    auto ranAfter = std::make_shared<QAtomicInt>(0);
    QObject owner;
    bool answered = false;
    {
        PrintJobs jobs;
        jobs.run<int>(
            &owner,
            [gate, started, ended] {
                started->release();
                gate->acquire();
                ended->storeRelease(1);
                return 1;
            },
            [&answered](int) { answered = true; });
        jobs.run<int>(
            &owner,
            [ranAfter] {
                ranAfter->storeRelaxed(1);
                return 2;
            },
            [&answered](int) { answered = true; });
        QVERIFY(started->tryAcquire(1, tmtest::PatienceMs));
        QVERIFY(jobs.working());
    }
    QCOMPARE(ended->loadAcquire(), 0);
    // The hung job ends later, with the queue gone.
    gate->release();
    QTRY_VERIFY_WITH_TIMEOUT(ended->loadAcquire() == 1, tmtest::PatienceMs);
    QCoreApplication::processEvents();
    QVERIFY(!answered);
    QCOMPARE(ranAfter->loadRelaxed(), 0);
}

TALLYMOOR_TEST(TestPrintJobs)
#include "test_printjobs.moc"
