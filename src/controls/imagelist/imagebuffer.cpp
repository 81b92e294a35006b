/*
 * A read-only buffer whose seek refuses any position outside its bytes instead of passing it on.
 */
#include "controls/imagelist/imagebuffer.h"

namespace controls
{

ImageBuffer::ImageBuffer(QByteArray *bytes) : QBuffer(bytes)
{
    open(QIODevice::ReadOnly);
}

bool ImageBuffer::seek(qint64 pos)
{
    if (pos < 0 || pos > size())
        return false;
    return QBuffer::seek(pos);
}

} // namespace controls
