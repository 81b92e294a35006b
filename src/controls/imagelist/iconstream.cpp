/*
 * Converts icons between ARGB32 images and the little-endian records of an icon stream, and walks
 * a whole stream record by record. Saving splits an image into a colour bitmap and a transparency
 * mask, each written as a header and zero-filled, bottom-up padded rows. Loading reads both back
 * and folds the mask into alpha when the colour rows carry none. Block lengths come only from
 * width, height and version, so writer, reader and walker agree on where each record ends.
 */
#include "controls/imagelist/iconstream.h"

#include <QtEndian>
#include <cstring>

namespace controls
{

namespace
{

qint32 readLong(QByteArrayView bytes, qint64 at)
{
    return qFromLittleEndian<qint32>(bytes.data() + at);
}

qint16 readInteger(QByteArrayView bytes, qint64 at)
{
    return qFromLittleEndian<qint16>(bytes.data() + at);
}

void writeLong(QByteArray &bytes, qint64 at, qint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void writeInteger(QByteArray &bytes, qint64 at, qint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Compares the length with the bytes left after the offset instead of adding offset and length, so
// huge values from a header cannot overflow the sum.
bool inside(QByteArrayView bytes, qint64 offset, qint64 length)
{
    return offset >= 0 && length >= 0 && offset <= bytes.size() && length <= bytes.size() - offset;
}

bool sideInRange(qint64 side)
{
    return side > 0 && side <= MaxIconSide;
}

// The field offsets 0, 4, 8, 12, 16, 18 and 20 fill exactly BitmapHeaderLength bytes; callers
// check that those 24 bytes lie inside first.
BitmapHeader readHeader(QByteArrayView bytes, qint64 at)
{
    BitmapHeader h;
    h.type = readLong(bytes, at);
    h.width = readLong(bytes, at + 4);
    h.height = readLong(bytes, at + 8);
    h.widthBytes = readLong(bytes, at + 12);
    h.planes = readInteger(bytes, at + 16);
    h.bitsPixel = readInteger(bytes, at + 18);
    h.bits = readLong(bytes, at + 20);
    return h;
}

void writeHeader(QByteArray &bytes, qint64 at, const BitmapHeader &h)
{
    writeLong(bytes, at, h.type);
    writeLong(bytes, at + 4, h.width);
    writeLong(bytes, at + 8, h.height);
    writeLong(bytes, at + 12, h.widthBytes);
    writeInteger(bytes, at + 16, h.planes);
    writeInteger(bytes, at + 18, h.bitsPixel);
    writeLong(bytes, at + 20, h.bits);
}

// Bytes of one standard device-independent row, padded to 4 bytes.
qint64 dibRowBytes(qint64 width, int bitsPerPixel)
{
    // For example, 16 pixels take 48 bytes at 24 bits and 4 bytes at 1 bit.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

int colourBits(qint32 version)
{
    return version > 0 ? 32 : 24;
}

qint64 blockLength(const BitmapHeader &h, bool mono, qint32 version)
{
    return mono ? maskBlockLength(h.width, h.height) : colourBlockLength(h.width, h.height, version);
}

} // namespace

// A 16 x 16 block is 1024 bytes at a version above 0, and 51 x 16 = 816 bytes at version 0.
qint64 colourBlockLength(qint64 width, qint64 height, qint32 version)
{
    // The older writer allots ((3w + 3) / 4) x 4 bytes per row in floating point: 3w + 3, not the
    // padded 24-bit row.
    return version > 0 ? width * height * 4 : (3 * width + 3) * height;
}

qint64 maskBlockLength(qint64 width, qint64 height)
{
    // (w + 7) / 8 rounded to the nearest whole number, halves to even, then up to a multiple of 4.
    const qint64 whole = (width + 7) / 8;
    const qint64 eighths = (width + 7) % 8;
    // Width 16 gives whole 2 and eighths 7, so rounded is 3, 4 bytes a row and 64 for 16 rows;
    // width 5 gives whole 1 and eighths 4 with whole odd, so rounded is 2, still 4 bytes a row.
    const qint64 rounded = eighths > 4 || (eighths == 4 && whole % 2 != 0) ? whole + 1 : whole;
    return (rounded + 3) / 4 * 4 * height;
}

qint64 iconRecordLength(qint64 width, qint64 height, qint32 version)
{
    // For 16 x 16 at a version above 0 this is 12 + 48 + 1024 + 64 = 1148 bytes.
    return IconHeaderLength + 2 * BitmapHeaderLength + colourBlockLength(width, height, version) +
           maskBlockLength(width, height);
}

StreamIcon iconOfImage(const QImage &image)
{
    StreamIcon icon;
    icon.image = image.convertToFormat(QImage::Format_ARGB32);
    icon.hotspotX = image.width() / 2;
    icon.hotspotY = image.height() / 2;
    return icon;
}

bool SaveBitmapToBytes(const StreamBitmap &bitmap, bool mono, QByteArray &bytes, qint64 offset, qint64 &size,
                       qint32 version)
{
    const BitmapHeader &h = bitmap.header;
    const QImage &pixels = bitmap.pixels;
    if (!sideInRange(h.width) || !sideInRange(h.height) || pixels.width() != h.width ||
        pixels.height() != h.height)
        return false;
    // The row layout follows these formats and the version, not the header's bitsPixel, which is
    // written as given.
    if (pixels.format() != (mono ? QImage::Format_Mono : QImage::Format_ARGB32))
        return false;
    const qint64 block = blockLength(h, mono, version);
    if (!inside(bytes, offset, BitmapHeaderLength + block))
        return false;

    writeHeader(bytes, offset, h);
    char *out = bytes.data() + offset + BitmapHeaderLength;
    // Zeroing the whole block first leaves the row padding and any bytes past the last row at 0,
    // so the same image always saves the same bytes.
    std::memset(out, 0, size_t(block));
    const int bits = mono ? 1 : colourBits(version);
    const qint64 row = dibRowBytes(h.width, bits);
    for (int s = 0; s < h.height; ++s) {
        // Rows are stored bottom-up: the first stored row is the image's last line.
        const int y = h.height - 1 - s;
        char *line = out + s * row;
        if (mono) {
            // Only the width's bits: an image's memory past them is not its own to write (a
            // 1-bit fill leaves the row's padding as it was), and a list saves the same bytes
            // every time.
            const int used = (h.width + 7) / 8;
            std::memcpy(line, pixels.constScanLine(y), size_t(used));
            if (const int spare = used * 8 - h.width)
                line[used - 1] = char(line[used - 1] & (0xFF << spare));
            continue;
        }
        const auto *src = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < h.width; ++x) {
            // Pixels go out as blue, green, red and, at 32 bits, alpha; at 24 bits each pixel
            // takes three bytes.
            char *p = line + x * (bits / 8);
            p[0] = char(qBlue(src[x]));
            p[1] = char(qGreen(src[x]));
            p[2] = char(qRed(src[x]));
            if (bits == 32)
                p[3] = char(qAlpha(src[x]));
        }
    }
    size = BitmapHeaderLength + block;
    return true;
}

bool SaveIconToBytes(const StreamIcon &icon, QByteArray &bytes, qint64 offset, qint64 &size, qint32 version)
{
    const QImage image = icon.image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Checking the whole record up front means both bitmap writes below find room, since their two
    // lengths add up to this same iconRecordLength.
    if (!sideInRange(w) || !sideInRange(h) || !inside(bytes, offset, iconRecordLength(w, h, version)))
        return false;

    // Taken apart as the system would: a colour bitmap that is black where the icon is clear, and
    // a mask with bit 1 there.
    StreamBitmap colour{{0, w, h, w * 4, 1, 32, 0}, QImage(w, h, QImage::Format_ARGB32)};
    StreamBitmap mask{{0, w, h, (w + 15) / 16 * 2, 1, 1, 0}, QImage(w, h, QImage::Format_Mono)};
    mask.pixels.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.pixels.fill(0);
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(colour.pixels.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const bool clear = qAlpha(src[x]) == 0;
            // A clear pixel becomes all zero in the colour bitmap, so the saved colour there is
            // black whatever the source held.
            dst[x] = clear ? 0 : src[x];
            if (clear)
                mask.pixels.setPixel(x, y, 1);
        }
    }

    writeLong(bytes, offset, icon.iconFlag);
    writeLong(bytes, offset + 4, icon.hotspotX);
    writeLong(bytes, offset + 8, icon.hotspotY);
    qint64 colourSize = 0;
    qint64 maskSize = 0;
    if (!SaveBitmapToBytes(colour, false, bytes, offset + IconHeaderLength, colourSize, version))
        return false;
    if (!SaveBitmapToBytes(mask, true, bytes, offset + IconHeaderLength + colourSize, maskSize, version))
        return false;
    size = IconHeaderLength + colourSize + maskSize;
    return true;
}

bool LoadBitmapFromBytes(StreamBitmap &bitmap, bool mono, QByteArrayView bytes, qint64 offset, qint64 &size,
                         qint32 version)
{
    if (!inside(bytes, offset, BitmapHeaderLength))
        return false;
    const BitmapHeader h = readHeader(bytes, offset);
    if (!sideInRange(h.width) || !sideInRange(h.height))
        return false;
    const qint64 block = blockLength(h, mono, version);
    // The length is set before the block check, so a caller learns how far the record claims to
    // reach even when that block is not inside.
    size = BitmapHeaderLength + block;
    if (!inside(bytes, offset + BitmapHeaderLength, block))
        return false;

    const int bits = mono ? 1 : colourBits(version);
    const qint64 row = dibRowBytes(h.width, bits);
    QImage pixels(h.width, h.height, mono ? QImage::Format_Mono : QImage::Format_ARGB32);
    if (pixels.isNull())
        return false;
    if (mono)
        pixels.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const char *in = bytes.data() + offset + BitmapHeaderLength;
    for (int s = 0; s < h.height; ++s) {
        const int y = h.height - 1 - s;
        const char *line = in + s * row;
        if (mono) {
            // Format_Mono rows are padded to 32 bits, the same width dibRowBytes gives at 1 bit,
            // so each stored row copies straight in.
            std::memcpy(pixels.scanLine(y), line, size_t(row));
            continue;
        }
        auto *dst = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < h.width; ++x) {
            const auto *p = reinterpret_cast<const uchar *>(line + x * (bits / 8));
            // 24-bit rows carry no alpha byte, so alpha reads as 0 and the mask decides it later.
            dst[x] = qRgba(p[2], p[1], p[0], bits == 32 ? p[3] : 0);
        }
    }
    bitmap = StreamBitmap{h, std::move(pixels)};
    return true;
}

bool LoadIconFromBytes(StreamIcon &icon, QByteArrayView bytes, qint64 offset, qint64 &size, qint32 version)
{
    if (!inside(bytes, offset, IconHeaderLength))
        return false;
    StreamBitmap colour;
    StreamBitmap mask;
    qint64 colourSize = 0;
    qint64 maskSize = 0;
    if (!LoadBitmapFromBytes(colour, false, bytes, offset + IconHeaderLength, colourSize, version))
        return false;
    if (!LoadBitmapFromBytes(mask, true, bytes, offset + IconHeaderLength + colourSize, maskSize, version))
        return false;

    QImage &image = colour.pixels;
    bool ownAlpha = false;
    // Only a version above 0 can carry alpha; a single pixel with non-zero alpha makes the stored
    // alpha win over the mask for the whole image.
    for (int y = 0; y < image.height() && !ownAlpha && version > 0; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ownAlpha = ownAlpha || qAlpha(line[x]) != 0;
    }
    const QImage &bitsOfMask = mask.pixels;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The mask's size comes from its own header; lines or columns outside it count as opaque.
        const uchar *maskLine = y < bitsOfMask.height() ? bitsOfMask.constScanLine(y) : nullptr;
        for (int x = 0; x < image.width(); ++x) {
            int alpha = qAlpha(line[x]);
            if (!ownAlpha) {
                const bool clear =
                    maskLine && x < bitsOfMask.width() && (maskLine[x >> 3] >> (7 - (x & 7))) & 1;
                alpha = clear ? 0 : 255;
            }
            // A pixel of alpha 0 becomes 0 in every channel; every other pixel keeps its colour
            // under the chosen alpha.
            line[x] = alpha == 0 ? 0 : (line[x] & 0xFFFFFFu) | (quint32(alpha) << 24);
        }
    }

