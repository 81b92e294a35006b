// Image list files are chosen by the user of the design pages; no bytes may crash the load, and
// what it loads must go through the stored properties and its own file and come back unchanged.
#include "controls/imagelist/rkonimagelist.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    controls::rkonImageList list;
    list.Create();
    const controls::FileResult result = list.LoadFromBytes(QByteArrayView(data, qsizetype(size)));
    if (result.ok == bool(result.error) || result.unreadIcons < 0)
        __builtin_trap();
    // What was loaded saves the same bytes every time, and they load whole.
    if (list.ImageCount() > 0) {
        QByteArray saved;
        QByteArray again;
        if (!list.SaveToBytes(saved).ok || !list.SaveToBytes(again).ok || saved != again)
            __builtin_trap();
        controls::rkonImageList reread;
        reread.Create();
        const controls::FileResult whole = reread.LoadFromBytes(saved);
        if (!whole.ok || whole.unreadIcons != 0)
            __builtin_trap();
    }
    platform::PropertyBag bag;
    list.UserControl_WriteProperties(bag);
    controls::rkonImageList back;
    back.UserControl_ReadProperties(bag);
    if (back.ImageCount() != list.ImageCount())
        __builtin_trap();
    for (qint32 n = 1; n <= list.ImageCount(); ++n) {
        if (back.image(n) != list.image(n) || back.ItemKey(n) != list.ItemKey(n))
            __builtin_trap();
    }
    return 0;
}
