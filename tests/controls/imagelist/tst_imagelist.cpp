// The image list control: numbers and keys, inserting, removing, exchanging, masks, the handle.
#include "controls/imagelist/rkonimagelist.h"
#include "iconfixture.h"
#include "platform/imagelist.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace controls;
using namespace imagelisttest;

namespace
{

// listWithKeys gives these images seeds 1 to 5, so key "d" is image 4 and each position here
// matches the same position in seedsOf.
const QStringList FiveKeys = {"a", "b", "c", "d", "e"};

// A 48 x 16 bitmap of three strips in red, green and blue on a grey ground (top-left pixel grey).
QImage threeStrips()
{
    // RGB32 holds no alpha, so any clear pixel must come from the mask colour the list chooses;
    // the grey ground is the top-left pixel.
    QImage bitmap(48, 16, QImage::Format_RGB32);
    bitmap.fill(qRgb(192, 192, 192));
    // Strip k covers x from 16k + 4 to 16k + 11 and y from 4 to 11, so pixel (8, 8) of each
    // 16-wide image lies inside its strip and (0, 0) lies on the ground.
    for (int k = 0; k < 3; ++k)
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                bitmap.setPixel(k * 16 + x, y,
                                k == 0   ? qRgb(255, 0, 0)
                                : k == 1 ? qRgb(0, 255, 0)
                                         : qRgb(0, 0, 255));
    return bitmap;
}

// An icon file holding the pictures as PNG entries, one per size.
bool writeIcoFile(const QString &path, const QList<QImage> &pictures)
{
    QList<QByteArray> pngs;
    for (const QImage &picture : pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        pngs << png;
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // This is the icon file header: a reserved zero, type 1 and the picture count.
    out << quint16(0) << quint16(1) << quint16(pngs.size());
    // Picture data start after the 6-byte header and one 16-byte directory entry per picture; with
    // three pictures, the first starts at byte 54.
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (int i = 0; i < pngs.size(); ++i) {
        // Width and height are each stored in one byte through quint8, so this helper is suited
        // only to sides below 256. The entry then holds no palette, a reserved zero, 1 plane, 32
        // bits, the data length and the offset.
        out << quint8(pictures[i].width()) << quint8(pictures[i].height()) << quint8(0) << quint8(0)
            << quint16(1) << quint16(32) << quint32(pngs[i].size()) << offset;
        // Each offset is the previous one plus the previous PNG's length, so the data are written
        // in directory order.
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        out.writeRawData(png.constData(), int(png.size()));
    QFile ico(path);
    // Returns false when the file cannot be opened or fewer bytes than the file's size are
    // written.
    return ico.open(QIODevice::WriteOnly) && ico.write(file) == file.size();
}

} // namespace

class ImageListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A number, or text that parses as one, is an image number rounded half to even, and valid
    // numbers are 1 to 5. Any other text is a key. Every miss gives -1.
    void itemIndex_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("index");
        QTest::newRow("number 3") << QVariant(3) << 3;
        QTest::newRow("text 3") << QVariant(QStringLiteral("3")) << 3;
        QTest::newRow("text with blanks") << QVariant(QStringLiteral(" 3 ")) << 3;
        // 2.5 rounds to 2 and "3.5" rounds to 4, since a half goes to the even neighbour.
        QTest::newRow("halves to even down") << QVariant(2.5) << 2;
        QTest::newRow("halves to even up") << QVariant(QStringLiteral("3.5")) << 4;
        QTest::newRow("key") << QVariant(QStringLiteral("d")) << 4;
        // Keys are matched case by case, so "D" does not find "d".
        QTest::newRow("key in other case") << QVariant(QStringLiteral("D")) << -1;
        QTest::newRow("zero") << QVariant(0) << -1;
        QTest::newRow("past the end") << QVariant(6) << -1;
        QTest::newRow("negative text") << QVariant(QStringLiteral("-1")) << -1;
        QTest::newRow("unknown key") << QVariant(QStringLiteral("zz")) << -1;
        QTest::newRow("missing") << QVariant() << -1;
    }
    void itemIndex()
    {
        QFETCH(QVariant, key);
        QFETCH(int, index);
        auto list = listWithKeys(FiveKeys);
        QCOMPARE(list->ItemIndex(key), index);
        // Every miss leaves error 9 with this source and a description, while a found item leaves
        // no error recorded.
        if (index == -1) {
            QVERIFY(list->lastError());
            QCOMPARE(list->lastError()->number, 9);
            QCOMPARE(list->lastError()->source, QStringLiteral("tallymoor.rkonImageList"));
            QVERIFY(!list->lastError()->description.isEmpty());
        } else {
            QVERIFY(!list->lastError());
        }
    }

