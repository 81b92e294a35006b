#pragma once
// The MIDI output the key sounds play on: opened on the system's default synthesiser, fed short
// messages (status byte in the low byte, then the two data bytes), closed again. A closed output
// takes messages and sends nothing, as a message on a closed handle did.
#include <QList>
#include <QtGlobal>

namespace platform
{

class MidiOut
{
public:
    virtual ~MidiOut() = default;
    // True when the output is open afterwards; opening an open output keeps it.
    virtual bool open() = 0;
    virtual void shortMessage(quint32 message) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

// No synthesiser: every open fails, so the keys stay silent.
class SilentMidiOut final : public MidiOut
{
public:
    bool open() override { return false; }
    void shortMessage(quint32) override {}
    void close() override {}
    bool isOpen() const override { return false; }
};

// Records what reaches an open output, for tests.
class RecordingMidiOut final : public MidiOut
{
public:
    bool open() override
    {
        ++opens;
        m_open = m_open || canOpen;
        return m_open;
    }
    void shortMessage(quint32 message) override
    {
        if (m_open)
            messages.append(message);
    }
    void close() override
    {
        if (m_open)
            ++closes;
        m_open = false;
    }
    bool isOpen() const override { return m_open; }

    bool canOpen = true;
    int opens = 0;
    int closes = 0;
    QList<quint32> messages;

private:
    bool m_open = false;
};

} // namespace platform
