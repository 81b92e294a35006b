#pragma once
// The picture of an icon or cursor file nearest a size (the least sum of the width and height
// differences), scaled to that size when it differs; a null image when none reads.
#include <QImage>
#include <QImageReader>
#include <QSize>

namespace controls
{

QImage nearestIconFrame(QImageReader &reader, QSize iconSize);

} // namespace controls
