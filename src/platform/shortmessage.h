#pragma once
// A MIDI short message as the key sounds send it: the status byte in the low byte, then the two data
// bytes. Only what a keyboard of notes needs is told apart; everything else is Other and is dropped.
#include <QtGlobal>

namespace platform
{

struct ShortMessage {
    enum class Kind { Other, NoteOn, NoteOff, ProgramChange };

    Kind kind = Kind::Other;
    int channel = 0; // 0 to 15 (MIDI channel 1 to 16)
    int data1 = 0;   // note or program, 0 to 127
    int data2 = 0;   // velocity, 0 to 127

    bool operator==(const ShortMessage &) const = default;
};

// Data bytes are cut to 7 bits, so a stray high bit can never name a note or program out of range.
// A note-on with velocity 0 is a note-off. Running status (no status byte) is not supported.
ShortMessage decodeShortMessage(quint32 message);

} // namespace platform
