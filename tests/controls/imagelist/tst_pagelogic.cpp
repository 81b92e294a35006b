// The property pages' arithmetic: numbered keys, colour components, where added images land, and
// the rebuild at a new icon size.
#include "controls/imagelist/pagelogic.h"
#include "iconfixture.h"
#include "support/testregistry.h"

#include <QTest>
#include <cstdlib>

using namespace controls;
using namespace imagelisttest;

namespace
{

// Sums the absolute red, green and blue differences over every pixel of a, so b must be at least
// as large as a. Identical images give 0.
qint64 distance(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(a.pixel(x, y)) - qRed(b.pixel(x, y))) +
                   std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y))) +
                   std::abs(qBlue(a.pixel(x, y)) - qBlue(b.pixel(x, y)));
    return sum;
}

// The number from 1 of the candidate nearest the image.
qint32 nearestOf(const QImage &image, const QList<QImage> &candidates)
{
    // A best of 0 means no candidate has been picked yet. The strict comparison keeps the earlier
    // candidate on a tie, and an empty candidate list gives 0.
    qint32 best = 0;
    for (qint32 i = 0; i < candidates.size(); ++i)
        if (best == 0 || distance(image, candidates[i]) < distance(image, candidates[best - 1]))
            best = i + 1;
    return best;
}

} // namespace

class PageLogicTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each key is stored before the next is made, as the editor numbers one file's images.
    void numberedKeysPassOverKeysInUse()
    {
        auto list = listWithKeys({"", "TOOLS:3", "", "", "", "TOOLS"});
        // Traced: TOOLS:1 and TOOLS:2 are free. TOOLS:3 is taken, so the third key is TOOLS:4,
        // then TOOLS:5, and the counter ends at the last number used.
        qint32 counter = 1;
        QStringList made;
        for (int n : {1, 3, 4, 5}) {
            made << MakeUniqueKey(*list, QStringLiteral("TOOLS"), counter);
            // Each key is stored at once, so the next call sees it in use.
            list->ItemKey(n, made.last());
        }
        QCOMPARE(made, QStringList({"TOOLS:1", "TOOLS:2", "TOOLS:4", "TOOLS:5"}));
        QCOMPARE(counter, 5);

        // With the counter at 0, an unused base comes back bare. TOOLS is taken and 1 to 5 are in
        // use, so TOOLS:6 follows and the counter moves to 6.
        qint32 bare = 0;
        QCOMPARE(MakeUniqueKey(*list, QStringLiteral("ARROW"), bare), QStringLiteral("ARROW"));
        QCOMPARE(MakeUniqueKey(*list, QStringLiteral("TOOLS"), bare), QStringLiteral("TOOLS:6"));
        QCOMPARE(bare, 6);
    }

    void colourComponents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "128" << 128;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("number then letters") << "12px" << 12;
        QTest::newRow("blanks around and inside") << " 1 2 " << 12;
        QTest::newRow("half rounds to even, down") << "2.5" << 2;
        QTest::newRow("half rounds to even, up") << "3.5" << 4;
        // Values past 255 clamp to 255, but text beyond a 32-bit value reads as 0: 2147483647
        // gives 255 while 4294967296 and 1e999 give 0.
        QTest::newRow("above 255") << "300" << 255;
        QTest::newRow("255.5 rounds past the top") << "255.5" << 255;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("exponent") << "1e2" << 100;
        QTest::newRow("beyond 32 bits") << "4294967296" << 0;
        QTest::newRow("just within 32 bits") << "2147483647" << 255;
        QTest::newRow("huge exponent") << "1e999" << 0;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("point alone") << "." << 0;
        QTest::newRow("leading point") << ".6" << 1;
    }
    void colourComponents()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(ParseColourComponent(text), expected);
    }

    // The images one file added, whatever images were there before.
    void addedImagesAreFoundFromTheInsertPosition()
    {
        // insertAt counts from 1 and puts the new images before that image. 0 appends, so with
        // three images the first added one is 4.
        for (const auto &[insertAt, expectedFirst] : {std::pair{1, 2}, {3, 4}, {0, 4}}) {
            auto copy = listWithKeys({"a", "b", "c"});
            // A 32×16 strip in a list of 16-pixel icons becomes two images, both green.
            QImage strip(32, 16, QImage::Format_ARGB32);
            strip.fill(Qt::green);
            QVERIFY(copy->AddFromHandle(strip, ImageBitmap, {}, 0xFF00FF, insertAt));
            const qint32 first = firstAddedIndex(3, insertAt);
            QCOMPARE(first, expectedFirst);
            for (qint32 n = first; n < first + 2; ++n)
                QCOMPARE(copy->image(n).pixel(3, 3), qRgb(0, 255, 0));
        }
        // In an empty list the first added image is 1. validIconSize accepts 1 to 256.
        QCOMPARE(firstAddedIndex(0, 1), 1);
        QVERIFY(validIconSize(1) && validIconSize(256));
        QVERIFY(!validIconSize(0) && !validIconSize(-16) && !validIconSize(257));
    }

    void rebuildKeepsImagesInOrderWithTheirKeys()
    {
        auto list = listWithKeys({"one", "", "three"});
        QList<QImage> scaled;
        for (qint32 n = 1; n <= 3; ++n)
            scaled << list->image(n).scaled(32, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const platform::ImageListHandle before = list->hIml();
        QVERIFY(rebuildAtSize(*list, 32, 24, 24));
        QCOMPARE(list->ImageCount(), 3);
        QCOMPARE(keysOf(*list), QStringList({"one", "", "three"}));
        QCOMPARE(list->image(1).size(), QSize(32, 24));
        QCOMPARE(list->ColourDepth(), 24);
        // The rebuild makes a new list handle rather than resizing the old one.
        QVERIFY(list->hIml() != before);
        // Each image is nearest to its own picture scaled, so the order held.
        for (qint32 n = 1; n <= 3; ++n)
            QCOMPARE(nearestOf(list->image(n), scaled), n);
    }

    void rebuildThatCannotHoldTheImagesKeepsTheOldList()
    {
        auto list = listWithKeys({"one", "two"});
        const platform::ImageListHandle before = list->hIml();
        // A width of 0 is refused, and the list's handle, size, keys and pictures stay as they
        // were.
        QVERIFY(!rebuildAtSize(*list, 0, 16, 0));
        QCOMPARE(list->hIml(), before);
        QCOMPARE(list->IconSizeX(), 16);
        QCOMPARE(keysOf(*list), QStringList({"one", "two"}));
        QCOMPARE(seedsOf(*list), QList<int>({1, 2}));
    }

    void rebuildOfAnEmptyListMakesItAtTheNewSize()
    {
        rkonImageList list;
        list.Create();
        // An empty list is still rebuilt, and the new list takes the new size.
        QVERIFY(rebuildAtSize(list, 48, 48, 0));
        QCOMPARE(list.ImageCount(), 0);
        QCOMPARE(platform::ImageList::fromHandle(list.hIml())->imageSize(), QSize(48, 48));
    }
};

TALLYMOOR_TEST(PageLogicTest)
#include "tst_pagelogic.moc"
