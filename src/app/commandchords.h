#pragma once
// The program's rule for Alt chords (platform::typesCommandChord) for the windows whose fields have
// no key filter of the program's own: the boxes, the printer choice, the image-list editor.
class QWidget;

namespace app
{

// A command chord types nothing into any field of the window. Installed once per window.
void dropCommandChords(QWidget &window);

} // namespace app
