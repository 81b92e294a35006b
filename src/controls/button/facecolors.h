#pragma once
// The flat button's colour arithmetic. Every shade of a face comes from one operation, ShiftColor,
// applied to the face colour; the functions here are pure so that faces can be checked without
// a widget. Colours are &HBBGGRR values (red in the low byte).
#include "platform/olecolor.h"

#include <array>

namespace controls
{

using Bgr = quint32;

// Fixed colours of the face.
namespace facecolor
{
constexpr Bgr Border = 0x733C00;
constexpr Bgr Corner = 0x7B4D10;
constexpr Bgr HoverFrame = 0x31B2FF;
constexpr Bgr HoverBottom = 0x0096E7;
constexpr Bgr HoverTop = 0xCEF3FF;
constexpr Bgr HoverSecond = 0x8CDBFF;
constexpr Bgr HoverSides = 0x6BCBFF;
constexpr Bgr FocusFrame = 0xE7AE8C;
constexpr Bgr FocusBottom = 0xEF826B;
constexpr Bgr FocusTop = 0xFFE7CE;
constexpr Bgr FocusSecond = 0xF7D7BD;
constexpr Bgr FocusSides = 0xF0D1B5;
} // namespace facecolor

// Nearest integer, halves to the even neighbour (how the runtime turned fractions into integers).
int roundHalfEven(double value);

// Lightens (amount > 0) or darkens the colour: red and green move by the amount itself, blue by a
// share of its own value; each channel is limited to 0..255. The soft bevel halves the amount.
Bgr shiftColor(Bgr colour, int amount, bool softBevel = false);

// The shift of gradient row i (1..height) of a face `height` pixels high: -(25 / height) x i rounded.
int gradientShift(int row, int height);

// Colours derived from the colour properties. `back` is the face colour of the drawing (the
// hover colour while hovering); `base` is the colour every shade of the face is taken from.
struct DerivedColors {
    Bgr back = 0;
    Bgr fore = 0;
    Bgr foreOver = 0;
    Bgr shadow = 0;
    Bgr mask = 0;
    Bgr base = 0;
};
DerivedColors computeColors(platform::OleColor back, platform::OleColor fore, platform::OleColor foreOver,
                            platform::OleColor mask, bool softBevel);

// One-pixel line from (x1, y1) up to, not including, (x2, y2).
struct FaceLine {
    int x1, y1, x2, y2;
    Bgr colour;
};
// A one-pixel rectangle outline.
struct FaceFrame {
    int x, y, w, h;
    Bgr colour;
};

// The bevel of a face at rest, in drawing order.
std::array<FaceLine, 8> plainBevel(Bgr base, int w, int h, bool softBevel);
// The first colour of the pressed face: the bottom of its inverted gradient.
Bgr pressedStart(Bgr base, bool softBevel);
// The bevel of a pressed face, in drawing order.
std::array<FaceLine, 8> pressedBevel(Bgr base, int w, int h, bool softBevel);

// The hover (orange) and focus (blue) inner frames share one geometry.
enum class InnerFrame { Hover, Focus };
struct InnerFrameShape {
    FaceFrame frame;
    std::array<FaceLine, 5> lines;
};
InnerFrameShape innerFrame(InnerFrame look, int w, int h);

struct DisabledColors {
    Bgr fill, caption, border, corner;
};
DisabledColors disabledColors(Bgr base, bool softBevel);

// The caption relief: the copy below right and the copy above left (`SpecialEffect` 1 raised,
// 2 sunken, 3 and above shadow only). Nothing when the effect is 0 or less.
struct Relief {
    bool below = false;
    Bgr belowColour = 0;
    bool above = false;
    Bgr aboveColour = 0;
};
Relief reliefColours(qint32 specialEffect, Bgr base, bool softBevel);

} // namespace controls
