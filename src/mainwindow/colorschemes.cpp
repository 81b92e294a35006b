/*
 * Keeps the four schemes in a constant table, where a scheme's number minus one is its index. It
 * looks a scheme up with a clamp and maps a stored Cor text back to a scheme number. It turns OLE
 * colours into QColor, using a live palette for system colours when one is given. It also paints
 * the USA flag pixel by pixel.
 */
#include "mainwindow/colorschemes.h"

#include <QPalette>

namespace mainwindow
{
namespace
{

// clang-format off
constexpr ColourScheme kSchemes[] = {
    {1, kButtonFace, kButtonFace, 0xFFFFFF, 0xFF0000, 0xFFFFFF, 0xFFFFC0, false, "1"},
    {2, 0xFFFFFF, 0x0000FF, 0xFFFFFF, std::nullopt, 0x80C0FF, 0xFFFFC0, true, "2"},
    {3, 0x00FFFF, 0xC0FFC0, 0xC0FFC0, std::nullopt, 0xFFFF80, 0x80FF80, false, "3"},
    {4, 0xFFC0FF, 0xFF80FF, 0xC0FFFF, std::nullopt, 0x80C0FF, 0xFFFFFF, false, "4"},
};
// clang-format on

std::optional<QPalette::ColorRole> paletteRole(int systemIndex)
{
    // Only these six system colours have a palette counterpart. Any other index gives nullopt, and
    // toQColor then falls back to the classic desktop value.
    switch (systemIndex) {
    case platform::ColorWindow:
        return QPalette::Base;
    case platform::ColorWindowText:
        return QPalette::Text;
    case platform::ColorHighlight:
        return QPalette::Highlight;
    case platform::ColorHighlightText:
        return QPalette::HighlightedText;
    case platform::ColorBtnFace:
        return QPalette::Button;
    case platform::ColorBtnText:
        return QPalette::ButtonText;
    default:
        return std::nullopt;
    }
}

} // namespace

const ColourScheme &colourScheme(int number)
{
    // The clamp keeps the index inside the four-entry table, so 0 and 5 both give Standard.
    if (number < 1 || number > 4)
        number = 1;
    return kSchemes[number - 1];
}

int schemeForStoredCor(const QString &cor, quint16 userLangId)
{
    // Only an exact match counts: " 2" or "02" matches no scheme and falls to the language
    // default.
    for (const ColourScheme &scheme : kSchemes)
        if (cor == QLatin1String(scheme.cor))
            return scheme.number;
    return userLangId == 1033 ? 2 : 1;
}

QColor toQColor(OleColor colour, const QPalette *palette)
{
    // A high byte of 0x80 marks a system colour, whose index sits in the low 16 bits. For
    // kButtonFace, 0x8000000F gives index 15.
    if (palette && (colour & 0xFF000000u) == 0x80000000u) {
        if (const auto role = paletteRole(int(colour & 0xFFFFu)))
            return palette->color(QPalette::Active, *role);
    }
    return QColor::fromRgb(platform::rgbFromBgr(platform::translateColor(colour)));
}

QImage imgUSA()
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);

    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Rows 0 to 2 and 14 to 15 stay transparent, so the flag is 11 rows high. It is outlined in
    // black on rows 3 and 13 and columns 0 and 15, and its canton alternates by the parity of row
    // plus column.
    for (int row = 3; row <= 13; ++row) {
        for (int col = 0; col <= 15; ++col) {
            QRgb pixel;
            if (row == 3 || row == 13 || col == 0 || col == 15)
                pixel = black;
            else if (row <= 8 && col <= 7)
                pixel = (row + col) % 2 ? blue : white;
            else // the stripes: odd rows red, even rows white
                pixel = row % 2 ? red : white;
            image.setPixel(col, row, pixel);
        }
    }
    return image;
}

} // namespace mainwindow
