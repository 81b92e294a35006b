// Pictures on the flat button: composition with the face, placement and the drawn states.
#include "buttonfixture.h"
#include "controls/button/buttonpicture.h"
#include "support/testregistry.h"

#include <QCursor>
#include <QPainter>
#include <QTest>

using namespace buttontest;
using controls::Bgr;
using controls::drawTransparentPicture;
using controls::EdgeRect;

namespace
{

// Returns a 32-bit RGB image of one colour, used both as face and as picture, so each drawn pixel
// can be compared exactly with qRgb values.
QImage solid(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

} // namespace

// Each test draws a picture, either through drawTransparentPicture on a bare image or through a
// whole button window, and reads pixels back from the surface; expected positions follow from the
// face size, the picture size and the gaps the placement rows fix.
class ButtonPictureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init before every test function, so the pointer goes back to the screen's corner
    // each time and where an earlier test left it does not carry over.
    void init() { QCursor::setPos(0, 0); }

    // Every row draws with the mask colour 0xE0E0E0, so a 224-grey picture counts as transparent
    // whenever useMask is set; a fill of -1 means no fill.
    void composition_data()
    {
        QTest::addColumn<QRgb>("picture");
        QTest::addColumn<bool>("useMask");
        QTest::addColumn<qint64>("fill");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<bool>("blend");
        QTest::addColumn<QRgb>("expected"); // on a white face
        // The picture equals the mask colour, so every pixel is skipped and the white face stays.
        QTest::newRow("mask colour leaves the face")
            << qRgb(224, 224, 224) << true << qint64(-1) << false << false << qRgb(255, 255, 255);
        // With useMask false the same colour is drawn like any other, giving a solid block.
        QTest::newRow("mask off: solid block")
            << qRgb(224, 224, 224) << false << qint64(-1) << false << false << qRgb(224, 224, 224);
        // Blending takes two parts picture to one part face: (2 x 0 + 255) / 3 = 85.
        QTest::newRow("blend black on white")
            << qRgb(0, 0, 0) << true << qint64(-1) << false << true << qRgb(85, 85, 85);
        // Greyscale turns each pixel into one grey from its channels; pure green gives 150.
        QTest::newRow("greyscale green")
            << qRgb(0, 255, 0) << true << qint64(-1) << true << false << qRgb(150, 150, 150);
        // An even grey keeps its value under greyscale.
        QTest::newRow("greyscale mid grey")
            << qRgb(128, 128, 128) << true << qint64(-1) << true << false << qRgb(128, 128, 128);
        // A fill of 0 paints every unmasked pixel black, and neither the greyscale nor the blend
        // flag moves it off black.
        QTest::newRow("fill 0 is a black silhouette")
            << qRgb(10, 200, 30) << true << qint64(0) << true << true << qRgb(0, 0, 0);
        // The fill is a Bgr value with red in the low byte, so 0x0000FF lands as qRgb(255, 0, 0).
        QTest::newRow("fill colour") << qRgb(10, 200, 30) << true << qint64(0x0000FF) << false << false
                                     << qRgb(255, 0, 0);
        // No fill, no greyscale, no blend: the picture's own colour is copied.
        QTest::newRow("plain") << qRgb(10, 200, 30) << true << qint64(-1) << false << false
                               << qRgb(10, 200, 30);
    }
    // The 16 x 16 picture goes at (2, 3) on a 20 x 20 face, so (2, 3) and (17, 18) are its first
    // and last pixels, while (1, 3) and (2, 2) lie just left of it and just above it.
    void composition()
    {
        QFETCH(QRgb, picture);
        QFETCH(bool, useMask);
        QFETCH(qint64, fill);
        QFETCH(bool, grey);
        QFETCH(bool, blend);
        QFETCH(QRgb, expected);
        QImage face = solid(20, 20, qRgb(255, 255, 255));
        drawTransparentPicture(face, 2, 3, 16, 16, solid(16, 16, picture), 0xE0E0E0, useMask, fill, grey,
                               blend);
        QCOMPARE(face.pixel(2, 3), expected);
        QCOMPARE(face.pixel(17, 18), expected);
        QCOMPARE(face.pixel(1, 3), qRgb(255, 255, 255));
        QCOMPARE(face.pixel(2, 2), qRgb(255, 255, 255));
    }

