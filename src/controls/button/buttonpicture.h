#pragma once
// Pictures on the flat button's face: size, placement beside, above, below or behind the caption,
// and the pixel-by-pixel composition with the face (mask colour, silhouette, greyscale, blend).
// A picture is an image; one with an alpha channel is drawn as an icon (its transparent parts
// take the mask colour), any other as a bitmap.
#include "controls/button/facedrawing.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <optional>

namespace controls
{

// The picture's size in HIMETRIC units (1/100 mm), from its own resolution (96 dpi when it has none).
QSize pictureHimetric(const QImage &picture);
// HIMETRIC to pixels at `dpi`, rounded half to even.
int himetricToPixels(int himetric, int dpi);
// CalcPictureSize: the pixel size of a picture at the screen's resolution; 0 x 0 without one.
QSize picturePixelSize(const QImage &picture, int dpi);

// CalcPicturePosition: the picture's top-left corner, or nothing when it stays where it was
// (no picture at all, or an unknown position beside a caption). `position` 0 left, 1 right,
// 2 top, 3 bottom, 4 centre.
std::optional<QPoint> picturePlacement(bool hasPicture, const QString &caption, qint32 position,
                                       const EdgeRect &textRect, int w, int h, QSize pictureSize);

// Composes the picture with the surface at (x, y), w x h pixels. An icon is first drawn over
// `maskColour`. With `useMask`, a pixel whose colour equals `maskColour` (&HBBGGRR) leaves the
// face; any other becomes `fillColour` when it is 0 or more (a silhouette), else its grey value
// with `greyscale`, else (face + 2 x picture) \ 3 per channel with `blend`, else the picture's
// own colour. Parts outside the surface are clipped.
void drawTransparentPicture(QImage &surface, int x, int y, int w, int h, const QImage &picture,
                            Bgr maskColour, bool useMask, qint64 fillColour, bool greyscale, bool blend);

} // namespace controls
