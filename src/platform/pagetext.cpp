#include "platform/pagetext.h"

#include "platform/textplaces.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace platform
{

namespace
{

QFont textFont(const PageText &item)
{
    QFont font(item.family);
    font.setPixelSize(std::max(1, item.pixelSize) * TextUnitsPerPixel);
    font.setWeight(item.weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double innerWidth(const PageText &item)
{
    return double(item.rect.width() - 2 * FieldTextMargin) * TextUnitsPerPixel;
}

// A field's characters stand where the window's font lays them out on the screen, whose hinting
// may space them wider or narrower than the printing face would: the print keeps the screen's
// places, so that a line ends on paper where it ends in the window. An item without the
// window's font is spaced by the printing face itself. Text units across.
TextPlaces places(const PageText &item, const QFont &printFont)
{
    if (!item.screenFont)
        return textPlaces(item.text, printFont);
    TextPlaces p = textPlaces(item.text, *item.screenFont);
    for (double &x : p.x)
        x *= TextUnitsPerPixel;
    return p;
}

} // namespace

QString printedText(const PageText &item)
{
    return placeText(item).text;
}

bool textFits(const PageText &item)
{
    return printedText(item).size() == item.text.size();
}

PlacedText placeText(const PageText &item)
{
    PlacedText placed;
    placed.font = textFont(item);
    const QFontMetricsF metrics(placed.font);
    const double width = innerWidth(item);
    const TextPlaces p = places(item, placed.font);
    const qsizetype count = p.lastFitting(0, width) + 1;
    placed.text = item.text.left(p.at[count - 1]);
    const double advance = p.x[count - 1] - p.x[0];
    placed.advance = advance;
    const QRectF rect(QPointF(item.rect.topLeft()) * TextUnitsPerPixel,
                      QSizeF(item.rect.size()) * TextUnitsPerPixel);
    const double left = rect.left() + FieldTextMargin * TextUnitsPerPixel;
    double x = left;
    if (item.alignment & Qt::AlignRight)
        x = left + width - advance;
    else if (item.alignment & Qt::AlignHCenter)
        x = left + (width - advance) / 2;
    const double lineHeight = metrics.ascent() + metrics.descent();
    placed.baseline = QPointF(x, rect.top() + (rect.height() - lineHeight) / 2 + metrics.ascent());
    for (qsizetype i = 0; i + 1 < count; ++i)
        placed.graphemes.append({item.text.mid(p.at[i], p.at[i + 1] - p.at[i]),
                                 QPointF(x + p.x[i] - p.x[0], placed.baseline.y())});
    placed.clip = rect;
    return placed;
}

void drawPlacedText(QPainter &painter, const PlacedText &placed)
{
    if (placed.graphemes.isEmpty())
        return;
    painter.save();
    painter.setClipRect(placed.clip);
    painter.setFont(placed.font);
    for (const PlacedGrapheme &g : placed.graphemes)
        painter.drawText(g.baseline, g.text);
    painter.restore();
}

QRectF printedBounds(const PageText &item)
{
    const PlacedText placed = placeText(item);
    if (placed.graphemes.isEmpty())
        return {};
    const QFontMetricsF metrics(placed.font);
    // The last character may reach beyond its place when the printing face is wider than the
    // screen's.
    const PlacedGrapheme &last = placed.graphemes.last();
    const double right = std::max(placed.baseline.x() + placed.advance,
                                  last.baseline.x() + metrics.horizontalAdvance(last.text));
    const QRectF line(QPointF(placed.baseline.x(), placed.baseline.y() - metrics.ascent()),
                      QPointF(right, placed.baseline.y() + metrics.descent()));
    const QRectF inked = line & placed.clip;
    return {inked.topLeft() / TextUnitsPerPixel, inked.size() / TextUnitsPerPixel};
}

} // namespace platform