    void iconTransparencyAndClipping()
    {
        // An icon: transparent parts take the mask colour, so they leave the face.
        QImage icon(4, 4, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        icon.setPixel(0, 0, qRgba(255, 0, 0, 255));
        QImage face = solid(6, 6, qRgb(1, 2, 3));
        // Only the icon's top-left 2 x 2 reaches the 6 x 6 face; face (5, 5) takes icon pixel (1,
        // 1), which is transparent.
        drawTransparentPicture(face, 4, 4, 4, 4, icon, 0xC0C0C0, true, -1, false, false);
        QCOMPARE(face.pixel(4, 4), qRgb(255, 0, 0));
        QCOMPARE(face.pixel(5, 5), qRgb(1, 2, 3));
        // Partly off the surface: what lies on it is drawn, the rest clipped.
        drawTransparentPicture(face, -2, -2, 4, 4, solid(4, 4, qRgb(9, 9, 9)), 0xC0C0C0, true, -1, false,
                               false);
        // Drawn at (-2, -2), picture pixels 2 and 3 land on face pixels 0 and 1, so (2, 2) keeps
        // the face colour.
        QCOMPARE(face.pixel(0, 0), qRgb(9, 9, 9));
        QCOMPARE(face.pixel(1, 1), qRgb(9, 9, 9));
        QCOMPARE(face.pixel(2, 2), qRgb(1, 2, 3));
    }

    void sizeThroughHimetric()
    {
        const QImage pic = solid(16, 16, qRgb(0, 0, 0));
        // 16 pixels at 96 dpi give 16 x 2540 / 96 = 423.3, kept as 423 each way.
        QCOMPARE(controls::pictureHimetric(pic), QSize(423, 423));
        QCOMPARE(controls::picturePixelSize(pic, 96), QSize(16, 16));
        // Back to pixels at 120 dpi: 423 x 120 / 2540 = 19.98, which comes out as 20.
        QCOMPARE(controls::picturePixelSize(pic, 120), QSize(20, 20));
        // A null image gives a zero size rather than a failure.
        QCOMPARE(controls::picturePixelSize(QImage(), 96), QSize(0, 0));
    }

    // The rows imply a 4-pixel gap beside the caption and a 2-pixel gap above or below it; x for
    // top, bottom and behind is (80 - 16) / 2 = 32, y for left, right and behind is (40 - 10) / 2
    // = 15.
    void placement_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("position");
        QTest::addColumn<QPoint>("expected");
        // Face 80 x 40, caption rectangle (30, 14)-(50, 27), picture 16 x 10.
        QTest::newRow("left") << "Ok" << 0 << QPoint(30 - 16 - 4, 15);
        QTest::newRow("right") << "Ok" << 1 << QPoint(50 + 4, 15);
        QTest::newRow("top") << "Ok" << 2 << QPoint(32, 14 - 10 - 2);
        QTest::newRow("bottom") << "Ok" << 3 << QPoint(32, 27 + 2);
        QTest::newRow("behind") << "Ok" << 4 << QPoint(32, 15);
        // A caption of blanks counts as none: the picture is centred whatever the position asks
        // for.
        QTest::newRow("blank caption") << "   " << 1 << QPoint(32, 15);
        QTest::newRow("no caption") << "" << 0 << QPoint(32, 15);
        // Only blanks are trimmed: line breaks are a caption.
        QTest::newRow("line break caption") << "\r\n" << 1 << QPoint(50 + 4, 15);
    }
    void placement()
    {
        QFETCH(QString, caption);
        QFETCH(int, position);
        QFETCH(QPoint, expected);
        const auto p = controls::picturePlacement(true, caption, position, EdgeRect{30, 14, 50, 27}, 80, 40,
                                                  QSize(16, 10));
        QVERIFY(p.has_value());
        QCOMPARE(*p, expected);
        // With the first argument false no position comes back, whatever the caption and position.
        QVERIFY(
            !controls::picturePlacement(false, caption, position, EdgeRect{}, 80, 40, QSize()).has_value());
        // Position 9 is outside the handled values and also yields no position; the optional is
        // tested through its bool conversion.
        QVERIFY(!controls::picturePlacement(true, QStringLiteral("Ok"), 9, EdgeRect{}, 80, 40, QSize()));
    }

    void pictureBesideTheCaption()
    {
        auto bag = keypadBag(QStringLiteral("Ok"), 0);
        bag.write(QStringLiteral("PICN"), solid(8, 8, qRgb(255, 0, 0)));
        bag.write(QStringLiteral("FX"), 0);
        auto w = makeWindow(bag, QSize(60, 30));
        // The 8 x 8 picture keeps its own size; it ends 4 pixels left of the caption rectangle, at
        // y = (30 - 8) / 2 = 11.
        QCOMPARE(w.button->pictureSize(), QSize(8, 8));
        const EdgeRect r = w.button->textRect();
        // The caption is laid out right of the picture and both are centred together.
        QCOMPARE(w.button->picturePos(), QPoint(r.left - 8 - 4, (30 - 8) / 2));
        const QPoint p = w.button->picturePos();
        // At rest the picture is blended two to one with the gradient.
        const QRgb under = w.button->surface().pixel(p.x() - 1, p.y() + 4);
        const QRgb got = w.button->surface().pixel(p.x(), p.y() + 4);
        // Red is (face + 2 x 255) / 3 and green is face / 3, as the picture has no green; a
        // tolerance of 1 allows for rounding.
        QVERIFY(qAbs(qRed(got) - (qRed(under) + 2 * 255) / 3) <= 1);
        QVERIFY(qAbs(qGreen(got) - qGreen(under) / 3) <= 1);
    }

