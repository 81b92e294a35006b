// The face of the flat button, pixel by pixel, against the colours its formulas give.
#include "buttonfixture.h"
#include "controls/button/facecolors.h"
#include "support/testregistry.h"

#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSet>
#include <QTest>

using namespace buttontest;
using namespace Qt::StringLiterals;
using controls::Bgr;
using controls::shiftColor;
namespace fc = controls::facecolor;

namespace
{

// Size of a keypad key, the default size of makeWindow.
constexpr int W = 28, H = 21;
constexpr Bgr White = 0xFFFFFF;
// keypadBag's default caption colour, so its pixels mark the caption on a white face.
constexpr Bgr Blue = 0xFF0000;

// The first pixel of the line from (x1, y1) up to (x2, y2), end excluded, that has another colour.
QString lineError(const QImage &img, int x1, int y1, int x2, int y2, Bgr colour)
{
    // Callers pass horizontal or vertical lines. The loop steps one pixel until both coordinates
    // equal the end, which is excluded. An empty string means every pixel matched.
    const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0), dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    for (int x = x1, y = y1; x != x2 || y != y2; x += dx, y += dy) {
        if (pixelBgr(img, x, y) != colour)
            return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                .arg(x)
                .arg(y)
                .arg(pixelBgr(img, x, y), 6, 16, QLatin1Char('0'))
                .arg(colour, 6, 16, QLatin1Char('0'));
    }
    return QString();
}

// The do/while makes the macro one statement. QVERIFY2 returns from the calling test, with a
// message naming the first wrong pixel.
#define expectLine(...)                                                                                      \
    do {                                                                                                     \
        const QString err = lineError(__VA_ARGS__);                                                          \
        QVERIFY2(err.isEmpty(), qPrintable(err));                                                            \
    } while (false)

// Checks the four straight border edges, each without two pixels at both ends, and the inner
// corner pixel one step in from each corner. The cut corner pixels are not checked here.
#define expectBorderAndCorners(img, border, corner)                                                          \
    do {                                                                                                     \
        expectLine(img, 2, 0, W - 2, 0, border);                                                             \
        expectLine(img, 2, H - 1, W - 2, H - 1, border);                                                     \
        expectLine(img, 0, 2, 0, H - 2, border);                                                             \
        expectLine(img, W - 1, 2, W - 1, H - 2, border);                                                     \
        for (QPoint p : {QPoint(1, 1), QPoint(1, H - 2), QPoint(W - 2, 1), QPoint(W - 2, H - 2)})            \
            QCOMPARE(pixelBgr(img, p.x(), p.y()), Bgr(corner));                                              \
    } while (false)

// Every pixel of exactly this BGR colour; used to find caption and relief pixels by colour.
QSet<QPoint> pixelsOf(const QImage &img, Bgr colour)
{
    QSet<QPoint> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pixelBgr(img, x, y) == colour)
                out.insert(QPoint(x, y));
    return out;
}

