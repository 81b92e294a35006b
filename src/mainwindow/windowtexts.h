#pragma once
// Texts of the calculator window that the string table does not hold, in the three interface
// languages, and the catalogue texts the window adjusts before showing them.
#include <QString>

namespace app
{
class MessageCatalogue;
}

namespace mainwindow
{

// The backup record could not be written: the path, and whether to clear the list anyway.
QString backupFailedText(const app::MessageCatalogue &catalogue, const QString &path);
// Message 172 with the backup file's real path in place of the fixed one.
QString backupOpenFailedText(const app::MessageCatalogue &catalogue, const QString &path);

} // namespace mainwindow
