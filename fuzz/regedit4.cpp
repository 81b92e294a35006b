// A registry file opened with the program is read before the program starts: no content may crash
// the reader, and the model sections it merges carry no control characters into the store.
#include "platform/regedit4.h"
#include "documents/layoutexport.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto keys = platform::readRegedit4(QByteArrayView(data, qsizetype(size)));
    if (!keys)
        return 0;
    for (const platform::RegistryKeyValues &key : *keys)
        for (const auto &[name, value] : key.values) {
            const QString written = documents::registryValueText(value);
            if (written.contains(u'\r') || written.contains(u'\n'))
                __builtin_trap();
        }
    return 0;
}
