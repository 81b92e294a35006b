/*
 * Lays the text out as one unwrapped line and records the x offset at each grapheme boundary, so
 * lastFitting cuts only between whole characters.
 */
#include "platform/textplaces.h"

#include <QFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace platform
{

qsizetype TextPlaces::lastFitting(qsizetype from, double width) const
{
    qsizetype last = from;
    // Stops at the first boundary past the width: with x 0, 7, 14, 21, from 0 and width 15, it
    // returns 2.
    while (last + 1 < at.size() && x[last + 1] - x[from] <= width)
        ++last;
    return last;
}

TextPlaces textPlaces(const QString &text, const QFont &font, const QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(0);
    layout.endLayout();
    const auto across = [&line](qsizetype at) { return line.isValid() ? line.cursorToX(int(at)) : 0.0; };

    TextPlaces p;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary gives -1 after the last boundary, which ends the loop.
    for (qsizetype at = 0; at >= 0; at = graphemes.toNextBoundary()) {
        p.at.append(at);
        p.x.append(across(at));
    }
    if (p.at.isEmpty() || p.at.last() != text.size()) {
        p.at.append(text.size());
        p.x.append(across(text.size()));
    }
    return p;
}

} // namespace platform
