// Pixels of the owner-drawn items at 96 dpi with the menu font pinned to Tahoma 8.25.
#include "controls/menu/menupaint.h"
#include "menufixture.h"
#include "support/testregistry.h"

#include <QTest>

using namespace controls;

namespace
{

QRgb ole(qint32 c)
{
    return platform::rgbFromBgr(quint32(translateMenuColor(c)));
}

// System colour codes in &HBBGGRR form, passed through translateMenuColor by ole.
const qint32 kFace = qint32(0x8000000F), kHighlight = qint32(0x8000000D), kShadow = qint32(0x80000010),
             k3DHighlight = qint32(0x80000014);

// Bundles what DrawMenuItem needs: the look, a colour cache with a fixed display depth, and one
// surface reused for every draw.
struct Rig {
    MenuLook look;
    MenuColorCache colours;
    cMemDC surface;
    explicit Rig(bool officeXp = true, int depth = 32) : colours([depth] { return depth; })
    {
        // Black text for both states on a white background. Marks are drawn with the Marlett font
        // at 9.9.
        MenuFixture::pinFonts();
        look.officeXp = officeXp;
        look.activeFore = 0;
        look.inactiveFore = 0;
        look.background = 0xFFFFFF;
        look.menuFont = platform::tahoma(8.25);
        look.markFont = QFont(QStringLiteral("Marlett"));
        look.markFont.setPointSizeF(9.9);
    }
    QImage draw(const MenuItem &item, const ItemState &state, int w = 150, int h = 24,
                const QImage &icon = {})
    {
        // The surface can stay larger than this item from earlier draws, since it only grows. So
        // only the rectangle DrawMenuItem returns is copied out.
        const QRect part = DrawMenuItem(look, colours, surface, item, state, w, h, icon);
        return surface.image().copy(part);
    }
};

MenuItem item(const QString &text, int icon = -1)
{
    MenuItem i;
    // Only the text "-" is parsed as a separator.
    ParseItemCaption(i, text, text == QLatin1String("-"));
    i.IconIndex = icon;
    return i;
}

QImage solidIcon()
{
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(qRgb(255, 0, 0));
    return icon;
}

// Text is anti-aliased: a pixel of the text's colour is one close to it.
bool near(QRgb pixel, QRgb colour)
{
    // A difference of up to 48 per channel counts as a match, to allow for anti-aliasing.
    return std::abs(qRed(pixel) - qRed(colour)) <= 48 && std::abs(qGreen(pixel) - qGreen(colour)) <= 48 &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= 48;
}

// The first column of the image in which a pixel of the colour appears, between two rows.
int firstColumnWith(const QImage &image, QRgb colour, int x0, int y0, int y1)
{
    // Scans column by column from x0, rows y0 up to but not including y1. Returns -1 when no pixel
    // matches.
    for (int x = x0; x < image.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (near(image.pixel(x, y), colour))
                return x;
    return -1;
}

// The first column holding a pixel that is not white, between two rows.
int firstInkColumn(const QImage &image, int x0, int y0, int y1)
{
    for (int x = x0; x < image.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    return -1;
}

// Unlike the exact count in MenuLookTest, this counts pixels near the colour.
int countOf(const QImage &image, QRgb colour, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += near(image.pixel(x, y), colour);
    return n;
}

} // namespace

class MenuPaintTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void measuring()
    {
        Rig rig;
        MenuItem open = item(QStringLiteral("&Open\tCtrl+O")), sep = item(QStringLiteral("-"));
        MenuItem wide = item(QStringLiteral("WWWW"));
        std::vector<MenuItem *> menu{&open, &sep, &wide};
        QCOMPARE(MeasureMenuItem(rig.look, open, menu, false).height(), 24);
        QCOMPARE(MeasureMenuItem(rig.look, sep, menu, false).height(), 3);
        // Widest caption in pixels: four W are wider than "&Open" with its five characters.
        const int ww = QFontMetrics(rig.look.menuFont).horizontalAdvance(QStringLiteral("WWWW"));
        const int sc = QFontMetrics(rig.look.menuFont).horizontalAdvance(QStringLiteral("Ctrl+O"));
        // For the text with a shortcut: 32 pixels before the caption, the widest caption in the
        // menu, 1 pixel, the shortcut text, then 16 + 12 pixels after it.
        QCOMPARE(MeasureMenuItem(rig.look, open, menu, false).width(), 32 + ww + 1 + sc + 16 + 12);
        // The shortcut column starts 4 pixels past the end of the caption area.
        QCOMPARE(open.ShortcutColumn, 32 + ww + 1 + 4);
        // Bar items: the caption and two average characters; an empty one is 4 wide.
        MenuItem bar = item(QStringLiteral("&File")), empty = item(QString());
        std::vector<MenuItem *> none;
        const QFontMetrics fm(rig.look.menuFont);
        // The & is not measured: only "File" plus two average character widths.
        QCOMPARE(MeasureMenuItem(rig.look, bar, none, true).width(),
                 fm.horizontalAdvance(QStringLiteral("File")) + 2 * fm.averageCharWidth());
        QCOMPARE(MeasureMenuItem(rig.look, empty, none, true).width(), 4);
    }

    void officeXpItem()
    {
        Rig rig;
        const QImage plain = rig.draw(item(QStringLiteral("Open"), 0), ItemState{}, 150, 24, solidIcon());
        const QRgb gutter = ole(qint32(BlendColor(0xFFFFFF, kFace, 128)));
        // The gutter covers columns 0 to 25 in white blended with the face colour at 128. Column
        // 26 is already the white background.
        QCOMPARE(plain.pixel(0, 12), gutter);
        QCOMPARE(plain.pixel(25, 12), gutter);
        QCOMPARE(plain.pixel(26, 12), qRgb(255, 255, 255));
        QCOMPARE(plain.pixel(4, 5), qRgb(255, 0, 0));
        QCOMPARE(plain.pixel(19, 20), qRgb(255, 0, 0));
        // The 16x16 icon fills x 4 to 19 and y 5 to 20. The pixels just to its left and just above
        // it are not red.
        QVERIFY(plain.pixel(3, 5) != qRgb(255, 0, 0) && plain.pixel(4, 4) != qRgb(255, 0, 0));
        // The caption starts at 34: its first ink there, its first dark column just after.
        QCOMPARE(firstInkColumn(plain, 26, 1, 24), 34);
        QVERIFY(firstColumnWith(plain, qRgb(0, 0, 0), 26, 1, 24) <= 35);

        ItemState lit;
        lit.highlighted = true;
        const QImage hot = rig.draw(item(QStringLiteral("Open"), 0), lit, 150, 24, solidIcon());
        // When highlighted, the row gets a highlight-coloured frame, and its inside is highlight
        // blended into white at weight 80.
        QCOMPARE(hot.pixel(1, 1), ole(kHighlight)); // frame
        QCOMPARE(hot.pixel(146, 23), ole(kHighlight));
        QCOMPARE(hot.pixel(100, 12), ole(qint32(BlendColor(kHighlight, 0xFFFFFF, 80))));
        QCOMPARE(hot.pixel(3, 4), qRgb(255, 0, 0)); // the icon one pixel up and left
        // The icon moves up and to the left by one pixel. A shadow appears at the bottom-right
        // corner of its normal place, at (20, 21).
        QCOMPARE(hot.pixel(20, 21), ole(kShadow));  // over its shadow
    }

    void iconBoxAndMarks()
    {
        Rig rig;
        const QImage box = rig.draw(item(QStringLiteral("Plain")), ItemState{});
        // An item without an icon has an empty framed box.
        QCOMPARE(box.pixel(2, 2), ole(kHighlight));
        // An item without an icon gets a box framed in the highlight colour, filled with highlight
        // blended over the gutter colour at weight 40.
        QCOMPARE(box.pixel(12, 12),
                 ole(qint32(BlendColor(kHighlight, qint32(BlendColor(0xFFFFFF, kFace, 128)), 40))));
        ItemState checked;
        checked.checked = true;
        const QImage mark = rig.draw(item(QStringLiteral("Plain")), checked);
        QVERIFY(countOf(mark, qRgb(0, 0, 0), QRect(3, 3, 18, 18)) > 4);
        MenuItem radio = item(QStringLiteral("Plain"));
        radio.Radio = true;
        const QImage dot = rig.draw(radio, checked);
        // A radio item draws a different mark from a check mark.
        QVERIFY(dot != mark);
        // A checked item with icon 0 still shows its state: its caption is underlined.
        MenuItem withIcon = item(QStringLiteral("Plain"), 0);
        // The third argument of itemFont is what underlines the caption of an item with an icon.
        QVERIFY(itemFont(rig.look, withIcon, true).underline());
        QVERIFY(!itemFont(rig.look, withIcon, false).underline());
    }

    void disabledAndDefault()
    {
        Rig rig;
        ItemState off;
        off.disabled = true;
        const QImage grey = rig.draw(item(QStringLiteral("Open")), off);
        // A disabled item has no black anywhere in its text area. Its caption is drawn in the
        // shadow colour.
        QCOMPARE(countOf(grey, qRgb(0, 0, 0), QRect(26, 1, 120, 22)), 0);
        QVERIFY(countOf(grey, ole(kShadow), QRect(34, 1, 100, 22)) > 10);
        const QImage normal = rig.draw(item(QStringLiteral("Open")), ItemState{});
        MenuItem def = item(QStringLiteral("Open"));
        def.IsDefault = true;
        const QImage bold = rig.draw(def, ItemState{});
        // The default item's bold caption covers more black pixels than the normal one.
        QVERIFY(countOf(bold, qRgb(0, 0, 0), QRect(34, 1, 100, 22)) >
                countOf(normal, qRgb(0, 0, 0), QRect(34, 1, 100, 22)));
    }

    void classicLook()
    {
        Rig rig(false);
        rig.look.background = qint32(0x80000004);
        ItemState lit;
        lit.highlighted = true;
        const QImage hot = rig.draw(item(QStringLiteral("Open"), 0), lit, 150, 24, solidIcon());
        // In the classic look the highlight fills the row only to the right of the icon box, which
        // is drawn raised with a 3D highlight edge.
        QCOMPARE(hot.pixel(100, 12), ole(kHighlight));
        QCOMPARE(hot.pixel(10, 12) != ole(kHighlight), true); // the bar starts after the icon box
        QCOMPARE(hot.pixel(1, 1), ole(k3DHighlight));         // raised box
        const QImage sep = rig.draw(item(QStringLiteral("-")),
                                    ItemState{true && false, false, false, false, false, true}, 150, 8);
        // The separator is a shadow line in row 3 over a 3D highlight line in row 4. At x = 5 only
        // the background shows.
        QCOMPARE(sep.pixel(50, 3), ole(kShadow));
        QCOMPARE(sep.pixel(50, 4), ole(k3DHighlight));
        QCOMPARE(sep.pixel(5, 3), ole(0x80000004));
    }

    void ditherOn256Colours()
    {
        // At 8 bits the cache does not report high colour, and the background is drawn as a
        // checkerboard of 3D highlight and the set colour.
        Rig rig(true, 8);
        rig.look.background = 0xC0FFC0;
        const QImage img = rig.draw(item(QStringLiteral("Open")), ItemState{});
        QCOMPARE(img.pixel(0, 0), ole(k3DHighlight));
        QCOMPARE(img.pixel(1, 0), ole(0xC0FFC0));
        QCOMPARE(img.pixel(1, 1), ole(k3DHighlight));
    }

    void pictureRunsOnAcrossItems()
    {
        Rig rig;
        QImage picture(7, 10, QImage::Format_RGB32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 7; ++x)
                picture.setPixel(x, y, qRgb(y * 20, x * 30, 7));
        rig.look.picture = picture;
        ItemState second;
        // top is the item's offset from the top of the menu. The picture is tiled against the
        // whole menu, not against each item.
        second.top = 24;
        const QImage img = rig.draw(item(QStringLiteral("x")), second);
        // Row 0 of the second item continues row 24 of the menu: picture row 4.
        QCOMPARE(img.pixel(140, 0), picture.pixel(140 % 7, 4));
        QCOMPARE(img.pixel(141, 9), picture.pixel(141 % 7, 3));
    }

    void barItems()
    {
        Rig rig;
        ItemState hot;
        hot.menuBar = true;
        hot.highlighted = true;
        const QImage img = rig.draw(item(QStringLiteral("&File")), hot, 40, 19);
        // A bar item keeps the height it is given: 19, not the 24 of a popup row.
        QCOMPARE(img.height(), 19);
        QCOMPARE(img.pixel(0, 10), ole(kFace));
        QCOMPARE(img.pixel(2, 1), ole(kHighlight));
        // Highlighted: a face-coloured edge, a highlight frame from (2, 1), and highlight blended
        // into white inside.
        QCOMPARE(img.pixel(30, 10), ole(qint32(BlendColor(kHighlight, 0xFFFFFF, 80))));
        ItemState open;
        open.menuBar = true;
        open.highlighted = true;
        open.pressed = true;
        const QImage pressed = rig.draw(item(QStringLiteral("&File")), open, 40, 19);
        // Pressed: a shadow at the left edge, with black blended over the face at 128 at the
        // right.
        QCOMPARE(pressed.pixel(0, 10), ole(kShadow));
        QCOMPARE(pressed.pixel(38, 10), ole(qint32(BlendColor(0, kFace, 128))));
    }
};

TALLYMOOR_TEST(MenuPaintTest)
#include "tst_menupaint.moc"
