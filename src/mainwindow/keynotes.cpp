/*
 * Maps a key code to the note index the musical key sound plays, or to nothing for a key that
 * makes no sound. Each letter row and the digit row climb in steps of 2, 2, 1, 2, 2, 2, 1. For
 * example, 'Z', 'X', 'C' and 'V' give 0, 2, 4 and 5, and the series carries on through 'A'…'L',
 * 'Q'…'P' and '1'…'0' up to 64. With noteMessage adding 36, 'Z' sounds note 36.
 */
#include "mainwindow/keynotes.h"

namespace mainwindow
{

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
    // A second code listed beside a letter plays that letter's note. Here 'D' and 13 both give 16.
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
    // 45 and 189 share 64, the highest index, one above BeepNoteIndex.
    case 45:
    case 189:
        return 64;
    default:
        return std::nullopt;
    }
}

} // namespace mainwindow
