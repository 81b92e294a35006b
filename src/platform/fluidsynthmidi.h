#pragma once
// The key sounds' MIDI output on Linux: an in-process FluidSynth with a General MIDI SoundFont,
// played through PulseAudio or else ALSA.
//
// Creating the synthesiser and reading the SoundFont take tens of milliseconds and about 9 MB, so
// they wait for the first note and then run on a background thread: a calculator that is never
// played loads nothing, and nothing waits for the load. open() needs only a readable SoundFont file
// and an audio device, since the window's load opens the output when the stored mode has sound. A
// note still held when the load ends sounds then; the last program of each channel is applied as
// soon as the SoundFont is in. The synthesiser stays loaded across close() and open(), so reopening
// is instant.
//
// All members are called from one thread (the window's); the loader and the audio callback are
// the only other threads.
#include "platform/midiout.h"

#include <QList>
#include <QString>
#include <array>
#include <atomic>
#include <fluidsynth/types.h>
#include <mutex>
#include <thread>

namespace platform
{

class FluidSynthMidiOut final : public MidiOut
{
public:
    // Offline plays into render() in place of an audio device (tests, no sound hardware needed).
    enum class Output { AudioDevice, Offline };

    static QString defaultSoundFont();

    explicit FluidSynthMidiOut(const QString &soundFont = defaultSoundFont(),
                               Output output = Output::AudioDevice);
    ~FluidSynthMidiOut() override;
    FluidSynthMidiOut(const FluidSynthMidiOut &) = delete;
    FluidSynthMidiOut &operator=(const FluidSynthMidiOut &) = delete;

    // False without a readable SoundFont, when it failed to load, or without an audio output.
    bool open() override;
    void shortMessage(quint32 message) override;
    // Releases the audio device and silences every note; the SoundFont stays loaded.
    void close() override;
    bool isOpen() const override { return m_open; }

    // Starts the load if no note has yet, and blocks until it has ended; true when the SoundFont is
    // loaded.
    bool waitUntilLoaded();
    // Offline output only: the next frames as interleaved stereo samples; empty when the output is
    // not offline or the SoundFont did not load. Waits for the load.
    QList<float> render(int frames);

private:
    enum class Load { NotStarted, Running, Loaded, Failed };

    void startLoad();
    void load();
    static int renderAudio(void *data, int len, int nfx, float *fx[], int nout, float *out[]);

    const QString m_soundFont;
    const Output m_output;
    fluid_settings_t *m_settings = nullptr;
    fluid_audio_driver_t *m_driver = nullptr;
    bool m_open = false;

    // Published by the loader once the SoundFont is in; read lock-free by the audio callback.
    std::atomic<fluid_synth_t *> m_synth{nullptr};
    std::atomic<Load> m_load{Load::NotStarted};
    // Orders program changes and notes against the loader applying the ones that came before the
    // load ended.
    std::mutex m_lock;
    std::array<int, 16> m_programs;
    // Notes on and not yet off while the SoundFont loads, per channel and key: their velocity.
    std::array<std::array<quint8, 128>, 16> m_heldNotes{};
    std::thread m_loader;
};

} // namespace platform
