/*
 * The image list control: it wraps a platform::ImageList and keeps m_keys parallel to its images,
 * one key per image position. Lookups go through indexOf, which takes a number or numeric text as
 * an image number from 1 and anything else as a key. Public members reset m_error first and record
 * errors without stopping. Adding reads a picture by its content, may map the system grey shades,
 * adds it masked or as an icon, then moves the new images behind the requested one and sets the
 * key. Changes raise propertyChanged for the marked keys and then contentsChanged.
 */
#include "controls/imagelist/rkonimagelist.h"
#include "controls/imagelist/iconframe.h"
#include "controls/imagelist/imagebuffer.h"

#include "platform/cp1252.h"
#include "platform/olecolor.h"
#include "platform/plainfile.h"

#include <QImageReader>
#include <cmath>

namespace controls
{

namespace
{

// The value of a number, or of a text that reads as one in the invariant form (blanks, a sign,
// digits and at most one "."); nothing for anything else, which is then a key.
std::optional<double> numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // Example: " -12.5 " reads as -12.5; "1.2.3", "12a" and a sign alone are keys.
        qsizetype i = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
        int digits = 0;
        int points = 0;
        for (; i < text.size(); ++i) {
            if (text[i].isDigit() && text[i].unicode() < 0x80)
                ++digits;
            else if (text[i] == u'.' && points == 0)
                ++points;
            else
                return std::nullopt;
        }
        if (digits == 0)
            return std::nullopt;
        return text.toDouble();
    }
    default:
        return std::nullopt;
    }
}

QString keyText(const QVariant &value)
{
    // A null variant is the empty key.
    return value.isNull() ? QString() : value.toString();
}

// Grey shades of 3-D bitmaps mapped to the desktop's own colours.
QImage mapSystemColours(QImage bitmap)
{
    // ARGB32 makes every scanline an array of QRgb, and the comparison masks off alpha, so only
    // the colour decides.
    bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    const auto system = [](int index) {
        return platform::rgbFromBgr(platform::translateColor(platform::systemColorCode(index)));
    };
    const QRgb shadow = system(platform::ColorBtnShadow);
    const QRgb face = system(platform::ColorBtnFace);
    const QRgb light = system(22); // the 3-D light colour
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            switch (line[x] & 0xFFFFFFu) {
            case 0x808080u:
                line[x] = shadow;
                break;
            case 0xC0C0C0u:
                line[x] = face;
                break;
            case 0xDFDFDFu:
                line[x] = light;
                break;
            default:
                break;
            }
        }
    }
    return bitmap;
}

QImage readPicture(const QString &fileName, qint32 iType, QSize iconSize)
{
    // Only a plain file: a device or a pipe would be waited on or read without end.
    platform::PlainFileRead file = platform::readPlainFile(fileName, ImageFileSizeLimit);
    // A failed read gives a null image, which AddFromFile treats as nothing added.
    if (file.status != platform::PlainFileStatus::Ok)
        return {};
    ImageBuffer bytes(&file.bytes);
    QImageReader reader(&bytes);
    reader.setAutoTransform(false);
    // By content: a ".dib" file holds a whole bitmap file, which Qt would read headerless by its name.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    // Any other format gives a null image, even one Qt can read.
    if (format != "ico" && format != "cur" && format != "bmp" && format != "gif")
        return {};
    // A bitmap is taken as it is read; icons and cursors go to nearestIconFrame with the list's
    // icon size.
    if (iType == ImageBitmap)
        return reader.read();
    return nearestIconFrame(reader, iconSize);
}

} // namespace

QString rkonImageList::errorSource()
{
    return QStringLiteral("tallymoor.rkonImageList");
}

rkonImageList::rkonImageList(QObject *parent) : QObject(parent) {}

rkonImageList::~rkonImageList() = default;

// Replaces any earlier error; numbers without a case here keep an empty description.
void rkonImageList::report(qint32 number)
{
    ControlError error{number, errorSource(), {}};
    switch (number) {
    case 9:
        error.description = QStringLiteral("Subscript out of range");
        break;
    case 380:
        error.description = QStringLiteral("Invalid property value");
        break;
    case 457:
        // Raised without a source of its own: the program's name stands.
        error.source = QStringLiteral("tallymoor");
        error.description =
            QStringLiteral("This key is already associated with an element of this collection");
        break;
    default:
        break;
    }
    m_error = error;
}

