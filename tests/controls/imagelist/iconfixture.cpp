/*
 * Builds byte-exact data for the image-list tests. Pictures are generated from a seed, so a seed
 * always gives the same pixels, and seedsOf maps stored images back to seeds by regenerating and
 * comparing them. recordOf turns a picture into the bytes the icon stream saves, iconFile writes a
 * one-image 32-bit icon file by hand, and animatedCursor wraps such files as frames in a RIFF
 * container. listWithKeys fills an rkonImageList, and keysOf and seedsOf read it back by one-based
 * index.
 */
#include "iconfixture.h"

#include "controls/imagelist/iconstream.h"

#include <QtEndian>

namespace imagelisttest
{

// Each channel is a seed-shifted ramp wrapped to 0 to 255; pixel (0, 0) is made fully transparent
// and (1, 0) half transparent, so every picture carries both alpha cases. At width 1 both writes
// hit (0, 0) and the half-transparent one wins.
QImage testPicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y,
                qRgba((x * 7 + seed) & 0xFF, (y * 11 + seed * 3) & 0xFF, (x + y + seed * 5) & 0xFF, 255));
    image.setPixel(0, 0, 0);
    image.setPixel(1 % width, 0, qRgba(10, 20, 30, 128));
    return image;
}

QByteArray recordOf(const QImage &image, qint32 version, qint32 iconFlag)
{
    controls::StreamIcon icon = controls::iconOfImage(image);
    icon.iconFlag = iconFlag;
    // Pre-filled with 0xAA, so a byte the saver skips keeps that value instead of reading as zero.
    QByteArray bytes(qsizetype(controls::iconRecordLength(image.width(), image.height(), version)), '\xAA');
    qint64 size = 0;
    // An empty result reports a failed save or a write of other than the expected length.
    if (!controls::SaveIconToBytes(icon, bytes, 0, size, version) || size != bytes.size())
        return {};
    return bytes;
}

namespace
{

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char *id, const QByteArray &data)
{
    // The length field counts the data only; odd-length data gets one pad byte after it.
    QByteArray bytes = QByteArray(id, 4) + le32(quint32(data.size())) + data;
    if (data.size() % 2)
        bytes += '\0';
    return bytes;
}

} // namespace

QColor iconFileColour(int seed)
{
    // Seed 1 gives (40, 100, 225).
    return QColor(seed * 40 % 256, 100, 255 - seed * 30 % 256);
}

QByteArray iconFile(int seed)
{
    // Written byte by byte rather than by the image writer, which leaves some bytes of its output
    // unset: the tests search these bytes inside larger files, so every byte must be the same each time.
    constexpr int Side = 16;
    constexpr int PixelBytes = Side * Side * 4;
    constexpr int MaskBytes = Side * 4; // one bit a pixel, each row padded to 32 bits
    constexpr int HeaderBytes = 40;
    const auto le16 = [](quint16 value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    // Two zero bytes, then 1, then a count of one entry.
    QByteArray bytes = le16(0) + le16(1) + le16(1); // an icon directory of one entry
    // 16 x 16 with two zero bytes, one plane and 32 bits; the image takes 40 + 1024 + 64 = 1128
    // bytes and starts at 22, right after the 6-byte header and 16-byte entry.
    bytes += QByteArray("\x10\x10\0\0", 4) + le16(1) + le16(32) + le32(HeaderBytes + PixelBytes + MaskBytes) +
             le32(22);
    // The bitmap's height counts the colour rows and the mask rows.
    bytes += le32(HeaderBytes) + le32(Side) + le32(2 * Side) + le16(1) + le16(32) + le32(0) +
             le32(PixelBytes + MaskBytes) + QByteArray(16, '\0');
    const QColor colour = iconFileColour(seed);
    // Each pixel is written blue, green, red, then alpha 0xFF.
    const char bgra[] = {char(colour.blue()), char(colour.green()), char(colour.red()), char(0xFF)};
    for (int i = 0; i < Side * Side; ++i)
        bytes.append(bgra, 4);
    return bytes + QByteArray(MaskBytes, '\0'); // every pixel opaque
}

QByteArray animatedCursor(quint32 declared, const QList<QByteArray> &frames)
{
    // 4 + 4 + 4 + 24 bytes make the 36 written in the first field; declared fills both fields
    // after it.
    QByteArray header = le32(36) + le32(declared) + le32(declared) + QByteArray(24, '\0');
    // Offset 32 is the header's last four bytes.
    header.replace(32, 4, le32(1)); // flags: frames are icon files
    QByteArray list("fram");
    for (const QByteArray &frame : frames)
        list += chunk("icon", frame);
    const QByteArray body = QByteArray("ACON") + chunk("anih", header) + chunk("LIST", list);
    // The RIFF size counts everything after its own field.
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

QImage maskOnlyPicture(int width, int height, int seed)
{
    QImage image = testPicture(width, height, seed);
    // With (1, 0) made opaque, alpha is only ever 0 or 255.
    image.setPixel(1 % width, 0, qRgba(10, 20, 30, 255));
    return image;
}

} // namespace imagelisttest

namespace imagelisttest
{

std::unique_ptr<controls::rkonImageList> listWithKeys(const QStringList &keys)
{
    auto list = std::make_unique<controls::rkonImageList>();
    // Create runs before any image is added.
    list->Create();
    for (int i = 0; i < keys.size(); ++i)
        list->AddFromHandle(testPicture(16, 16, i + 1), controls::ImageIcon, keys[i]);
    return list;
}

QList<int> seedsOf(const controls::rkonImageList &list)
{
    QList<int> seeds;
    for (int n = 1; n <= list.ImageCount(); ++n) {
        int seed = 0;
        // Seeds 1 to 64 are tried and the loop stops at the first match; 0 marks an image matching
        // none.
        for (int s = 1; s <= 64 && seed == 0; ++s)
            seed = list.image(n) == testPicture(16, 16, s) ? s : 0;
        seeds << seed;
    }
    return seeds;
}

QStringList keysOf(controls::rkonImageList &list)
{
    QStringList keys;
    // Items are indexed from 1 to ImageCount.
    for (int n = 1; n <= list.ImageCount(); ++n)
        keys << list.ItemKey(n);
    return keys;
}

} // namespace imagelisttest
