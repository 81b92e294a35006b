// The image list's stored forms: a window's stored properties and the control's own file.
#include "controls/imagelist/iconstream.h"
#include "controls/imagelist/imagelistfile.h"
#include "controls/imagelist/rkonimagelist.h"
#include "platform/plainfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>

namespace controls
{

namespace
{

// Both stored forms split and join keys at this character.
const QChar Separator(rkonImageList::KeySeparator);

ControlError fileError(qint32 number, const QString &description)
{
    return {number, rkonImageList::errorSource(), description};
}

ControlError noImagesError()
{
    return fileError(9, QStringLiteral("Subscript out of range"));
}

// A file larger than ImageFileSizeLimit: its contents would not fit in what the list may take.
ControlError tooLargeError()
{
    return fileError(7, QStringLiteral("Out of memory"));
}

} // namespace

// Fields past the current end of m_keys are dropped, so m_keys must already be sized to the image
// count. Empty text returns early, because splitting it would give one empty field that blanks the
// key at `first`.
void rkonImageList::SetKeysFromString(qsizetype first, const QString &keys)
{
    if (keys.isEmpty())
        return;
    const QStringList fields = keys.split(Separator);
    for (qsizetype i = 0; i < fields.size() && first + i < m_keys.size(); ++i)
        m_keys[first + i] = fields[i];
}

// Keys follow their records by position, so the returned text lines up with the images actually
// added. Example: three records whose second does not decode, with keys a, b, c, add two images
// and give a and c joined by the separator.
QString rkonImageList::walkStream(QByteArrayView stream, qint32 version, const QString &keys)
{
    const QStringList fields = keys.split(Separator);
    QStringList kept;
    const std::vector<std::optional<QImage>> records = readIconRecords(stream, version);
    for (size_t r = 0; r < records.size(); ++r) {
        // A record that does not load takes its key with it.
        if (!records[r] || m_list->addIcon(*records[r]) < 0)
            continue;
        kept << (qsizetype(r) < fields.size() ? fields[qsizetype(r)] : QString());
    }
    return kept.join(Separator);
}

// Size and depth are read before Create because Create builds the list from them; when Create
// fails there is no list, and images and keys are not read.
void rkonImageList::UserControl_ReadProperties(const platform::PropertyBag &PropBag)
{
    m_iconWidth = PropBag.readLong(QStringLiteral("IconSizeX"), 16);
    m_iconHeight = PropBag.readLong(QStringLiteral("IconSizeY"), 16);
    m_colourDepth = PropBag.readLong(QStringLiteral("ColourDepth"), 0);
    const qint32 version = PropBag.readLong(QStringLiteral("Version"), 0);
    if (!Create())
        return;
    QString keys = PropBag.readText(QStringLiteral("Keys"));
    const qint32 size = PropBag.readLong(QStringLiteral("Size"), 0);
    // Only the first Size bytes of Images are walked, and never more than Images holds; with no
    // Size, stored keys are dropped because no images come with them.
    if (size > 0) {
        const QByteArray images = PropBag.read(QStringLiteral("Images")).toByteArray();
        keys =
            walkStream(QByteArrayView(images).first(std::min<qsizetype>(size, images.size())), version, keys);
    } else {
        keys.clear();
    }
    // A fresh key array with exactly one entry per image, which SetKeysFromString then fills from
    // position 0.
    m_keys = QStringList();
    m_keys.resize(ImageCount());
    SetKeysFromString(0, keys);
}

// Each record's space is reserved at its computed length before it is written and given back when
// the write fails, so the stream holds only written records and the keys stay paired with them.
rkonImageList::StoredStream rkonImageList::storedStream() const
{
    StoredStream stored;
    for (int p = 0; p < ImageCount(); ++p) {
        const StreamIcon icon = iconOfImage(m_list->image(p));
        const qint64 end = stored.stream.size();
        stored.stream.resize(end + iconRecordLength(icon.image.width(), icon.image.height(), ProgramVersion),
                             '\0');
        qint64 size = 0;
        if (!SaveIconToBytes(icon, stored.stream, end, size, ProgramVersion)) {
            stored.stream.resize(end); // left out, with its key
            continue;
        }
        stored.keys << (p < m_keys.size() ? m_keys[p] : QString());
    }
    return stored;
}

void rkonImageList::UserControl_WriteProperties(platform::PropertyBag &PropBag) const
{
    PropBag.write(QStringLiteral("IconSizeX"), m_iconWidth, 16);
    PropBag.write(QStringLiteral("IconSizeY"), m_iconHeight, 16);
    PropBag.write(QStringLiteral("ColourDepth"), m_colourDepth, 0);
    const StoredStream stored = storedStream();
    // The image properties are written only when at least one image made it into the stream;
    // otherwise they are written as 0 or empty, each with that same value as its default.
    if (!stored.keys.isEmpty()) {
        PropBag.write(QStringLiteral("Size"), qint32(stored.stream.size()));
        PropBag.write(QStringLiteral("Images"), stored.stream);
        PropBag.write(QStringLiteral("Version"), ProgramVersion);
        PropBag.write(QStringLiteral("KeyCount"), qint16(stored.keys.size()));
        PropBag.write(QStringLiteral("Keys"), stored.keys.join(Separator));
    } else {
        PropBag.write(QStringLiteral("Size"), 0, 0);
        PropBag.write(QStringLiteral("Images"), 0, 0);
        PropBag.write(QStringLiteral("KeyCount"), 0, 0);
        PropBag.write(QStringLiteral("Keys"), QString(), QString());
    }
}

FileResult rkonImageList::SaveToBytes(QByteArray &bytes) const
{
    // Without a list the result is the default: not ok and no error.
    if (!m_list)
        return {};
    StoredStream stored = storedStream();
    // No storable image gives error 9, and `bytes` is left as it was.
    if (stored.stream.isEmpty())
        return {false, noImagesError()};
    // Every key is followed by the separator, and one more ends the text.
    ImageListFile file{ProgramVersion, std::move(stored.stream),
                       stored.keys.join(Separator) + Separator + Separator};
    bytes = composeImageListFile(file);
    return {true, std::nullopt};
}

FileResult rkonImageList::SaveToFile(const QString &sFile)
{
    QByteArray bytes;
    if (FileResult made = SaveToBytes(bytes); !made.ok)
        return made;

    // A folder that takes no new files, a folder of that name, or a file that may not be written:
    // nothing is written, and the file stays as it is.
    const QFileInfo target(sFile);
    if (!QFileInfo(target.absolutePath()).isWritable() || target.isDir() ||
        (target.exists() && !target.isWritable()))
        return {false, fileError(75, QStringLiteral("Path/File access error"))};
    if (!platform::saveWholeFile(sFile, bytes))
        return {false, fileError(61, QStringLiteral("Disk full"))};
    return {true, std::nullopt};
}

FileResult rkonImageList::LoadFromFile(const QString &sFile)
{
    if (!m_list)
        return {};
    // Only a plain file is read: a folder, a device or a pipe may never end, or never start.
    QFile in;
    switch (platform::openPlainFile(sFile, in, ImageFileSizeLimit)) {
    case platform::PlainFileStatus::Ok:
        break;
    case platform::PlainFileStatus::Missing:
        return {false, fileError(53, QStringLiteral("File not found"))};
    case platform::PlainFileStatus::TooLarge:
        return {false, tooLargeError()};
    default:
        return {false, fileError(75, QStringLiteral("Path/File access error"))};
    }
    // Reading one byte more than the limit shows whether the file holds more than the limit
    // allows, whatever the open saw.
    const QByteArray contents = in.read(ImageFileSizeLimit + 1);
    if (in.error() != QFileDevice::NoError)
        return {false, fileError(57, QStringLiteral("Device I/O error"))};
    if (contents.size() > ImageFileSizeLimit)
        return {false, tooLargeError()};
    in.close();
    return LoadFromBytes(contents);
}

// Images are added after those already in the list. ResizeKeyArray makes room for the new images
// before their keys are placed from the old count, and those keys are set directly, without the
// duplicate check SetItemKey applies. unreadIcons is the file's estimated icon count minus the
// images actually added, never below 0.
FileResult rkonImageList::LoadFromBytes(QByteArrayView contents)
{
    if (!m_list)
        return {};
    const std::optional<ImageListFile> file = parseImageListFile(contents);
    if (!file)
        return {false, noImagesError()};
    const qsizetype before = ImageCount();
    const QString keys = walkStream(file->stream, file->version, file->keyText);
    ResizeKeyArray();
    SetKeysFromString(before, keys);
    Q_EMIT contentsChanged();
    const qint64 added = ImageCount() - before;
    return {true, std::nullopt, std::max<qint64>(0, iconCountOfFile(*file) - added)};
}

} // namespace controls
