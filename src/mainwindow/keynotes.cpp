#include "mainwindow/keynotes.h"

#include <Qt>

namespace mainwindow
{

int virtualKeyCode(int qtKey, bool keypad)
{
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 96 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // "A" to "Z" share their codes
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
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
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    case Qt::Key_Semicolon:
        return 186; // OEM 1 on a US layout
    case Qt::Key_Minus:
        return 189; // OEM minus
    default:
        break;
    }
    if (qtKey >= 0xA0 && qtKey <= 0xFF)
        return qtKey;
    return 0;
}

std::optional<int> noteIndexOf(int keyCode)
{
    // Codes compared as characters: the letters are their capitals, 199 "Ç", 186 "º", 189 "½".
    switch (keyCode) {
    case 'Z':
        return 0;
    case 'X':
        return 2;
    case 'C':
        return 4;
    case 'V':
        return 5;
    case 'B':
        return 7;
    case 'N':
        return 9;
    case 'M':
        return 11;
    case 'A':
        return 12;
    case 'S':
        return 14;
    case 'D':
    case 13:
        return 16;
    case 'F':
        return 17;
    case 'G':
    case 111:
        return 19;
    case 'H':
        return 21;
    case 'J':
    case 106:
        return 23;
    case 'K':
        return 24;
    case 'L':
    case 109:
        return 26;
    case 199:
    case 186:
        return 28;
    case 'Q':
    case 107:
        return 29;
    case 'W':
        return 31;
    case 'E':
    case 110:
        return 33;
    case 'R':
    case 96:
        return 35;
    case 'T':
    case 97:
        return 36;
    case 'Y':
    case 98:
        return 38;
    case 'U':
    case 99:
        return 40;
    case 'I':
    case 100:
        return 41;
    case 'O':
    case 101:
        return 43;
    case 'P':
    case 102:
        return 45;
    case '1':
    case 103:
        return 47;
    case '2':
    case 104:
        return 48;
    case '3':
    case 105:
        return 50;
    case '4':
        return 52;
    case '5':
        return 53;
    case '6':
        return 55;
    case '7':
        return 57;
    case '8':
        return 59;
    case '9':
        return 60;
    case '0':
        return 62;
    case 45:
    case 189:
        return 64;
    default:
        return std::nullopt;
    }
}

} // namespace mainwindow
