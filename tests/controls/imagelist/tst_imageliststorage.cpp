// The image list's stored forms: a window's stored properties and the control's own file.
#include "controls/imagelist/iconstream.h"
#include "controls/imagelist/imagelistfile.h"
#include "controls/imagelist/rkonimagelist.h"
#include "iconfixture.h"
#include "support/specialfiles.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <sys/resource.h>

using namespace controls;
using namespace imagelisttest;

namespace
{

// Separator between keys in the stored "Keys" text. n keys are joined with n-1 separators, so 44
// empty keys give 43 of these characters.
const QChar Sep(0x00FF);

// Gives n empty keys, the key list of images stored with no keys.
QStringList emptyKeys(int n)
{
    return QStringList(n, QString());
}

// Gives the four bytes of value in little-endian order, the form the file's counts and lengths
// take; 7 gives 07 00 00 00.
QByteArray longBytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Gives the whole contents of the file, or an empty array when it cannot be opened, so a missing
// file compares as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Each test writes into a temporary folder that is removed along with the test object.
class ImageListStorageTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Full path of a name inside the temporary folder.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    // 44 icons without keys, as the calculator window stores them.
    void fortyFourIconsInTheStoredProperties()
    {
        // Each 16×16 image is stored as 1148 bytes here, so 44 images give a "Size" of 44 × 1148 =
        // 50512. The keys text holds only the 43 separators.
        auto list = listWithKeys(emptyKeys(44));
        platform::PropertyBag bag;
        list->UserControl_WriteProperties(bag);
        QCOMPARE(bag.keys(), QStringList({"Size", "Images", "Version", "KeyCount", "Keys"}));
        QCOMPARE(bag.readLong(QStringLiteral("Size"), 0), 50512);
        QCOMPARE(bag.read(QStringLiteral("Images")).toByteArray().size(), 50512);
        QCOMPARE(bag.readLong(QStringLiteral("Version"), 0), 0x90000);
        QCOMPARE(bag.readLong(QStringLiteral("KeyCount"), 0), 44);
        QCOMPARE(bag.readText(QStringLiteral("Keys")), QString(43, Sep));

        // Reading the bag into a fresh control rebuilds a list with the same pictures and 44 empty
        // keys.
        rkonImageList back;
        back.UserControl_ReadProperties(bag);
        QVERIFY(back.hIml() != 0);
        QCOMPARE(back.ImageCount(), 44);
        QCOMPARE(seedsOf(back), seedsOf(*list));
        QCOMPARE(keysOf(back), emptyKeys(44));
    }

    void settingsOtherThanTheDefaults()
    {
        rkonImageList list;
        list.IconSizeX(24);
        list.IconSizeY(32);
        list.ColourDepth(24);
        list.Create();
        platform::PropertyBag bag;
        list.UserControl_WriteProperties(bag);
        // Only settings that differ from the defaults are written, and with no images there is no
        // "Size", "Images" or key entry.
        QCOMPARE(bag.keys(), QStringList({"IconSizeX", "IconSizeY", "ColourDepth"}));
        rkonImageList back;
        back.UserControl_ReadProperties(bag);
        QCOMPARE(back.IconSizeX(), 24);
        QCOMPARE(back.IconSizeY(), 32);
        QCOMPARE(back.ColourDepth(), 24);
        // The rebuilt list itself takes the stored size, not only the control's properties.
        QCOMPARE(platform::ImageList::fromHandle(back)->imageSize(), QSize(24, 32));
    }

    void anEmptyListStoresNothing()
    {
        auto list = listWithKeys({});
        // The bag starts with a stale "Keys" entry, and writing an empty list must clear it rather
        // than leave it.
        platform::PropertyBag bag{{"Keys", QStringLiteral("stale")}};
        list->UserControl_WriteProperties(bag);
        QVERIFY(bag.isEmpty());
        rkonImageList back;
        // Reading an empty bag still creates a list, with no images.
        back.UserControl_ReadProperties(bag);
        QVERIFY(back.hIml() != 0);
        QCOMPARE(back.ImageCount(), 0);
    }

