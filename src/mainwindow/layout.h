#pragma once
// The calculator window's geometry in twips (15 twips = 1 pixel at 96 dpi): the designed places
// of the tape, the display row and the twenty keypad keys, the large layout's scaling and the
// resize rule that stacks the display row and the keypad under the tape.
#include "calculator/keypad.h"
#include "platform/twips.h"

#include <QRect>
#include <QString>
#include <array>

namespace mainwindow
{

using platform::toPixels;
using platform::toTwips;
using platform::twips;
using platform::TwipsPerPixel;

// The designed outer width is the client width plus the sizable border; the width rule keeps the
// client width so, whatever frame the window manager draws.
inline constexpr double BorderWidth = 120;
inline constexpr double NormalWidth = 3300;
inline constexpr double LargeWidth = 5220;
inline constexpr double DesignClientHeight = 3990;
inline constexpr double LargeFactor = 1.6;
inline constexpr double SmallFactor = 0.625;
// The entry box sits above the client area, out of sight.
inline constexpr double EntryTop = -480;

struct TwipRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

struct KeyPlace {
    calculator::PadKey key;
    const char *name; // objectName, with the index for the digits ("chkNum7")
    QString caption;
    TwipRect rect;
};

// The keys in the order the scaling visits them: chkNum(0) to chkNum(9), chkVirgula, chkNeg,
// chkDividir, chkVezes, chkMenos, chkMais, chkBack, chkCE, chkPercent, chkIgual.
const std::array<KeyPlace, 20> &keypadPlaces();
// The key's place in that order.
std::size_t keyIndex(calculator::PadKey key);

struct LayoutModel {
    TwipRect tape{0, 0, 3195, 1545};
    float tapeFont = 9;
    std::array<TwipRect, 3> visor{{{390, 1620, 2775, 315}, {30, 1620, 345, 315}, {390, 1620, 2775, 315}}};
    std::array<float, 3> visorFont{{9.75f, 8.25f, 9.75f}};
    TwipRect frame{30, 1980, 3120, 1785};
    std::array<TwipRect, 20> keys;
    std::array<int, 20> keyFont;
    float windowWidth = float(NormalWidth);

    LayoutModel();
    TwipRect &key(calculator::PadKey padKey) { return keys[keyIndex(padKey)]; }
};

// ScaleLayout's arithmetic: tape width and font, the three labels, the frame, every key and
// the window's width, by 1.6 or 0.625. `tapeFontTaken` is the size the tape's font really took.
void scaleLayout(LayoutModel &layout, bool enlarge, float tapeFontTaken);
// The keys' whole-number font size scaled, halves to even (8 -> 13 -> 8).
int scaledKeyFont(int size, double factor);

// Form_Resize's stacking for a client area `clientHeight` twips high.
struct Stacking {
    float tapeHeight;
    float labelTop;
    float frameTop;
};
// What the client area holds under the tape: the gaps, the display row and the keypad when shown.
float heightUnderTape(float displayHeight, float frameHeight, bool frameVisible);
// A tape height that would come out negative keeps `previousTapeHeight`.
Stacking stackLayout(float clientHeight, float displayHeight, float frameHeight, bool frameVisible,
                     float previousTapeHeight);

inline double fixedWidth(bool large)
{
    return large ? LargeWidth : NormalWidth;
}

// A stored top or left that would put the window past the screen's edge, or before it, is 0.
// `size` is the window's outer size, its frame included.
inline double clampToScreen(double start, double size, double screenSize)
{
    return (start + size > screenSize || start < 0) ? 0 : start;
}

// The window's outer rectangle (pixels, frame included) within `area`: no taller than it and,
// with `place`, moved inside it, its left and top edges first where it is wider than the area.
QRect fitInside(QRect outer, const QRect &area, bool place);

} // namespace mainwindow
