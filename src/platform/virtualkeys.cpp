/*
 * Maps Qt key values to the program's virtual-key codes, with keypad-specific codes tried first.
 * It also sorts modifier combinations into command and shortcut chords, so key filters can refuse
 * to type Alt chords.
 */
#include "platform/virtualkeys.h"

#include <QKeyEvent>
#include <Qt>

namespace platform
{

namespace
{

// Returns 0 for a key with no code of its own on the keypad, so virtualKeyCode falls back to the
// main table; keypad 5 gives 96 + 5 = 101.
int keypadCode(int key)
{
    // Only the keys whose code differs from the main keyboard's; the rest share their codes.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        // Period and Comma both give the keypad's decimal key.
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

} // namespace

int virtualKeyCode(int key, bool keypad)
{
    if (keypad) {
        // Keypad keys without their own code, such as Enter or the arrows, fall through to the
        // main keyboard's codes.
        if (const int code = keypadCode(key))
            return code;
    }
    // Qt's values for A to Z and 0 to 9 are their ASCII codes, which the virtual-key codes share:
    // Key_A is 65.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    // F1 to F24 are consecutive in Qt, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Meta:
        return 91;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // A shifted punctuation key and its unshifted form share one code, as on a US layout they are
    // the same physical key.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        break;
    }
    if (key >= 0xA0 && key <= 0xFF)
        return key;
    return 0;
}

bool isCommandChord(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::AltModifier | Qt::MetaModifier);
}

bool isShortcutChord(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ControlModifier) || isCommandChord(modifiers);
}

bool typesCommandChord(const QKeyEvent &event)
{
    // A chord whose event carries no text types nothing.
    if (!isCommandChord(event.modifiers()) || event.text().isEmpty())
        return false;
    // Control characters are no text a field takes; the editing keys keep their chords.
    const char16_t c = event.text().front().unicode();
    // Only the first code unit is checked: Alt+E, whose text is e (101), counts, while a text
    // below 32 or DEL does not.
    return c >= 32 && c != 127;
}

} // namespace platform
