#pragma once
// The images page's strip in numbers, apart from its widgets: where the strip lies on the page, how
// many cells fit, how far the strip scrolls and which cell a point falls in. The page is laid out in
// twips, 15 to the pixel (platform/twips.h); the strip itself is drawn in pixels. Every place the
// strip is measured from, and every mouse position the page gets, is a whole number of pixels in
// twips, so the conversion's rounding never comes into play.
#include <QPoint>
#include <QRect>
#include <optional>

namespace imagelisteditor
{

// A rectangle as the desktop gives one: right and bottom lie just outside it.
struct StripRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QRect toRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    // Edges count as inside.
    bool holds(QPoint p) const { return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom; }
    bool operator==(const StripRect &) const = default;
};

// The strip's outer box: from below the current-image frame down to just below the scroll bar.
StripRect stripBox();
// The part of the box the cells are drawn in (the right and bottom edges move in by 4).
StripRect stripInner(const StripRect &box);

// The distance from one cell to the next for images `iconWidth` wide.
constexpr int stripPitch(int iconWidth)
{
    return iconWidth + 2;
}
// The number of whole cells that fit in the inner box.
int visibleCells(const StripRect &inner, int pitch);

// The scroll bar's range for `count` images; its values are 16-bit, so a maximum beyond 32767 is no
// range of its own and the bar keeps its previous one.
struct StripScroll {
    bool enabled = false;
    std::optional<int> maximum;
    int smallChange = 0;
    int largeChange = 0;
};
StripScroll stripScroll(int count, int visible, int pitch);

// The scroll value that brings the selected cell one step nearer to view: forward when the cell
// after it starts right of the box, back when the cell starts left of it. One step is two pixels
// more than the pitch.
int scrolledForward(int value, int maximum, const StripRect &box, int iconWidth, int selected);
int scrolledBack(int value, const StripRect &box, int iconWidth, int selected);

// The cell under a point of the page (pixels), with the strip scrolled by `scrollValue`; nothing
// outside the box. The cell may lie past the last image.
std::optional<int> cellAt(const StripRect &box, QPoint point, int scrollValue, int pitch);

} // namespace imagelisteditor
