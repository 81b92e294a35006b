/*
 * Draws the rule-of-three window's pictures on transparent premultiplied ARGB squares made by one
 * helper: the 16 x 16 row arrow, the 32 x 32 icon and the 32 x 32 question picture. Each function
 * opens a QPainter on its image and ends it before returning. The down arrow is the up one
 * mirrored top to bottom.
 */
#include "tools/finance/regrapictures.h"

#include "platform/fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace tools::finance
{

namespace
{

QImage transparent(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage regraArrow(bool up)
{
    QImage image = transparent(16);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Drawn pointing up, mirrored top to bottom for the inverse mark.
    const QPolygon arrow{{6, 1}, {11, 6}, {8, 6}, {8, 14}, {4, 14}, {4, 6}, {1, 6}};
    p.drawPolygon(arrow);
    // Dotted line in column 13: one pixel on every other row, y = 1, 3, ..., 13.
    for (int y = 1; y < 15; y += 2)
        p.fillRect(13, y, 1, 1, Qt::black);
    p.end();
    return up ? image : image.mirrored(false, true);
}

QImage regraWindowIcon()
{
    QImage image = transparent(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setFont(platform::tahomaPixels(20, true));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("3"));
    p.end();
    return image;
}

QImage regraQuestionPicture()
{
    QImage image = transparent(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0xC0), 1));
    const QPointF centre(16, 16);
    for (int spoke = 0; spoke < 8; ++spoke) {
        // Eight spokes 45 degrees apart, each 15 pixels long, reaching the outer circle.
        const double angle = spoke * std::numbers::pi / 4;
        p.drawLine(centre, centre + QPointF(15 * std::cos(angle), 15 * std::sin(angle)));
    }
    p.setBrush(Qt::NoBrush);
    for (double radius : {5.0, 10.0, 15.0})
        p.drawEllipse(centre, radius, radius);
    p.setFont(platform::tahomaPixels(28, true));
    p.setPen(QColor(0xE0, 0, 0));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    return image;
}

} // namespace tools::finance