void rkonImageList::changed(std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        Q_EMIT propertyChanged(QLatin1String(key));
    Q_EMIT contentsChanged();
}

bool rkonImageList::Create()
{
    // Destroy also clears the keys when a list existed. When the new list has no handle, m_list
    // stays empty, so there is no list at all and hIml gives 0.
    Destroy();
    auto list = std::make_unique<platform::ImageList>(QSize(m_iconWidth, m_iconHeight), m_colourDepth);
    if (list->handle() == 0)
        return false;
    m_list = std::move(list);
    return true;
}

void rkonImageList::Destroy()
{
    if (!m_list)
        return;
    m_list.reset();
    m_keys.clear();
}

void rkonImageList::IconSizeX(qint32 lSizeX)
{
    m_iconWidth = lSizeX;
    changed({"IconSizeX"});
}

void rkonImageList::IconSizeY(qint32 lSizeY)
{
    m_iconHeight = lSizeY;
    changed({"IconSizeY"});
}

void rkonImageList::ColourDepth(qint32 eDepth)
{
    m_colourDepth = eDepth;
    changed({"ColourDepth"});
}

qint16 rkonImageList::ImageCount() const
{
    // The count is narrowed to 16 bits to match the member's stored type.
    return m_list ? qint16(m_list->count()) : 0;
}

QImage rkonImageList::image(qint32 number) const
{
    return m_list ? m_list->image(number - 1) : QImage();
}

qint32 rkonImageList::indexOf(const QVariant &vKey)
{
    if (const std::optional<double> number = numberOf(vKey)) {
        // Example: 2.5 rounds to 2; 0.4 rounds to 0, which is out of range and gives error 9 and
        // -1.
        const double n = std::nearbyint(*number);
        if (n >= 1 && n <= ImageCount())
            return qint32(n);
        report(9);
        return -1;
    }
    const QString key = keyText(vKey);
    // Only positions held both by an image and by the key array are searched, and the first exact
    // match wins.
    for (qsizetype i = 0; i < ImageCount() && i < m_keys.size(); ++i) {
        if (m_keys[i] == key)
            return qint32(i + 1);
    }
    report(9);
    return -1;
}

qint32 rkonImageList::ItemIndex(const QVariant &vKey)
{
    m_error.reset();
    return indexOf(vKey);
}

QString rkonImageList::ItemKey(qint32 iIndex)
{
    m_error.reset();
    if (iIndex > ImageCount() || iIndex < 1) {
        report(9);
        return {};
    }
    // The key array may be shorter than the image count; images without an entry read as the empty
    // key.
    return iIndex - 1 < m_keys.size() ? m_keys[iIndex - 1] : QString();
}

void rkonImageList::ItemKey(qint32 iIndex, const QVariant &vKey)
{
    m_error.reset();
    if (iIndex > ImageCount() || iIndex < 1) {
        report(9);
        return;
    }
    SetItemKey(iIndex - 1, vKey);
    // Raised even when SetItemKey refused the key.
    changed({"KeyCount", "Keys"});
}

void rkonImageList::SetItemKey(qsizetype position, const QVariant &vKey)
{
    const QString key = keyText(vKey);
    if (!m_list)
        return;
    // The stored forms keep one Windows-1252 byte per character and split keys at the separator.
    if (key.contains(QChar(KeySeparator)) || platform::fromCp1252(platform::toCp1252(key)) != key) {
        report(380);
        return;
    }
    // Grows the array so `position` exists; the new entries are empty keys.
    if (m_keys.size() <= position)
        m_keys.resize(position + 1);
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        // Blank keys may repeat; any other key held at another position gives 457, and nothing
        // changes.
        if (i != position && !m_keys[i].trimmed().isEmpty() && m_keys[i] == key) {
            report(457);
            return;
        }
    }
    m_keys[position] = key;
}

void rkonImageList::ResizeKeyArray()
{
    if (!m_list)
        return;
    m_keys.resize(ImageCount());
}

bool rkonImageList::KeyExists(const QString &sKey)
{
    // With no images there is nothing to find; otherwise the array is sized to the image count
    // first, so entries past the last image drop out before the search.
    if (ImageCount() == 0)
        return false;
    ResizeKeyArray();
    return m_keys.contains(sKey);
}

