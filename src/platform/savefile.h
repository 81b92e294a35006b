#pragma once
// Files the program replaces: written beside the old file and put in its place only when whole.
#include <QByteArray>
#include <QString>

namespace platform
{

enum class WriteInPlace { Never, WhenFolderRefusesNewFiles };

// True only when every byte reached the file and it replaced the old one. The write is unbuffered:
// a buffered write that the system cuts short (a file size limit) would still be committed.
bool saveWholeFile(const QString &path, const QByteArray &bytes, WriteInPlace inPlace = WriteInPlace::Never);

} // namespace platform
