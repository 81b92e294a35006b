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

// Whether the arguments are one existing file whose first line is "REGEDIT4".
bool isLayoutFileArgument(const QStringList &arguments);

// Asks (Yes/No, No by default) and on Yes merges the file's cheque model sections. Returns the
// number of sections merged.
int offerLayoutRestore(const QString &path, app::Dialogs &dialogs, platform::SettingsStore &store);

} // namespace documents
