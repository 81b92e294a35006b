#include "platform/plainfile.h"
#include "platform/savefile.h"
#include "support/specialfiles.h"
#include "support/testregistry.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using platform::PlainFileStatus;
using tmtest::SpecialFile;

class TestPlainFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Anything but a plain file is refused at once, opened or not: a FIFO is never waited on, a
    // device never read.
    void onlyPlainFilesAreRead_data()
    {
        QTest::addColumn<SpecialFile>("kind");
        QTest::addColumn<PlainFileStatus>("status");
        QTest::newRow("fifo") << SpecialFile::Fifo << PlainFileStatus::NotPlain;
        QTest::newRow("folder") << SpecialFile::Folder << PlainFileStatus::NotPlain;
        QTest::newRow("dangling link") << SpecialFile::DanglingLink << PlainFileStatus::Missing;
        QTest::newRow("device") << SpecialFile::Device << PlainFileStatus::NotPlain;
    }
    void onlyPlainFilesAreRead()
    {
        QFETCH(SpecialFile, kind);
        QFETCH(PlainFileStatus, status);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        QVERIFY(tmtest::makeSpecialFile(kind, path));
        bool waited = false;
        const auto read = tmtest::withoutWaiting(
            path, [&] { return platform::readPlainFile(path, 1 << 20); }, waited);
        QVERIFY(!waited);
        QCOMPARE(read.status, status);
        QVERIFY(read.bytes.isEmpty());
        QCOMPARE(platform::readPlainFileHead(path, 4).status, status);
        QCOMPARE(platform::plainFileKind(path), status);
        QFile file;
        QCOMPARE(platform::openPlainFile(path, file), status);
        QVERIFY(!file.isOpen());
    }

    // The bound: a file over it is not read at all (a sparse 2 GB file takes no time); a head is
    // the first bytes of a file of any size.
    void sizeBound()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
        f.close();
        QCOMPARE(platform::readPlainFile(path, 10).bytes, QByteArray("0123456789"));
        QCOMPARE(platform::readPlainFile(path, 9).status, PlainFileStatus::TooLarge);
        QCOMPARE(platform::readPlainFile(path, -1).bytes, QByteArray("0123456789"));
        QCOMPARE(platform::readPlainFileHead(path, 4).bytes, QByteArray("0123"));
        QCOMPARE(platform::readPlainFileHead(path, 40).bytes, QByteArray("0123456789"));
        QCOMPARE(platform::plainFileKind(path, 9), PlainFileStatus::TooLarge);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(qint64(2) << 30));
        f.close();
        QCOMPARE(platform::readPlainFile(path, 1 << 20).status, PlainFileStatus::TooLarge);
        QCOMPARE(platform::readPlainFileHead(path, 4).bytes, QByteArray("0123"));
    }

    // A file moved aside keeps its bytes under the first free name, and nothing is copied.
    void moveAsideRenames()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("calc1.fita"));
        const QDateTime now(QDate(2024, 3, 15), QTime(10, 0, 0));
        const QString taken = path + QStringLiteral(".20240315-100000");
        for (const QString &name : {path, taken}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
        }
        const auto inode = [](const QString &name) {
            struct stat info {
            };
            return ::stat(QFile::encodeName(name).constData(), &info) == 0 ? info.st_ino : 0;
        };
        const auto before = inode(path);
        const QString kept = platform::moveAside(path, now);
        QCOMPARE(kept, taken + QStringLiteral("-1"));
        QVERIFY(!QFileInfo::exists(path));
        QFile k(kept);
        QVERIFY(k.open(QIODevice::ReadOnly));
        QCOMPARE(k.readAll(), path.toUtf8());
        QCOMPARE(inode(kept), before);                       // the same file, not a copy
        QCOMPARE(platform::moveAside(path, now), QString()); // nothing there any more
    }
};

TALLYMOOR_TEST(TestPlainFile)
#include "test_plainfile.moc"
