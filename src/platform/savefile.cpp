#include "platform/savefile.h"

#include <QSaveFile>

namespace platform
{

bool saveWholeFile(const QString &path, const QByteArray &bytes, WriteInPlace inPlace)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(inPlace == WriteInPlace::WhenFolderRefusesNewFiles);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
