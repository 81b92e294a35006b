#pragma once
// OLE colours: 32-bit values &HBBGGRR (red in the low byte); a value with the high bit set names
// a system colour (&H80000000 + index). System colours are those of the classic desktop scheme,
// kept here in one table.
#include <QColor>
#include <QtGlobal>
#include <optional>

namespace platform
{

using OleColor = quint32;

// Indices of the system colours the program names.
enum SystemColorIndex : int {
    ColorMenu = 4,
    ColorWindow = 5,
    ColorMenuText = 7,
    ColorWindowText = 8,
    ColorHighlight = 13,
    ColorHighlightText = 14,
    ColorBtnFace = 15,
    ColorBtnShadow = 16,
    ColorGrayText = 17,
    ColorBtnText = 18,
    ColorBtnHighlight = 20,
};

constexpr OleColor systemColorCode(int index)
{
    return 0x80000000u | quint32(index);
}

// The system colour with that index as &HBBGGRR; nothing for an index the system does not know.
std::optional<quint32> systemColor(int index);

// TranslateColor without a palette: a system colour gives its value, a plain colour is itself
// (its low three bytes), and a value that cannot be translated gives 0.
quint32 translateColor(OleColor colour);

// &HBBGGRR to and from Qt's colour values.
constexpr QRgb rgbFromBgr(quint32 bgr)
{
    return 0xff000000u | ((bgr & 0xffu) << 16) | (bgr & 0xff00u) | ((bgr >> 16) & 0xffu);
}
constexpr quint32 bgrFromRgb(QRgb rgb)
{
    return ((rgb >> 16) & 0xffu) | (rgb & 0xff00u) | ((rgb & 0xffu) << 16);
}

} // namespace platform
