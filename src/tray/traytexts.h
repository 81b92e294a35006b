#pragma once
// Texts of the tray utilities that the string table does not hold, in the three interface languages.
#include <QString>

namespace app
{
class MessageCatalogue;
}

namespace tray
{

// The session manager does not let this user turn the machine off: nothing is scheduled.
QString shutdownUnavailableText(const app::MessageCatalogue &catalogue, const QString &reason);
// The power-off was refused or failed: the schedule is cancelled and the program keeps running.
QString shutdownFailedText(const app::MessageCatalogue &catalogue, const QString &reason);
// The shutdown's time passed without its full warning (the machine slept or was busy).
QString shutdownSkippedText(const app::MessageCatalogue &catalogue, const QString &time);
// A lock-down value could not be written: what was written is undone.
QString lockFailedText(const app::MessageCatalogue &catalogue);
// Some lock-down values could not be removed: the protection stays marked as on.
QString unlockFailedText(const app::MessageCatalogue &catalogue);
// The application-menu entry could not be written.
QString shortcutFailedText(const app::MessageCatalogue &catalogue, const QString &path);

} // namespace tray
