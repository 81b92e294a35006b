#include "platform/olecolor.h"

#include <array>

namespace platform
{

namespace
{

// The classic ("Windows Standard") desktop scheme, by system colour index, as &HBBGGRR.
constexpr std::array<quint32, 31> kClassicScheme = {
    0xC0C0C0, // 0 scroll bar
    0x808000, // 1 desktop
    0x800000, // 2 active caption
    0x808080, // 3 inactive caption
    0xC0C0C0, // 4 menu
    0xFFFFFF, // 5 window
    0x000000, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0xFFFFFF, // 9 caption text
    0xC0C0C0, // 10 active border
    0xC0C0C0, // 11 inactive border
    0x808080, // 12 application workspace
    0x800000, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xC0C0C0, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xC0C0C0, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x000000, // 21 3D dark shadow
    0xC0C0C0, // 22 3D light
    0x000000, // 23 tooltip text
    0xE1FFFF, // 24 tooltip background
    0xB5B5B5, // 25 (unnamed)
    0x800000, // 26 hot-tracked item
    0xD08410, // 27 active caption gradient
    0xB5B5B5, // 28 inactive caption gradient
    0x800000, // 29 menu highlight
    0xC0C0C0, // 30 menu bar
};

} // namespace

std::optional<quint32> systemColor(int index)
{
    if (index < 0 || index >= int(kClassicScheme.size()))
        return std::nullopt;
    return kClassicScheme[size_t(index)];
}

quint32 translateColor(OleColor colour)
{
    switch (colour >> 24) {
    case 0x00:
        return colour;
    case 0x02: // an RGB value marked for palette matching: without a palette, the value itself
        return colour & 0xFFFFFFu;
    case 0x80:
        return systemColor(int(colour & 0x00FFFFFFu)).value_or(0);
    default:
        return 0;
    }
}

} // namespace platform
