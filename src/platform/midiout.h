#pragma once
// The MIDI output the key sounds play on: opened on the system's default synthesiser, fed short
// messages (status byte in the low byte, then the two data bytes), closed again. A closed output
// takes messages and sends nothing, as a message on a closed handle did.
#include <QtGlobal>

namespace platform
{

class MidiOut
{
public:
    virtual ~MidiOut() = default;
    // True when the output is open afterwards; opening an open output keeps it.
    virtual bool open() = 0;
    // Opens without waiting for a slow output to get ready (the window's load, before the first
    // window): a failure may then show only later, as an output that closed itself.
    virtual bool openDeferred() { return open(); }
    virtual void shortMessage(quint32 message) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

} // namespace platform
