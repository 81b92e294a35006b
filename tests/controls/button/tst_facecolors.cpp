// The colour arithmetic of the flat button's face, without a widget.
#include "controls/button/facecolors.h"
#include "controls/button/facedrawing.h"
#include "support/testregistry.h"

#include <QImage>
#include <QTest>

using controls::Bgr;
using controls::shiftColor;

// Tests the colour and line helpers on bare numbers and images; no widget is created.
class FaceColorsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A row of the face: its end point left out in either direction, cut at the surface's edges,
    // and nothing drawn for a row outside it.
    void rowLines_data()
    {
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("row1"); // the middle row of a 6 x 3 surface, X where drawn
        // The end point is left out: 1 to 4 draws 1, 2 and 3, while 4 to 1 draws 4, 3 and 2.
        QTest::newRow("left to right") << 1 << 4 << 1 << "-XXX--";
        QTest::newRow("right to left") << 4 << 1 << 1 << "--XXX-";
        QTest::newRow("whole width") << 0 << 6 << 1 << "XXXXXX";
        QTest::newRow("cut at the left") << -3 << 2 << 1 << "XX----";
        QTest::newRow("cut at the right") << 3 << 9 << 1 << "---XXX";
        // 9 to 3 would draw 9 down to 4; only 4 and 5 lie on the surface.
        QTest::newRow("right to left, cut") << 9 << 3 << 1 << "----XX";
        // 0 to -4 starts at the left edge, so only x = 0 is drawn.
        QTest::newRow("right to left from the left edge") << 0 << -4 << 1 << "X-----";
        // Start equals end, and with the end left out nothing is drawn.
        QTest::newRow("one point") << 2 << 2 << 1 << "------";
        QTest::newRow("above") << 0 << 6 << -1 << "------";
        QTest::newRow("below") << 0 << 6 << 3 << "------";
    }
    void rowLines()
    {
        QFETCH(int, x1);
        QFETCH(int, x2);
        QFETCH(int, y);
        QFETCH(QString, row1);
        QImage surface(6, 3, QImage::Format_RGB32);
        surface.fill(Qt::white);
        controls::drawSolidLine(surface, x1, y, x2, y, 0x000000);
        QString drawn;
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < 6; ++x)
                drawn += surface.pixel(x, row) == qRgb(0, 0, 0) ? u'X' : u'-';
        const QString blank(6, u'-');
        // The row at y must match the pattern and the other rows stay white; a y outside 0 to 2
        // leaves all three blank.
        QCOMPARE(drawn, (y == 0 ? row1 : blank) + (y == 1 ? row1 : blank) + (y == 2 ? row1 : blank));
    }
    void shiftColorValues_data()
    {
        QTest::addColumn<uint>("colour");
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("soft");
        QTest::addColumn<uint>("expected");
        // Bgr holds blue in the high byte. Red and green move by the amount; the expected blues
        // fit a step of amount x blue / 192 with the fraction dropped: 16 x 255 / 192 = 21.25, so
        // 255 - 21 = 0xEA.
        QTest::newRow("white -16") << 0xFFFFFFu << -16 << false << 0xEAEFEFu;
        QTest::newRow("white -25") << 0xFFFFFFu << -25 << false << 0xDEE6E6u;
        QTest::newRow("white -64") << 0xFFFFFFu << -64 << false << 0xAABFBFu;
        QTest::newRow("white -104") << 0xFFFFFFu << -104 << false << 0x759797u;
        // Blue 192 moves by exactly 48, so all three channels reach 0xF0.
        QTest::newRow("silver +48") << 0xC0C0C0u << 48 << false << 0xF0F0F0u;
        QTest::newRow("silver -192 to black") << 0xC0C0C0u << -192 << false << 0u;
        QTest::newRow("white +40 stays white") << 0xFFFFFFu << 40 << false << 0xFFFFFFu;
        // Halved to -12: red and green become 0xF3, and blue moves by 12 x 255 / 192 = 15.9,
        // dropped to 15, giving 0xF0.
        QTest::newRow("soft halves -25 to -12") << 0xFFFFFFu << -25 << true << 0xF0F3F3u;
        QTest::newRow("soft -1 is no shift") << 0x123456u << -1 << true << 0x123456u;
        // Blue moves by a share of its own value: a blue of 0 never changes.
        QTest::newRow("no blue stays no blue") << 0x0000FFu << 48 << false << 0x0030FFu;
        // Blue 16 moves by 40 x 16 / 192 = 3.3, so 3, to 0x0D; red and green would go below 0 and
        // stop there.
        QTest::newRow("channels limited at 0") << 0x101010u << -40 << false << 0x0D0000u;
    }
    void shiftColorValues()
    {
        QFETCH(uint, colour);
        QFETCH(int, amount);
        QFETCH(bool, soft);
        QFETCH(uint, expected);
        QCOMPARE(shiftColor(colour, amount, soft), Bgr(expected));
    }

    void gradientOfATwentyOnePixelFace()
    {
        // Each entry is 25 x i / 21 rounded and negated: i = 3 gives 3.57, so -4, and i = 20 gives
        // 23.8, so -24.
        const int expected[] = {-1,  -2,  -4,  -5,  -6,  -7,  -8,  -10, -11, -12,
                                -13, -14, -15, -17, -18, -19, -20, -21, -23, -24};
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(controls::gradientShift(i, 21), expected[i - 1]);
    }

    void halvesRoundToEven()
    {
        // 25 / 10 x 1 = 2.5 and x 3 = 7.5
        QCOMPARE(controls::gradientShift(1, 10), -2);
        QCOMPARE(controls::gradientShift(3, 10), -8);
        // At an exact half the even neighbour wins, for negatives too: -2.5 gives -2.
        QCOMPARE(controls::roundHalfEven(0.5), 0);
        QCOMPARE(controls::roundHalfEven(1.5), 2);
        QCOMPARE(controls::roundHalfEven(-2.5), -2);
    }

    void derivedColoursTranslateSystemColours()
    {
        // The button face system colour, then shifted: the base of a silver face is &HF0F0F0.
        const auto c = controls::computeColors(0x8000000Fu, 0x80000012u, 0xFF0000u, 0xE0E0E0u, false);
        QCOMPARE(c.back, Bgr(0xC0C0C0));
        QCOMPARE(c.fore, Bgr(0));
        QCOMPARE(c.foreOver, Bgr(0xFF0000));
        QCOMPARE(c.mask, Bgr(0xE0E0E0));
        // The base equals the silver +48 row of shiftColorValues.
        QCOMPARE(c.base, Bgr(0xF0F0F0));
        // The shadow equals the back colour shifted by -64.
        QCOMPARE(c.shadow, shiftColor(0xC0C0C0, -64));
        // An unknown system colour cannot be translated and gives black.
        QCOMPARE(controls::computeColors(0x800000FFu, 0, 0, 0, false).back, Bgr(0));
    }

    void translateColor()
    {
        // A value with a zero high byte comes back as it is.
        QCOMPARE(platform::translateColor(0x00123456u), 0x123456u);
        // Values with high byte 0x80 are looked up by their low bits: 0x0F, 0x05 and 0x12 give
        // silver, white and black here.
        QCOMPARE(platform::translateColor(0x8000000Fu), 0xC0C0C0u);
        QCOMPARE(platform::translateColor(0x80000005u), 0xFFFFFFu);
        QCOMPARE(platform::translateColor(0x80000012u), 0u);
        // An index beyond the handled ones gives 0.
        QCOMPARE(platform::translateColor(0x80001000u), 0u);
        // High byte 0x02 keeps the low three bytes, while 0x41 gives 0.
        QCOMPARE(platform::translateColor(0x02123456u), 0x123456u);
        QCOMPARE(platform::translateColor(0x41123456u), 0u);
    }

    void reliefFollowsTheEffect()
    {
        const Bgr base = 0xFFFFFF;
        const Bgr dark = shiftColor(base, -40), light = shiftColor(base, 40);
        // Effect 0 draws no copy below the picture.
        QVERIFY(!controls::reliefColours(0, base, false).below);
        const auto raised = controls::reliefColours(1, base, false);
        QVERIFY(raised.below && raised.above);
        QCOMPARE(raised.belowColour, dark);
        QCOMPARE(raised.aboveColour, light);
        // Effect 2 swaps the two colours of effect 1.
        const auto sunken = controls::reliefColours(2, base, false);
        QCOMPARE(sunken.belowColour, light);
        QCOMPARE(sunken.aboveColour, dark);
        // Effects 3 and 7 draw only the dark copy below.
        for (int fx : {3, 7}) {
            const auto shadow = controls::reliefColours(fx, base, false);
            QVERIFY(shadow.below && !shadow.above);
            QCOMPARE(shadow.belowColour, dark);
        }
    }
};

TALLYMOOR_TEST(FaceColorsTest)
#include "tst_facecolors.moc"