    // A key that reads as a number is never found by key.
    void numericKeysAreNumbers()
    {
        // Image 2 holds key "7", but the text "7" reads as image number 7, past the two images, so
        // it is not found; "x" is found as image 1.
        auto list = listWithKeys({"x", "7"});
        QCOMPARE(list->ItemIndex(QStringLiteral("7")), -1);
        QCOMPARE(list->ItemIndex(QStringLiteral("x")), 1);
    }

    // The error column expects 457 for a duplicate key, 380 for a refused key and 9 for an image
    // number out of range; in every failing row image 2 keeps "b".
    void settingKeys_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("stored"); // image 2's key afterwards
        QTest::newRow("duplicate") << 2 << QVariant(QStringLiteral("x")) << 457 << "b";
        // Image 5 already holds "x", so giving it "x" again is no duplicate and succeeds.
        QTest::newRow("own key again") << 5 << QVariant(QStringLiteral("x")) << 0 << "b";
        // "X" and "x" are different keys here, in line with the case-sensitive lookup in
        // itemIndex.
        QTest::newRow("capital differs") << 2 << QVariant(QStringLiteral("X")) << 0 << "X";
        // Empty keys may repeat, and a missing value is stored as an empty key.
        QTest::newRow("empty always") << 2 << QVariant(QString()) << 0 << "";
        QTest::newRow("missing value") << 2 << QVariant() << 0 << "";
        // A number is stored as its text.
        QTest::newRow("number as text") << 2 << QVariant(12) << 0 << "12";
        // These letters exist in the Windows-1252 code page and are accepted as they stand.
        QTest::newRow("Windows-1252 letters")
            << 2 << QVariant(QStringLiteral("caf\u00e9\u20ac")) << 0 << "caf\u00e9\u20ac";
        QTest::newRow("separator refused") << 2 << QVariant(QStringLiteral("a\u00ffb")) << 380 << "b";
        // A character outside the code page is refused with 380 and leaves the old key in place.
        QTest::newRow("outside the code page") << 2 << QVariant(QStringLiteral("\u4e2d")) << 380 << "b";
        QTest::newRow("image 0") << 0 << QVariant(QStringLiteral("q")) << 9 << "b";
        QTest::newRow("image 6") << 6 << QVariant(QStringLiteral("q")) << 9 << "b";
    }
    void settingKeys()
    {
        QFETCH(int, image);
        QFETCH(QVariant, key);
        QFETCH(int, error);
        QFETCH(QString, stored);
        auto list = listWithKeys({"a", "b", "c", "d", "x"});
        QSignalSpy marks(list.get(), &rkonImageList::propertyChanged);
        // Given a value, ItemKey sets the key; given only the image number, it reads the key, as
        // on the next line.
        list->ItemKey(image, key);
        QCOMPARE(list->lastError() ? list->lastError()->number : 0, error);
        QCOMPARE(list->ItemKey(2), stored);
        // Unless the image number is out of range, both property marks are expected even when the
        // key is refused.
        if (error != 9)
            QCOMPARE(marks.size(), 2); // "KeyCount" and "Keys", refused or not
    }

    void readingKeys()
    {
        // Image 2 has an empty key, and reading it is no error; reading image 3, which does not
        // exist, gives error 9.
        auto list = listWithKeys({"a", ""});
        QCOMPARE(list->ItemKey(1), QStringLiteral("a"));
        QCOMPARE(list->ItemKey(2), QString());
        QVERIFY(!list->lastError());
        QCOMPARE(list->ItemKey(3), QString());
        QCOMPARE(list->lastError()->number, 9);
    }

    // An empty key exists only when some image holds one, and a list with no images holds no keys
    // at all.
    void keyExists()
    {
        auto none = listWithKeys({});
        QVERIFY(!none->KeyExists(QString()));
        QVERIFY(!none->KeyExists(QStringLiteral("a")));
        auto keyed = listWithKeys({"a", "b"});
        QVERIFY(keyed->KeyExists(QStringLiteral("b")));
        QVERIFY(!keyed->KeyExists(QString()));
        auto oneBare = listWithKeys({"a", ""});
        QVERIFY(oneBare->KeyExists(QString()));
    }

    // A 48 x 16 bitmap is three images; inserted after image 1 of 5 they become images 2 to 4.
    void insertingAfter_data()
    {
        // After may be an image number or a key, and 0 or a missing value appends. A target that
        // does not exist adds nothing and leaves the list as it was. Seed 0 marks the new strip
        // images, which match no test picture. Only the first of the three gets the key.
        QTest::addColumn<QVariant>("after");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QList<int>>("seeds");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("after 1") << QVariant(1) << true << QList<int>{1, 0, 0, 0, 2, 3, 4, 5}
                                 << QStringList{"a", "new", "", "", "b", "c", "d", "e"};
        QTest::newRow("after key d") << QVariant(QStringLiteral("d")) << true
                                     << QList<int>{1, 2, 3, 4, 0, 0, 0, 5}
                                     << QStringList{"a", "b", "c", "d", "new", "", "", "e"};
        QTest::newRow("after the last") << QVariant(5) << true << QList<int>{1, 2, 3, 4, 5, 0, 0, 0}
                                        << QStringList{"a", "b", "c", "d", "e", "new", "", ""};
        QTest::newRow("0 appends") << QVariant(0) << true << QList<int>{1, 2, 3, 4, 5, 0, 0, 0}
                                   << QStringList{"a", "b", "c", "d", "e", "new", "", ""};
        QTest::newRow("missing appends") << QVariant() << true << QList<int>{1, 2, 3, 4, 5, 0, 0, 0}
                                         << QStringList{"a", "b", "c", "d", "e", "new", "", ""};
        QTest::newRow("no such image")
            << QVariant(9) << false << QList<int>{1, 2, 3, 4, 5} << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("no such key") << QVariant(QStringLiteral("q")) << false << QList<int>{1, 2, 3, 4, 5}
                                     << QStringList{"a", "b", "c", "d", "e"};
    }
    void insertingAfter()
    {
        QFETCH(QVariant, after);
        QFETCH(bool, added);
        QFETCH(QList<int>, seeds);
        QFETCH(QStringList, keys);
        auto list = listWithKeys(FiveKeys);
        // The arguments are the picture, its kind, the key, back colour -1 (the top-left pixel, as
        // in masks) and the image to insert after.
        QCOMPARE(list->AddFromHandle(threeStrips(), ImageBitmap, QStringLiteral("new"), -1, after), added);
        QCOMPARE(seedsOf(*list), seeds);
        QCOMPARE(keysOf(*list), keys);
        if (added) {
            // keysOf is counted from 0 and images from 1, hence the + 1; the first new image must
            // be the red strip and the third the blue one.
            const int first = keys.indexOf(QStringLiteral("new")) + 1;
            QCOMPARE(QColor(list->image(first).pixel(8, 8)), QColor(Qt::red));
            QCOMPARE(QColor(list->image(first + 2).pixel(8, 8)), QColor(Qt::blue));
        }
    }

    // A duplicate key still adds the image, so the call returns true, but error 457 is recorded
    // and the new image is left without a key.
    void aDuplicateKeyLeavesTheNewImageBare()
    {
        auto list = listWithKeys({"a"});
        QVERIFY(list->AddFromHandle(testPicture(16, 16, 9), ImageIcon, QStringLiteral("a")));
        QCOMPARE(list->lastError()->number, 457);
        QCOMPARE(keysOf(*list), QStringList({"a", ""}));
    }

    // Back colour -1 takes the top-left grey as clear. 0x0000FF is red with red in the low byte,
    // so it clears the red strip. The system colour row is expected to clear the ground just as
    // the top-left pixel does.
    void masks_data()
    {
        QTest::addColumn<qint32>("backColour");
        QTest::addColumn<bool>("groundClear");
        QTest::addColumn<bool>("redClear");
        QTest::newRow("top-left pixel") << qint32(-1) << true << false;
        QTest::newRow("red (&H0000FF)") << qint32(0x0000FF) << false << true;
        QTest::newRow("button face system colour") << qint32(0x8000000F) << true << false;
    }
    void masks()
    {
        QFETCH(qint32, backColour);
        QFETCH(bool, groundClear);
        QFETCH(bool, redClear);
        auto list = listWithKeys({});
        QVERIFY(list->AddFromHandle(threeStrips(), ImageBitmap, {}, backColour));
        const QImage first = list->image(1);
        QCOMPARE(qAlpha(first.pixel(0, 0)) == 0, groundClear);
        QCOMPARE(qAlpha(first.pixel(8, 8)) == 0, redClear);
        // Image 2's green strip matches none of the three mask colours, so it must stay opaque in
        // every row.
        QCOMPARE(qAlpha(list->image(2).pixel(8, 8)), 255);
    }

    void whatAddsNothing()
    {
        auto list = listWithKeys({"a"});
        // A null picture, kind 3 and a bitmap narrower than one 16-pixel image each add nothing,
        // and the count stays 1.
        QVERIFY(!list->AddFromHandle(QImage(), ImageIcon));
        QVERIFY(!list->AddFromHandle(testPicture(16, 16), 3));
        QVERIFY(
            !list->AddFromHandle(QImage(8, 16, QImage::Format_RGB32), ImageBitmap)); // narrower than an image
        QCOMPARE(list->ImageCount(), 1);
        // A list never created has no handle, so adding fails and AddFromFile returns 0.
        rkonImageList noList;
        QVERIFY(!noList.AddFromHandle(testPicture(16, 16), ImageIcon));
        QCOMPARE(noList.AddFromFile(QStringLiteral("whatever.ico"), ImageIcon), 0);
        QCOMPARE(noList.ImageCount(), 0);
        QCOMPARE(noList.hIml(), 0);
    }

    // A strip of MaxCount - 1 one-pixel images plus one icon reaches 32767, so MaxCount is 32767.
    // A 2-image strip added at MaxCount - 1 is refused whole, not added in part, and an icon added
    // at 32767 is refused.
    void aListHoldsWhatASixteenBitCountCan()
    {
        rkonImageList list;
        list.IconSizeX(1);
        list.IconSizeY(1);
        // Create's result is not checked here; the adds that follow show whether it worked.
        list.Create();
        QImage strip(platform::ImageList::MaxCount - 1, 1, QImage::Format_RGB32);
        strip.fill(Qt::red);
        QVERIFY(list.AddFromHandle(strip, ImageBitmap, {}, 0));
        QVERIFY(!list.AddFromHandle(QImage(2, 1, QImage::Format_RGB32), ImageBitmap, {}, 0));
        QVERIFY(list.AddFromHandle(testPicture(1, 1), ImageIcon));
        QCOMPARE(list.ImageCount(), 32767);
        QVERIFY(!list.AddFromHandle(testPicture(1, 1), ImageIcon));
        QCOMPARE(list.ImageCount(), 32767);
    }

    // Images are removed by number or key, and those after the removed one move up one place; an
    // unknown key, or image 5 of four, changes nothing.
    void removing_data()
    {
        QTest::addColumn<QVariant>("which");
        QTest::addColumn<QList<int>>("seeds");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("image 2") << QVariant(2) << QList<int>{1, 3, 4} << QStringList{"a", "c", "d"};
        QTest::newRow("key d") << QVariant(QStringLiteral("d")) << QList<int>{1, 2, 3}
                               << QStringList{"a", "b", "c"};
        QTest::newRow("unknown key") << QVariant(QStringLiteral("q")) << QList<int>{1, 2, 3, 4}
                                     << QStringList{"a", "b", "c", "d"};
        QTest::newRow("image 5") << QVariant(5) << QList<int>{1, 2, 3, 4} << QStringList{"a", "b", "c", "d"};
    }
    void removing()
    {
        QFETCH(QVariant, which);
        QFETCH(QList<int>, seeds);
        QFETCH(QStringList, keys);
        auto list = listWithKeys({"a", "b", "c", "d"});
        list->RemoveImage(which);
        QCOMPARE(seedsOf(*list), seeds);
        QCOMPARE(keysOf(*list), keys);
    }

    // Mode 1 exchanges both pictures and keys. In mode 0, position 2 is expected to hold image 3's
    // picture while image 3 keeps its own, and the keys are still exchanged. An unknown source or
    // destination changes nothing.
    void swapping_data()
    {
        QTest::addColumn<QVariant>("source");
        QTest::addColumn<QVariant>("destination");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("seeds");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("2 and 3") << QVariant(2) << QVariant(3) << 1 << QList<int>{1, 3, 2, 4}
                                 << QStringList{"a", "c", "b", "d"};
        QTest::newRow("by keys") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("d")) << 1
                                 << QList<int>{4, 2, 3, 1} << QStringList{"d", "b", "c", "a"};
        QTest::newRow("copy mode") << QVariant(2) << QVariant(3) << 0 << QList<int>{1, 3, 3, 4}
                                   << QStringList{"a", "c", "b", "d"};
        QTest::newRow("unknown source")
            << QVariant(7) << QVariant(3) << 1 << QList<int>{1, 2, 3, 4} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("unknown destination") << QVariant(1) << QVariant(QStringLiteral("q")) << 1
                                             << QList<int>{1, 2, 3, 4} << QStringList{"a", "b", "c", "d"};
    }
    void swapping()
    {
        QFETCH(QVariant, source);
        QFETCH(QVariant, destination);
        QFETCH(int, mode);
        QFETCH(QList<int>, seeds);
        QFETCH(QStringList, keys);
        auto list = listWithKeys({"a", "b", "c", "d"});
        list->SwapOrCopyImage(source, destination, mode);
        QCOMPARE(seedsOf(*list), seeds);
        QCOMPARE(keysOf(*list), keys);
    }

    // The handle resolves to the list while it lives; a new list has a new handle.
    void handles()
    {
        // A list has handle 0 until Create.
        rkonImageList list;
        QCOMPARE(list.hIml(), 0);
        QVERIFY(list.Create());
        const platform::ImageListHandle first = list.hIml();
        QVERIFY(first != 0);
        QCOMPARE(platform::ImageList::fromHandle(first)->count(), 0);
        QVERIFY(list.AddFromHandle(testPicture(16, 16, 1), ImageIcon));
        // fromHandle is given the list itself here, not its handle number.
        QCOMPARE(platform::ImageList::fromHandle(list)->image(0), testPicture(16, 16, 1));
        // Create on a live list replaces it: the handle is new, the old one no longer resolves,
        // and the count starts again at 0.
        QVERIFY(list.Create());
        QVERIFY(list.hIml() != first);
        QVERIFY(!platform::ImageList::fromHandle(first));
        QCOMPARE(list.ImageCount(), 0);
        // Destroy sets the handle back to 0, and handle 0 resolves to nothing.
        list.Destroy();
        QCOMPARE(list.hIml(), 0);
        QVERIFY(!platform::ImageList::fromHandle(0));
    }

    // A new size does not change the current list; Clear builds the next list at 24 x 16, and a 16
    // x 16 picture added to it is scaled to that size.
    void sizesApplyToTheNextList()
    {
        auto list = listWithKeys({"a"});
        list->IconSizeX(24);
        QCOMPARE(platform::ImageList::fromHandle(*list)->imageSize(), QSize(16, 16));
        QCOMPARE(list->ImageCount(), 1);
        list->Clear();
        QCOMPARE(list->ImageCount(), 0);
        QCOMPARE(platform::ImageList::fromHandle(*list)->imageSize(), QSize(24, 16));
        QVERIFY(list->AddFromHandle(testPicture(16, 16), ImageIcon));
        QCOMPARE(list->image(1).size(), QSize(24, 16));
        // A height of 0 makes Create fail and leaves no handle.
        list->IconSizeY(0);
        QVERIFY(!list->Create());
        QCOMPARE(list->hIml(), 0);
    }

    // testPicture's 256 pixels all differ, so 256 means no colours were lost. A depth of 4 keeps
    // at most 16 colours and a depth of 8 at most 240.
    void colourDepths_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("mostColours");
        QTest::newRow("0 keeps all") << 0 << 256;
        QTest::newRow("4 bits") << 4 << 16;
        QTest::newRow("8 bits") << 8 << 240;
        QTest::newRow("16 bits") << 16 << 256;
        QTest::newRow("24 bits") << 24 << 256;
        QTest::newRow("32 keeps all") << 32 << 256;
    }
    void colourDepths()
    {
        QFETCH(int, depth);
        QFETCH(int, mostColours);
        rkonImageList list;
        list.ColourDepth(depth);
        list.Create();
        QVERIFY(list.AddFromHandle(testPicture(16, 16), ImageIcon));
        const QImage image = list.image(1);
        QSet<QRgb> colours;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                colours.insert(image.pixel(x, y) | 0xFF000000u);
        QVERIFY2(colours.size() <= mostColours, qPrintable(QString::number(colours.size())));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // The clear corner stays clear at every depth, but the half-clear pixel keeps its alpha of
        // 128 only at depths 0 and 32; every other depth makes it opaque.
        QCOMPARE(qAlpha(image.pixel(1, 0)), depth == 0 || depth == 32 ? 128 : 255);
    }

    // AddFromFile returns -1 on success and 0 on failure. The 32 x 32 icon is scaled to the list's
    // 16 x 16, and the bitmap adds three images, making four in all. A missing file and a PNG
    // given as an icon each add nothing.
    void addingFromFiles()
    {
        QTemporaryDir dir;
        const QString ico = dir.filePath(QStringLiteral("big.ico"));
        QVERIFY(QImageWriter(ico, "ico").write(testPicture(32, 32)));
        const QString png = dir.filePath(QStringLiteral("a.png"));
        QVERIFY(testPicture(16, 16).save(png));
        const QString bmp = dir.filePath(QStringLiteral("strips.bmp"));
        QVERIFY(threeStrips().save(bmp, "BMP"));

        auto list = listWithKeys({});
        QCOMPARE(list->AddFromFile(ico, ImageIcon, QStringLiteral("big")), -1);
        QCOMPARE(list->image(1).size(), QSize(16, 16));
        QCOMPARE(list->ItemKey(1), QStringLiteral("big"));
        QCOMPARE(list->AddFromFile(bmp, ImageBitmap), -1);
        QCOMPARE(list->ImageCount(), 4);
        QCOMPARE(list->AddFromFile(dir.filePath(QStringLiteral("missing.ico")), ImageIcon), 0);
        QCOMPARE(list->AddFromFile(png, ImageIcon), 0);
        QCOMPARE(list->ImageCount(), 4);
    }

    // An icon file whose directory points its picture past the file's end adds nothing, without a
    // word on the output.
    void anIconPointingPastItsEnd()
    {
        // Any warning at all fails the test, so the broken file must be refused silently.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hostile.ico"));
        QByteArray bytes = imagelisttest::iconFile(1);
        // The offset lies far past the end of the file.
        qToLittleEndian<quint32>(0x7FFF0000u, bytes.data() + 18); // the picture's offset
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        auto list = listWithKeys({});
        QCOMPARE(list->AddFromFile(path, ImageIcon), 0);
        QCOMPARE(list->ImageCount(), 0);
    }

    // An icon file of several sizes gives the one nearest the list's size.
    void theNearestSizeOfAnIconFile_data()
    {
        // The file holds sides 16, 24 and 48 with seeds 1, 2 and 3. For side 32, 24 is 8 away and
        // 48 is 16 away, so 24 is taken; for side 40, 48 is 8 away and 24 is 16 away, so 48 is
        // taken.
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("chosen"); // the seed of the frame taken
        QTest::newRow("16 of 16, 24 and 48") << 16 << 1;
        QTest::newRow("24 of 16, 24 and 48") << 24 << 2;
        QTest::newRow("32 scaled from 24") << 32 << 2;
        QTest::newRow("40 scaled from 48") << 40 << 3;
    }
    void theNearestSizeOfAnIconFile()
    {
        QFETCH(int, side);
        QFETCH(int, chosen);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sizes.ico"));
        QVERIFY(writeIcoFile(path, {testPicture(16, 16, 1), testPicture(24, 24, 2), testPicture(48, 48, 3)}));
        rkonImageList list;
        list.IconSizeX(side);
        list.IconSizeY(side);
        list.Create();
        QCOMPARE(list.AddFromFile(path, ImageIcon), -1);
        // This maps the chosen seed back to its side, and the next lines scale that picture
        // smoothly when it is not the list's size.
        const int frameSide = chosen == 1 ? 16 : chosen == 2 ? 24 : 48;
        QImage expected = testPicture(frameSide, frameSide, chosen);
        if (expected.width() != side)
            expected = expected.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(list.image(1).size(), QSize(side, side));
        // Only the centre pixel's colour is compared, with alpha forced opaque on both sides.
        QCOMPARE(list.image(1).pixel(side / 2, side / 2) | 0xFF000000u,
                 expected.pixel(side / 2, side / 2) | 0xFF000000u);
    }

    void theDesignBox()
    {
        auto list = listWithKeys({});
        // With no images, the design box is 36 x 36.
        const QImage empty = list->UserControl_Paint();
        QCOMPARE(empty.size(), QSize(36, 36));
        QVERIFY(list->AddFromHandle(testPicture(16, 16), ImageIcon));
        const QImage one = list->UserControl_Paint();
        // Adding an image may change only the rectangle from x 3 to 33 and y 22 to 33, where the
        // count is drawn.
        QVERIFY(one != empty);
        // Only the count's rectangle differs.
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x)
                if (x < 3 || x > 33 || y < 22 || y > 33)
                    QCOMPARE(one.pixel(x, y), empty.pixel(x, y));
    }
};

TALLYMOOR_TEST(ImageListTest)
#include "tst_imagelist.moc"
