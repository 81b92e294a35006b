/*
 * Serves the menu icons from the image list, whose images are numbered from 1.
 */
#include "mainwindow/menuimages.h"

#include <QPixmap>

namespace mainwindow
{

QIcon ImageListMenuImages::icon(int index) const
{
    const QImage image = m_list().image(index + 1);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace mainwindow
