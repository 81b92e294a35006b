/*
 * Picks the picture of an icon or cursor reader that lies nearest a wanted size, then scales it to
 * that size.
 */
#include "controls/imagelist/iconframe.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace controls
{

QImage nearestIconFrame(QImageReader &reader, QSize iconSize)
{
    QImage best;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    // A reader that reports no count is still read once, from the picture where it stands.
    const int frames = std::max(1, reader.imageCount());
    for (int i = 0; i < frames; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage frame = reader.read();
        if (frame.isNull())
            continue;
        const qint64 distance =
            qint64(std::abs(frame.width() - iconSize.width())) + std::abs(frame.height() - iconSize.height());
        // The strict comparison keeps the earlier picture on a tie: wanting 32 x 32, a 16 x 16 and
        // a 48 x 48 both score 32, and the 16 x 16 stays.
        if (distance < bestDistance) {
            best = frame;
            bestDistance = distance;
        }
    }
    if (!best.isNull() && best.size() != iconSize)
        best = best.scaled(iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return best;
}

} // namespace controls