    void keysComeBackThroughBothForms()
    {
        // The keys include an empty key and a non-ASCII one, and both the bag and the file must
        // keep each key in its place.
        const QStringList keys = {"a", "bc", "d", "", "caf\u00e9"};
        auto list = listWithKeys(keys);
        platform::PropertyBag bag;
        list->UserControl_WriteProperties(bag);
        QCOMPARE(bag.readText(QStringLiteral("Keys")), keys.join(Sep));
        rkonImageList fromBag;
        fromBag.UserControl_ReadProperties(bag);
        QCOMPARE(keysOf(fromBag), keys);

        QVERIFY(list->SaveToFile(path("keys.til")).ok);
        rkonImageList fromFile;
        fromFile.Create();
        QVERIFY(fromFile.LoadFromFile(path("keys.til")).ok);
        QCOMPARE(keysOf(fromFile), keys);
        QCOMPARE(seedsOf(fromFile), seedsOf(*list));
    }

    void theFileByteForByte()
    {
        auto list = listWithKeys({"a", "b", "c"});
        QVERIFY(list->SaveToFile(path("abc.til")).ok);
        const QByteArray bytes = readAll(path("abc.til"));
        // The file starts with four fixed bytes, then the version, then the byte length of the
        // records (3 × 1148 = 3444), then the records. The key part starts at 12 + 3444 = 3456.
        QCOMPARE(bytes.left(4), QByteArray("\x56\xE4\x45\x57", 4));
        QCOMPARE(bytes.mid(4, 4), longBytes(0x90000));
        QCOMPARE(bytes.mid(8, 4), longBytes(3 * 1148));
        QCOMPARE(bytes.mid(12, 1148), recordOf(testPicture(16, 16, 1), ProgramVersion));
        const qsizetype keysAt = 12 + 3 * 1148;
        // The key part is a length of 7, then each key followed by a 0xFF byte, then one more 0xFF
        // at the end.
        QCOMPARE(bytes.mid(keysAt), longBytes(7) + QByteArray("a\xFF"
                                                              "b\xFF"
                                                              "c\xFF\xFF"));
    }

    void savingThenLoading()
    {
        auto list = listWithKeys({"a", "b", "c"});
        QVERIFY(list->SaveToFile(path("three.til")).ok);
        // Clearing first means the images and keys that come back can only come from the file.
        list->Clear();
        QCOMPARE(list->ImageCount(), 0);
        QVERIFY(list->LoadFromFile(path("three.til")).ok);
        QCOMPARE(seedsOf(*list), QList<int>({1, 2, 3}));
        QCOMPARE(keysOf(*list), QStringList({"a", "b", "c"}));
        // Loaded again behind the three: the file's first key goes to the 4th image.
        auto other = listWithKeys({"x", "y", "z"});
        QVERIFY(other->LoadFromFile(path("three.til")).ok);
        QCOMPARE(keysOf(*other), QStringList({"x", "y", "z", "a", "b", "c"}));
    }

