#pragma once
// Keys as the program's key handlers compare them: the virtual-key codes of the original keyboard
// interface (8 Backspace, 13 Enter, 27 Esc, 37 to 40 the arrows, 65 to 90 letters, 96 to 105 and
// 106 to 111 the numeric keypad, 112 F1, 144 NumLock, 186 to 222 punctuation of a US layout).
#include <Qt>

class QKeyEvent;

namespace platform
{

// The code of a Qt key; `keypad` for a key of the numeric keypad. Latin-1 keys without a code
// ("Ç", "º", "½") keep their code point, as the key-note table compares them. 0 for other keys.
int virtualKeyCode(int qtKey, bool keypad);

// Alt chords are commands, never characters. This desktop's toolkit types the character of an Alt
// chord into a text field (Alt+E types "e"), where the system the program was made for types
// nothing and leaves the chord to the menus' and buttons' access keys. Every key filter of the
// program decides by this one rule; an access key still takes its chord, which the toolkit hands
// to it as a shortcut before any key press is sent.
// A key pressed with Alt (or the logo key) held, with or without other modifiers.
bool isCommandChord(Qt::KeyboardModifiers modifiers);
// A Ctrl combination or a command chord: a menu's shortcut, never a character.
bool isShortcutChord(Qt::KeyboardModifiers modifiers);
// A key press that would type a character of a command chord.
bool typesCommandChord(const QKeyEvent &event);

} // namespace platform
