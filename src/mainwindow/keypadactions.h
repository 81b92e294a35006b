#pragma once
// What the keypad keys do to the calculator when a mouse button is released over them: the
// operator keys hand their character to the key engine; the digit, decimal, sign, back-space and
// CE keys edit the entry. The window then gives the focus back to the entry as told.
#include "calculator/keypad.h"

namespace calculator
{
class Calculator;
}

namespace mainwindow
{

enum class AfterKey {
    FocusBack,  // the entry takes the focus, its caret at the end
    FocusEntry, // the entry takes the focus, the caret stays
    PopupMenu,  // the Enter-mode menu at the mouse; nothing else
};

inline constexpr int RightButton = 2;

// One handler for every key; `button` 1 left, 2 right. The decimal key's latch is read before
// the button toggles it.
AfterKey keypadMouseUp(calculator::Calculator &calc, calculator::PadKey key, int button);

} // namespace mainwindow
