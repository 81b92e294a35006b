/*
 * Checks ProcessLock, a lock held through a file and shared between processes, whose tryLock
 * answers Taken, Held or Failed. Two holders on one path show that only one takes it, that the
 * file gives group and others no read or write rights, and that unlock removes the file so the
 * other can take it. A forked child that takes the lock and is killed shows that a dead holder
 * keeps nobody out, even over a file left with old contents. A lock in a missing folder fails
 * instead of reporting Held.
 */
#include "platform/processlock.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

using platform::ProcessLock;

class TestProcessLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One holder at a time; the lock passes on when it is let go, which removes the file.
    void oneHolderAtATime()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("slot.lock"));
        ProcessLock first(path), second(path);
        QCOMPARE(first.tryLock(), ProcessLock::Result::Taken);
        // Asking again while already holding it still answers Taken, not Held.
        QCOMPARE(first.tryLock(), ProcessLock::Result::Taken);
        QCOMPARE(second.tryLock(), ProcessLock::Result::Held);
        QVERIFY(!second.isLocked());
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                             QFileDevice::ReadGroup | QFileDevice::WriteGroup),
                 QFileDevice::Permissions());
        first.unlock();
        // Unlocking deletes the file, so the next holder makes it afresh.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(second.tryLock(), ProcessLock::Result::Taken);
    }

    // A holder that ends without letting go (killed) leaves nothing that keeps the next one out;
    // a file left by any earlier holder is taken over.
    void endedHolderLeavesItFree()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("slot.lock"));
        QFile left(path);
        QVERIFY(left.open(QIODevice::WriteOnly));
        // Leftover contents from some earlier holder; the child below must still take the lock
        // over this file.
        left.write("4242\ntallymoor\nhost\n");
        left.close();
        int ready[2];
        // The pipe lets the child report whether it took the lock before the parent tries.
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        // The child holds the lock and waits in pause() until killed, so it never unlocks.
        if (child == 0) {
            ProcessLock held(path);
            const char taken = held.tryLock() == ProcessLock::Result::Taken ? 'y' : 'n';
            (void)!::write(ready[1], &taken, 1);
            ::pause();
            ::_exit(0);
        }
        char taken = 0;
        // Blocks until the child has written its answer.
        QCOMPARE(::read(ready[0], &taken, 1), ssize_t(1));
        QCOMPARE(taken, 'y');
        ProcessLock next(path);
        // While the child lives, the lock is Held for anyone else.
        QCOMPARE(next.tryLock(), ProcessLock::Result::Held);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Once the child is killed and reaped, the lock is free with no unlock.
        QCOMPARE(next.tryLock(), ProcessLock::Result::Taken);
        ::close(ready[0]);
        ::close(ready[1]);
    }

    void folderThatCannotHoldIt()
    {
        ProcessLock lock(QStringLiteral("/nonexistent-folder/slot.lock"));
        // A folder that cannot hold the file gives Failed, which callers can tell apart from Held.
        QCOMPARE(lock.tryLock(), ProcessLock::Result::Failed);
        QVERIFY(!lock.isLocked());
    }
};

TALLYMOOR_TEST(TestProcessLock)
#include "test_processlock.moc"
