#pragma once
// The key sounds' MIDI output on Linux: an in-process FluidSynth with a General MIDI SoundFont,
// played through PulseAudio or else ALSA.
//
// Creating the synthesiser and reading the SoundFont take tens of milliseconds, so the constructor
// starts them on a background thread and returns at once: build the object early, before the first
// window. open() never waits for that load, because the window's load opens the output when the
// stored mode has sound: it needs only a readable SoundFont file and an audio device. Notes that
// arrive before the SoundFont is loaded are dropped, and the last program of each channel is applied
// as soon as it is. The synthesiser stays loaded across close() and open(), so reopening is instant.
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

    // Blocks until the background load has ended; true when the SoundFont is loaded.
    bool waitUntilLoaded();
    // Offline output only: the next frames as interleaved stereo samples; empty when the output is
    // not offline or the SoundFont did not load. Waits for the load.
    QList<float> render(int frames);

private:
    enum class Load { Running, Loaded, Failed };

    void load();
    static int renderAudio(void *data, int len, int nfx, float *fx[], int nout, float *out[]);

    const QString m_soundFont;
    const Output m_output;
    fluid_settings_t *m_settings = nullptr;
    fluid_audio_driver_t *m_driver = nullptr;
    bool m_open = false;

    // Published by the loader once the SoundFont is in; read lock-free by the audio callback.
    std::atomic<fluid_synth_t *> m_synth{nullptr};
    std::atomic<Load> m_load{Load::Running};
    // Orders program changes against the loader applying the ones that came before the load.
    std::mutex m_lock;
    std::array<int, 16> m_programs;
    std::thread m_loader;
};

} // namespace platform