    // The stored flag is not read back; the hotspots are read from the 12 bytes checked at the
    // start.
    icon.iconFlag = 1;
    icon.hotspotX = readLong(bytes, offset + 4);
    icon.hotspotY = readLong(bytes, offset + 8);
    icon.image = std::move(image);
    size = IconHeaderLength + colourSize + maskSize;
    return true;
}

std::optional<qint64> recordLengthAt(QByteArrayView bytes, qint64 offset, qint32 version)
{
    const qint64 colourAt = offset + IconHeaderLength;
    if (!inside(bytes, colourAt, BitmapHeaderLength))
        return std::nullopt;
    const qint64 left = bytes.size() - offset;
    const BitmapHeader colour = readHeader(bytes, colourAt);
    // Both sides are at most 2^31, so their product fits; anything larger than the bytes left
    // cannot be a whole record.
    if (colour.width <= 0 || colour.height <= 0 || qint64(colour.width) * colour.height > left)
        return std::nullopt;
    const qint64 c = colourBlockLength(colour.width, colour.height, version);
    const qint64 maskAt = colourAt + BitmapHeaderLength + c;
    if (c > left || !inside(bytes, maskAt, BitmapHeaderLength))
        return std::nullopt;
    const BitmapHeader mask = readHeader(bytes, maskAt);
    // A mask needs at least one bit per pixel, hence the bound of eight times the bytes left.
    if (mask.width <= 0 || mask.height <= 0 || qint64(mask.width) * mask.height > left * 8)
        return std::nullopt;
    // Sides over MaxIconSide still get a length here, so the walker can step past a record that
    // LoadIconFromBytes then refuses.
    return IconHeaderLength + 2 * BitmapHeaderLength + c + maskBlockLength(mask.width, mask.height);
}

std::vector<std::optional<QImage>> readIconRecords(QByteArrayView stream, qint32 version)
{
    std::vector<std::optional<QImage>> records;
    qint64 offset = 0;
    while (offset < stream.size()) {
        const std::optional<qint64> length = recordLengthAt(stream, offset, version);
        if (!length)
            break;
        StreamIcon icon;
        qint64 size = 0;
        if (LoadIconFromBytes(icon, stream, offset, size, version))
            records.emplace_back(std::move(icon.image));
        else
            records.emplace_back(std::nullopt);
        // The step comes from the headers, not from the load, so a record that fails to rebuild
        // still advances by at least 60 bytes; a last record that runs past the array's end puts
        // the offset beyond it and ends the loop.
        offset += *length;
    }
    return records;
}

} // namespace controls
