#pragma once
// Faces that the windows are designed with and that the system may lack: "Tahoma", regular and
// bold, from the wine fonts; loaded once for the run.
#include <QFont>
#include <optional>

namespace platform
{

void loadWindowFonts();
// "Tahoma" at a size in points (8.25, 14.25, ...), bold when asked; at the sizes the face carries
// drawn strikes for, drawn from them (unsmoothed), as the face looks. A bold stays bold at every
// size; a window that changes a font's size takes a new one from here.
QFont tahoma(double points, bool bold = false);
// Whether a face of `family` is installed (letter case aside). Read from the list of installed
// faces only: unlike the toolkit's own question, it does not run the system's substitution rules,
// a font match that a start-up cannot afford for a face it may never draw.
bool familyInstalled(const QString &family);
// The "Marlett" symbol face at a size in points, or nothing when the system lacks it.
std::optional<QFont> marlett(double points);

} // namespace platform
