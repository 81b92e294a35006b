#pragma once
// Where the characters of a line of text stand across as a font lays them out, and so where the
// line is cut at a width: always between whole characters (never inside a surrogate pair or
// before a combining mark). Both printed forms measure with it: a field's text cut at its field,
// a tape line carried on at the page's edge.
#include <QList>
#include <QString>

class QFont;
class QPaintDevice;

namespace platform
{

struct TextPlaces {
    QList<qsizetype> at; // the boundaries between whole characters: 0 first, the text's length last
    QList<double> x;     // across, from the text's start, one for each boundary

    // The last boundary whose text from boundary `from` fits `width`; `from` itself when not even
    // the next character fits.
    qsizetype lastFitting(qsizetype from, double width) const;
};

// `text` on one line in `font` as it lays out on `device` (null: the screen).
TextPlaces textPlaces(const QString &text, const QFont &font, const QPaintDevice *device = nullptr);

} // namespace platform
