#pragma once
// Faces that the windows are designed with and that the system may lack: "Tahoma", regular and
// bold, from the wine fonts; loaded once for the run.
#include <QFont>
#include <optional>

namespace platform
{

void loadWindowFonts();
// The font as the windows draw it. A "Tahoma" is drawn, at the sizes the face carries drawn strikes
// for, from them (unsmoothed), as the face looks, and its bold stays bold at every size (asked of the
// face by name, a bold comes out in outlines of the regular weight); any other face as it is. A
// window that changes a font's size or weight passes it through here again.
QFont drawnFont(QFont font);
// "Tahoma" at a size in points (8.25, 14.25, ...), bold when asked, as drawnFont draws it.
QFont tahoma(double points, bool bold = false);
// The same at a size in pixels, for pictures of a fixed size whatever the screen.
QFont tahomaPixels(int pixels, bool bold = false);
// Whether a face of `family` is installed (letter case aside). Read from the list of installed
// faces only: unlike the toolkit's own question, it does not run the system's substitution rules,
// a font match that a start-up cannot afford for a face it may never draw.
bool familyInstalled(const QString &family);
// The family to ask for a face the windows are designed with: `family` itself where it is
// installed, else the first installed face made to its measures, in the order the system's own
// rules prefer them (so the same face the toolkit's search would find). Asked for by name, the
// face opens at once: a missing family makes the toolkit sort every installed face for a stand-in
// first. A family without such a face comes back as it is.
QString installedFamily(const QString &family);
// The "Marlett" symbol face at a size in points, or nothing when the system lacks it.
std::optional<QFont> marlett(double points);

} // namespace platform
