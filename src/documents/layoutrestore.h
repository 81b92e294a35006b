#pragma once
// Restoring an exported layout file: a start of the program with a registry file as its only
// argument (as a file manager passes a file it opens) offers to merge the file's cheque models into
// the settings store before the program starts as usual.
#include <QStringList>

namespace app
{
class Dialogs;
}
namespace platform
{
class SettingsStore;
}

namespace documents
{

// Whether the arguments are meant as a layout file: one argument that ends in ".reg" (any letter
// case), or that names something on disk and is none of the command line's words.
bool isLayoutFileArgument(const QStringList &arguments);

// A file that cannot be restored (missing, unreadable, too large, not "REGEDIT4") is refused with
// the reason. Otherwise asks (Yes/No, No by default) and on Yes merges the file's cheque model
// sections, telling how many lines could not be read, or that the settings could not be written.
// Returns the number of sections merged.
int offerLayoutRestore(const QString &path, app::Dialogs &dialogs, platform::SettingsStore &store);

} // namespace documents
