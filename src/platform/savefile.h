#pragma once
// Files the program replaces: written beside the old file and put in its place only when whole.
// Files the program appends to: an append lands whole or not at all.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace platform
{

// A file in a folder that takes no new file can only be saved over its own bytes. That is done only
// when the room for the new bytes could be set aside first; otherwise the save fails and the old
// file stays as it was.
enum class WriteInPlace { Never, WhenFolderRefusesNewFiles };

// Why a file could not be saved, as far as the system says.
enum class SaveFailure { None, NotAFile, NoFolder, NoAccess, DiskFull, SizeLimit, Other };

struct SaveOutcome {
    SaveFailure failure = SaveFailure::None;
    int systemError = 0; // the error number of the step that failed; 0 when the system gave none
    bool saved() const { return failure == SaveFailure::None; }
};

// Only when every byte reached the file and it replaced the old one is the file saved. The write is
// unbuffered: a buffered write that the system cuts short (a file size limit) would still be
// committed.
SaveOutcome saveWholeFileOutcome(const QString &path, const QByteArray &bytes,
                                 WriteInPlace inPlace = WriteInPlace::Never);
inline bool saveWholeFile(const QString &path, const QByteArray &bytes,
                          WriteInPlace inPlace = WriteInPlace::Never)
{
    return saveWholeFileOutcome(path, bytes, inPlace).saved();
}
// The failure that the system's error number stands for.
SaveFailure saveFailureOf(int systemError);

// Adds `bytes` at the end of the plain file at `path` (made when missing). True only when every
// byte reached the disk; otherwise the file is left as it was (a file this call made is removed).
// Anything that is not a plain file is refused without waiting on it.
bool appendWhole(const QString &path, const QByteArray &bytes);

// Keeps `bytes` (a file the program could not read) beside `path`, as
// "<path>.yyyyMMdd-HHmmss", with "-1", "-2", ... when that name is taken. The kept copy's path, or
// the empty text when none could be written.
QString keepCopyBeside(const QString &path, const QByteArray &bytes, const QDateTime &now);

// Renames the file at `path` to the first free name keepCopyBeside would choose, without copying
// its bytes. The new path, or the empty text when it could not be renamed.
QString moveAside(const QString &path, const QDateTime &now);

} // namespace platform
