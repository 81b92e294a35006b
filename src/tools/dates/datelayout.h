#pragma once
// The date window's geometry in twips: the designed places, sizes and font sizes of its controls,
// and the large layout that doubles them.
#include <QString>
#include <vector>

namespace dates
{

struct Place {
    QString name; // the control's name, "txtData(0)", "cmdCalcula(4)", ...
    double left, top, width, height;
    double fontSize;          // points
    bool sizesItself = false; // a label that takes the size of its caption
    bool wholePoints = false; // a button: its font size is read in whole points
    bool alignedLeft = false; // lblBis, once enlarged
};

struct DateLayout {
    double clientWidth = 3285;
    double clientHeight = 3240;
    std::vector<Place> controls; // in the order the large layout changes them

    const Place *find(const QString &name) const;
};

DateLayout designLayout();

// EnlargeLayout: every control's place, size and font times 2 (a button's whole points doubled,
// 8.25 giving 16), lblBis left-aligned; the window's outer width times 2.0 and outer height
// times 1.9, `frameWidth` and `frameHeight` being what the frame adds to the client area.
void EnlargeLayout(DateLayout &layout, double frameWidth, double frameHeight);

} // namespace dates
