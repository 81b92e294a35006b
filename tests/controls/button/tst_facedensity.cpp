// The face drawn for a dense screen (150 %, 200 %): its surface holds the screen's own pixels, every
// stroke and edge lies on whole device pixels with one width throughout, and the caption is drawn
// in the screen's pixels, not the 96-dpi drawing stretched.
#include "buttonfixture.h"
#include "controls/button/facedrawing.h"
#include "platform/fonts.h"
#include "support/testregistry.h"

#include <QGuiApplication>
#include <QTest>
#include <cmath>

using namespace buttontest;
using namespace Qt::StringLiterals;

namespace
{

constexpr int W = 28, H = 21;
constexpr controls::Bgr Outline = 0x000000, Inner = 0xFF0000, Ink = 0x0000FF;

QImage blankSurface(qreal ratio)
{
    QImage image(int(std::ceil(W * ratio)), int(std::ceil(H * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// A face's shapes in window pixels: a gradient row by row, the outline, an inner frame's lines and
// a corner pixel.
QImage drawShapes(qreal ratio)
{
    QImage image = blankSurface(ratio);
    for (int i = 1; i <= H; ++i)
        controls::drawSolidLine(image, 0, i, W, i, controls::Bgr(0x808080 + i * 0x030303));
    controls::drawRectangle(image, 0, 0, W, H, Outline, true);
    controls::drawSolidLine(image, 2, 3, 2, H - 3, Inner);
    controls::drawSolidLine(image, 3, 2, W - 3, 2, Inner);
    controls::drawPixel(image, 1, 1, Inner);
    return image;
}

QImage drawCaption(qreal ratio)
{
    QImage image = blankSurface(ratio);
    controls::drawCaptionText(image, u"7"_s, controls::faceFont(platform::tahoma(8.25, true), 96),
                              {0, 0, W, H}, Ink);
    return image;
}

// Device pixels of the colour in a row, counted from its start (or from its end).
int run(const QImage &image, int y, controls::Bgr colour, bool fromEnd)
{
    int n = 0;
    for (int i = 0; i < image.width(); ++i) {
        const int x = fromEnd ? image.width() - 1 - i : i;
        if (pixelBgr(image, x, y) != colour)
            break;
        ++n;
    }
    return n;
}

int inkRows(const QImage &image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixelBgr(image, x, y) == Ink) {
                ++rows;
                break;
            }
    return rows;
}

// Whether some 2 x 2 block of device pixels, on even places, holds ink and no ink: a drawing
// stretched from window pixels never has one.
bool finerThanWindowPixels(const QImage &image, controls::Bgr ink = Ink)
{
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const int n = int(pixelBgr(image, x, y) == ink) + int(pixelBgr(image, x + 1, y) == ink) +
                          int(pixelBgr(image, x, y + 1) == ink) + int(pixelBgr(image, x + 1, y + 1) == ink);
            if (n > 0 && n < 4)
                return true;
        }
    return false;
}

} // namespace

class TestFaceDensity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapesAtTwiceTheDensity();
    void strokesAtOneAndAHalf();
    void captionInTheScreensPixels();
    void keypadKeyAtTheScreensDensity();
};

// At 200 % each window pixel of the shapes is a block of 2 x 2 device pixels of its colour.
void TestFaceDensity::shapesAtTwiceTheDensity()
{
    const QImage once = drawShapes(1), twice = drawShapes(2);
    QCOMPARE(twice.size(), once.size() * 2);
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 0; x < twice.width(); ++x)
            QVERIFY2(twice.pixel(x, y) == once.pixel(x / 2, y / 2), qPrintable(u"(%1, %2)"_s.arg(x).arg(y)));
}

// At 150 % every stroke one window pixel wide is two device pixels wide all along (never one here
// and two there), and the shapes cover the whole face.
void TestFaceDensity::strokesAtOneAndAHalf()
{
    const QImage image = drawShapes(1.5);
    QCOMPARE(image.size(), QSize(42, 32));
    QCOMPARE(run(image, 0, Outline, false), image.width());
    for (int y = 2; y < image.height() - 2; ++y) {
        QCOMPARE(run(image, y, Outline, false), 2);
        QCOMPARE(run(image, y, Outline, true), 2);
    }
    // The top and bottom edges and the inner lines, across and down.
    for (int x = 2; x < image.width() - 2; ++x) {
        int top = 0, bottom = 0;
        while (pixelBgr(image, x, top) == Outline)
            ++top;
        while (pixelBgr(image, x, image.height() - 1 - bottom) == Outline)
            ++bottom;
        QCOMPARE(top, 2);
        QCOMPARE(bottom, 2);
    }
    for (int y = qRound(3 * 1.5); y < qRound((H - 3) * 1.5); ++y) {
        int inner = 0;
        for (int x = 0; x < image.width(); ++x)
            inner += pixelBgr(image, x, y) == Inner ? 1 : 0;
        QCOMPARE(inner, 2);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixel(x, y) != qRgb(255, 255, 255));
}

// The caption at 200 % is as tall as twice the 96-dpi caption, and drawn in device pixels: its
// strokes are not window pixels doubled.
void TestFaceDensity::captionInTheScreensPixels()
{
    const QImage once = drawCaption(1), twice = drawCaption(2);
    QVERIFY(inkRows(once) > 4);
    QVERIFY2(std::abs(inkRows(twice) - 2 * inkRows(once)) <= 2,
             qPrintable(u"%1 rows at 200 %%, %2 at 100 %%"_s.arg(inkRows(twice)).arg(inkRows(once))));
    QVERIFY(finerThanWindowPixels(twice));
}

// A keypad key on the screen, whatever its density (the tests run at 100 %, and again at 150 % and
// 200 % through QT_SCALE_FACTOR): its face holds the screen's pixels, and at 200 % its caption is
// drawn finer than window pixels.
void TestFaceDensity::keypadKeyAtTheScreensDensity()
{
    Window w = makeWindow(keypadBag(u"7"_s));
    const qreal ratio = w.button->devicePixelRatioF();
    const QImage &face = w.button->surface();
    QCOMPARE(face.devicePixelRatio(), ratio);
    QCOMPARE(face.size(), QSize(int(std::ceil(W * ratio)), int(std::ceil(H * ratio))));
    if (ratio >= 2)
        QVERIFY(finerThanWindowPixels(face, 0xFF0000));
}

TALLYMOOR_TEST(TestFaceDensity)
#include "tst_facedensity.moc"
