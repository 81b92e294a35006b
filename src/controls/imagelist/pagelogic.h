#pragma once
// The arithmetic of the image list's two property pages, apart from their widgets.
#include "controls/imagelist/rkonimagelist.h"

#include <QString>
#include <QtGlobal>

namespace controls
{

// The first of base key, base key + ":" + counter, ... that the list does not know yet. The counter
// is 0 for the bare key and keeps its value for the next call.
QString MakeUniqueKey(rkonImageList &list, const QString &baseKey, qint32 &counter);

// A colour component from a box's text: the number at its start (0 when none) rounded half to even,
// 0 beyond the 32-bit range, otherwise limited to 0 to 255.
qint32 ParseColourComponent(const QString &text);

// The one-based index of the first image an add placed with `insertPosition` as its vKeyAfter put
// into a list that held `countBefore` images (the control appends when the list is empty or the
// position is 0).
qint32 firstAddedIndex(qint32 countBefore, qint32 insertPosition);

// Icon sizes the list can be made with.
constexpr bool validIconSize(qint64 size)
{
    return size >= 1 && size <= 256;
}

// Gives the list the new size and depth and makes its list again, with every image scaled to the
// new size and every key kept. The images go through the list's own stored form in memory; when
// any image or key would not come through, the list keeps its images, size and depth and the
// result is false.
bool rebuildAtSize(rkonImageList &list, qint32 width, qint32 height, qint32 depth);

} // namespace controls