// The face drawn again from its recipe, independently of the button's own code.
struct Ref {
    int W, H;
    bool soft;
    // BGR pixels, row-major, all 0 at first.
    std::vector<quint32> px;
    Ref(int w, int h, bool s) : W(w), H(h), soft(s), px(size_t(w * h), 0) {}
    // Shifts a BGR colour by a. Green and red move by a, and blue by B*a/192. Each channel is
    // clamped only in the direction of the shift, and soft halves a first. Example: S(0xFFFFFF,
    // -48) gives B = 255 - 63 = 192, G = R = 207, so 0xC0CFCF. With a = 48, white stays white
    // because every channel clamps at 255.
    quint32 S(quint32 c, int a) const
    {
        if (soft)
            a = a / 2;
        long B = (c >> 16) & 255, G = (c >> 8) & 255, R = c & 255;
        B = B + (B * a) / 192;
        G += a;
        R += a;
        auto lim = [a](long v) {
            if (a > 0 && v > 255)
                return 255L;
            if (a < 0 && v < 0)
                return 0L;
            return v;
        };
        B = lim(B);
        G = lim(G);
        R = lim(R);
        return quint32(R + 256 * G + 65536 * B);
    }
    // Points outside the face are dropped, so the gradient loop's last line at row H and
    // overlapping lines on tiny faces are clipped.
    void set(int x, int y, quint32 c)
    {
        if (x >= 0 && y >= 0 && x < W && y < H)
            px[size_t(y * W + x)] = c;
    }
    void fill(int x, int y, int w, int h, quint32 c)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                set(i, j, c);
    }
    // One-pixel outline of a w by h rectangle at (x, y).
    void frame(int x, int y, int w, int h, quint32 c)
    {
        for (int i = x; i < x + w; ++i) {
            set(i, y, c);
            set(i, y + h - 1, c);
        }
        for (int j = y; j < y + h; ++j) {
            set(x, j, c);
            set(x + w - 1, j, c);
        }
    }
    // Horizontal when y1 == y2, otherwise vertical at x1 with x2 ignored. The end is excluded, as
    // in lineError.
    void line(int x1, int y1, int x2, int y2, quint32 c)
    {
        if (y1 == y2) {
            for (int i = x1; i < x2; ++i)
                set(i, y1, c);
        } else {
            for (int j = y1; j < y2; ++j)
                set(x1, j, c);
        }
    }
    // Gradient shift for line i of a face h tall, rounded to nearest. For h = 21, i = 10 gives
    // -(25/21)*10 = -11.9, so -12, and i = 21 reaches -25.
    static int n(int i, int h) { return int(std::nearbyint(-(25.0 / h) * i)); }
};
// Paints the resting face in the order later lines cover earlier ones. First the background, then
// one gradient line per row from S(back, 48), then the border and inner corners. Last come either
// the hover or focus colours (look 1 or 2) or the plain bevel shifts.
void normal(Ref &r, quint32 back, int look /*0 plain 1 hover 2 focus*/)
{
    const int W = r.W, H = r.H;
    quint32 base = r.S(back, 48);
    r.fill(0, 0, W, H, back);
    for (int i = 1; i <= H; ++i)
        r.line(0, i, W, i, r.S(base, Ref::n(i, H)));
    r.frame(0, 0, W, H, 0x733C00);
    for (auto p : {QPoint(1, 1), QPoint(1, H - 2), QPoint(W - 2, 1), QPoint(W - 2, H - 2)})
        r.set(p.x(), p.y(), 0x7B4D10);
    if (look) {
        // look 1 takes the hover colours, look 2 the focus colours.
        bool h = look == 1;
        r.frame(1, 2, W - 2, H - 4, h ? 0x31B2FF : 0xE7AE8C);
        r.line(2, H - 2, W - 2, H - 2, h ? 0x0096E7 : 0xEF826B);
        r.line(2, 1, W - 2, 1, h ? 0xCEF3FF : 0xFFE7CE);
        r.line(1, 2, W - 1, 2, h ? 0x8CDBFF : 0xF7D7BD);
        r.line(2, 3, 2, H - 3, h ? 0x6BCBFF : 0xF0D1B5);
        r.line(W - 3, 3, W - 3, H - 3, h ? 0x6BCBFF : 0xF0D1B5);
    } else {
        r.line(2, H - 2, W - 2, H - 2, r.S(base, -48));
        r.line(1, H - 3, W - 2, H - 3, r.S(base, -32));
        r.line(W - 2, 2, W - 2, H - 2, r.S(base, -36));
        r.line(W - 3, 3, W - 3, H - 3, r.S(base, -24));
        r.line(2, 1, W - 2, 1, r.S(base, 16));
        r.line(1, 2, W - 2, 2, r.S(base, 10));
        r.line(1, 2, 1, H - 2, r.S(base, -5));
        r.line(2, 3, 2, H - 3, r.S(base, -10));
    }
}
// Pressed face. The gradient runs from the bottom up: row H - i takes n(i), starting from base
// darkened by 16. The bevel is lighter at the bottom and right and darker at the top and left, and
// the right inner column takes base itself.
void pressed(Ref &r, quint32 back)
{
    const int W = r.W, H = r.H;
    quint32 base = r.S(back, 48);
    quint32 st = r.S(base, -16);
    r.fill(0, 0, W, H, back);
    for (int i = 1; i <= H; ++i)
        r.line(0, H - i, W, H - i, r.S(st, Ref::n(i, H)));
    r.frame(0, 0, W, H, 0x733C00);
    for (auto p : {QPoint(1, 1), QPoint(1, H - 2), QPoint(W - 2, 1), QPoint(W - 2, H - 2)})
        r.set(p.x(), p.y(), 0x7B4D10);
    r.line(2, H - 2, W - 2, H - 2, r.S(st, 16));
    r.line(1, H - 3, W - 2, H - 3, r.S(st, 10));
    r.line(W - 2, 2, W - 2, H - 2, r.S(st, 5));
    r.line(W - 3, 3, W - 3, H - 3, base);
    r.line(2, 1, W - 2, 1, r.S(st, -32));
    r.line(1, 2, W - 2, 2, r.S(st, -24));
    r.line(1, 2, 1, H - 2, r.S(st, -32));
    r.line(2, 2, 2, H - 2, r.S(st, -22));
}
// Disabled face: a flat fill of base darkened by 24, with a darker border and corners and no
// gradient or bevel. The fill of back is entirely covered by the second fill.
void disabled(Ref &r, quint32 back)
{
    const int W = r.W, H = r.H;
    quint32 base = r.S(back, 48);
    r.fill(0, 0, W, H, back);
    r.fill(0, 0, W, H, r.S(base, -24));
    r.frame(0, 0, W, H, r.S(base, -84));
    for (auto p : {QPoint(1, 1), QPoint(1, H - 2), QPoint(W - 2, 1), QPoint(W - 2, H - 2)})
        r.set(p.x(), p.y(), r.S(base, -72));
}
// Empty when every pixel matches. Otherwise it lists the first eight differing pixels as actual vs
// expected, then the count of all differences. A size mismatch returns "size" at once.
QString diff(const QImage &img, const Ref &r)
{
    QString out;
    int n = 0;
    if (img.size() != QSize(r.W, r.H))
        return QStringLiteral("size");
    for (int y = 0; y < r.H; ++y)
        for (int x = 0; x < r.W; ++x) {
            quint32 a = pixelBgr(img, x, y), b = r.px[size_t(y * r.W + x)];
            if (a != b && n++ < 8)
                out += QStringLiteral("(%1,%2) %3 vs %4; ")
                           .arg(x)
                           .arg(y)
                           .arg(a, 6, 16, QLatin1Char('0'))
                           .arg(b, 6, 16, QLatin1Char('0'));
        }
    if (n)
        out += QStringLiteral(" total %1").arg(n);
    return out;
}

} // namespace

