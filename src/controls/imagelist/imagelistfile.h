#pragma once
// The image list's own file: magic &H5745E456, the writer's Version, the icon stream's length and
// the stream, then the key text's length and the keys as Windows-1252 bytes, each key followed by
// the separator byte 255 and one more separator at the end. The older form has no magic and no
// Version: it starts with the stream's length, and its streams carry 24-bit rows (Version 0).
// Either form may end after the stream.
#include "platform/propertybag.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace controls
{

constexpr qint32 ImageListFileMagic = 0x5745E456;

struct ImageListFile {
    qint32 version = 0;
    QByteArray stream;       // what the file holds of it, up to its stated length
    QString keyText;         // empty when the file has no key part
    qint32 streamLength = 0; // the stated length, when read from a file
};

// The file's parts; nothing when the stated stream length is 0 or less (or no length is there).
// A file shorter than its header announces gives what it holds.
std::optional<ImageListFile> parseImageListFile(QByteArrayView contents);
// How many icons the file's stream was written with: the records it delimits and, for stated
// bytes past the last of them (cut off, or behind a record whose headers give no length), as
// many records of the last one's length as they would fill, at least one.
qint64 iconCountOfFile(const ImageListFile &file);
// The file's bytes in the current form.
QByteArray composeImageListFile(const ImageListFile &file);

// The stored properties a window keeps for an image list whose images and keys are the file's:
// "Size", "Images", "Version", "KeyCount" (the records of the stream) and "Keys" (joined by the
// separator, none after the last). Empty when the file holds no stream.
platform::PropertyBag storedPropertiesOfFile(QByteArrayView contents);

} // namespace controls
