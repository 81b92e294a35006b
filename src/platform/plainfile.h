#pragma once
// Reading the program's files only when they are plain files. A FIFO would keep an open waiting for
// a writer and a device may never end: anything but a plain file counts as not there, and nothing
// ever waits on it. Every file the program reads goes through here.
#include <QByteArray>
#include <QString>

class QFile;

namespace platform
{

enum class PlainFileStatus {
    Ok,
    Missing,    // nothing at the path (a dangling link included)
    NotPlain,   // a folder, FIFO, socket or device
    TooLarge,   // larger than the bound given
    Unreadable, // no permission, or a read failed
};

// What the path names, without opening it (links followed): Ok, Missing, NotPlain, or TooLarge for
// a plain file over `maxSize` bytes (no bound when negative). For a reader that cannot be handed an
// open file (one that opens the path itself).
PlainFileStatus plainFileKind(const QString &path, qint64 maxSize = -1);

// Opens the file for reading when it is a plain file of at most `maxSize` bytes (no bound when
// negative). The type and size are checked on the opened file, so nothing swapped in between is
// read, and the open never waits. On Ok `file` is open and owns the descriptor.
PlainFileStatus openPlainFile(const QString &path, QFile &file, qint64 maxSize = -1);

struct PlainFileRead {
    PlainFileStatus status = PlainFileStatus::Missing;
    QByteArray bytes; // the whole file on Ok
};

// The whole file, read as openPlainFile opens it; a file that grows past the bound while it is read
// is TooLarge too.
PlainFileRead readPlainFile(const QString &path, qint64 maxSize);

// The first `count` bytes of a plain file of any size (its head, to tell its kind).
PlainFileRead readPlainFileHead(const QString &path, qint64 count);

} // namespace platform
