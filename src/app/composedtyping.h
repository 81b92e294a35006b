#pragma once
// Letters the keyboard composes (a dead key, a compose sequence, an input method) reach a widget
// as an input method's commit string, not as key presses, and a text widget would take them as
// they come. The windows judge typed text by its key presses (key preview, key filters, the notes
// on the tape), so a composed text is typed as key presses too, one per character: it is kept,
// refused or mapped as the same letter typed on a key of its own would be.
class QInputMethodEvent;
class QWidget;

namespace app
{

// Types the event's commit string into `receiver` as a key press and release per character (the
// receiver's filters see them as typed keys); the text still being composed is then shown by the
// receiver as before. False when the event commits nothing: it goes on to the receiver as it is.
bool typeComposedText(QWidget &receiver, const QInputMethodEvent &event);

} // namespace app
