/*
 * Sizes, places and draws a picture on the flat button's face. A picture's pixel size goes through
 * HIMETRIC: pictureHimetric uses the image's own resolution, and himetricToPixels converts at the
 * screen's dpi. picturePlacement puts the picture beside the caption's text rectangle or centres
 * it. drawTransparentPicture first flattens the picture into an RGB32 source with sourceImage. It
 * then writes each picture pixel that is not masked onto the surface's device pixels, with the
 * silhouette, greyscale, blend or plain colour rule.
 */
#include "controls/button/buttonpicture.h"
#include "controls/button/facedrawing.h"
#include "platform/texts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace controls
{

QSize pictureHimetric(const QImage &picture)
{
    if (picture.isNull())
        return {};
    auto himetric = [](int pixels, int dotsPerMeter) {
        // Without resolution data, 96 dpi is used, about 3779.5 dots per metre. A 32-pixel side
        // gives 32*100000/3779.5 = 846.7, rounded to 847 HIMETRIC.
        const double perMeter = dotsPerMeter > 0 ? dotsPerMeter : 96.0 / 0.0254;
        return roundHalfEven(pixels * 100000.0 / perMeter);
    };
    return {himetric(picture.width(), picture.dotsPerMeterX()),
            himetric(picture.height(), picture.dotsPerMeterY())};
}

int himetricToPixels(int himetric, int dpi)
{
    // There are 2540 HIMETRIC units per inch, so 847 at 96 dpi gives 32.01, which rounds back to
    // 32 pixels.
    return roundHalfEven(double(himetric) * dpi / 2540.0);
}

QSize picturePixelSize(const QImage &picture, int dpi)
{
    if (picture.isNull())
        return {0, 0};
    const QSize h = pictureHimetric(picture);
    return {himetricToPixels(h.width(), dpi), himetricToPixels(h.height(), dpi)};
}

std::optional<QPoint> picturePlacement(bool hasPicture, const QString &caption, qint32 position,
                                       const EdgeRect &textRect, int w, int h, QSize pictureSize)
{
    if (!hasPicture)
        return std::nullopt;
    const int pw = pictureSize.width(), ph = pictureSize.height();
    // Only blanks are trimmed: a caption of line breaks still counts as a caption.
    if (!platform::trimBlanks(caption).isEmpty() && position != 4) {
        switch (position) {
        case 0:
            return QPoint(textRect.left - pw - 4, (h - ph) / 2);
        case 1:
            return QPoint(textRect.right + 4, (h - ph) / 2);
        case 2:
            return QPoint((w - pw) / 2, textRect.top - ph - 2);
        case 3:
            return QPoint((w - pw) / 2, textRect.bottom + 2);
        default:
            return std::nullopt;
        }
    }
    // With no caption or with position 4, the picture is centred in the w x h face.
    return QPoint((w - pw) / 2, (h - ph) / 2);
}

namespace
{

// The picture as the composition reads it: a bitmap as it is, an icon drawn over the mask colour.
QImage sourceImage(const QImage &picture, int w, int h, Bgr maskColour)
{
    QImage src(w, h, QImage::Format_RGB32);
    // An icon's transparent parts take the mask colour, so useMask skips them. A bitmap is copied
    // as is over black, so any part of w x h the picture does not cover is black.
    if (picture.hasAlphaChannel()) {
        src.fill(platform::rgbFromBgr(maskColour));
        QPainter p(&src);
        p.drawImage(0, 0, picture);
    } else {
        src.fill(qRgb(0, 0, 0));
        QPainter p(&src);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, picture.convertToFormat(QImage::Format_RGB32));
    }
    return src;
}

} // namespace

void drawTransparentPicture(QImage &surface, int x, int y, int w, int h, const QImage &picture,
                            Bgr maskColour, bool useMask, qint64 fillColour, bool greyscale, bool blend)
{
    if (w <= 0 || h <= 0 || picture.isNull())
        return;
    const QImage src = sourceImage(picture, w, h, maskColour);
    // -1 never equals a 24-bit colour, so without useMask no pixel is skipped.
    const qint64 mask = useMask ? qint64(maskColour & 0xFFFFFFu) : -1;
    // A negative fillColour means no silhouette; the 0 put in `fill` then goes unused.
    const QRgb fill = platform::rgbFromBgr(fillColour < 0 ? 0u : quint32(fillColour));
    for (int row = 0; row < h; ++row) {
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(row));
        for (int col = 0; col < w; ++col) {
            const QRgb p = in[col];
            // The pixel is compared in &HBBGGRR form with its alpha bits cleared, the same form as
            // maskColour.
            if (qint64(platform::bgrFromRgb(p) & 0xFFFFFFu) == mask)
                continue;
            // The picture's pixel on each device pixel of its window pixel.
            const DeviceBlock b = deviceBlock(surface, x + col, y + row, 1, 1);
            // Rows and columns are clamped to the surface, which clips a picture drawn past its
            // edges.
            for (int ty = std::max(b.top, 0); ty < std::min(b.bottom, int(surface.height())); ++ty) {
                QRgb *out = reinterpret_cast<QRgb *>(surface.scanLine(ty));
                for (int tx = std::max(b.left, 0); tx < std::min(b.right, int(surface.width())); ++tx) {
                    if (fillColour >= 0) {
                        out[tx] = fill;
                    } else if (greyscale) {
                        // Red is rounded on its own before the sum is rounded half to even. For
                        // pure red 255, 76.5 rounds to 76, so the grey is 76.
                        const int grey =
                            roundHalfEven(roundHalfEven(qRed(p) * 0.3) + qGreen(p) * 0.59 + qBlue(p) * 0.11);
                        out[tx] = qRgb(grey, grey, grey);
                    } else if (blend) {
                        const QRgb f = out[tx];
                        // Integer division truncates: a black face under a channel of 255 gives
                        // 510 / 3 = 170.
                        out[tx] = qRgb((qRed(f) + 2 * qRed(p)) / 3, (qGreen(f) + 2 * qGreen(p)) / 3,
                                       (qBlue(f) + 2 * qBlue(p)) / 3);
                    } else {
                        // The alpha byte is forced to opaque whatever the source pixel held.
                        out[tx] = 0xff000000u | p;
                    }
                }
            }
        }
    }
}

} // namespace controls