// Compares the button's painted surface, or a grab of its parent, with colours from shiftColor,
// the facecolor constants or Ref's full repaint. Each test builds its own window.
class ButtonFaceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The cursor goes to (0, 0), away from windows placed at (100, 100), so no button starts
    // hovered.
    void init() { QCursor::setPos(0, 0); }

    void restingWhiteKey()
    {
        auto w = makeWindow(keypadBag(QString()));
        const QImage &img = w.button->surface();
        QCOMPARE(img.size(), QSize(W, H));
        expectBorderAndCorners(img, 0x733C00, 0x7B4D10);
        // The surface's own channel order: the BGR border 0x733C00 must read as RGB (0, 60, 115),
        // and the corner likewise.
        QCOMPARE(img.pixelColor(0, 5), QColor(0, 60, 115));
        QCOMPARE(img.pixelColor(1, 1), QColor(16, 77, 123));

        // Gradient rows between the bevels: S(white, n) with n = -(25 / 21) x row.
        for (int row = 3; row <= H - 4; ++row)
            expectLine(img, 3, row, W - 3, row, shiftColor(White, controls::gradientShift(row, H)));

        // The plain bevel, where no later line covers it.
        expectLine(img, 2, H - 2, W - 2, H - 2, shiftColor(White, -48));
        expectLine(img, 2, H - 3, W - 3, H - 3, shiftColor(White, -32));
        expectLine(img, W - 2, 2, W - 2, H - 2, shiftColor(White, -36));
        expectLine(img, W - 3, 3, W - 3, H - 3, shiftColor(White, -24));
        // S(base, 16) and S(base, 10) are white again, because base is already white: S(White, 48)
        // clamps every channel at 255.
        expectLine(img, 2, 1, W - 2, 1, White);
        expectLine(img, 2, 2, W - 2, 2, White);
        // Shifts of -5 and -10 in the two left columns; their rows start below the two top bevel
        // lines.
        expectLine(img, 1, 2, 1, H - 2, shiftColor(White, -5));
        expectLine(img, 2, 3, 2, H - 3, shiftColor(White, -10));
    }

    // Every pixel of an empty-caption face in each look, against the recipe.
    void wholeFaceFollowsTheRecipe_data()
    {
        QTest::addColumn<uint>("back");
        QTest::addColumn<uint>("over");
        QTest::addColumn<bool>("soft");
        QTest::addColumn<QSize>("size");
        QTest::newRow("white key") << 0xFFFFFFu << 0xFFFFFFu << false << QSize(28, 21);
        QTest::newRow("white key, soft") << 0xFFFFFFu << 0xFFFFFFu << true << QSize(28, 21);
        QTest::newRow("coloured, other hover") << 0x80C0FFu << 0x40A0C0u << false << QSize(28, 21);
        QTest::newRow("tall, soft") << 0x80C0FFu << 0x40A0C0u << true << QSize(28, 46);
        // The colour goes through platform::translateColor in the test too, so the recipe gets the
        // same BGR value the button paints with.
        QTest::newRow("system face colour") << 0x8000000Fu << 0x8000000Fu << false << QSize(75, 25);
        // On a 9 by 7 face the bevel and frame lines overlap. Ref draws them in the same order, so
        // the overlaps must match as well.
        QTest::newRow("dark and tiny") << 0x203040u << 0x102030u << false << QSize(9, 7);
    }
    // Paints Ref for each look and compares every pixel with diff. The steps take the button
    // through normal, pressed by setValue(true), hovered by a mouse move, and pressed while
    // hovering. Then, once the mouse has left, come default and disabled. Hover and the hover
    // press use the over colour; the other looks use back.
    void wholeFaceFollowsTheRecipe()
    {
        QFETCH(uint, back);
        QFETCH(uint, over);
        QFETCH(bool, soft);
        QFETCH(QSize, size);
        const int w = size.width(), h = size.height();
        auto bag = keypadBag(QString());
        bag.write(QStringLiteral("BCOL"), qint32(back));
        bag.write(QStringLiteral("BCOLO"), qint32(over));
        bag.write(QStringLiteral("SOFT"), soft);
        auto win = makeWindow(bag, size);
        // The recipe works in plain BGR, so both bag colours are translated first.
        const quint32 b = platform::translateColor(back), o = platform::translateColor(over);
        auto check = [&](const char *look, auto paint) {
            Ref r(w, h, soft);
            paint(r);
            const QString d = diff(win.button->surface(), r);
            QVERIFY2(d.isEmpty(), qPrintable(QLatin1String(look) + QLatin1Char(' ') + d));
        };
        check("normal", [&](Ref &r) { normal(r, b, 0); });
        win.button->setValue(true);
        check("pressed", [&](Ref &r) { pressed(r, b); });
        win.button->setValue(false);
        const QPoint mid(w / 2, h / 2);
        QTest::mouseMove(win.button, mid);
        // Hover must have been taken up from the synthetic move before its face is checked.
        QVERIFY(win.button->isHovering());
        check("hover", [&](Ref &r) { normal(r, o, 1); });
        QTest::mousePress(win.button, Qt::LeftButton, {}, mid);
        check("pressed while hovering", [&](Ref &r) { pressed(r, o); });
        QTest::mouseRelease(win.button, Qt::LeftButton, {}, mid);
        // Moves onto the parent's corner, away from the button. QTRY_VERIFY polls until hover
        // clears, since leaving need not be seen at once.
        QTest::mouseMove(win.widget.get(), QPoint(1, 1));
        QTRY_VERIFY(!win.button->isHovering());
        // The default look is checked against normal() with look 2, the focus colours.
        win.button->setDisplayAsDefault(true);
        check("default", [&](Ref &r) { normal(r, b, 2); });
        win.button->setButtonEnabled(false);
        check("disabled", [&](Ref &r) { disabled(r, b); });
    }

    // Grabs the parent, so the cut corners show the window behind. The button sits at (10, 10),
    // hence the offset o.
    void cutCornersShowWhatLiesBehind()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        const QImage shot = w.widget->grab().toImage();
        const QPoint o(10, 10);
        const QPoint removed[] = {{0, 0},     {1, 0},         {0, 1},         {W - 2, 0},
                                  {W - 1, 0}, {W - 1, 1},     {0, H - 1},     {1, H - 1},
                                  {0, H - 2}, {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}};
        // Each of the twelve cut pixels, three per corner, must be Behind, compared as a full ARGB
        // value.
        for (QPoint p : removed)
            QCOMPARE(shot.pixel(o + p), Behind);
        // The pixels next to each cut are the first border pixels, and (1, 1) is the inner corner.
        for (QPoint p : {QPoint(2, 0), QPoint(0, 2), QPoint(W - 3, 0), QPoint(W - 1, H - 3)})
            QCOMPARE(pixelBgr(shot, o.x() + p.x(), o.y() + p.y()), fc::Border);
        QCOMPARE(pixelBgr(shot, o.x() + 1, o.y() + 1), fc::Corner);

        // The mouse respects the cut: the corner belongs to the window behind.
        QCOMPARE(QApplication::widgetAt(w.button->mapToGlobal(QPoint(0, 0))), w.widget.get());
        // (0, 0) is outside the mask, so widgetAt finds the parent; (1, 1) is inside and belongs
        // to the button.
        QCOMPARE(QApplication::widgetAt(w.button->mapToGlobal(QPoint(1, 1))), w.button);
    }

    // Hover with a hover colour of 0x80C0FF. The gradient comes from S(0x80C0FF, 48), framed by
    // the hover colour constants.
    void hoverFrameInTheHoverColour()
    {
        auto bag = keypadBag(QString());
        bag.write(QStringLiteral("BCOLO"), 0x80C0FF);
        auto w = makeWindow(bag);
        QTest::mouseMove(w.button, QPoint(14, 10));
        QVERIFY(w.button->isHovering());
        const QImage &img = w.button->surface();
        const Bgr base = shiftColor(0x80C0FF, 48);
        for (int row = 4; row <= H - 4; ++row)
            expectLine(img, 3, row, W - 3, row, shiftColor(base, controls::gradientShift(row, H)));
        expectBorderAndCorners(img, fc::Border, fc::Corner);
        // The hover frame is a rectangle at (1, 2), W - 2 wide and H - 4 tall. Its top edge is
        // covered by the HoverSecond line, so only its left, right and bottom edges are checked.
        expectLine(img, 1, 3, 1, H - 2, fc::HoverFrame);
        expectLine(img, W - 2, 3, W - 2, H - 2, fc::HoverFrame);
        expectLine(img, 2, H - 3, W - 2, H - 3, fc::HoverFrame);
        expectLine(img, 2, H - 2, W - 2, H - 2, fc::HoverBottom);
        expectLine(img, 2, 1, W - 2, 1, fc::HoverTop);
        expectLine(img, 1, 2, W - 1, 2, fc::HoverSecond);
        expectLine(img, 2, 3, 2, H - 3, fc::HoverSides);
        expectLine(img, W - 3, 3, W - 3, H - 3, fc::HoverSides);
        // The hover drawing leaves the face colour as it was.
        QCOMPARE(w.button->backColor(), 0xFFFFFFu);
        // The derived back colour stays white too, so hover changes only the drawn surface.
        QCOMPARE(w.button->derivedColors().back, White);
    }

    // The window must be active before setFocus can give the button focus, and QTRY_VERIFY waits
    // for it. The focus colours are checked first, then hovering replaces them with the hover
    // colours. Last, with setShowFocusRect(false), the focused but unhovered button shows the
    // plain bevel.
    void focusFrameAndHoverWins()
    {
        auto w = makeWindow(keypadBag(QString()));
        w.widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        w.button->setFocus();
        QTRY_VERIFY(w.button->hasFocus());
        // Kept as a pointer so it can be set to surface() again after the hover.
        const QImage *img = &w.button->surface();
        expectLine(*img, 1, 3, 1, H - 2, fc::FocusFrame);
        expectLine(*img, 2, H - 2, W - 2, H - 2, fc::FocusBottom);
        expectLine(*img, 2, 1, W - 2, 1, fc::FocusTop);
        expectLine(*img, 1, 2, W - 1, 2, fc::FocusSecond);
        expectLine(*img, W - 3, 3, W - 3, H - 3, fc::FocusSides);

        // Hovered and focused at once: the orange frame only.
        QTest::mouseMove(w.button, QPoint(14, 10));
        img = &w.button->surface();
        expectLine(*img, 1, 3, 1, H - 2, fc::HoverFrame);
        expectLine(*img, 2, 1, W - 2, 1, fc::HoverTop);

        // Without the focus frame option, a focused button shows the plain bevel.
        QTest::mouseMove(w.widget.get(), QPoint(2, 2));
        QTRY_VERIFY(!w.button->isHovering());
        w.button->setShowFocusRect(false);
        // S(White, -48) is the plain bottom bevel, as in restingWhiteKey.
        expectLine(w.button->surface(), 2, H - 2, W - 2, H - 2, shiftColor(White, -48));
    }

    // setValue(true) puts a plain key in state 2, and the face follows pressed(): an upside-down
    // gradient from S(White, -16) with reversed bevel shifts. setValue(false) gives state 0 and
    // the plain bevel again.
    void pressedFace()
    {
        auto w = makeWindow(keypadBag(QString()));
        w.button->setValue(true); // a plain key shown pressed, as the keyboard does
        QCOMPARE(w.button->lastState(), quint8(2));
        const QImage &img = w.button->surface();
        const Bgr start = shiftColor(White, -16);
        // Blue 255 + 255*(-16)/192 = 255 - 21 = 234 (0xEA); green and red 255 - 16 = 239 (0xEF).
        QCOMPARE(start, Bgr(0xEAEFEF));
        // Inverted gradient: row r is line i = H - r.
        for (int row = 3; row <= H - 4; ++row)
            expectLine(img, 3, row, W - 3, row, shiftColor(start, controls::gradientShift(H - row, H)));
        expectBorderAndCorners(img, fc::Border, fc::Corner);
        expectLine(img, 3, H - 2, W - 2, H - 2, shiftColor(start, 16));
        expectLine(img, 3, H - 3, W - 3, H - 3, shiftColor(start, 10));
        expectLine(img, W - 2, 2, W - 2, H - 2, shiftColor(start, 5));
        // The right inner column takes base, which is White for a white key.
        expectLine(img, W - 3, 3, W - 3, H - 3, White);
        expectLine(img, 3, 1, W - 2, 1, shiftColor(start, -32));
        expectLine(img, 3, 2, W - 3, 2, shiftColor(start, -24));
        expectLine(img, 1, 2, 1, H - 2, shiftColor(start, -32));
        expectLine(img, 2, 2, 2, H - 2, shiftColor(start, -22));
        w.button->setValue(false);
        QCOMPARE(w.button->lastState(), quint8(0));
        expectLine(w.button->surface(), 2, H - 2, W - 2, H - 2, shiftColor(White, -48));
    }

    // Disabled: border, corners and fill are S(White, ...) shifts, and the caption is drawn in
    // S(White, -104) in place of its blue. After setValue(true), the same caption pixels are still
    // there.
    void disabledFace()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        w.button->setButtonEnabled(false);
        const QImage &img = w.button->surface();
        expectBorderAndCorners(img, shiftColor(White, -84), shiftColor(White, -72));
        expectLine(img, 1, 1 + 1, 1, H - 2, shiftColor(White, -24));
        expectLine(img, 1, 2, W - 2, 2, shiftColor(White, -24));
        const QSet<QPoint> caption = pixelsOf(img, shiftColor(White, -104));
        QVERIFY(!caption.isEmpty());
        // The blue caption colour must not appear anywhere while disabled.
        QVERIFY(pixelsOf(img, Blue).isEmpty());
        // Whatever state is asked, the disabled face stays.
        w.button->setValue(true);
        QCOMPARE(pixelsOf(w.button->surface(), shiftColor(White, -104)), caption);
    }

    // A toggle key set on stays pressed, state 2, while hovered. No hover frame pixel appears, and
    // the left inner column keeps the pressed shift S(S(White, -16), -22).
    void toggleOnShowsPressedEvenWhenHovered()
    {
        auto w = makeWindow(keypadBag(QString(), Blue, true));
        w.button->setValue(true);
        QTest::mouseMove(w.button, QPoint(14, 10));
        QVERIFY(w.button->isHovering());
        QCOMPARE(w.button->lastState(), quint8(2));
        QVERIFY(pixelsOf(w.button->surface(), fc::HoverFrame).isEmpty());
        expectLine(w.button->surface(), 2, 2, 2, H - 2, shiftColor(shiftColor(White, -16), -22));
    }

    // With SOFT set, each shift is halved before use: the gradient rows take gradientShift / 2,
    // and the bottom bevel's -48 becomes -24.
    void softBevelHalvesEveryShift()
    {
        auto bag = keypadBag(QString());
        bag.write(QStringLiteral("SOFT"), true);
        auto w = makeWindow(bag);
        const QImage &img = w.button->surface();
        for (int row = 3; row <= H - 4; ++row)
            expectLine(img, 3, row, W - 3, row, shiftColor(White, controls::gradientShift(row, H) / 2));
        expectLine(img, 2, H - 2, W - 2, H - 2, shiftColor(White, -24));
    }

    // The face's shape: every pixel but three at each corner, at any size.
    void maskCutsThreePixelsOffEachCorner_data()
    {
        QTest::addColumn<QSize>("size");
        // The small sizes make corner cuts touch or overlap. At 3 by 3, every pixel but (1, 1) is
        // cut.
        for (const QSize size :
             {QSize(W, H), QSize(5, 5), QSize(4, 4), QSize(40, 4), QSize(4, 40), QSize(3, 3)})
            QTest::newRow(qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height()))) << size;
    }
    // Each pixel inside the size must be in the mask exactly when it is not a cut pixel. The QSet
    // drops duplicate points where corners meet on small sizes.
    void maskCutsThreePixelsOffEachCorner()
    {
        QFETCH(QSize, size);
        const int w = size.width(), h = size.height();
        auto win = makeWindow(keypadBag(QString()), size);
        const QSet<QPoint> cut{{0, 0},     {1, 0},         {0, 1},         {w - 2, 0},
                               {w - 1, 0}, {w - 1, 1},     {0, h - 1},     {1, h - 1},
                               {0, h - 2}, {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
        const QRegion mask = win.button->mask();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                QVERIFY2(mask.contains(QPoint(x, y)) != cut.contains(QPoint(x, y)),
                         qPrintable(u"pixel (%1, %2)"_s.arg(x).arg(y)));
        // The mask must not reach past the right or bottom edge.
        QVERIFY(!mask.contains(QPoint(w, 0)) && !mask.contains(QPoint(0, h)));
    }

    // faceFont at 96 dpi must give an 11-pixel Tahoma, and the text rectangle is the caption's
    // measured size, centred as 1 + (W - 1 - width) / 2. Every caption pixel lies inside it, with
    // the dark relief copy S(White, -40) at (+1, +1). Pressed, the caption moves one pixel down
    // and right and loses the relief.
    void captionCentredWithItsRelief()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        const controls::EdgeRect r = w.button->textRect();
        const QFont font = controls::faceFont(w.button->buttonFont(), 96);
        QCOMPARE(font.pixelSize(), 11);
        // QFontInfo reports the family actually matched, so this check fails where the font is
        // replaced.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
        const QFontMetrics fm(font);
        const int tw = fm.horizontalAdvance(QStringLiteral("7")), th = fm.height();
        QCOMPARE(r.width(), tw);
        QCOMPARE(r.height(), th);
        // Measured from (1, 1), then moved by ((W - right) \ 2, (H - bottom) \ 2).
        QCOMPARE(r.left, 1 + (W - 1 - tw) / 2);
        QCOMPARE(r.top, 1 + (H - 1 - th) / 2);

        const QImage &img = w.button->surface();
        const QSet<QPoint> text = pixelsOf(img, Blue);
        QVERIFY(text.size() > 5);
        const Bgr dark = shiftColor(White, -40);
        for (QPoint p : text) {
            QVERIFY(p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom);
            // Below right lies the dark copy, unless the caption itself or the light copy above
            // left (white on white) covers it.
            const QPoint q = p + QPoint(1, 1);
            if (!text.contains(q) && !text.contains(q + QPoint(1, 1)))
                QCOMPARE(pixelBgr(img, q.x(), q.y()), dark);
        }
        QVERIFY(!pixelsOf(img, dark).isEmpty());

        // Pressed: the same caption one pixel down and right, no relief.
        w.button->setValue(true);
        QSet<QPoint> moved;
        for (QPoint p : text)
            moved.insert(p + QPoint(1, 1));
        // Exact set equality: every caption pixel moves by (1, 1) and no other blue pixel appears.
        QCOMPARE(pixelsOf(w.button->surface(), Blue), moved);
        QVERIFY(pixelsOf(w.button->surface(), dark).isEmpty());
    }

    // On a face 46 pixels tall, a one-word caption takes one line. EN TER breaks at the space into
    // two lines, and each word is drawn in its own band.
    void captionBreaksOnATallFace()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("+"), 0x0000FF), QSize(28, 46));
        const int lineHeight = QFontMetrics(controls::faceFont(w.button->buttonFont(), 96)).height();
        QCOMPARE(w.button->textRect().height(), lineHeight);
        w.button->setCaption(QStringLiteral("EN TER"));
        QCOMPARE(w.button->textRect().height(), 2 * lineHeight);
        // Both words are drawn, one under the other.
        const QSet<QPoint> red = pixelsOf(w.button->surface(), 0x0000FF);
        const controls::EdgeRect r = w.button->textRect();
        bool top = false, bottom = false;
        for (QPoint p : red) {
            // A pixel above r.top + lineHeight belongs to the first line; any lower pixel to the
            // second.
            top = top || p.y() < r.top + lineHeight;
            bottom = bottom || p.y() >= r.top + lineHeight;
        }
        QVERIFY(top && bottom);
    }

    void captionWiderThanItsFaceIsDrawnInTheWidthItTakes()
    {
        // "MMMMMMMM" alone is wider than the face: measured in the face's width each "nnn" takes a
        // line of its own, but the caption is drawn in the width the long word takes, where the
        // three share one line.
        auto w = makeWindow(keypadBag(QStringLiteral("+"), 0x0000FF), QSize(28, 80));
        w.button->setCaption(QStringLiteral("MMMMMMMM nnn nnn nnn"));
        const QFont font = controls::faceFont(w.button->buttonFont(), 96);
        const QFontMetrics fm(font);
        const controls::EdgeRect r = w.button->textRect();
        // nnn nnn is wider than W - 9, so measured there, each nnn takes a line of its own.
        QVERIFY(fm.horizontalAdvance(QStringLiteral("nnn nnn")) > W - 9);
        QCOMPARE(r.width(), fm.horizontalAdvance(QStringLiteral("MMMMMMMM")));
        QVERIFY(fm.horizontalAdvance(QStringLiteral("nnn nnn nnn")) <= r.width());
        // Four lines, MMMMMMMM and one per nnn, set the height from the narrow measure.
        QCOMPARE(r.height(), 4 * fm.height());
        int lowest = 0;
        for (QPoint p : pixelsOf(w.button->surface(), 0x0000FF))
            lowest = qMax(lowest, p.y());
        // Drawn in the long word's width, the three nnn share the second line, so no caption pixel
        // lies below the second band.
        QVERIFY2(lowest < r.top + 2 * fm.height(), "the caption was drawn in more than two lines");
    }

    void hoverUsesTheHoverCaptionColour()
    {
        auto bag = keypadBag(QStringLiteral("7"));
        bag.write(QStringLiteral("FCOLO"), 0x0000FF);
        auto w = makeWindow(bag);
        QTest::mouseMove(w.button, QPoint(14, 10));
        // Hovered, the caption is drawn in the FCOLO colour, so no Blue pixel remains.
        QVERIFY(pixelsOf(w.button->surface(), Blue).isEmpty());
        QVERIFY(!pixelsOf(w.button->surface(), 0x0000FF).isEmpty());
        // Pressed keeps the colour the last caption drawing used.
        QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(14, 10));
        QVERIFY(!pixelsOf(w.button->surface(), 0x0000FF).isEmpty());
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(14, 10));
    }

    // The surface's cacheKey changes whenever the image is modified. An equal key means the
    // repeated setValue(false) drew nothing, and setCaption redraws even with the same text.
    void unchangedFaceIsNotRepainted()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        w.button->setValue(false); // state 0 again, same caption: skipped
        const qint64 before = w.button->surface().cacheKey();
        w.button->setValue(false);
        QCOMPARE(w.button->surface().cacheKey(), before);
        w.button->setCaption(QStringLiteral("7")); // forced
        QVERIFY(w.button->surface().cacheKey() != before);
    }

    // A button never shown or resized: setValue(true) leaves lastState at 0 and the surface null,
    // so nothing is drawn until a size is known.
    void nothingIsPaintedBeforeTheFirstResize()
    {
        controls::XPButton button;
        button.readProperties(keypadBag(QStringLiteral("7")));
        button.setValue(true);
        QCOMPARE(button.lastState(), quint8(0));
        QVERIFY(button.surface().isNull());
    }
};

// Registers ButtonFaceTest through the macro from support/testregistry.h.
TALLYMOOR_TEST(ButtonFaceTest)
#include "tst_buttonface.moc"
