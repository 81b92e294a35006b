#pragma once
// Small pictures for the image list tests: every pixel distinct, a clear corner, a soft edge.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

namespace imagelisttest
{

// An ARGB32 picture whose pixels all differ; (0, 0) is fully clear, (1, 0) half clear, the rest
// opaque, and `seed` varies the colours so that two pictures differ too.
QImage testPicture(int width, int height, int seed = 0);
// The same without any partial alpha: clear at (0, 0), opaque elsewhere.
QImage maskOnlyPicture(int width, int height, int seed = 0);
// The picture's whole stream record; empty when it cannot be written.
QByteArray recordOf(const QImage &image, qint32 version, qint32 iconFlag = 1);

// An icon file of one opaque 16 x 16 picture in iconFileColour(seed).
QByteArray iconFile(int seed);
QColor iconFileColour(int seed);
// An animated cursor file ("ACON" form) declaring `declared` frames and holding the given frame
// files (iconFile results) in its "fram" list.
QByteArray animatedCursor(quint32 declared, const QList<QByteArray> &frames);

} // namespace imagelisttest

#include "controls/imagelist/rkonimagelist.h"

#include <QStringList>
#include <memory>

namespace imagelisttest
{

// A 16 x 16 list holding one testPicture per key, seeds 1, 2, ... in order.
std::unique_ptr<controls::rkonImageList> listWithKeys(const QStringList &keys);
// The seeds of the list's pictures in order (0 for a picture that is none of them).
QList<int> seedsOf(const controls::rkonImageList &list);
QStringList keysOf(controls::rkonImageList &list);

} // namespace imagelisttest
