/*
 * Paints the interest window's 32 x 32 picture on a transparent premultiplied ARGB image. Four
 * coins are stacked upward, each a darker band and lower ellipse under a gold face, and a bold
 * green percent sign sits in the upper right.
 */
#include "tools/finance/juropictures.h"

#include "platform/fonts.h"

#include <QPainter>

namespace tools::finance
{

QImage juroPicture()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(0xF0, 0xC0, 0x30);
    const QColor rim(0x90, 0x60, 0x00);
    // Coins from the bottom up, each an edge under a face.
    for (int coin = 0; coin < 4; ++coin) {
        // Each coin sits 4 pixels above the last: y is 25, 21, 17, 13.
        const double y = 25 - coin * 4.0;
        p.setPen(QPen(rim, 1));
        p.setBrush(gold.darker(115));
        p.drawRect(QRectF(2.5, y, 18, 3));
        p.drawEllipse(QRectF(2.5, y + 0.5, 18, 5));
        p.setBrush(gold);
        p.drawEllipse(QRectF(2.5, y - 2.5, 18, 5));
    }
    p.setFont(platform::tahomaPixels(18, true));
    p.setPen(QColor(0, 0x80, 0));
    p.drawText(QRect(14, 0, 18, 20), Qt::AlignCenter, QStringLiteral("%"));
    p.end();
    return image;
}

} // namespace tools::finance
