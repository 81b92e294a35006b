#include "controls/menu/memsurface.h"

#include "controls/menu/menucolors.h"

#include <QPainter>
#include <QtMath>

namespace controls
{

void cMemDC::setWidth(int width)
{
    if (width > Width())
        CreateMemDC(width, Height());
}

void cMemDC::setHeight(int height)
{
    if (height > Height())
        CreateMemDC(Width(), height);
}

void cMemDC::setPixelRatio(qreal ratio)
{
    if (ratio <= 0 || qFuzzyCompare(ratio, m_ratio))
        return;
    m_ratio = ratio;
    if (!m_image.isNull())
        CreateMemDC(Width(), Height());
}

void cMemDC::CreateMemDC(int width, int height)
{
    m_image = QImage();
    m_width = m_height = 0;
    // A surface with no height yet still has its width; the image has at least one row.
    // Opaque, as a window's own surface is: text on it is smoothed the way the program's other texts are.
    QImage made(qCeil(std::max(width, 1) * m_ratio), qCeil(std::max(height, 1) * m_ratio),
                QImage::Format_RGB32);
    if (made.isNull())
        return; // no memory: stays empty, the next size change tries again
    made.setDevicePixelRatio(m_ratio);
    made.fill(Qt::white);
    m_image = made;
    m_width = width;
    m_height = height;
    ++m_generation;
}

void cDottedBrush::Rectangle(QPainter &painter, int left, int top, int width, int height, int lineWidth,
                             bool fill, qint32 background, qint32 foreground) const
{
    const QRgb back =
        background == -1 ? qRgb(0, 0, 0) : platform::rgbFromBgr(quint32(translateMenuColor(background)));
    const QRgb fore = foreground == -1 ? painter.pen().color().rgb()
                                       : platform::rgbFromBgr(quint32(translateMenuColor(foreground)));
    QImage pattern(2, 2, QImage::Format_RGB32);
    pattern.setPixel(0, 0, fore);
    pattern.setPixel(1, 1, fore);
    pattern.setPixel(1, 0, back);
    pattern.setPixel(0, 1, back);
    // The pattern is laid from the surface's origin, whatever the painter's transform.
    QBrush brush(pattern);
    brush.setTransform(painter.deviceTransform().inverted());
    const auto band = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            painter.fillRect(QRect(x, y, w, h), brush);
    };
    if (fill) {
        band(left, top, width, height);
        return;
    }
    band(left, top, width, lineWidth);
    band(left + width, top, lineWidth, height);
    band(left, top + height, width, lineWidth);
    band(left, top, lineWidth, height);
}

void TileBitmap(QPainter &painter, int x, int y, int width, int height, const QImage &source, int offset)
{
    const int sw = source.width();
    const int sh = source.height();
    if (sw <= 0 || sh <= 0)
        return;
    const int px = x % sw;
    const int py = (y + offset) % sh;
    int rowTop = y;
    int srcRow = py;
    while (rowTop < y + height) {
        const int rowHeight = std::min(sh - srcRow, y + height - rowTop);
        int colLeft = x;
        int srcCol = px;
        while (colLeft < x + width) {
            const int colWidth = std::min(sw - srcCol, x + width - colLeft);
            painter.drawImage(QPoint(colLeft, rowTop), source, QRect(srcCol, srcRow, colWidth, rowHeight));
            colLeft += colWidth;
            srcCol = 0;
        }
        rowTop += rowHeight;
        srcRow = 0;
    }
}

} // namespace controls
