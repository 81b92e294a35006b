/*
 * Works out the image strip's rectangles, scroll-bar range and steps, scroll values that bring the
 * selection into view, and which cell a point hits, from fixed twip places turned into pixels. The
 * images page's drawing, scrolling and mouse code call these functions, which keep no state.
 */
#include "imagelisteditor/stripgeometry.h"
#include "platform/twips.h"

namespace imagelisteditor
{

namespace
{

// The places in twips that the strip is measured from.
constexpr int CurrentFrameLeft = 60, CurrentFrameTop = 2040, CurrentFrameWidth = 5655,
              CurrentFrameHeight = 915;
constexpr int ScrollBarTop = 3840, ScrollBarHeight = 195;
constexpr int ScrollLimit = 32767;

} // namespace

StripRect stripBox()
{
    StripRect box;
    box.left = platform::toPixels(CurrentFrameLeft);
    box.top = platform::toPixels(CurrentFrameTop + CurrentFrameHeight) + 8;
    box.right = box.left + platform::toPixels(CurrentFrameWidth);
    box.bottom = platform::toPixels(ScrollBarTop + ScrollBarHeight) + 2;
    return box;
}

StripRect stripInner(const StripRect &box)
{
    // Two pixels in at the left and top, four at the right and bottom.
    return {box.left + 2, box.top + 2, box.right - 4, box.bottom - 4};
}

int visibleCells(const StripRect &inner, int pitch)
{
    return pitch > 0 ? (inner.right - inner.left) / pitch : 0;
}

StripScroll stripScroll(int count, int visible, int pitch)
{
    StripScroll scroll;
    if (count <= visible)
        return scroll;
    scroll.enabled = true;
    // 10 images, 4 visible and pitch 36 give maximum 216, small change 36 and large change 288;
    // qint64 keeps the product whole before the limit check.
    const qint64 maximum = qint64(count - visible) * pitch;
    if (maximum <= ScrollLimit)
        scroll.maximum = int(maximum);
    scroll.smallChange = pitch;
    scroll.largeChange = 8 * pitch <= ScrollLimit ? 8 * pitch : ScrollLimit;
    return scroll;
}

int scrolledForward(int value, int maximum, const StripRect &box, int iconWidth, int selected)
{
    const qint64 x = qint64(box.left) - value + qint64(stripPitch(iconWidth)) * (selected + 1);
    // When the selection's right edge is still inside the box the value stays; otherwise it moves
    // one step of iconWidth + 4, no further than maximum.
    if (x <= box.right)
        return value;
    const int step = iconWidth + 4;
    return value + step < maximum ? value + step : maximum;
}

int scrolledBack(int value, const StripRect &box, int iconWidth, int selected)
{
    const qint64 x = qint64(box.left) - value + qint64(stripPitch(iconWidth)) * selected;
    if (x >= box.left)
        return value;
    const int step = iconWidth + 4;
    return value > step ? value - step : 0;
}

std::optional<int> cellAt(const StripRect &box, QPoint point, int scrollValue, int pitch)
{
    if (!box.holds(point) || pitch <= 0)
        return std::nullopt;
    // Left 4, x 50, scrolled 36 and pitch 36 give (50 + 36 - 4) / 36 = 2.
    return (point.x() + scrollValue - box.left) / pitch;
}

} // namespace imagelisteditor
