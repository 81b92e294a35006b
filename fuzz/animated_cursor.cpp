// Animated cursor files come from anywhere on disk; no bytes may crash the reader, and it never
// gives more frames than its bound nor frames of another size.
#include "controls/imagelist/anicursor.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QSize iconSize(16, 16);
    const auto frames = controls::readAnimatedCursorFrames(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), iconSize);
    if (frames.size() > std::size_t(controls::MaxAnimatedCursorFrames))
        __builtin_trap();
    for (const QImage &frame : frames)
        if (frame.size() != iconSize)
            __builtin_trap();
    return 0;
}
