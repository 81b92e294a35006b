/*
 * Keeps lists of equal-size ARGB32 images registered in a process-wide table under handles that
 * only count up, so a handle resolves through fromHandle until its list is destroyed and never to
 * a later list. Every added image, whether an icon or a strip cut from a masked bitmap, passes
 * through reduced, which lowers its colours to the list's depth and its alpha to clear or opaque.
 * A list whose size was out of range never gets a handle, and every add on it fails.
 */
#include "platform/imagelist.h"

#include <algorithm>
#include <unordered_map>

namespace platform
{

namespace
{

// The handle table of the running program. Handles are never given out twice, so that a handle
// kept past its list's end resolves to nothing. Lists live on the user-interface thread.
struct HandleTable {
    std::unordered_map<ImageListHandle, ImageList *> lists;
    ImageListHandle next = 0x1000;
};

HandleTable &handles()
{
    static HandleTable table;
    return table;
}

bool sideInRange(int side)
{
    // Both sides must be 1 to 256 pixels; otherwise the constructor leaves the handle at 0.
    return side > 0 && side <= 256;
}

// The sixteen colours of the standard 4-bit palette.
QList<QRgb> sixteenColours()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// A 6 x 6 x 6 colour cube and a ramp of greys: the halftone colours of an 8-bit display.
QList<QRgb> halftoneColours()
{
    // 216 cube colours in steps of 51 (0 to 255), then 24 greys from 10 to 240: 240 entries in
    // all.
    QList<QRgb> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours << qRgb(r * 51, g * 51, b * 51);
    for (int i = 1; i <= 24; ++i)
        colours << qRgb(i * 10, i * 10, i * 10);
    return colours;
}

} // namespace

ImageList::ImageList(QSize imageSize, int colourDepth) : m_size(imageSize), m_depth(colourDepth)
{
    if (!sideInRange(imageSize.width()) || !sideInRange(imageSize.height()))
        return;
    HandleTable &table = handles();
    m_handle = table.next++;
    table.lists.emplace(m_handle, this);
}

ImageList::~ImageList()
{
    if (m_handle != 0)
        handles().lists.erase(m_handle);
}

ImageList *ImageList::fromHandle(ImageListHandle handle)
{
    const auto &lists = handles().lists;
    const auto it = lists.find(handle);
    return it == lists.end() ? nullptr : it->second;
}

QImage ImageList::image(int position) const
{
    if (position < 0 || position >= count())
        return {};
    return m_images[size_t(position)];
}

QImage ImageList::reduced(QImage image) const
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Shares the pixels until a conversion below gives image new data or scanLine detaches it, so
    // alpha keeps the alpha the image was added with.
    const QImage alpha = image;
    const auto flags = Qt::ThresholdDither | Qt::AvoidDither;
    const bool reduce = m_depth == 4 || m_depth == 8 || m_depth == 16 || m_depth == 24;
    // Any other depth, 0 and 32 among them, skips the reduction and keeps partial alpha.
    switch (reduce ? m_depth : 0) {
    case 4:
        image = image.convertToFormat(QImage::Format_Indexed8, sixteenColours(), flags);
        break;
    case 8:
        image = image.convertToFormat(QImage::Format_Indexed8, halftoneColours(), flags);
        break;
    case 16:
        image = image.convertToFormat(QImage::Format_RGB555, flags);
        break;
    case 24:
        image = image.convertToFormat(QImage::Format_RGB888, flags);
        break;
    default:
        break;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    // A clear pixel is kept as transparent black; a reduced image keeps only its mask.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const auto *source = reinterpret_cast<const QRgb *>(alpha.constScanLine(y));
        // Example: a pixel of alpha 128 comes out opaque in a list of depth 8 but keeps alpha 128
        // at depth 32; a pixel of alpha 0 becomes 0 at every depth.
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(source[x]) == 0)
                line[x] = 0;
            else if (reduce)
                line[x] |= 0xFF000000u;
        }
    }
    return image;
}

int ImageList::addIcon(const QImage &icon)
{
    if (m_handle == 0 || icon.isNull() || count() >= MaxCount)
        return -1;
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    if (image.size() != m_size)
        image = image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
    m_images.push_back(reduced(std::move(image)));
    return count() - 1;
}

int ImageList::addMasked(const QImage &bitmap, QRgb maskColour)
{
    if (m_handle == 0 || bitmap.isNull())
        return -1;
    // Columns past the last whole strip are dropped: a 100-pixel-wide bitmap for 16-pixel images
    // gives 6 images, and its last 4 columns go unused.
    const int strips = bitmap.width() / m_size.width();
    // Either all strips are added or none, so a list never takes part of a bitmap.
    if (strips == 0 || strips > MaxCount - count())
        return -1;
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    const int first = count();
    for (int k = 0; k < strips; ++k) {
        QImage image(m_size, QImage::Format_ARGB32);
        image.fill(0);
        // Rows below the bitmap's height stay transparent from the fill above.
        for (int y = 0; y < std::min(m_size.height(), source.height()); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y)) + k * m_size.width();
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < m_size.width(); ++x)
                out[x] = (in[x] & 0xFFFFFFu) == (maskColour & 0xFFFFFFu) ? 0 : (in[x] | 0xFF000000u);
        }
        m_images.push_back(reduced(std::move(image)));
    }
    return first;
}

bool ImageList::remove(int position)
{
    if (position < 0 || position >= count())
        return false;
    // Later images move down one position, so positions held for them shift by one.
    m_images.erase(m_images.begin() + position);
    return true;
}

bool ImageList::copy(int destination, int source, bool swap)
{
    if (destination < 0 || destination >= count() || source < 0 || source >= count())
        return false;
    if (swap)
        std::swap(m_images[size_t(destination)], m_images[size_t(source)]);
    else
        m_images[size_t(destination)] = m_images[size_t(source)];
    return true;
}

} // namespace platform