    void otherFileForms_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QList<int>>("seeds");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("unread"); // icons of the file that could not be read
        const QByteArray older =
            recordOf(maskOnlyPicture(16, 16, 1), 0) + recordOf(maskOnlyPicture(16, 16, 2), 0);
        // The older form has no fixed bytes or version, and its records carry version 0 and
        // mask-only pictures, given here as negative seeds. The keys still load.
        QTest::newRow("older form, 24-bit rows")
            << longBytes(qint32(older.size())) + older + longBytes(4) + QByteArray("p\xFFq\xFF")
            << QList<int>{-1, -2} << QStringList{"p", "q"} << 0;
        const QByteArray two = recordOf(testPicture(16, 16, 1), ProgramVersion) +
                               recordOf(testPicture(16, 16, 2), ProgramVersion);
        const QByteArray head = longBytes(ImageListFileMagic) + longBytes(ProgramVersion);
        // With no key part, each loaded image gets an empty key.
        QTest::newRow("no key part") << head + longBytes(qint32(two.size())) + two << QList<int>{1, 2}
                                     << QStringList{"", ""} << 0;
        // Dropping the last byte spoils the second record. The first image loads, one icon is
        // counted unread, and the load still succeeds.
        QTest::newRow("stream cut short")
            << head + longBytes(qint32(two.size())) + two.chopped(1) << QList<int>{1} << QStringList{""} << 1;
        // The key length says 9 but only 3 bytes follow, and the keys that are there are still
        // read.
        QTest::newRow("key text cut short")
            << head + longBytes(qint32(two.size())) + two + longBytes(9) + QByteArray("k\xFFl")
            << QList<int>{1, 2} << QStringList{"k", "l"} << 0;
        // A record that cannot be rebuilt takes its key with it.
        QByteArray middleBad = recordOf(testPicture(16, 16, 1), ProgramVersion) +
                               recordOf(testPicture(16, 16, 2), ProgramVersion) +
                               recordOf(testPicture(16, 16, 3), ProgramVersion);
        qToLittleEndian(qint32(0), middleBad.data() + 1148 + 12 + 4 + 4); // the second colour height
        // With the second record spoiled, only the first image and key "a" load, and both records
        // from there on are counted unread.
        QTest::newRow("failed record")
            << head + longBytes(qint32(middleBad.size())) + middleBad + longBytes(6) +
                   QByteArray("a\xFF"
                              "b\xFF"
                              "c\xFF")
            << QList<int>{1} << QStringList{"a"} << 2;
    }
    void otherFileForms()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QList<int>, seeds);
        QFETCH(QStringList, keys);
        QFETCH(int, unread);
        QVERIFY(writeAll(path("other.til"), contents));
        auto list = listWithKeys({});
        // Every row must load without an error; damage shows only in unreadIcons and in fewer
        // images.
        const FileResult result = list->LoadFromFile(path("other.til"));
        QVERIFY(result.ok);
        QVERIFY(!result.error);
        QCOMPARE(result.unreadIcons, qint64(unread));
        QList<int> expected;
        for (const int seed : seeds) // negative: the mask-only picture of that seed
            expected << seed;
        QCOMPARE(list->ImageCount(), seeds.size());
        for (int n = 1; n <= seeds.size(); ++n) {
            const int seed = seeds[n - 1];
            QCOMPARE(list->image(n), seed > 0 ? testPicture(16, 16, seed) : maskOnlyPicture(16, 16, -seed));
        }
        QCOMPARE(keysOf(*list), keys);
    }

    void fileErrors()
    {
        auto empty = listWithKeys({});
        // An empty list has nothing to save, so the save gives error 9 and no file is made.
        FileResult result = empty->SaveToFile(path("none.til"));
        QVERIFY(!result.ok);
        QCOMPARE(result.error->number, 9);
        QCOMPARE(result.error->source, QStringLiteral("tallymoor.rkonImageList"));
        QVERIFY(!QFile::exists(path("none.til")));

        // A missing file gives 53.
        result = empty->LoadFromFile(path("missing.til"));
        QVERIFY(!result.ok);
        QCOMPARE(result.error->number, 53);

        // A records length of zero or below gives 9.
        for (const qint32 n : {0, -5}) {
            QVERIFY(writeAll(path("zero.til"), longBytes(n)));
            result = empty->LoadFromFile(path("zero.til"));
            QVERIFY(!result.ok);
            QCOMPARE(result.error->number, 9);
        }
        // Only plain files are read: a device (which may never end) is refused before reading.
        QCOMPARE(empty->LoadFromFile(QStringLiteral("/dev/null")).error->number, 75);
        QCOMPARE(empty->LoadFromFile(m_dir.path()).error->number, 75);
        QVERIFY(writeAll(path("tiny.til"), QByteArray("\x56\xE4")));
        // A file too short to hold the fixed bytes gives 9.
        QCOMPARE(empty->LoadFromFile(path("tiny.til")).error->number, 9);

        auto list = listWithKeys({"a"});
        // A folder that does not exist gives 75.
        QCOMPARE(list->SaveToFile(m_dir.filePath(QStringLiteral("no/such/folder.til"))).error->number, 75);
        // A name that a folder has is no file to replace.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.til")));
        QCOMPARE(list->SaveToFile(path("folder.til")).error->number, 75);
        // The failed save left the folder in place.
        QVERIFY(QFileInfo(path("folder.til")).isDir());

        // A control that was never created has no list. Both save and load fail with no error, and
        // no file is made.
        rkonImageList noList;
        result = noList.SaveToFile(path("nolist.til"));
        QVERIFY(!result.ok && !result.error);
        QVERIFY(!QFile::exists(path("nolist.til")));
        // zero.til still holds the length written by the loop above.
        result = noList.LoadFromFile(path("zero.til"));
        QVERIFY(!result.ok && !result.error);
    }

    // Neither an image-list file nor a picture is read from anything but a plain file, and nothing
    // waits on a FIFO.
    void specialFilesAreNotRead_data() { tmtest::addSpecialFileRows(); }
    void specialFilesAreNotRead()
    {
        QFETCH(tmtest::SpecialFile, kind);
        // Each data row gets its own file, named after the row's tag, so the kinds do not clash.
        const QString file = m_dir.filePath(QStringLiteral("special ") +
                                            QLatin1String(QTest::currentDataTag()) + QStringLiteral(".til"));
        QVERIFY(tmtest::makeSpecialFile(kind, file));
        auto list = listWithKeys({});
        bool waited = false;
        // withoutWaiting sets waited when the call blocks on the file, and both the load and the
        // add run inside it.
        const auto read = tmtest::withoutWaiting(
            file,
            [&] {
                return std::pair{list->LoadFromFile(file), list->AddFromFile(file, ImageIcon)};
            },
            waited);
        QVERIFY(!waited);
        QVERIFY(!read.first.ok);
        // A dangling link reads as a missing file (53), and every other special kind gives 75.
        QCOMPARE(read.first.error->number, kind == tmtest::SpecialFile::DanglingLink ? 53 : 75);
        QCOMPARE(read.second, 0);
        QCOMPARE(list->ImageCount(), 0);
    }

    // A save that cannot finish (here: past the process's file size limit) leaves the old file.
    void aFailedSaveKeepsTheOldFile()
    {
        auto list = listWithKeys({"a"});
        QVERIFY(list->SaveToFile(path("keep.til")).ok);
        const QByteArray before = readAll(path("keep.til"));
        rlimit old{};
        // The old limit is kept so it can be put back.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // 2000 bytes is enough for a one-image file (12 + 1148 bytes plus its key part), but two
        // images need 2296 bytes of records.
        small.rlim_cur = 2000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const FileResult result = listWithKeys({"a", "b"})->SaveToFile(path("keep.til"));
        // The limit and handler are restored before any check, because a failing QVERIFY returns
        // from the test at once.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!result.ok);
        QVERIFY(result.error);
        // The file on disk is still the one-image save, byte for byte.
        QCOMPARE(readAll(path("keep.til")), before);
    }

    void storedPropertiesOfAFile()
    {
        auto list = listWithKeys(emptyKeys(9));
        QVERIFY(list->SaveToFile(path("nine.til")).ok);
        // storedPropertiesOfFile turns the file's bytes into the bag a window stores. Here "Size"
        // is 9 × 1148 = 10332, and the 9 empty keys give 8 separators.
        const platform::PropertyBag bag = storedPropertiesOfFile(readAll(path("nine.til")));
        QCOMPARE(bag.readLong(QStringLiteral("Size"), 0), 10332);
        QCOMPARE(bag.readLong(QStringLiteral("Version"), 0), 0x90000);
        QCOMPARE(bag.readLong(QStringLiteral("KeyCount"), 0), 9);
        QCOMPARE(bag.readText(QStringLiteral("Keys")), QString(8, Sep));
        rkonImageList back;
        back.UserControl_ReadProperties(bag);
        QCOMPARE(seedsOf(back), seedsOf(*list));
        // A file whose records length is 0 gives an empty bag.
        QVERIFY(storedPropertiesOfFile(longBytes(0)).isEmpty());
    }

    // Stored data whose "Size" runs past its bytes, or whose last record is cut, gives the whole
    // records and no error.
    void storedDataCutShort()
    {
        auto list = listWithKeys({"a", "b", "c"});
        platform::PropertyBag bag;
        list->UserControl_WriteProperties(bag);
        // Dropping 100 bytes cuts the third record while "Size" still claims 3 × 1148, so two
        // whole records and their keys come back.
        bag.write(QStringLiteral("Images"), bag.read(QStringLiteral("Images")).toByteArray().chopped(100));
        rkonImageList back;
        back.UserControl_ReadProperties(bag);
        QCOMPARE(seedsOf(back), QList<int>({1, 2}));
        QCOMPARE(keysOf(back), QStringList({"a", "b"}));

        // With "Size" set to one record, only the first image and key are read, though the bytes
        // hold more.
        bag.write(QStringLiteral("Size"), 1148);
        back.UserControl_ReadProperties(bag);
        QCOMPARE(keysOf(back), QStringList({"a"}));
        // A zero "Size" reads as no images.
        bag.write(QStringLiteral("Size"), 0);
        back.UserControl_ReadProperties(bag);
        QCOMPARE(back.ImageCount(), 0);
    }
};

TALLYMOOR_TEST(ImageListStorageTest)
#include "tst_imageliststorage.moc"
