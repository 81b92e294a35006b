#include "platform/savefile.h"
#include "support/filerights.h"
#include "support/filesizelimit.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include <sys/stat.h>

namespace
{
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A full disk (here the file size limit) cuts the append short: the file keeps its old bytes,
    // so the next append does not glue onto a fragment.
    void appendLandsWholeOrNotAtAll_data()
    {
        QTest::addColumn<QByteArray>("before"); // "<none>" for no file
        QTest::addColumn<int>("limit");         // 0 for none
        QTest::addColumn<bool>("appended");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("fits") << QByteArray("ANA\r\n") << 0 << true << QByteArray("ANA\r\nZECA\r\n");
        QTest::newRow("new file") << QByteArray("<none>") << 0 << true << QByteArray("ZECA\r\n");
        QTest::newRow("disk full midway") << QByteArray("ANA\r\n") << 7 << false << QByteArray("ANA\r\n");
        QTest::newRow("disk full at once") << QByteArray("ANA\r\n") << 5 << false << QByteArray("ANA\r\n");
        QTest::newRow("new file, disk full") << QByteArray("<none>") << 2 << false << QByteArray("<none>");
    }
    void appendLandsWholeOrNotAtAll()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, limit);
        QFETCH(bool, appended);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("favorecidos.txt"));
        if (before != "<none>")
            QVERIFY(platform::saveWholeFile(path, before));
        {
            std::optional<tmtest::FileSizeLimit> full;
            if (limit)
                full.emplace(rlim_t(limit));
            QCOMPARE(platform::appendWhole(path, "ZECA\r\n"), appended);
        }
        QCOMPARE(contents(path), after);
        // With room again, the next append follows the last whole one.
        QVERIFY(platform::appendWhole(path, "ZECA\r\n"));
        QCOMPARE(contents(path), (after == "<none>" ? QByteArray() : after) + "ZECA\r\n");
    }

    // Only a plain file takes an append; a FIFO with no reader must not hold the program.
    void appendRefusesWhatIsNotAPlainFile()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!platform::appendWhole(fifo, "x"));
        QVERIFY(!platform::appendWhole(dir.path(), "x"));
        QVERIFY(!platform::appendWhole(dir.filePath(QStringLiteral("no/folder/file")), "x"));
    }

    // A save that fails keeps the old file and says why, as far as the system tells.
    void aFailedSaveKeepsTheOldFileAndSaysWhy_data()
    {
        QTest::addColumn<QString>("name"); // in a folder that holds "old" with "before"
        QTest::addColumn<int>("limit");    // 0 for none
        QTest::addColumn<int>("failure");
        QTest::newRow("file size limit")
            << QStringLiteral("old") << 100 << int(platform::SaveFailure::SizeLimit);
        QTest::newRow("a folder of that name")
            << QStringLiteral("folder") << 0 << int(platform::SaveFailure::NotAFile);
        QTest::newRow("no such folder")
            << QStringLiteral("none/old") << 0 << int(platform::SaveFailure::NoFolder);
        QTest::newRow("link into no folder")
            << QStringLiteral("dangling") << 0 << int(platform::SaveFailure::NoFolder);
        // A FIFO, or a link to one (or to a device), stays what it is: no plain file replaces it.
        QTest::newRow("a FIFO") << QStringLiteral("special/fifo") << 0
                                << int(platform::SaveFailure::NotAFile);
        QTest::newRow("link to a FIFO")
            << QStringLiteral("special/to-fifo") << 0 << int(platform::SaveFailure::NotAFile);
    }
    void aFailedSaveKeepsTheOldFileAndSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(int, limit);
        QFETCH(int, failure);
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old"));
        QVERIFY(platform::saveWholeFile(old, "before"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("none/target")),
                            dir.filePath(QStringLiteral("dangling"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("special")));
        const QString fifo = dir.filePath(QStringLiteral("special/fifo"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, dir.filePath(QStringLiteral("special/to-fifo"))));
        platform::SaveOutcome outcome;
        {
            std::optional<tmtest::FileSizeLimit> full;
            if (limit)
                full.emplace(rlim_t(limit));
            outcome = platform::saveWholeFileOutcome(dir.filePath(name), QByteArray(200, 'x'));
        }
        QVERIFY(!outcome.saved());
        QCOMPARE(int(outcome.failure), failure);
        QCOMPARE(contents(old), QByteArray("before"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // nothing left beside it
        QCOMPARE(QFileInfo(fifo).isFile(), false);
    }

    // A writable file in a folder that takes no new file is saved over its own bytes, but only when
    // the room for all of them was there first: a full disk leaves the old file whole.
    void inPlaceSaveNeverLeavesHalfAFile_data()
    {
        QTest::addColumn<int>("limit"); // 0 for none
        QTest::addColumn<bool>("saved");
        QTest::newRow("room for it") << 0 << true;
        QTest::newRow("disk full") << 100 << false;
        QTest::newRow("shorter than before") << 0 << true;
    }
    void inPlaceSaveNeverLeavesHalfAFile()
    {
        QFETCH(int, limit);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fita.txt"));
        const QByteArray before(QTest::currentDataTag() == QByteArray("shorter than before") ? 5000 : 50,
                                'o');
        const QByteArray after(200, 'n');
        QVERIFY(platform::saveWholeFile(path, before));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        platform::SaveOutcome outcome;
        {
            const tmtest::OwnFileRightsOnly user;
            std::optional<tmtest::FileSizeLimit> full;
            if (limit)
                full.emplace(rlim_t(limit));
            QVERIFY2(!platform::saveWholeFile(path + QStringLiteral(".new"), "x"),
                     "the folder takes new files");
            outcome = platform::saveWholeFileOutcome(path, after,
                                                     platform::WriteInPlace::WhenFolderRefusesNewFiles);
        }
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(outcome.saved(), saved);
        QCOMPARE(contents(path), saved ? after : before);
        if (!saved)
            QCOMPARE(int(outcome.failure), int(platform::SaveFailure::SizeLimit));
        // Never without being asked to.
        {
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
            const tmtest::OwnFileRightsOnly user;
            QVERIFY(!platform::saveWholeFile(path, "other"));
        }
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(contents(path), saved ? after : before);
    }

    void copiesAreKeptBesideNeverOverEachOther()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Tallym.ini"));
        const QDateTime now(QDate(2026, 12, 15), QTime(5, 6, 7));
        const QString first = platform::keepCopyBeside(path, "one", now);
        const QString second = platform::keepCopyBeside(path, "two", now);
        QCOMPARE(first, path + QStringLiteral(".20261215-050607"));
        QCOMPARE(second, path + QStringLiteral(".20261215-050607-1"));
        QCOMPARE(contents(first), QByteArray("one"));
        QCOMPARE(contents(second), QByteArray("two"));
        QCOMPARE(platform::keepCopyBeside(dir.filePath(QStringLiteral("no/folder/x")), "x", now), QString());
    }
};

TALLYMOOR_TEST(TestSaveFile)
#include "test_savefile.moc"
