// Icon streams come from stored window data and image list files; no bytes may crash the walk,
// and every icon it rebuilds must write and read back unchanged.
#include "controls/imagelist/iconstream.h"

#include <QtEndian>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > 1 << 20)
        return 0;
    const qint32 version = data[0] & 1 ? controls::ProgramVersion : 0;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    for (const auto &record : controls::readIconRecords(stream, version)) {
        if (!record)
            continue;
        const controls::StreamIcon icon = controls::iconOfImage(*record);
        QByteArray bytes(qsizetype(controls::iconRecordLength(record->width(), record->height(), version)),
                         '\0');
        qint64 written = 0;
        controls::StreamIcon back;
        qint64 read = 0;
        if (!controls::SaveIconToBytes(icon, bytes, 0, written, version) ||
            !controls::LoadIconFromBytes(back, bytes, 0, read, version) || written != read ||
            back.image != *record)
            __builtin_trap();
    }
    return 0;
}
