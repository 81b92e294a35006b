#pragma once
// The menus' drawing tools: an off-screen surface that only grows, the checkerboard brush of
// 256-colour displays, and the tiling of a picture that runs on from one item to the next.
#include <QColor>
#include <QImage>

class QPainter;

namespace controls
{

// cMemDC: an opaque image; a larger Width or Height replaces it (the old picture is lost), an
// equal or smaller one changes nothing. Sizes are in the screen's logical pixels; the image holds
// the screen's own pixels, so that what is drawn on it is as sharp as the window around it.
class cMemDC
{
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setWidth(int width);
    void setHeight(int height);
    // The screen's device pixels per logical pixel; a new ratio makes the surface anew.
    void setPixelRatio(qreal ratio);
    qreal pixelRatio() const { return m_ratio; }
    QImage &image() { return m_image; }
    // Bumped each time the surface is made anew.
    int generation() const { return m_generation; }

private:
    void CreateMemDC(int width, int height);
    QImage m_image;
    int m_width = 0;
    int m_height = 0;
    qreal m_ratio = 1;
    int m_generation = 0;
};

// cDottedBrush: single-pixel checkerboard. A pixel (x, y) of the target takes the foreground
// colour when x + y is even, the background colour otherwise.
class cDottedBrush
{
public:
    void Create() { m_created = true; }
    void Destroy() { m_created = false; }
    bool created() const { return m_created; }

    // Fills (left, top, width, height) or, with fill false, draws four bands of lineWidth: top and
    // left inside, right and bottom just outside the rectangle. A colour of -1 means "leave the
    // painter's own", which is the pen colour for the foreground and black for the background.
    void Rectangle(QPainter &painter, int left, int top, int width, int height, int lineWidth, bool fill,
                   qint32 background, qint32 foreground) const;

private:
    bool m_created = false;
};

// Tiles `source` over (x, y, width, height) of the painter, the first row starting at source row
// (y + offset) mod height and the first column at x mod width, so that pieces drawn apart form one
// picture.
void TileBitmap(QPainter &painter, int x, int y, int width, int height, const QImage &source, int offset);

} // namespace controls
