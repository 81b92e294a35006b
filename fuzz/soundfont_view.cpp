// SoundFont files are outside data; no bytes may crash the view's reading, and a view, read as a
// file of its own, must give itself again: the same presets and the same preset data.
#include "platform/soundfontview.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

namespace
{

std::optional<platform::SoundFontView> viewOf(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return platform::soundFontView(buffer, {{0, 0}, {128, 0}, {0, 19}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto view = viewOf(file);
    if (!view)
        return 0;
    if (view->head.size() != 12 || view->kept < 12 || view->kept > file.size())
        __builtin_trap();
    const auto again = viewOf(view->head + file.mid(12, view->kept - 12) + view->tail);
    if (!again || again->tail != view->tail || again->presets != view->presets || again->kept != view->kept)
        __builtin_trap();
    return 0;
}
