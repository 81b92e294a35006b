#pragma once
// Image lists: lists of equal-size images, each with its transparency, addressed by a 32-bit
// handle as the desktop's common controls address theirs. The image list control owns one and
// hands out its handle; the menu control resolves the handle to draw icons by 0-based position.
// Images are kept as ARGB32; a list made with a colour depth of 4, 8, 16 or 24 bits reduces each
// image as it is added (colours to that depth, alpha to clear or opaque).
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QtGlobal>
#include <vector>

namespace platform
{

using ImageListHandle = qint32;

class ImageList
{
public:
    // A list of images of that size; `colourDepth` 0 or 32 keeps ARGB32. Check handle() != 0:
    // a size of 0, below 0 or over 256 either way gives no list.
    ImageList(QSize imageSize, int colourDepth);
    ~ImageList();
    ImageList(const ImageList &) = delete;
    ImageList &operator=(const ImageList &) = delete;

    // The list with that handle, or nullptr for 0, a destroyed list or any other number.
    static ImageList *fromHandle(ImageListHandle handle);

    // Counts are 16-bit: a list holds at most this many images, and an add past it adds nothing.
    static constexpr int MaxCount = 32767;

    ImageListHandle handle() const { return m_handle; }
    QSize imageSize() const { return m_size; }
    int colourDepth() const { return m_depth; }
    int count() const { return int(m_images.size()); }

    // The image at the position (ARGB32), or a null image outside the list.
    QImage image(int position) const;

    // Adds an icon, scaled to the list's size when it differs; its position, or -1.
    int addIcon(const QImage &icon);
    // Adds one image per image-width strip of the bitmap, clear where the bitmap has the mask
    // colour (its alpha ignored); the position of the first, or -1 when none fits.
    int addMasked(const QImage &bitmap, QRgb maskColour);
    bool remove(int position);
    // With `swap`, the two images change places; otherwise `source` is copied over `destination`.
    bool copy(int destination, int source, bool swap);

private:
    QImage reduced(QImage image) const;

    ImageListHandle m_handle = 0;
    QSize m_size;
    int m_depth = 0;
    std::vector<QImage> m_images;
};

} // namespace platform
