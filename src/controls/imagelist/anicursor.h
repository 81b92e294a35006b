#pragma once
// Animated cursor files: a RIFF "ACON" form whose "anih" header declares the frame count and whose
// "fram" list holds one icon or cursor file per frame. The reader is bounded by the declared count
// (at most MaxAnimatedCursorFrames) and by the bytes there are; a frame that does not decode is left
// out. Each frame is the picture of its icon file nearest the wanted size, scaled to it.
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <vector>

namespace controls
{

constexpr int MaxAnimatedCursorFrames = 256;

std::vector<QImage> readAnimatedCursorFrames(QByteArrayView contents, QSize iconSize);

// The frames side by side on a strip of `iconSize` cells filled with `fillColour` (an RGB value,
// red in the low byte), each frame drawn over the fill. A null image when there are no frames.
QImage animatedCursorStrip(const std::vector<QImage> &frames, QSize iconSize, qint32 fillColour);

} // namespace controls
