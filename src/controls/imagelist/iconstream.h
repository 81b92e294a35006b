#pragma once
// Icon byte streams: the byte form in which the image list keeps its icons, in a window's stored
// properties and in its own file. One record per icon, laid back to back with no count or
// padding: icon flag, hotspot, then colour and mask bitmap, each as its 24-byte BITMAP header
// followed by bottom-up device-independent rows. All numbers little-endian.
//
// The stream's Version chooses the colour rows: above 0, 32 bits per pixel (blue, green, red,
// alpha); 0 or below, the older 24-bit block of 3 x width + 3 bytes per row whose tail is zero.
// Images are QImage ARGB32: writing sets the mask bit where alpha is 0 and keeps alpha in the
// fourth byte; reading takes alpha from the fourth bytes when any is non-zero, else from the mask.
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace controls
{

// The Version value this program writes: (major And &H7FFF) x &H10000 + minor, for 9.00.
constexpr qint32 ProgramVersion = 0x90000;

// Images up to this many pixels across and down are read and written.
constexpr qint64 MaxIconSide = 256;

// The BITMAP record as it stands in the stream.
struct BitmapHeader {
    qint32 type = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 widthBytes = 0;
    qint16 planes = 1;
    qint16 bitsPixel = 0;
    qint32 bits = 0;
};
constexpr qint64 BitmapHeaderLength = 24;
constexpr qint64 IconHeaderLength = 12;

// One bitmap of a record. Colour pixels are ARGB32 whose alpha channel is the stored fourth byte
// (0 for 24-bit rows); a mask is Format_Mono with bit 1 where the icon is transparent.
struct StreamBitmap {
    BitmapHeader header;
    QImage pixels;
};

// One icon as a record carries it.
struct StreamIcon {
    qint32 iconFlag = 1; // 1 icon, 0 cursor
    qint32 hotspotX = 0;
    qint32 hotspotY = 0;
    QImage image; // ARGB32
};

// Block lengths from the headers' sizes, in 64 bits; width and height must be positive.
qint64 colourBlockLength(qint64 width, qint64 height, qint32 version);
qint64 maskBlockLength(qint64 width, qint64 height);
// 60 + C + M for a square-or-not icon of that size.
qint64 iconRecordLength(qint64 width, qint64 height, qint32 version);

// An icon ready to store: flag 1, hotspot at the centre.
StreamIcon iconOfImage(const QImage &image);

// Writes the icon's record at the offset. Only when the array holds the whole record from the
// offset, and the image is 1 to MaxIconSide pixels each way; then size = the record length.
bool SaveIconToBytes(const StreamIcon &icon, QByteArray &bytes, qint64 offset, qint64 &size, qint32 version);
// Writes header and rows of one bitmap; size = 24 + block length.
bool SaveBitmapToBytes(const StreamBitmap &bitmap, bool mono, QByteArray &bytes, qint64 offset, qint64 &size,
                       qint32 version);

// Rebuilds the record at the offset. Every header and block is read only when it lies wholly
// inside the array; a width or height <= 0 or over MaxIconSide fails. The result is always an
// icon (flag 1). On success size = the record length.
bool LoadIconFromBytes(StreamIcon &icon, QByteArrayView bytes, qint64 offset, qint64 &size, qint32 version);
// Rebuilds one bitmap; size = 24 + block length whenever the header could be read.
bool LoadBitmapFromBytes(StreamBitmap &bitmap, bool mono, QByteArrayView bytes, qint64 offset, qint64 &size,
                         qint32 version);

// The length of the record at the offset as its own headers give it: nothing when the headers do
// not lie inside the array or give no positive size that fits in it. Reading goes on after a
// record that fails by this length.
std::optional<qint64> recordLengthAt(QByteArrayView bytes, qint64 offset, qint32 version);

// Walks a whole stream: one entry per record its headers delimit, the image when the record could
// be rebuilt. Stops where the next record's length is unknown or at the end of the array.
std::vector<std::optional<QImage>> readIconRecords(QByteArrayView stream, qint32 version);

} // namespace controls
