#pragma once
// Keys as the program's key handlers compare them: the virtual-key codes of the original keyboard
// interface (8 Backspace, 13 Enter, 27 Esc, 37 to 40 the arrows, 65 to 90 letters, 96 to 105 and
// 106 to 111 the numeric keypad, 112 F1, 144 NumLock, 186 to 222 punctuation of a US layout).
namespace platform
{

// The code of a Qt key; `keypad` for a key of the numeric keypad. Latin-1 keys without a code
// ("Ç", "º", "½") keep their code point, as the key-note table compares them. 0 for other keys.
int virtualKeyCode(int qtKey, bool keypad);

} // namespace platform
