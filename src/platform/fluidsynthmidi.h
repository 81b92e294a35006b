#pragma once
// The key sounds' MIDI output on Linux: an in-process FluidSynth with a General MIDI SoundFont,
// played through PulseAudio or else ALSA.
//
// Everything that touches the synthesiser or the audio device happens on the output's worker
// thread: loading the library and the SoundFont, playing the messages, opening, feeding and
// closing the audio stream. The caller's thread (the window's) only hands its messages over, under
// a lock that the worker holds for nothing but taking them; no key ever waits for a sound server,
// a sound card or the synthesiser.
//
// The synthesiser library, with the fifty-odd libraries it needs, is loaded at run time by the
// worker, together with the synthesiser and its SoundFont (tens of milliseconds and about 7 MB):
// nothing of it is relocated before the first window, and a calculator that is never played loads
// nothing. The window's load opens the output with openDeferred(), which does not start that load;
// open() waits for it (not for the audio device), so that a user who asks for sound learns at once
// that there is no synthesiser. A note struck during the load sounds once when it ends, let go at
// once if its key went up meanwhile; the last program of each channel is applied as soon as the
// SoundFont is in. The synthesiser stays loaded across close() and open(). The synthesiser is given
// a view of the SoundFont that lists only the presets the channels can sound (soundfontview.h); an
// instrument outside it loads another view in its place, with the same sound.
//
// An open output holds an audio stream only while it has something to play: once the last note has
// died away and a few seconds of silence have followed, the stream is closed (a sound server paces
// an open stream, and rendering silence into it would keep the program busy for as long as it
// runs), and the next note opens it again, sounding from its first frame. The output stays open
// all the while. A device that takes frames as fast as they come (no sound card: ALSA's null
// device) is fed no faster than the clock, as a paced one is. An audio device is the output's own
// business: one that cannot be opened, or whose stream stopped being fed (a server that died or
// hangs), leaves the notes silent, and is tried again at a later note, not more often than
// AudioDeviceRules::retryAfter; a note that the device kept waiting longer than
// AudioDeviceRules::noteDeadline is dropped rather than sounded late.
#include "platform/midiout.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace platform
{

// The largest SoundFont the synthesiser is given whole, when no view can be made of it.
inline constexpr qint64 WholeSoundFontSizeLimit = qint64(64) << 20;

// How the output copes with an audio device that is slow or fails.
struct AudioDeviceRules {
    // After a device that failed to open, the next try waits for the first note this much later.
    std::chrono::milliseconds retryAfter{3000};
    // A note that waited longer than this for the device (its opening or closing) is dropped.
    std::chrono::milliseconds noteDeadline{250};
    // Called by the worker before each opening of the device; false fails that opening. Lets tests
    // stand in for a device that is slow or missing.
    std::function<bool()> gate;
};

class FluidSynthMidiOut final : public MidiOut
{
public:
    // Offline plays into render() in place of an audio device (tests, no sound hardware needed).
    enum class Output { AudioDevice, Offline };

    static QString defaultSoundFont();
    // The shared object of the synthesiser's package.
    static QString defaultLibrary();

    explicit FluidSynthMidiOut(const QString &soundFont = defaultSoundFont(),
                               Output output = Output::AudioDevice, const QString &library = defaultLibrary(),
                               AudioDeviceRules rules = AudioDeviceRules());
    // Joins the worker, unless it is held inside the sound library by a device that does not
    // answer: then it is left to end with the process, holding what it uses.
    ~FluidSynthMidiOut() override;
    FluidSynthMidiOut(const FluidSynthMidiOut &) = delete;
    FluidSynthMidiOut &operator=(const FluidSynthMidiOut &) = delete;

    // False without a readable SoundFont, without the synthesiser library, or when the SoundFont
    // failed to load. Waits for the load; the audio device opens on the worker, at once.
    bool open() override;
    // As open(), without waiting: true unless the SoundFont is unreadable or a load has already
    // failed. The load starts with the first note; if it fails, the output closes itself.
    bool openDeferred() override;
    void shortMessage(quint32 message) override;
    // Lets the audio device go and silences every note; the SoundFont stays loaded.
    void close() override;
    bool isOpen() const override;
    // True while the output holds an audio stream (for the offline output, the stream render()
    // plays): from the open or the next note until the quiet period after the last sound.
    bool isStreaming() const;
    // The frames the audio device's stream has taken since it last opened (the offline output's
    // are render()'s, not counted here).
    qint64 streamedFrames() const;

    // The silence after which an open output lets its stream go.
    static constexpr int SampleRate = 44100; // the synthesiser's default
    static constexpr qint64 QuietFrames = 3 * SampleRate;

    // Starts the load if no note has yet, and blocks until it has ended; true when the SoundFont is
    // loaded.
    bool waitUntilLoaded();
    // Blocks until the worker has dealt with everything sent before (messages, open and close, the
    // end of a quiet period); starts the load.
    void flush();
    // Offline output only: the next frames as interleaved stereo samples, after every message sent
    // before; empty when the output is not offline or the SoundFont did not load.
    QList<float> render(int frames);

private:
    struct Engine;
    std::shared_ptr<Engine> m_engine;
};

} // namespace platform
