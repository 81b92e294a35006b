#include "platform/pagetext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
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

// The places across of a text's characters, in text units from its start: each boundary between
// graphemes (never inside a surrogate pair or before a combining mark) and where the text ends.
struct Places {
    QList<qsizetype> at; // boundaries, 0 first, the text's length last
    QList<double> x;     // one for each boundary
};

// A field's characters stand where the window's font lays them out on the screen, whose hinting
// may space them wider or narrower than the printing face would: the print keeps the screen's
// places, so that a line ends on paper where it ends in the window. An item without the
// window's font is spaced by the printing face itself.
Places places(const PageText &item, const QFont &printFont)
{
    const QFont &font = item.screenFont ? *item.screenFont : printFont;
    const double scale = item.screenFont ? TextUnitsPerPixel : 1;
    QTextLayout layout(item.text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(0);
    layout.endLayout();

    Places p;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, item.text);
    for (qsizetype at = 0; at >= 0; at = graphemes.toNextBoundary()) {
        p.at.append(at);
        p.x.append(line.isValid() ? line.cursorToX(int(at)) * scale : 0);
    }
    if (p.at.isEmpty() || p.at.last() != item.text.size()) {
        p.at.append(item.text.size());
        p.x.append(line.isValid() ? line.cursorToX(int(item.text.size())) * scale : 0);
    }
    return p;
}

// The number of boundaries, from the first, whose text fits `width`: the last of them ends what
// prints.
qsizetype fittingBoundaries(const Places &p, double width)
{
    qsizetype n = 1;
    while (n < p.at.size() && p.x[n] - p.x[0] <= width)
        ++n;
    return n;
}

} // namespace

QString printedText(const PageText &item)
{
    const Places p = places(item, textFont(item));
    return item.text.left(p.at[fittingBoundaries(p, innerWidth(item)) - 1]);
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
    const Places p = places(item, placed.font);
    const qsizetype count = fittingBoundaries(p, width);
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
