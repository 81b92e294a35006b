#include "platform/savefile.h"

#include "platform/plainfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

SaveFailure saveFailureOf(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return SaveFailure::NoFolder;
    case EACCES:
    case EPERM:
    case EROFS:
        return SaveFailure::NoAccess;
    case ENOSPC:
    case EDQUOT:
        return SaveFailure::DiskFull;
    case EFBIG:
        return SaveFailure::SizeLimit;
    case EISDIR:
        return SaveFailure::NotAFile;
    default:
        return SaveFailure::Other;
    }
}

namespace
{
SaveOutcome failedWith(int systemError)
{
    return {systemError ? saveFailureOf(systemError) : SaveFailure::Other, systemError};
}

// Every byte written from the file's current place on. On false, errno tells why (0 when the
// system wrote nothing and gave no reason).
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = 0;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The file's new bytes written over its old ones, for a folder where no new file can be made beside
// it. The room for every new byte is taken before the first old byte is touched, so that a full
// disk, a quota or a file size limit refuses the save while the old file is still whole.
SaveOutcome rewriteInPlace(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failedWith(errno);
    const auto closeWith = [fd](SaveOutcome outcome) {
        if (::close(fd) != 0 && outcome.saved())
            return failedWith(errno);
        return outcome;
    };
    struct stat st {
    };
    if (::fstat(fd, &st) != 0)
        return closeWith(failedWith(errno));
    if (!S_ISREG(st.st_mode))
        return closeWith({SaveFailure::NotAFile, 0});
    const auto size = off_t(bytes.size());
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(size) > limit.rlim_cur)
        return closeWith({SaveFailure::SizeLimit, EFBIG});
    // Where the file system cannot set room aside, nothing tells beforehand that the write will
    // fit: the old file is not risked.
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0)
        return closeWith(failedWith(errno));
    // Opened at its start, without O_APPEND: the write goes over the old bytes.
    if (!writeAll(fd, bytes.constData(), bytes.size()) || ::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)
        return closeWith(failedWith(errno));
    return closeWith({});
}
} // namespace

SaveOutcome saveWholeFileOutcome(const QString &path, const QByteArray &bytes, WriteInPlace inPlace)
{
    // Whatever else carries the name (a folder, a FIFO, a device), directly or at the end of a link,
    // is not the program's to replace: the save would put a plain file in its place.
    if (plainFileKind(path) == PlainFileStatus::NotPlain)
        return {SaveFailure::NotAFile, QFileInfo(path).isDir() ? EISDIR : 0};
    // The toolkit's own fallback for a folder that takes no new file would empty the old file first.
    QSaveFile file(path);
    // Each error number is taken right after the step that failed, before anything else runs.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        if (inPlace == WriteInPlace::WhenFolderRefusesNewFiles && plainFileKind(path) == PlainFileStatus::Ok)
            return rewriteInPlace(path, bytes);
        return failedWith(error);
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        return failedWith(error);
    }
    errno = 0;
    if (!file.commit())
        return failedWith(errno);
    return {};
}

namespace
{
int openForAppend(const QByteArray &name, bool &made)
{
    // Non-blocking, so that opening a FIFO with no reader fails instead of waiting for one.
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
    made = false;
    int fd = ::open(name.constData(), flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
        made = fd >= 0;
    }
    return fd;
}

} // namespace

bool appendWhole(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    const int fd = openForAppend(name, made);
    if (fd < 0)
        return false;
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const off_t before = st.st_size;
    // A disk that is full, a quota or a file size limit can cut the write short; the sync reports
    // what the disk refused later. Either way the fragment is cut off again.
    const bool whole = writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    if (!whole) {
        if (made)
            ::unlink(name.constData());
        else if (::ftruncate(fd, before) == 0)
            ::fsync(fd);
    }
    return ::close(fd) == 0 && whole;
}

namespace
{
// The names beside `path` that keepCopyBeside and moveAside try, in order, until `take` takes one.
QString firstFreeNameBeside(const QString &path, const QDateTime &now,
                            const std::function<bool(const QString &)> &take)
{
    const QString stem = path + u'.' + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 100; ++n) {
        const QString kept = n == 0 ? stem : stem + u'-' + QString::number(n);
        if (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink())
            continue;
        return take(kept) ? kept : QString();
    }
    return QString();
}
} // namespace

QString keepCopyBeside(const QString &path, const QByteArray &bytes, const QDateTime &now)
{
    return firstFreeNameBeside(path, now,
                               [&bytes](const QString &kept) { return saveWholeFile(kept, bytes); });
}

QString moveAside(const QString &path, const QDateTime &now)
{
    const QByteArray from = QFile::encodeName(path);
    return firstFreeNameBeside(path, now, [&from](const QString &kept) {
        // Never over a file that appeared under the new name meanwhile, where the file system can
        // tell; the name was free a moment ago on the others.
        const QByteArray to = QFile::encodeName(kept);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return true;
        return errno == EINVAL && ::rename(from.constData(), to.constData()) == 0;
    });
}

} // namespace platform
