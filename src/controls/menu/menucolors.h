#pragma once
// Colour arithmetic of the owner-drawn menus: OLE colour translation with the menus' failure value,
// a per-channel blend, a lightness shift through HSL, and the colour-depth test of the display.
#include "platform/olecolor.h"

#include <QtGlobal>
#include <functional>

namespace controls
{

// An OLE colour as &HBBGGRR; -1 when it cannot be translated (an unknown system colour or a
// palette form the program does not use). Blends read -1 as white.
qint32 translateMenuColor(qint32 colour);

// Per channel: first * weight / 255 + second * (255 - weight) / 255, rounded halves to even.
quint32 BlendColor(qint32 first, qint32 second, int weight);

struct Hsl {
    float hue = 0;        // sectors from -1 to 5: red 0, green 2, blue 4
    float saturation = 0; // 0 to 1
    float lightness = 0;  // 0 to 1
};
Hsl ConvertRgbToHsl(int red, int green, int blue);
// Channels 0 to 255 as &HBBGGRR.
quint32 ConvertHslToRgb(const Hsl &hsl);

// The two caches a menu control keeps: the last lightness shift and the colour depth.
class MenuColorCache
{
public:
    // Bits per pixel of the display; 0 when it cannot be read. Tests inject 8 or 16.
    using DepthProbe = std::function<int()>;
    MenuColorCache();
    explicit MenuColorCache(DepthProbe probe);

    // A lighter colour, or a darker one for a nearly white colour (lightness above 0.99).
    quint32 AdjustLuminance(qint32 colour);
    // True with more than 8 bits per pixel; tested once, again while the reading is 0.
    bool IsHighColorDisplay(bool force = false);

private:
    DepthProbe m_probe;
    bool m_hasLast = false;
    quint32 m_lastInput = 0;
    quint32 m_lastResult = 0;
    bool m_tested = false;
    bool m_high = false;
};

// The screen's depth as the application's primary screen reports it.
int screenDepth();

} // namespace controls
