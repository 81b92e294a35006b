#include "platform/pagetext.h"

#include <QFontMetricsF>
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

// The number of leading characters that fit `width`, never splitting a surrogate pair.
qsizetype fittingLength(const QString &text, const QFontMetricsF &metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text.size();
    qsizetype fits = 0;
    for (qsizetype n = 1; n <= text.size(); ++n) {
        if (n < text.size() && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
            continue;
        if (metrics.horizontalAdvance(text.left(n)) > width)
            break;
        fits = n;
    }
    return fits;
}

} // namespace

QString printedText(const PageText &item)
{
    const QFontMetricsF metrics(textFont(item));
    return item.text.left(fittingLength(item.text, metrics, innerWidth(item)));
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
    placed.text = item.text.left(fittingLength(item.text, metrics, width));
    const double advance = metrics.horizontalAdvance(placed.text);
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
    placed.clip = rect;
    return placed;
}

QRectF printedBounds(const PageText &item)
{
    const PlacedText placed = placeText(item);
    if (placed.text.isEmpty())
        return {};
    const QFontMetricsF metrics(placed.font);
    const QRectF line(placed.baseline.x(), placed.baseline.y() - metrics.ascent(),
                      metrics.horizontalAdvance(placed.text), metrics.ascent() + metrics.descent());
    const QRectF inked = line & placed.clip;
    return {inked.topLeft() / TextUnitsPerPixel, inked.size() / TextUnitsPerPixel};
}

} // namespace platform
