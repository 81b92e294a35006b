#pragma once
// A menu item drawn by the owner-drawn menu control onto a surface of a given pixel density, and
// the two marks of an icon stretched from its 16 x 16 drawing: uniform 2 x 2 blocks at twice the
// density, and no colour the 16 x 16 drawing lacks at any density.
#include "controls/menu/popmenu.h"

#include <QPainter>
#include <QRect>
#include <QSet>
#include <QTest>
#include <QtMath>

namespace tmtest
{

inline constexpr int MenuItemWidth = 160;

// The item `key` of `menu`, not highlighted, on a white surface of `ratio` device pixels per
// logical pixel.
inline QImage menuItemAt(controls::PopMenu &menu, const QString &key, qreal ratio)
{
    const int height = menu.ItemHeight();
    QImage picture(qCeil(MenuItemWidth * ratio), qCeil(height * ratio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    menu.paint(painter, menu.MenuIndex(key), {}, QRect(0, 0, MenuItemWidth, height));
    return picture;
}

// Where the item's icon lies, in device pixels: the icon's square, widened to whole pixels.
inline QRect menuIconPixels(const controls::PopMenu &menu, qreal ratio)
{
    const int height = menu.ItemHeight(), side = menu.IconHeight();
    const QRectF logical(1 + (height - 1 - side) / 2, 1 + (height - side) / 2, side, side);
    const QRectF device(logical.topLeft() * ratio, logical.size() * ratio);
    return device.toAlignedRect();
}

// The 2 x 2 blocks of device pixels (on even places) within `area` whose pixels are not all of
// one colour: none in a picture stretched from pixels half as dense.
inline int splitBlocks(const QImage &image, const QRect &area)
{
    int split = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb c = image.pixel(x, y);
            split += int(image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
                         image.pixel(x + 1, y + 1) != c);
        }
    return split;
}

// The pixels of `area` of `image` whose colour appears nowhere in `area` of `plain`: none when
// `image` is `plain` stretched pixel by pixel.
inline int coloursNotIn(const QImage &image, const QRect &area, const QImage &plain, const QRect &plainArea)
{
    QSet<QRgb> known;
    for (int y = plainArea.top(); y <= plainArea.bottom(); ++y)
        for (int x = plainArea.left(); x <= plainArea.right(); ++x)
            known.insert(plain.pixel(x, y));
    int fresh = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            fresh += int(!known.contains(image.pixel(x, y)));
    return fresh;
}

// The densities the icons are checked at, as the rows of a data function.
inline void addDenseRatioRows()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("200 %") << 2.0;
    QTest::newRow("150 %") << 1.5;
}

// The icon of item `key` drawn at `ratio` shows the icon's own detail, not its 16 x 16 drawing
// stretched: at twice the density its device pixels are not that drawing's pixels doubled, and at
// any density they hold colours that drawing has not (a smooth reduction of the finer drawing).
inline void verifyDenseIconDetail(controls::PopMenu &menu, const QString &key, qreal ratio)
{
    const QImage plain = menuItemAt(menu, key, 1);
    const QImage dense = menuItemAt(menu, key, ratio);
    const QRect icon = menuIconPixels(menu, ratio);
    if (ratio == 2)
        QVERIFY(splitBlocks(dense, icon) > 16);
    QVERIFY(coloursNotIn(dense, icon, plain, menuIconPixels(menu, 1).adjusted(-1, -1, 1, 1)) > 16);
}

} // namespace tmtest