    void pictureStates()
    {
        auto bag = keypadBag(QString(), 0);
        bag.write(QStringLiteral("PICN"), solid(6, 6, qRgb(255, 0, 0)));
        bag.write(QStringLiteral("FX"), 0);
        bag.write(QStringLiteral("BCOLO"), 0xC0C0C0);
        auto w = makeWindow(bag, QSize(40, 30));
        const QPoint p = w.button->picturePos();
        // No caption, so the 6 x 6 picture is centred: ((40 - 6) / 2, (30 - 6) / 2) = (17, 12).
        QCOMPARE(p, QPoint(17, 12));

        // Hovered: the plain picture lifted to (-1, -1) over a shadow at (+1, +1).
        QTest::mouseMove(w.button, QPoint(30, 25));
        // (30, 25) lies inside the 40 x 30 button.
        QVERIFY(w.button->isHovering());
        const QImage &hover = w.button->surface();
        // The lifted picture spans p - 1 to p + 4, so both these corners are red.
        QCOMPARE(hover.pixel(p.x() - 1, p.y() - 1), qRgb(255, 0, 0));
        QCOMPARE(hover.pixel(p.x() + 4, p.y() + 4), qRgb(255, 0, 0));
        const Bgr shadow = controls::shiftColor(0xC0C0C0, -64);
        // (p + 6, p + 6) and (p + 5, p + 6) lie past the lifted picture but inside the shadow,
        // which spans p + 1 to p + 6.
        QCOMPARE(pixelBgr(hover, p.x() + 6, p.y() + 6), shadow);
        QCOMPARE(pixelBgr(hover, p.x() + 5, p.y() + 6), shadow);

        // Pressed: the plain picture at (+1, +1).
        QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(30, 25));
        // Pressed, the picture spans p + 1 to p + 6, so (p, p) is no longer covered by it.
        QCOMPARE(w.button->surface().pixel(p.x() + 1, p.y() + 1), qRgb(255, 0, 0));
        QCOMPARE(w.button->surface().pixel(p.x() + 6, p.y() + 6), qRgb(255, 0, 0));
        QVERIFY(w.button->surface().pixel(p.x(), p.y()) != qRgb(255, 0, 0));
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(30, 25));

        // Disabled: grey at (+1, +1): N(N(255 x 0.3)) = 76.
        w.button->setButtonEnabled(false);
        QCOMPARE(w.button->surface().pixel(p.x() + 1, p.y() + 1), qRgb(76, 76, 76));
    }

    void reliefSilhouettesAroundThePicture()
    {
        auto bag = keypadBag(QString(), 0);
        bag.write(QStringLiteral("PICN"), solid(6, 6, qRgb(255, 0, 0)));
        bag.write(QStringLiteral("BCOL"), 0xC0C0C0); // base &HF0F0F0: both relief copies show
        bag.write(QStringLiteral("FX"), 1);
        auto w = makeWindow(bag, QSize(40, 30));
        const QPoint p = w.button->picturePos();
        const QImage &img = w.button->surface();
        // With effect 1 a darker copy lies one pixel below-right and a lighter one above-left,
        // each shifted by 40 from the base, as reliefColours(1) gives.
        QCOMPARE(pixelBgr(img, p.x() + 6, p.y() + 6), controls::shiftColor(0xF0F0F0, -40));
        QCOMPARE(pixelBgr(img, p.x() - 1, p.y() - 1), controls::shiftColor(0xF0F0F0, 40));
    }

    void captionDrawnOverAPictureBehindIt()
    {
        auto bag = keypadBag(QStringLiteral("W"), 0x00FF00);
        QImage pic = solid(24, 16, qRgb(0, 0, 255));
        bag.write(QStringLiteral("PICN"), pic);
        bag.write(QStringLiteral("PICPOS"), 4);
        bag.write(QStringLiteral("FX"), 0);
        auto w = makeWindow(bag, QSize(40, 30));
        // (40 - 24) / 2 = 8 and (30 - 16) / 2 = 7: position 4 centres the picture on the face.
        QCOMPARE(w.button->picturePos(), QPoint(8, 7));
        // The caption's green lies inside the picture's area: it was drawn after the picture.
        int inside = 0;
        const QImage &img = w.button->surface();
        // The loops cover exactly the 24 x 16 picture area.
        for (int y = 7; y < 23; ++y)
            for (int x = 8; x < 32; ++x)
                inside += pixelBgr(img, x, y) == 0x00FF00 ? 1 : 0;
        QVERIFY(inside > 3);
    }

    void onlyTheHoverPictureSet()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("Ok"), 0), QSize(60, 30));
        const QImage before = w.button->surface();
        w.button->setPictureOver(solid(8, 8, qRgb(255, 0, 0)));
        w.button->setPicturePosition(4); // placement runs, with the hover picture's size unknown (0)
        // The hover picture's size counts as 0 x 0, so centring gives (60 / 2, 30 / 2) = (30, 15).
        QCOMPARE(w.button->picturePos(), QPoint(30, 15));
        // The whole surface is compared with the copy taken before the hover picture was set.
        QCOMPARE(w.button->surface(), before); // never drawn
    }
};

TALLYMOOR_TEST(ButtonPictureTest)
#include "tst_buttonpicture.moc"
