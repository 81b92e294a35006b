/*
 * Holds the date window's designed geometry as a list of named places and scales it in place for
 * the large layout. The window finds each place by the object name its control carries.
 */
#include "tools/dates/datelayout.h"

#include <cmath>

namespace dates
{

// Linear search by name; null when no place has it.
const Place *DateLayout::find(const QString &name) const
{
    for (const Place &p : controls)
        if (p.name == name)
            return &p;
    return nullptr;
}

DateLayout designLayout()
{
    constexpr double font = 8.25;
    // Three kinds of place: a plain one, a label that sizes itself to its caption, and a button
    // whose font is read in whole points.
    auto box = [](const char *name, double l, double t, double w, double h) {
        return Place{QString::fromLatin1(name), l, t, w, h, font};
    };
    auto autoLabel = [](const char *name, double l, double t, double w, double h) {
        return Place{QString::fromLatin1(name), l, t, w, h, font, true};
    };
    auto button = [](const char *name, double l, double t, double w, double h) {
        return Place{QString::fromLatin1(name), l, t, w, h, font, false, true};
    };
    DateLayout layout;
    layout.controls = {
        box("lblHoje", 30, 30, 3240, 495),
        button("cmdCalcula(4)", 1470, 1170, 1605, 285),
        box("txtAnos", 210, 2070, 465, 285),
        box("txtMeses", 210, 2370, 525, 285),
        box("txtSemanas", 210, 2670, 645, 285),
        box("txtDias", 1530, 2070, 855, 285),
        autoLabel("lblBis", 2895, 2430, 120, 195),
        box("lblBissextos", 2580, 2670, 435, 285),
        autoLabel("lblDat(0)", 240, 660, 135, 195),
        box("lblData(0)", 1470, 870, 1605, 285),
        box("txtData(0)", 210, 870, 1185, 285),
        autoLabel("lblDat(1)", 240, 1260, 135, 195),
        box("lblData(1)", 1470, 1470, 1605, 285),
        box("txtData(1)", 210, 1470, 1185, 285),
        button("cmdCalcula(0)", 720, 2070, 645, 285),
        button("cmdCalcula(1)", 780, 2370, 765, 285),
        button("cmdCalcula(2)", 900, 2670, 975, 285),
        button("cmdCalcula(3)", 2430, 2070, 645, 285),
    };
    return layout;
}

void EnlargeLayout(DateLayout &layout, double frameWidth, double frameHeight)
{
    // The frame is added before scaling and taken off after, so the outer size is what scales.
    // With no frame the client area goes from 3285 by 3240 to 6570 by 6156.
    layout.clientWidth = (layout.clientWidth + frameWidth) * 2.0 - frameWidth;
    layout.clientHeight = float((layout.clientHeight + frameHeight) * 1.9) - frameHeight;
    for (Place &p : layout.controls) {
        if (p.name == QLatin1String("lblBis"))
            p.alignedLeft = true;
        p.top *= 2;
        p.left *= 2;
        // A self-sizing label keeps its width and height, which adjustSize replaces. Other fonts
        // double exactly, 8.25 giving 16.5.
        if (!p.sizesItself) {
            p.width *= 2;
            p.height *= 2;
        }
        p.fontSize = p.wholePoints ? std::round(p.fontSize) * 2 : p.fontSize * 2;
    }
}

} // namespace dates
