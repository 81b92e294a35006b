/*
 * Reads files only after their type and size pass a check. plainFileKind checks the path with
 * stat. openPlainFile repeats that check, then opens without blocking, checks again on the
 * descriptor, restores blocking reads and hands the descriptor to QFile. readOpened reads at most
 * one byte beyond the bound, which tells it whether the file is longer than allowed.
 */
#include "platform/plainfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{
PlainFileStatus statusOfError(int error)
{
    // A missing entry, a path through a non-folder or a link loop all count as nothing there; any
    // other error counts as unreadable.
    return error == ENOENT || error == ENOTDIR || error == ELOOP ? PlainFileStatus::Missing
                                                                 : PlainFileStatus::Unreadable;
}

// At most `limit` + 1 bytes (no bound when negative), with no buffer larger than the file: one
// byte more than the bound tells a file that is longer, or that grew while it was read.
PlainFileRead readOpened(QFile &file, qint64 limit, bool wholeWanted)
{
    // With no bound, max - 1 keeps bound + 1 from overflowing.
    const qint64 bound = limit < 0 ? std::numeric_limits<qint64>::max() - 1 : limit;
    // The first read is sized from the file's current size. With a limit of 100 and a 40-byte file
    // it asks for 41 bytes, gets 40, and the next read comes back empty.
    QByteArray bytes = file.read(std::min(file.size(), bound) + 1);
    for (qint64 room = bound + 1 - bytes.size(); room > 0 && file.error() == QFileDevice::NoError;
         room = bound + 1 - bytes.size()) {
        const QByteArray more = file.read(std::min<qint64>(room, 1 << 16));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return {PlainFileStatus::Unreadable, {}};
    // More than `bound` bytes means the file was over the limit or grew during the read. A whole
    // read refuses it; a head read keeps the first `bound` bytes.
    if (bytes.size() > bound) {
        if (wholeWanted)
            return {PlainFileStatus::TooLarge, {}};
        bytes.truncate(bound);
    }
    return {PlainFileStatus::Ok, std::move(bytes)};
}
} // namespace

PlainFileStatus plainFileKind(const QString &path, qint64 maxSize)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return statusOfError(errno);
    if (!S_ISREG(info.st_mode))
        return PlainFileStatus::NotPlain;
    return maxSize >= 0 && info.st_size > maxSize ? PlainFileStatus::TooLarge : PlainFileStatus::Ok;
}

PlainFileStatus openPlainFile(const QString &path, QFile &file, qint64 maxSize)
{
    // A device is not even opened: opening some of them has effects of its own.
    if (const PlainFileStatus kind = plainFileKind(path, maxSize); kind != PlainFileStatus::Ok)
        return kind;
    // O_NONBLOCK keeps the open from waiting on a FIFO; O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return statusOfError(errno);
    struct stat info {
    };
    PlainFileStatus status = PlainFileStatus::Ok;
    // The second check is made on the opened descriptor, so a file swapped in after the stat is
    // judged itself.
    if (::fstat(fd, &info) != 0)
        status = PlainFileStatus::Unreadable;
    else if (!S_ISREG(info.st_mode))
        status = PlainFileStatus::NotPlain;
    else if (maxSize >= 0 && info.st_size > maxSize)
        status = PlainFileStatus::TooLarge;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
             !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        status = PlainFileStatus::Unreadable;
    // On success QFile owns the descriptor through AutoCloseHandle; on any failure it is closed
    // here.
    if (status != PlainFileStatus::Ok)
        ::close(fd);
    return status;
}

PlainFileRead readPlainFile(const QString &path, qint64 maxSize)
{
    QFile file;
    if (const PlainFileStatus status = openPlainFile(path, file, maxSize); status != PlainFileStatus::Ok)
        return {status, {}};
    return readOpened(file, maxSize, true);
}

PlainFileRead readPlainFileHead(const QString &path, qint64 count)
{
    QFile file;
    // There is no size bound, so a head read never reports TooLarge.
    if (const PlainFileStatus status = openPlainFile(path, file); status != PlainFileStatus::Ok)
        return {status, {}};
    return readOpened(file, count, false);
}

} // namespace platform
