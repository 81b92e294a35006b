#pragma once
// Physical keys as the calculator's key handlers know them: the 16-bit virtual-key codes of the
// original keyboard interface, and the note each key plays in the musical key sound.
#include "platform/virtualkeys.h"

#include <QtGlobal>
#include <optional>

namespace mainwindow
{

using platform::virtualKeyCode;

// The note index of a key code in the musical mode; nothing for keys that make no sound.
std::optional<int> noteIndexOf(int keyCode);

// Every key in beep mode plays this note index.
inline constexpr int BeepNoteIndex = 63;

// The key note message: note-on on MIDI channel 4 for note index + 36.
inline quint32 noteMessage(int noteIndex, int velocity)
{
    return 0x93u + quint32(noteIndex + 36) * 256u + quint32(velocity) * 65536u;
}
inline constexpr int NoteOnVelocity = 120;

// Program change on MIDI channel 4.
inline quint32 programChange(int program)
{
    return quint32(program) * 256u + 0xC3u;
}

} // namespace mainwindow
