/*
 * Reads and writes the image list file and derives figures from it. parseImageListFile splits
 * contents into version, icon stream and key text, taking both the current and the older header
 * and keeping what a cut-off file holds. Its streamLength keeps the stated length even when fewer
 * bytes follow, and iconCountOfFile relies on that to estimate how many icons were written.
 * composeImageListFile writes a parsed or built file back in the current form.
 * storedPropertiesOfFile turns a parsed file into the properties a window stores for the list.
 */
#include "controls/imagelist/imagelistfile.h"

#include "controls/imagelist/iconstream.h"
#include "platform/cp1252.h"

#include <QtEndian>

namespace controls
{

namespace
{

// Checking the room left as size minus `at` keeps `at` + 4 from being computed, so a very large
// `at` gives nothing.
std::optional<qint32> longAt(QByteArrayView bytes, qint64 at)
{
    if (at < 0 || bytes.size() - at < 4)
        return std::nullopt;
    return qFromLittleEndian<qint32>(bytes.data() + at);
}

void appendLong(QByteArray &bytes, qint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

} // namespace

std::optional<ImageListFile> parseImageListFile(QByteArrayView contents)
{
    ImageListFile file;
    qint64 at = 0;
    std::optional<qint32> length = longAt(contents, at);
    at += 4;
    // Without the magic, the first long already is the stream length and the version stays 0; a
    // magic with nothing after it leaves no length, so the parse gives nothing.
    if (length == ImageListFileMagic) {
        file.version = longAt(contents, at).value_or(0);
        length = longAt(contents, at + 4);
        at += 8;
    }
    if (!length || *length <= 0)
        return std::nullopt;
    // Example: a stated length of 100 with 40 bytes after the header keeps those 40; `at` may lie
    // past the end, so the start is clamped as well as the count.
    const qint64 present = std::min<qint64>(*length, std::max<qint64>(0, contents.size() - at));
    file.stream = contents.sliced(std::min<qint64>(at, contents.size()), present).toByteArray();
    file.streamLength = *length;
    // `at` moves by the stated length, so a cut-off stream leaves no long there and no key text is
    // read.
    at += *length;
    if (const std::optional<qint32> keyLength = longAt(contents, at); keyLength && *keyLength > 0) {
        const qint64 keysAt = at + 4;
        const qint64 keyBytes = std::min<qint64>(*keyLength, contents.size() - keysAt);
        file.keyText = platform::fromCp1252(contents.sliced(keysAt, keyBytes));
    }
    return file;
}

qint64 iconCountOfFile(const ImageListFile &file)
{
    qint64 records = 0;
    qint64 at = 0;
    qint64 last = 0;
    while (at < file.stream.size()) {
        const std::optional<qint64> length = recordLengthAt(file.stream, at, file.version);
        if (!length)
            break;
        ++records;
        last = *length;
        at += *length;
    }
    // Example: 1000 stated bytes, records read up to 600 and the last 200 long: the 400 left count
    // as (400 + 199) / 200 = 2 more; when no record was read, the rest counts as one.
    const qint64 rest = file.streamLength - at;
    if (rest > 0)
        records += last > 0 ? (rest + last - 1) / last : 1;
    return records;
}

QByteArray composeImageListFile(const ImageListFile &file)
{
    const QByteArray keys = platform::toCp1252(file.keyText);
    QByteArray bytes;
    bytes.reserve(16 + file.stream.size() + keys.size());
    appendLong(bytes, ImageListFileMagic);
    appendLong(bytes, file.version);
    appendLong(bytes, qint32(file.stream.size()));
    bytes += file.stream;
    appendLong(bytes, qint32(keys.size()));
    bytes += keys;
    return bytes;
}

platform::PropertyBag storedPropertiesOfFile(QByteArrayView contents)
{
    const std::optional<ImageListFile> file = parseImageListFile(contents);
    if (!file)
        return {};
    qint32 records = 0;
    // `records` grows only when a record's length is found, because the break skips the loop's
    // increment.
    for (qint64 at = 0; at < file->stream.size(); ++records) {
        const std::optional<qint64> length = recordLengthAt(file->stream, at, file->version);
        if (!length)
            break;
        at += *length;
    }
    // The file ends its keys with two separators; the stored properties have none after the last.
    QString keys = file->keyText;
    const QString twoSeparators(2, QChar(0x00FF));
    if (keys.endsWith(twoSeparators))
        keys.chop(2);
    platform::PropertyBag bag;
    // Size is the bytes the file actually holds, not the stated length.
    bag.write(QStringLiteral("Size"), qint32(file->stream.size()));
    bag.write(QStringLiteral("Images"), file->stream);
    bag.write(QStringLiteral("Version"), file->version);
    bag.write(QStringLiteral("KeyCount"), qint16(records));
    bag.write(QStringLiteral("Keys"), keys);
    return bag;
}

} // namespace controls
