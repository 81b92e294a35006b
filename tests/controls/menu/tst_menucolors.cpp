// Colour arithmetic and the drawing tools of the owner-drawn menus.
#include "controls/menu/memsurface.h"
#include "controls/menu/menucolors.h"
#include "support/testregistry.h"

#include <QPainter>
#include <QTest>

using namespace controls;

// Checks the colour helpers on their own: BlendColor, the luminance and colour-depth cache, the
// surface that only grows, the dotted brush and bitmap tiling.
class MenuColorsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Colours here are in &HBBGGRR order, and a value with the high bit set is a system colour
    // code. The weight goes to the first colour: the result is first * weight / 255 + second *
    // (255 - weight) / 255, rounded to the nearest whole number per channel.
    void blend_data()
    {
        QTest::addColumn<qint32>("first");
        QTest::addColumn<qint32>("second");
        QTest::addColumn<int>("weight");
        QTest::addColumn<uint>("expected");
        // Button face &HC0C0C0: 192 * 127 / 255 = 95.62
        QTest::newRow("black over face 128") << 0 << qint32(0x8000000F) << 128 << 0x606060u;
        // The two ends of the weight range: 255 returns the first colour unchanged and 0 returns
        // the second, with no rounding drift at either end.
        QTest::newRow("weight 255 is first") << 0x123456 << 0xABCDEF << 255 << 0x123456u;
        QTest::newRow("weight 0 is second") << 0x123456 << 0xABCDEF << 0 << 0xABCDEFu;
        // 1 * 128 / 255 + 0 = 0.50196 rounds up; 255 * 128/255 + 0 * ... = 128
        QTest::newRow("half of 1 and 0 rounds to nearest") << 0x000001 << 0 << 128 << 0x000001u;
        // An untranslatable colour counts as white.
        QTest::newRow("untranslatable is white") << qint32(0x800000FF) << 0 << 255 << 0xFFFFFFu;
        // -1 is handled the same way as an untranslatable system code: it blends as white.
        QTest::newRow("-1 is white") << -1 << 0 << 255 << 0xFFFFFFu;
    }
    void blend()
    {
        QFETCH(qint32, first);
        QFETCH(qint32, second);
        QFETCH(int, weight);
        QFETCH(uint, expected);
        QCOMPARE(BlendColor(first, second, weight), quint32(expected));
    }

    void luminance()
    {
        // The depth reader always returns 32 here, so AdjustLuminance runs as on a high-colour
        // display.
        MenuColorCache cache([] { return 32; });
        // White: lightness 0.8 -> 204.
        QCOMPARE(cache.AdjustLuminance(0xFFFFFF), 0xCCCCCCu);
        const quint32 grey = cache.AdjustLuminance(0x808080);
        QVERIFY((grey & 0xFF) > 0x80);
        QCOMPARE(grey & 0xFF, (grey >> 8) & 0xFF);
        // Asking again for the same input must give the same value.
        QCOMPARE(cache.AdjustLuminance(0x808080), grey);
        // A coloured value keeps its hue.
        const quint32 red = cache.AdjustLuminance(0x000080);
        QVERIFY((red & 0xFF) > 0x80);
        QCOMPARE(red & 0xFFFF00, 0u);
    }

    void colourDepth()
    {
        // The depth reader returns whatever bits holds when it is called, so the test can change
        // the display depth between calls.
        int bits = 0;
        MenuColorCache cache([&bits] { return bits; });
        QCOMPARE(cache.IsHighColorDisplay(), false); // unreadable: asked again next time
        bits = 16;
        // 16 bits is the first readable answer. From here on it is kept, so the later change to 8
        // bits goes unseen.
        QCOMPARE(cache.IsHighColorDisplay(), true);
        bits = 8;
        QCOMPARE(cache.IsHighColorDisplay(), true); // tested once
        // Passing true reads the depth again: 8 bits is not high colour.
        QCOMPARE(cache.IsHighColorDisplay(true), false);
    }

    void surfaceOnlyGrows()
    {
        cMemDC dc;
        dc.setWidth(100);
        QCOMPARE(dc.Width(), 100);
        dc.setHeight(10);
        const int gen = dc.generation();
        dc.image().setPixel(5, 5, qRgb(1, 2, 3));
        // A smaller width keeps the larger bitmap. Its contents and its generation count stay the
        // same.
        dc.setWidth(50);
        QCOMPARE(dc.Width(), 100);
        QCOMPARE(dc.generation(), gen);
        QCOMPARE(dc.image().pixel(5, 5), qRgb(1, 2, 3));
        // A larger width reallocates the bitmap and raises the generation, but the height set
        // earlier stays at 10.
        dc.setWidth(120);
        QCOMPARE(dc.Width(), 120);
        QCOMPARE(dc.Height(), 10);
        QVERIFY(dc.generation() > gen);
    }

    void dottedBrush()
    {
        QImage image(6, 6, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter p(&image);
        p.setPen(QColor(Qt::green));
        cDottedBrush brush;
        brush.Create();
        // 0x0000FF is red in &HBBGGRR order, which is why the foreground pixels compare equal to
        // qRgb(0xFF, 0, 0). Pixels alternate by x + y inside the rectangle, and nothing outside it
        // is painted.
        brush.Rectangle(p, 1, 1, 4, 4, 1, true, 0xFFFFFF, 0x0000FF);
        p.end();
        QCOMPARE(image.pixel(1, 1), qRgb(0xFF, 0, 0)); // x + y even: foreground (&HBBGGRR red)
        QCOMPARE(image.pixel(2, 1), qRgb(0xFF, 0xFF, 0xFF));
        QCOMPARE(image.pixel(2, 2), qRgb(0xFF, 0, 0));
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0)); // outside
        QCOMPARE(image.pixel(5, 5), qRgb(0, 0, 0));
    }

    void tileStartsAtTheOffset()
    {
        // Each source pixel encodes its own coordinates as qRgb(y, x, 0), so a target pixel shows
        // which source pixel landed on it.
        QImage source(4, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 4; ++x)
                source.setPixel(x, y, qRgb(y, x, 0));
        QImage target(10, 30, QImage::Format_RGB32);
        QPainter p(&target);
        // The offset of 20 is taken modulo the 16 source rows, so tiling starts at source row 4.
        TileBitmap(p, 0, 0, 10, 30, source, 20);
        p.end();
        QCOMPARE(target.pixel(0, 0), qRgb(4, 0, 0));   // row 4 first
        QCOMPARE(target.pixel(0, 11), qRgb(15, 0, 0)); // 12 rows of it
        QCOMPARE(target.pixel(0, 12), qRgb(0, 0, 0));
        // x = 5 maps to 5 mod 4 = 1, and y = 29 maps to (29 + 20) mod 16 = 1, giving qRgb(1, 1,
        // 0).
        QCOMPARE(target.pixel(5, 29), qRgb(1, 1, 0));
    }
};

TALLYMOOR_TEST(MenuColorsTest)
#include "tst_menucolors.moc"
