// The control's face on a design surface: a raised 36 x 36 box with its picture and, from one
// image on, the image count.
#include "controls/imagelist/rkonimagelist.h"
#include "platform/olecolor.h"

#include <QPainter>

namespace controls
{

namespace
{

QColor systemColour(int index)
{
    return QColor::fromRgb(platform::rgbFromBgr(platform::translateColor(platform::systemColorCode(index))));
}

// The 32 x 32 picture of the control: three framed pictures fanned out, as a stack of icons.
void drawPicture(QPainter &p, QPoint at)
{
    const QColor fills[] = {QColor(0x3A, 0x6E, 0xC8), QColor(0x4C, 0xA4, 0x3C), QColor(0xE8, 0xB0, 0x20)};
    for (int i = 0; i < 3; ++i) {
        const QRect card(at.x() + 2 + i * 8, at.y() + 2 + i * 6, 14, 14);
        p.fillRect(card, fills[i]);
        p.setPen(Qt::black);
        p.drawRect(card.adjusted(0, 0, -1, -1));
    }
}

} // namespace

QImage rkonImageList::UserControl_Paint() const
{
    QImage box(DesignSide, DesignSide, QImage::Format_RGB32);
    box.fill(systemColour(platform::ColorBtnFace));
    QPainter p(&box);
    drawPicture(p, QPoint(2, 2));

    // The raised edge: light outer and white inner line at the top and left, black outer and
    // shadow inner line at the bottom and right.
    const int last = DesignSide - 1;
    const auto frame = [&](int inset, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(inset, inset, last - inset, inset);
        p.drawLine(inset, inset, inset, last - inset);
        p.setPen(bottomRight);
        p.drawLine(inset, last - inset, last - inset, last - inset);
        p.drawLine(last - inset, inset, last - inset, last - inset);
    };
    frame(0, systemColour(22), systemColour(21));
    frame(1, systemColour(platform::ColorBtnHighlight), systemColour(platform::ColorBtnShadow));

    if (ImageCount() > 0) {
        QFont font = p.font();
        font.setPixelSize(10);
        p.setFont(font);
        p.setPen(systemColour(platform::ColorBtnText));
        p.drawText(QRect(QPoint(3, 22), QPoint(33, 33)), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(ImageCount()));
    }
    return box;
}

} // namespace controls
