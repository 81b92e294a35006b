// Image list files are chosen by the user of the design pages; no bytes may crash the load, and
// what it loads must go through the stored properties and come back unchanged.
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
    if (result.ok == bool(result.error))
        __builtin_trap();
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
