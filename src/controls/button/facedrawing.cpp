/*
 * Maps window-pixel drawing onto the device pixels of a QImage, and lays out and paints captions.
 * deviceBlock converts a window rectangle into device pixels, and fillBlock clips that block to
 * the image and writes QRgb words straight into scanlines, which assumes 32 bits per pixel; every
 * rectangle, line and pixel passes through these two. layoutCaption strips "&" prefixes, breaks
 * each paragraph into lines of whole words that fit maxWidth, and measures them with QFontMetrics.
 * drawCaptionPasses then shapes each line once and paints it centred in each pass's clipped
 * rectangle.
 */
#include "controls/button/facedrawing.h"

#include "platform/fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace controls
{

namespace
{

void fillBlock(QImage &surface, const DeviceBlock &b, QRgb rgb)
{
    // Rows are clipped to [0, height) and columns to [0, width), so a block partly or wholly off
    // the image writes only its visible part, and an empty or inverted block writes nothing.
    for (int row = std::max(b.top, 0); row < std::min(b.bottom, int(surface.height())); ++row) {
        const int from = std::max(b.left, 0), to = std::min(b.right, int(surface.width()));
        if (from < to)
            std::fill_n(reinterpret_cast<QRgb *>(surface.scanLine(row)) + from, to - from, rgb);
    }
}

void setPixelSafe(QImage &surface, int x, int y, QRgb rgb)
{
    // One window pixel, which at a ratio of 2 covers 2 x 2 device pixels.
    fillBlock(surface, deviceBlock(surface, x, y, 1, 1), rgb);
}

} // namespace

DeviceBlock deviceBlock(const QImage &surface, int x, int y, int w, int h)
{
    const qreal ratio = surface.devicePixelRatio();
    // At ratio 1 the block is returned unclipped, and fillBlock does the clipping.
    if (ratio == 1)
        return {x, y, x + w, y + h};
    // Every edge lands on a whole device pixel, and a stroke one pixel wide is as wide everywhere
    // (at 150 % two device pixels, not one or two by turns); the far edges of the face are the
    // surface's own.
    const int stroke = std::max(1, qRound(ratio));
    // [from, to) of the span v, v + n on an axis of `end` window pixels and `device` pixels: a
    // stroke at the face's far edge ends with the surface.
    auto span = [ratio, stroke](int v, int n, double end, int device) {
        // A coordinate at or past the logical end maps exactly to the device size, so rounding
        // cannot leave a gap or overrun at the far edge. Elsewhere the edge is rounded, so at 1.5
        // the coordinate 3 maps to qRound(4.5) = 5.
        auto edge = [&](int e) { return e >= end ? device : qRound(e * ratio); };
        // A span wider than one pixel rounds both of its edges, so its device width can differ by
        // one pixel from the exact product.
        if (n != 1)
            return std::pair{edge(v), edge(v + n)};
        // A single pixel at or beyond the end becomes the empty span [device, device).
        if (v >= end)
            return std::pair{device, device};
        // The last window pixel is placed flush with the far edge: at 1.5 the stroke is 2, giving
        // [device - 2, device).
        if (v + 1 >= end)
            return std::pair{device - stroke, device};
        // Other single pixels start at the rounded edge and are one stroke wide: at 1.5, v = 3
        // gives [5, 7).
        return std::pair{edge(v), edge(v) + stroke};
    };
    // The logical size is the device size divided by the ratio, so it can be fractional, which is
    // why the end comparisons use double.
    const QSizeF logical = surface.deviceIndependentSize();
    const auto [left, right] = span(x, w, logical.width(), surface.width());
    const auto [top, bottom] = span(y, h, logical.height(), surface.height());
    return {left, top, right, bottom};
}

void drawRectangle(QImage &surface, int x, int y, int w, int h, Bgr colour, bool frame)
{
    // A zero or negative width or height draws nothing.
    if (w <= 0 || h <= 0)
        return;
    if (!frame) {
        for (int row = y; row < y + h; ++row)
            drawSolidLine(surface, x, row, x + w, row, colour);
        return;
    }
    // The outline draws the top and bottom rows first, then the left and right columns pixel by
    // pixel, so the corners are written twice. With w 1, both columns fall on the same pixel.
    drawSolidLine(surface, x, y, x + w, y, colour);
    drawSolidLine(surface, x, y + h - 1, x + w, y + h - 1, colour);
    const QRgb rgb = platform::rgbFromBgr(colour);
    for (int row = y; row < y + h; ++row) {
        setPixelSafe(surface, x, row, rgb);
        setPixelSafe(surface, x + w - 1, row, rgb);
    }
}

void drawSolidLine(QImage &surface, int x1, int y1, int x2, int y2, Bgr colour)
{
    const QRgb rgb = platform::rgbFromBgr(colour);
    if (y1 == y2) {
        // The faces are filled row by row: a row is one clipped run, its end point left out as
        // in the general case below.
        const int from = x1 < x2 ? x1 : x2 + 1;
        // The end point is left out in either direction: x1 5 and x2 2 fill pixels 3 to 5, and
        // equal x values fill nothing.
        const int to = x1 < x2 ? x2 : x1 + 1;
        if (from < to)
            fillBlock(surface, deviceBlock(surface, from, y1, to - from, 1), rgb);
        return;
    }
    // Bresenham stepping. The loop stops before plotting (x2, y2), so the end point is excluded as
    // in the horizontal case: (2, 3) to (2, 7) plots y 3 to 6. Equal end points never get here,
    // because equal y values return above.
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    int x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
        setPixelSafe(surface, x, y, rgb);
        const int e2 = 2 * err;
        // Steps along x when the doubled error still lies above -dy, and along y when it lies
        // below dx, so a diagonal step moves both coordinates.
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void drawPixel(QImage &surface, int x, int y, Bgr colour)
{
    setPixelSafe(surface, x, y, platform::rgbFromBgr(colour));
}

void drawFaceLine(QImage &surface, const FaceLine &line)
{
    drawSolidLine(surface, line.x1, line.y1, line.x2, line.y2, line.colour);
}

void drawFaceFrame(QImage &surface, const FaceFrame &frame)
{
    drawRectangle(surface, frame.x, frame.y, frame.w, frame.h, frame.colour, true);
}

QFont faceFont(const QFont &font, int dpi)
{
    QFont f(font);
    // A font without a point size (pointSizeF of 0 or less) falls back to 8.25 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 8.25;
    // Example: 8.25 points at 96 dpi gives 11 pixels, and at 120 dpi gives 13.75, which rounds to
    // 14. The result is never below 1.
    f.setPixelSize(qMax(1, qRound(points * dpi / 72.0)));
    // A bold stays bold above the sizes that the face draws bold unsmoothed.
    f = platform::drawnFont(f);
    // Disabling antialiasing here matches the painter hints in drawCaptionPasses, so glyphs come
    // out as hard pixels.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

namespace
{

struct ShownText {
    QString text;
    QList<int> underlined;
};

// "&&" gives one "&" that is not underlined, "&x" gives x with its index in the output recorded,
// and a lone "&" at the very end is kept. Example: "Sa&ve" gives "Save" with position 2
// underlined.
ShownText stripPrefixes(const QString &caption)
{
    ShownText out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            if (caption.at(i) != QLatin1Char('&'))
                out.underlined << int(out.text.size());
            out.text += caption.at(i);
            continue;
        }
        out.text += c;
    }
    return out;
}

int lineWidth(const QFontMetrics &fm, const QString &text)
{
    // Trailing blanks are left out of the measured width.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return fm.horizontalAdvance(text.left(end));
}

} // namespace

CaptionLayout layoutCaption(const QString &caption, const QFont &font, int maxWidth)
{
    const QFontMetrics fm(font);
    CaptionLayout layout;
    layout.lineHeight = fm.height();
    // An empty caption has no lines and a width and height of 0, but it still has its lineHeight.
    if (caption.isEmpty())
        return layout;

    const ShownText shown = stripPrefixes(caption);
    const QString &text = shown.text;

    auto pushLine = [&](qsizetype from, qsizetype to) {
        CaptionLine line;
        qsizetype end = to;
        // Each line drops its trailing blanks, and underline positions are rebased onto the line.
        // An underline on a dropped blank or on another line is not kept.
        while (end > from && text.at(end - 1) == QLatin1Char(' '))
            --end;
        line.text = text.mid(from, end - from);
        for (int u : shown.underlined) {
            if (u >= from && u < end)
                line.underlined << int(u - from);
        }
        line.width = lineWidth(fm, line.text);
        layout.width = qMax(layout.width, line.width);
        layout.lines.push_back(line);
    };

    qsizetype pos = 0;
    while (pos <= text.size()) {
        // One paragraph: up to CR, LF or CR LF.
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;

        qsizetype lineStart = pos;
        qsizetype lineEnd = pos; // end of the last word that fits
        qsizetype i = pos;
        while (true) {
            // Next word: its blanks first, then its letters.
            qsizetype wordEnd = i;
            // A word is its leading blanks followed by its letters, so a line measured from
            // lineStart includes the blanks between its words.
            while (wordEnd < end && text.at(wordEnd) == QLatin1Char(' '))
                ++wordEnd;
            while (wordEnd < end && text.at(wordEnd) != QLatin1Char(' '))
                ++wordEnd;
            // No characters are left in this paragraph.
            if (wordEnd == i)
                break;
            const bool fits =
                lineEnd == lineStart || lineWidth(fm, text.mid(lineStart, wordEnd - lineStart)) <= maxWidth;
            if (fits) {
                lineEnd = wordEnd;
                i = wordEnd;
                continue;
            }
            // Pushes the words that fit, then starts the next line after the blanks that followed
            // them.
            pushLine(lineStart, lineEnd);
            lineStart = lineEnd;
            while (lineStart < end && text.at(lineStart) == QLatin1Char(' '))
                ++lineStart;
            lineEnd = lineStart;
            i = lineStart;
        }
        // Pushes the paragraph's last line. An empty paragraph, such as the one between two breaks
        // in a row, still yields one empty line.
        pushLine(lineStart, qMax(lineEnd, end));

        if (end >= text.size())
            break;
        pos = end + 1;
        // CR LF counts as one break, while a CR or an LF alone each count as one break.
        if (text.at(end) == QLatin1Char('\r') && pos < text.size() && text.at(pos) == QLatin1Char('\n'))
            ++pos;
        if (pos == text.size()) {
            // Example: "A\n" yields the two lines "A" and "".
            pushLine(pos, pos); // a trailing line break opens one more, empty line
            break;
        }
    }
    layout.height = int(layout.lines.size()) * layout.lineHeight;
    return layout;
}

EdgeRect captionExtent(const CaptionLayout &layout, const EdgeRect &rect)
{
    EdgeRect out = rect;
    // Keeps the rectangle's left and top edges and replaces the far edges with the laid-out size.
    // The result can extend beyond rect when a word is wider than rect.
    out.right = rect.left + layout.width;
    out.bottom = rect.top + layout.height;
    return out;
}

void drawCaptionText(QImage &surface, const QString &caption, const QFont &font, const EdgeRect &rect,
                     Bgr colour)
{
    if (caption.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    // Lays the caption out at the rectangle's width and draws it in one pass.
    drawCaptionPasses(surface, layoutCaption(caption, font, rect.width()), font, {{rect, colour}});
}

void drawCaptionPasses(QImage &surface, const CaptionLayout &layout, const QFont &font,
                       const std::vector<CaptionPass> &passes)
{
    if (layout.lines.empty())
        return;
    const QFontMetrics fm(font);
    // Each line is shaped once and drawn in every pass, instead of shaping the same text again for
    // each relief and for the text over them.
    std::vector<std::unique_ptr<QTextLayout>> shaped;
    shaped.reserve(layout.lines.size());
    for (const CaptionLine &line : layout.lines) {
        // The surface is given as the paint device, so shaping uses the image's own resolution.
        auto &text = shaped.emplace_back(std::make_unique<QTextLayout>(line.text, font, &surface));
        text->beginLayout();
        // Each caption line gets one QTextLine, because the line breaks were already chosen by
        // layoutCaption.
        text->createLine();
        text->endLayout();
    }
    QPainter p(&surface);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    for (const CaptionPass &pass : passes) {
        const EdgeRect &rect = pass.rect;
        if (rect.width() <= 0 || rect.height() <= 0)
            continue;
        // Each pass is clipped to its own rectangle, so lines below its bottom, or wider than it,
        // are cut.
        p.setClipRect(QRect(rect.left, rect.top, rect.width(), rect.height()));
        const QColor c = QColor::fromRgb(platform::rgbFromBgr(pass.colour));
        p.setPen(c);
        int y = rect.top;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const CaptionLine &line = layout.lines[i];
            // Example: a width of 75 and a line of 30 give an offset of 22 after integer division.
            // A line wider than the rectangle gets a negative offset and is clipped on both sides.
            const int x = rect.left + (rect.width() - line.width) / 2;
            // The line's baseline where a text drawn at (x, y + ascent) has it.
            const QTextLine shapedLine = shaped[i]->lineAt(0);
            // Shifts the shaped line by the difference between the font metrics' ascent and its
            // own ascent, so its baseline falls at y + ascent.
            shapedLine.draw(&p, QPointF(x, y + fm.ascent() - shapedLine.ascent()));
            for (int u : line.underlined) {
                // The underline starts after the advance of the text before it, spans one
                // character's advance, sits underlinePos below the baseline, and is at least 1
                // pixel thick.
                const int ux = x + fm.horizontalAdvance(line.text.left(u));
                const int uw = fm.horizontalAdvance(line.text.at(u));
                const int uy = y + fm.ascent() + fm.underlinePos();
                p.fillRect(QRect(ux, uy, uw, qMax(1, fm.lineWidth())), c);
            }
            y += layout.lineHeight;
        }
    }
}

} // namespace controls