void rkonImageList::RemoveImage(const QVariant &vKey)
{
    m_error.reset();
    if (!m_list)
        return;
    // An unknown number or key has already reported 9 through indexOf.
    const qint32 p = indexOf(vKey) - 1;
    if (p < 0)
        return;
    m_list->remove(p);
    // Removing the key moves the keys behind it down with their images.
    if (p < m_keys.size())
        m_keys.removeAt(p);
    ResizeKeyArray();
    changed({"Images", "Size", "Keys", "KeyCount"});
}

void rkonImageList::SwapOrCopyImage(const QVariant &vKeySrc, const QVariant &vKeyDst, qint32 eSwap)
{
    m_error.reset();
    if (!m_list)
        return;
    const qint32 a = indexOf(vKeySrc) - 1;
    if (a < 0)
        return;
    const qint32 b = indexOf(vKeyDst) - 1;
    if (b < 0)
        return;
    m_list->copy(a, b, eSwap == 1);
    // ResizeKeyArray makes sure both positions exist in m_keys before their keys are swapped.
    ResizeKeyArray();
    m_keys.swapItemsAt(a, b);
    changed({"Images", "Size"});
}

void rkonImageList::Clear()
{
    m_error.reset();
    // Create makes an empty list at the stored size and depth, so Clear is also how new IconSizeX,
    // IconSizeY or ColourDepth values take effect.
    Create();
    m_keys.clear();
    changed({"Images", "Size"});
}

qint32 rkonImageList::AddFromFile(const QString &sFileName, qint32 iType, const QVariant &vKey,
                                  bool bMapSysColors, qint32 lBackColor, const QVariant &vKeyAfter)
{
    m_error.reset();
    qint32 result = 0;
    if (m_list) {
        QImage picture = readPicture(sFileName, iType, QSize(m_iconWidth, m_iconHeight));
        if (!picture.isNull() && bMapSysColors)
            picture = mapSystemColours(std::move(picture));
        if (!picture.isNull() && AddFromHandle(picture, iType, vKey, lBackColor, vKeyAfter))
            result = -1;
    }
    // Signalled whether or not an image was added.
    changed({"Images", "Size", "Keys", "KeyCount"});
    return result;
}

bool rkonImageList::AddFromHandle(const QImage &hImage, qint32 iType, const QVariant &vKey, qint32 lBackColor,
                                  const QVariant &vKeyAfter)
{
    m_error.reset();
    // Every way out of this member leaves the key array sized to the image count.
    const auto done = [this](bool result) {
        ResizeKeyArray();
        return result;
    };
    if (!m_list || hImage.isNull())
        return done(false);
    const int before = ImageCount();

    qint32 after = 0;
    // An append happens for a null vKeyAfter, an empty list, or a value that reads as the number
    // 0, such as 0 or "0"; the empty text has no digits, so it is looked up as a key.
    const bool appending = vKeyAfter.isNull() || before == 0 || numberOf(vKeyAfter) == 0.0;
    if (!appending) {
        after = indexOf(vKeyAfter);
        if (after < 1)
            return done(false);
    }

    int first = -1;
    switch (iType) {
    case ImageBitmap: {
        // -1 takes the top-left pixel as the mask colour; any other value is an OLE colour
        // translated to RGB.
        const QRgb mask = lBackColor == -1
                              ? hImage.pixel(0, 0)
                              : platform::rgbFromBgr(platform::translateColor(quint32(lBackColor)));
        first = m_list->addMasked(hImage, mask);
        break;
    }
    case ImageIcon:
    case ImageCursor:
        first = m_list->addIcon(hImage);
        break;
    default:
        return done(false);
    }
    if (first == -1)
        return done(false);

    // Each old image from the last down to position `after` is swapped past the block of new
    // images. Example: 4 images, vKeyAfter 2, one new image at position 4: swaps 3 with 4, then 2
    // with 3, so the new image becomes image 3, right after image 2. When `after` is the last old
    // image, nothing moves.
    if (!appending && after < ImageCount() - 1) {
        ResizeKeyArray();
        const int k = ImageCount() - before;
        for (int i = before - 1; i >= after; --i) {
            for (int j = i; j <= i + k - 1; ++j) {
                m_list->copy(j, j + 1, true);
                m_keys.swapItemsAt(j, j + 1);
            }
        }
    }
    // Only the first added image gets the key: where the list put it when appending, else the
    // position the block was moved to.
    SetItemKey(appending ? first : after, vKey);
    Q_EMIT contentsChanged();
    return done(true);
}

} // namespace controls
