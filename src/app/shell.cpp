#include "app/shell.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace app
{

DocumentOpener desktopOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

QUrl documentUrl(const QString &target)
{
    if (target.trimmed().isEmpty())
        return QUrl();
    // An existing file wins over a name that merely looks like "scheme:..."; a one-letter scheme
    // would be a drive letter.
    if (!QFileInfo::exists(target)) {
        const QUrl url(target, QUrl::TolerantMode);
        if (url.isValid() && url.scheme().size() > 1)
            return url;
    }
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool OpenDocument(const QString &target, const DocumentOpener &opener)
{
    const QUrl url = documentUrl(target);
    if (url.isEmpty() || !opener)
        return false;
    // The desktop would accept a missing file and fail later, out of our sight.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return opener(url);
}

} // namespace app
