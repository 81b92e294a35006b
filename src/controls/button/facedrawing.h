#pragma once
// Drawing primitives of the flat button on its retained image: pixel-exact rectangles, lines and
// pixels, and caption text laid out and drawn the way the face expects (word break, each line
// centred, "&" prefixes, clipped to the caption rectangle).
#include "controls/button/facecolors.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <vector>

namespace controls
{

// A rectangle by its edges: right and bottom lie just outside it.
struct EdgeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    EdgeRect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const EdgeRect &) const = default;
};

// The surface's pixels are the window's pixels times its device pixel ratio (the screen's
// density): the face is drawn in window pixels, each stroke and edge on whole device pixels. At a
// ratio of 1 a window pixel is one pixel of the surface.
// The device pixels [left, right) x [top, bottom) that the window pixels (x, y, w, h) cover.
struct DeviceBlock {
    int left = 0, top = 0, right = 0, bottom = 0;
};
DeviceBlock deviceBlock(const QImage &surface, int x, int y, int w, int h);

// Fills the rectangle, or with `frame` draws its one-pixel outline.
void drawRectangle(QImage &surface, int x, int y, int w, int h, Bgr colour, bool frame);
// A one-pixel line from (x1, y1) up to, not including, (x2, y2).
void drawSolidLine(QImage &surface, int x1, int y1, int x2, int y2, Bgr colour);
void drawPixel(QImage &surface, int x, int y, Bgr colour);
void drawFaceLine(QImage &surface, const FaceLine &line);
void drawFaceFrame(QImage &surface, const FaceFrame &frame);

// The font as the face draws it: whole-pixel height (points x dpi / 72), no smoothing, no kerning.
QFont faceFont(const QFont &font, int dpi);

// A caption broken into lines: "&x" shows x underlined, "&&" shows one "&".
struct CaptionLine {
    QString text;
    QList<int> underlined; // positions in `text`
    int width = 0;
};
struct CaptionLayout {
    std::vector<CaptionLine> lines;
    int lineHeight = 0;
    int width = 0;  // widest line
    int height = 0; // lines x lineHeight
};
CaptionLayout layoutCaption(const QString &caption, const QFont &font, int maxWidth);

// Measuring (calculate-only, word break) a caption laid out at the width of `rect`: right and bottom
// of `rect` become the text's extent.
EdgeRect captionExtent(const CaptionLayout &layout, const EdgeRect &rect);

// Draws the caption in `rect`, word-wrapped to its width, each line centred, from its top,
// transparent background, clipped to the rectangle.
void drawCaptionText(QImage &surface, const QString &caption, const QFont &font, const EdgeRect &rect,
                     Bgr colour);
// The same for a caption laid out (by layoutCaption, at the rectangles' width) and drawn in several
// passes, each in its own rectangle and colour, one after the other: a relief and the text over it
// share one layout and one painter.
struct CaptionPass {
    EdgeRect rect;
    Bgr colour;
};
void drawCaptionPasses(QImage &surface, const CaptionLayout &layout, const QFont &font,
                       const std::vector<CaptionPass> &passes);

} // namespace controls
