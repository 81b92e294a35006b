#include "controls/imagelist/anicursor.h"

#include "controls/imagelist/iconframe.h"
#include "controls/imagelist/imagebuffer.h"

#include <QByteArray>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace controls
{

namespace
{

// One chunk: its four-letter id and its data, within the bytes given.
struct Chunk {
    QByteArrayView id;
    QByteArrayView data;
};

quint32 le32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// The chunks of a RIFF body in order; a chunk whose stated size passes the end is cut there and
// ends the walk.
std::vector<Chunk> chunksOf(QByteArrayView body)
{
    std::vector<Chunk> chunks;
    qsizetype at = 0;
    while (body.size() - at >= 8) {
        const quint64 size = le32(body, at + 4);
        const quint64 left = quint64(body.size() - at - 8);
        if (size > left) { // a file cut short: what there is of its last chunk
            chunks.push_back({body.sliced(at, 4), body.sliced(at + 8)});
            break;
        }
        chunks.push_back({body.sliced(at, 4), body.sliced(at + 8, qsizetype(size))});
        at += 8 + qsizetype(size) + qsizetype(size & 1); // chunks are padded to an even length
    }
    return chunks;
}

QImage decodeFrame(QByteArrayView iconFile, QSize iconSize)
{
    QByteArray bytes = iconFile.toByteArray();
    ImageBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    if (format != "ico" && format != "cur")
        return {};
    return nearestIconFrame(reader, iconSize);
}

} // namespace

std::vector<QImage> readAnimatedCursorFrames(QByteArrayView contents, QSize iconSize)
{
    std::vector<QImage> frames;
    if (contents.size() < 12 || contents.first(4) != "RIFF" || contents.sliced(8, 4) != "ACON" ||
        iconSize.isEmpty())
        return frames;
    const quint64 riffSize = le32(contents, 4);
    // The form's size counts "ACON" and the chunks; a short file gives what it holds.
    const QByteArrayView body = contents.sliced(
        12, qsizetype(std::min<quint64>(riffSize >= 4 ? riffSize - 4 : 0, quint64(contents.size() - 12))));

    std::optional<quint32> declared;
    std::vector<QByteArrayView> iconFiles;
    for (const Chunk &chunk : chunksOf(body)) {
        if (chunk.id == "anih" && chunk.data.size() >= 8 && !declared) {
            declared = le32(chunk.data, 4);
        } else if (chunk.id == "LIST" && chunk.data.size() >= 4 && chunk.data.first(4) == "fram") {
            for (const Chunk &frame : chunksOf(chunk.data.sliced(4)))
                if (frame.id == "icon")
                    iconFiles.push_back(frame.data);
        }
    }
    if (!declared)
        return frames;
    const std::size_t wanted = std::min<std::size_t>(
        {std::size_t(*declared), std::size_t(MaxAnimatedCursorFrames), iconFiles.size()});
    for (std::size_t i = 0; i < wanted; ++i) {
        QImage frame = decodeFrame(iconFiles[i], iconSize);
        if (!frame.isNull())
            frames.push_back(std::move(frame).convertToFormat(QImage::Format_ARGB32));
    }
    return frames;
}

QImage animatedCursorStrip(const std::vector<QImage> &frames, QSize iconSize, qint32 fillColour)
{
    if (frames.empty() || iconSize.isEmpty())
        return {};
    QImage strip(iconSize.width() * int(frames.size()), iconSize.height(), QImage::Format_ARGB32);
    strip.fill(QColor(fillColour & 0xFF, (fillColour >> 8) & 0xFF, (fillColour >> 16) & 0xFF));
    QPainter painter(&strip);
    for (std::size_t i = 0; i < frames.size(); ++i)
        painter.drawImage(QRect(QPoint(int(i) * iconSize.width(), 0), iconSize), frames[i]);
    return strip;
}

} // namespace controls
