#pragma once
// Designed places in twips: 15 twips make one pixel at 96 dpi, the resolution every window of the
// program is laid out for.
#include <QRect>

namespace platform
{

inline constexpr double TwipsPerPixel = 15.0;
inline int toPixels(double twips)
{
    return int(twips >= 0 ? twips / TwipsPerPixel + 0.5 : twips / TwipsPerPixel - 0.5);
}
inline double toTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
// A control's designed place in twips, in pixels.
inline QRect twips(double left, double top, double width, double height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace platform
