/*
 * Splits a packed short message into channel, data bytes and kind; a status other than note-off,
 * note-on or program change returns a default Other message with every field zero.
 */
#include "platform/shortmessage.h"

namespace platform
{

ShortMessage decodeShortMessage(quint32 message)
{
    const int status = int(message & 0xFF);
    ShortMessage decoded;
    decoded.channel = status & 0x0F;
    decoded.data1 = int((message >> 8) & 0x7F);
    decoded.data2 = int((message >> 16) & 0x7F);
    switch (status & 0xF0) {
    case 0x80:
        decoded.kind = ShortMessage::Kind::NoteOff;
        break;
    case 0x90:
        decoded.kind = decoded.data2 == 0 ? ShortMessage::Kind::NoteOff : ShortMessage::Kind::NoteOn;
        break;
    case 0xC0:
        decoded.kind = ShortMessage::Kind::ProgramChange;
        // A program change carries one data byte.
        decoded.data2 = 0;
        break;
    default:
        return {};
    }
    return decoded;
}

} // namespace platform
