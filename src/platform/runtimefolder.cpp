#include "platform/runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

bool isPrivateFolder(const QString &path)
{
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Makes the folder owner-only when missing; the path of a folder that is (or now is) private, else empty.
QString privateFolder(const QString &path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return isPrivateFolder(path) ? path : QString();
}

} // namespace

QString runtimeFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && isPrivateFolder(xdg))
        return xdg;
    const QString shared =
        privateFolder(QDir::tempPath() + QStringLiteral("/tallymoor-") + QString::number(::geteuid()));
    if (!shared.isEmpty())
        return shared;
    // The temporary folder's name is taken (another user made it first, or it is not private):
    // a folder under the user's own cache still keeps every copy of this user to one marker.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache + QStringLiteral("/tallymoor")))
        return QString();
    return privateFolder(cache + QStringLiteral("/tallymoor/runtime"));
}

} // namespace platform
