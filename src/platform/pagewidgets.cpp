#include "platform/pagewidgets.h"

#include <QLineEdit>
#include <QPixmap>
#include <cmath>

namespace platform
{

PageText fieldText(const QLineEdit &field, const QWidget &window)
{
    const QFont font = field.font();
    const int pixelSize =
        font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96 / 72));
    // The field's face as it draws (smoothed or not, and so hinted or not) at the window's scale.
    QFont screenFont = font;
    screenFont.setPixelSize(pixelSize);
    return {QRect(field.mapTo(&window, QPoint(0, 0)), field.size()),
            field.text(),
            font.family(),
            pixelSize,
            font.weight(),
            field.alignment() & Qt::AlignHorizontal_Mask,
            screenFont};
}

PageImage windowImage(QWidget &window)
{
    return {QPoint(0, 0), window.grab().toImage()};
}

} // namespace platform
