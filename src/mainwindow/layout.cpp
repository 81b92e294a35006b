/*
 * Holds the keypad's designed places and the window's sizing arithmetic, in twips. One static
 * table feeds keyIndex and the LayoutModel constructor, so keys and keyFont are indexed in table
 * order. scaleLayout multiplies a model in place by one factor. stackLayout turns a client height
 * into the tape height and the tops of the rows below it.
 */
#include "mainwindow/layout.h"

#include <algorithm>
#include <cmath>

namespace mainwindow
{

using calculator::PadKey;

const std::array<KeyPlace, 20> &keypadPlaces()
{
    static const QString dash(QChar(0x2013));
    // Each entry's position fixes its key's slot in keys and keyFont, and the index keyIndex
    // returns.
    static const std::array<KeyPlace, 20> places{{
        {PadKey::Num0, "chkNum0", QStringLiteral("0"), {240, 1320, 420, 315}},
        {PadKey::Num1, "chkNum1", QStringLiteral("1"), {240, 960, 420, 315}},
        {PadKey::Num2, "chkNum2", QStringLiteral("2"), {720, 960, 420, 315}},
        {PadKey::Num3, "chkNum3", QStringLiteral("3"), {1200, 960, 420, 315}},
        {PadKey::Num4, "chkNum4", QStringLiteral("4"), {240, 600, 420, 315}},
        {PadKey::Num5, "chkNum5", QStringLiteral("5"), {720, 600, 420, 315}},
        {PadKey::Num6, "chkNum6", QStringLiteral("6"), {1200, 600, 420, 315}},
        {PadKey::Num7, "chkNum7", QStringLiteral("7"), {240, 240, 420, 315}},
        {PadKey::Num8, "chkNum8", QStringLiteral("8"), {720, 240, 420, 315}},
        {PadKey::Num9, "chkNum9", QStringLiteral("9"), {1200, 240, 420, 315}},
        {PadKey::Virgula, "chkVirgula", QStringLiteral("."), {1200, 1320, 420, 315}},
        {PadKey::Neg, "chkNeg", QStringLiteral("+/") + dash, {720, 1320, 420, 315}},
        {PadKey::Dividir, "chkDividir", QString(QChar(0x00F7)), {1830, 240, 420, 315}},
        {PadKey::Vezes, "chkVezes", QStringLiteral("x"), {1830, 600, 420, 315}},
        {PadKey::Menos, "chkMenos", dash, {1830, 960, 420, 315}},
        {PadKey::Mais, "chkMais", QStringLiteral("+"), {1830, 1320, 420, 315}},
        {PadKey::Back, "chkBack", QStringLiteral("<") + dash, {2460, 240, 420, 315}},
        {PadKey::CE, "chkCE", QStringLiteral("CE"), {2460, 600, 420, 315}},
        {PadKey::Percent, "chkPercent", QStringLiteral("%"), {2460, 960, 420, 315}},
        {PadKey::Igual, "chkIgual", QStringLiteral("="), {2460, 1320, 420, 315}},
    }};
    return places;
}

std::size_t keyIndex(calculator::PadKey key)
{
    const auto &places = keypadPlaces();
    std::size_t i = 0;
    // A key absent from the table gets 19, the last slot, not one past the end.
    while (i + 1 < places.size() && places[i].key != key)
        ++i;
    return i;
}

LayoutModel::LayoutModel()
{
    // Copies in table order, so keys[keyIndex(k)] starts as k's designed place.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = keypadPlaces()[i].rect;
        keyFont[i] = 8; // "Tahoma" 8.25 reads back as 8
    }
}

int scaledKeyFont(int size, double factor)
{
    // 8 * 1.6 = 12.8 gives 13, and 13 * 0.625 = 8.125 gives 8; an exact 2.5 gives 2.
    return int(std::nearbyint(size * factor)); // the default rounding mode: halves to even
}

void scaleLayout(LayoutModel &l, bool enlarge, float tapeFontTaken)
{
    const float f = enlarge ? float(LargeFactor) : float(SmallFactor);
    l.tape.width *= f;
    // Half a point up when enlarging and down when shrinking: 9 gives 14.9, and 15 gives 8.875.
    l.tapeFont = enlarge ? tapeFontTaken * f + 0.5f : tapeFontTaken * f - 0.5f;
    // Only left, width and height scale; the labels' tops and the frame's top keep their values.
    for (std::size_t i = 0; i < l.visor.size(); ++i) {
        l.visor[i].left *= f;
        l.visor[i].width *= f;
        l.visor[i].height *= f;
        l.visorFont[i] *= f;
    }
    l.frame.width *= f;
    l.frame.height *= f;
    l.frame.left *= f;
    for (std::size_t i = 0; i < l.keys.size(); ++i) {
        TwipRect &k = l.keys[i];
        k.left *= f;
        k.top *= f;
        k.width *= f;
        k.height *= f;
        l.keyFont[i] = scaledKeyFont(l.keyFont[i], f);
    }
    // 3300 * 1.6 - 60 = 5220, the LargeWidth.
    l.windowWidth = enlarge ? l.windowWidth * f - 60 : l.windowWidth * f;
}

float heightUnderTape(float displayHeight, float frameHeight, bool frameVisible)
{
    return 55 + displayHeight + (frameVisible ? frameHeight : 0);
}

Stacking stackLayout(float clientHeight, float displayHeight, float frameHeight, bool frameVisible,
                     float previousTapeHeight)
{
    // Client 3990, display 315, frame 1785 shown: tape 1835, labels at 1895, frame at 2225. A
    // negative tape height gives way to the previous one.
    float tape = clientHeight - heightUnderTape(displayHeight, frameHeight, frameVisible);
    if (tape < 0)
        tape = previousTapeHeight;
    const float labelTop = tape + 60;
    return {tape, labelTop, labelTop + displayHeight + 15};
}

QRect fitInside(QRect outer, const QRect &area, bool place)
{
    if (outer.height() > area.height())
        outer.setHeight(area.height());
    if (!place)
        return outer;
    // min is taken before max, so when the window is wider than the area, the area's left edge
    // wins: area 0 to 1919, width 2000, left 100 gives max(0, -80) = 0. The height is already cut
    // to the area's, so the top fits.
    outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
    outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
    return outer;
}

} // namespace mainwindow
