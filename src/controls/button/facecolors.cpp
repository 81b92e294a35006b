/*
 * Derives the flat button face's shades from a face colour with shiftColor, which moves the red
 * and green bytes by a fixed amount and the blue byte by a share of its own value. computeColors
 * resolves the colour properties and takes the shadow and base shades from the resolved face
 * colour. The bevel, disabled and relief helpers take that base and return line geometry or
 * colours for the drawing code, and innerFrame returns fixed colours on the same kind of geometry.
 * Every function is pure and none keeps state.
 */
#include "controls/button/facecolors.h"

#include <cmath>

namespace controls
{

// Example: 2.5 gives 2, 3.5 gives 4 and -12.5 gives -12.
int roundHalfEven(double value)
{
    const double r = std::nearbyint(value); // the default rounding mode rounds halves to even
    return int(r);
}

Bgr shiftColor(Bgr colour, int amount, bool softBevel)
{
    // Integer division truncates toward zero: 5 becomes 2, -5 becomes -2 and -1 becomes 0.
    if (softBevel)
        amount /= 2;
    int b = int((colour >> 16) & 0xFF);
    int g = int((colour >> 8) & 0xFF);
    int r = int(colour & 0xFF);
    // Blue moves in proportion to itself: b 192 with amount 48 gains 48, b 96 gains 24, and b 0
    // stays 0. For b 100 with amount -64, -6400 / 192 truncates to -33, which gives 67.
    b += (b * amount) / 192;
    g += amount;
    r += amount;
    // Clamping applies only on the side the shift moves toward, so an amount of 0 returns each
    // channel unchanged.
    auto limit = [amount](int c) {
        if (amount > 0 && c > 255)
            return 255;
        if (amount < 0 && c < 0)
            return 0;
        return c;
    };
    b = limit(b);
    g = limit(g);
    r = limit(r);
    // Reassembles the colour in the input layout, with red in the low byte. Multiplying by 256 and
    // 65536 places green and blue in the same bits as the shifts above.
    return Bgr(r) + 256u * Bgr(g) + 65536u * Bgr(b);
}

int gradientShift(int row, int height)
{
    // Example: row 10 of a face 20 high gives -(1.25 x 10) = -12.5, which rounds to -12. The last
    // row always gives -25.
    return roundHalfEven(-(25.0 / height) * row);
}

DerivedColors computeColors(platform::OleColor back, platform::OleColor fore, platform::OleColor foreOver,
                            platform::OleColor mask, bool softBevel)
{
    DerivedColors c;
    c.back = platform::translateColor(back);
    c.fore = platform::translateColor(fore);
    c.foreOver = platform::translateColor(foreOver);
    // c.back must already be translated here, because the shadow and base shades come from the
    // resolved colour and not from the raw property.
    c.shadow = shiftColor(c.back, -64, softBevel);
    c.mask = platform::translateColor(mask);
    c.base = shiftColor(c.back, 48, softBevel);
    return c;
}

std::array<FaceLine, 8> plainBevel(Bgr base, int w, int h, bool soft)
{
    // Two rows at the bottom, two columns at the right, two rows at the top and two columns at the
    // left, darkened below and right and lightened at the top. For w 75 and h 23 the first line
    // runs from (2, 21) up to (73, 21).
    return {{
        {2, h - 2, w - 2, h - 2, shiftColor(base, -48, soft)},
        {1, h - 3, w - 2, h - 3, shiftColor(base, -32, soft)},
        {w - 2, 2, w - 2, h - 2, shiftColor(base, -36, soft)},
        {w - 3, 3, w - 3, h - 3, shiftColor(base, -24, soft)},
        {2, 1, w - 2, 1, shiftColor(base, 16, soft)},
        {1, 2, w - 2, 2, shiftColor(base, 10, soft)},
        {1, 2, 1, h - 2, shiftColor(base, -5, soft)},
        {2, 3, 2, h - 3, shiftColor(base, -10, soft)},
    }};
}

Bgr pressedStart(Bgr base, bool soft)
{
    return shiftColor(base, -16, soft);
}

std::array<FaceLine, 8> pressedBevel(Bgr base, int w, int h, bool soft)
{
    // With a soft bevel, start is already shifted by -8, and each shift taken from it below is
    // halved again.
    const Bgr start = pressedStart(base, soft);
    // Compared with the face at rest, the shades are reversed: the top and left lines darken and
    // the bottom and right lines lighten. The inner right column uses base unchanged.
    return {{
        {2, h - 2, w - 2, h - 2, shiftColor(start, 16, soft)},
        {1, h - 3, w - 2, h - 3, shiftColor(start, 10, soft)},
        {w - 2, 2, w - 2, h - 2, shiftColor(start, 5, soft)},
        {w - 3, 3, w - 3, h - 3, base},
        {2, 1, w - 2, 1, shiftColor(start, -32, soft)},
        {1, 2, w - 2, 2, shiftColor(start, -24, soft)},
        {1, 2, 1, h - 2, shiftColor(start, -32, soft)},
        {2, 2, 2, h - 2, shiftColor(start, -22, soft)},
    }};
}

InnerFrameShape innerFrame(InnerFrame look, int w, int h)
{
    using namespace facecolor;
    const bool hover = look == InnerFrame::Hover;
    const Bgr sides = hover ? HoverSides : FocusSides;
    // The look only chooses colours, so hover and focus share one geometry: a frame at (1, 2) of w
    // - 2 by h - 4 plus five lines. Both side columns use one colour.
    return {{1, 2, w - 2, h - 4, hover ? HoverFrame : FocusFrame},
            {{
                {2, h - 2, w - 2, h - 2, hover ? HoverBottom : FocusBottom},
                {2, 1, w - 2, 1, hover ? HoverTop : FocusTop},
                {1, 2, w - 1, 2, hover ? HoverSecond : FocusSecond},
                {2, 3, 2, h - 3, sides},
                {w - 3, 3, w - 3, h - 3, sides},
            }}};
}

DisabledColors disabledColors(Bgr base, bool soft)
{
    // The values are in field order: fill -24, caption -104, border -84, corner -72.
    return {shiftColor(base, -24, soft), shiftColor(base, -104, soft), shiftColor(base, -84, soft),
            shiftColor(base, -72, soft)};
}

Relief reliefColours(qint32 specialEffect, Bgr base, bool soft)
{
    Relief r;
    // With an effect of 0 or less, both flags stay false and both colours stay 0.
    if (specialEffect <= 0)
        return r;
    const Bgr dark = shiftColor(base, -40, soft);
    const Bgr light = shiftColor(base, 40, soft);
    r.below = true;
    // Effect 2 swaps the colours, putting light below and dark above. Effect 1 puts dark below and
    // light above. An effect of 3 or more sets only the dark copy below.
    r.belowColour = specialEffect == 2 ? light : dark;
    if (specialEffect < 3) {
        r.above = true;
        r.aboveColour = specialEffect == 2 ? dark : light;
    }
    return r;
}

} // namespace controls
