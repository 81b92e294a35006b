#pragma once
// The user's folder for the program's short-lived files: the markers of a running copy, and the
// drafts a save checks before it replaces a file. On a desktop it is kept in memory.
#include <QString>

namespace platform
{

// $XDG_RUNTIME_DIR when it is a folder of this user's own, else an owner-only folder under the
// temporary folder, else an owner-only folder under the user's cache folder. Empty when none can
// be had.
QString runtimeFolder();

} // namespace platform
