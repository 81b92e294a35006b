#pragma once
// The key sounds' MIDI output on Linux: an in-process FluidSynth with a General MIDI SoundFont,
// played through PulseAudio or else ALSA.
//
// The synthesiser library, with the fifty-odd libraries it needs, is loaded at run time on the
// synthesiser's own thread, together with the synthesiser and its SoundFont (tens of
// milliseconds and about 7 MB): nothing of it is relocated before the first window, and a
// calculator that is never played loads nothing. The window's load opens the output with
// openDeferred(), which does not wait for that load; open() waits for it, so that a user who asks
// for sound learns at once that there is none. A note still held when the load ends sounds then;
// the last program of each channel is applied as soon as the SoundFont is in. The synthesiser
// stays loaded across close() and open(), so reopening is instant. The synthesiser is given a
// view of the SoundFont that lists only the presets the channels can sound (soundfontview.h);
// an instrument outside it loads another view in its place, with the same sound.
//
// An open output holds an audio stream only while it has something to play: once the last note
// has died away and a few seconds of silence have followed, the stream is closed (a sound server
// paces an open stream, and rendering silence into it would keep the program busy for as long as
// it runs), and the next note opens it again, sounding from its first frame. The output stays open
// all the while.
//
// All members are called from one thread (the window's); the loader and the audio callback are
// the only other threads.
#include "platform/midiout.h"
#include "platform/soundfontview.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <fluidsynth/types.h>
#include <mutex>
#include <thread>
#include <vector>

namespace platform
{

// The largest SoundFont the synthesiser is given whole, when no view can be made of it.
inline constexpr qint64 WholeSoundFontSizeLimit = qint64(64) << 20;

struct FluidSynthLibrary;

class FluidSynthMidiOut final : public MidiOut
{
public:
    // Offline plays into render() in place of an audio device (tests, no sound hardware needed).
    enum class Output { AudioDevice, Offline };

    static QString defaultSoundFont();
    // The shared object of the synthesiser's package.
    static QString defaultLibrary();

    explicit FluidSynthMidiOut(const QString &soundFont = defaultSoundFont(),
                               Output output = Output::AudioDevice,
                               const QString &library = defaultLibrary());
    ~FluidSynthMidiOut() override;
    FluidSynthMidiOut(const FluidSynthMidiOut &) = delete;
    FluidSynthMidiOut &operator=(const FluidSynthMidiOut &) = delete;

    // False without a readable SoundFont, without the synthesiser library, when the SoundFont
    // failed to load, or without an audio output. Waits for the load.
    bool open() override;
    // As open(), without waiting: true unless the SoundFont is unreadable or a load has already
    // failed. The load starts with the first note; if it fails, the output closes itself.
    bool openDeferred() override;
    void shortMessage(quint32 message) override;
    // Releases the audio device and silences every note; the SoundFont stays loaded.
    void close() override;
    bool isOpen() const override { return m_open; }
    // True while the output holds an audio stream (for the offline output, the stream render()
    // plays): from the open or the next note until the quiet period after the last sound.
    bool isStreaming() const { return m_streaming; }

    // The silence after which an open output lets its stream go.
    static constexpr int SampleRate = 44100; // the synthesiser's default
    static constexpr qint64 QuietFrames = 3 * SampleRate;

    // Starts the load if no note has yet, and blocks until it has ended; true when the SoundFont is
    // loaded.
    bool waitUntilLoaded();
    // Offline output only: the next frames as interleaved stereo samples; empty when the output is
    // not offline or the SoundFont did not load. Waits for the load.
    QList<float> render(int frames);

private:
    enum class Load { NotStarted, Running, Loaded, Failed };

    bool soundFontReadable() const;
    void startLoad();
    void load();
    // The SoundFont (a view of the given presets, or whole) in place of the one loaded, the
    // channels' programs applied again; false (the old one kept) when it did not load. By the
    // loader, or with m_lock held once the SoundFont is in.
    bool loadFont(const FluidSynthLibrary &library, fluid_synth_t *synth,
                  const std::vector<PresetNumber> &presets);
    // With m_lock held, once the SoundFont is in.
    void noteOn(fluid_synth_t *synth, int channel, int key, int velocity);
    // With m_lock held, after the load: the audio device for an output that is open.
    bool openDevice();
    // With m_lock held.
    void closeDevice();
    // On the window's thread: lets the stream go when the silence has lasted the quiet period.
    void closeQuietStream();
    // By the thread that rendered the frames.
    void countSilence(const float *left, const float *right, int frames);
    static int renderAudio(void *data, int len, int nfx, float *fx[], int nout, float *out[]);

    const QString m_soundFont;
    const Output m_output;
    const QString m_libraryName;
    const FluidSynthLibrary *m_library = nullptr; // set by the loader before m_load turns Loaded
    fluid_settings_t *m_settings = nullptr;
    fluid_audio_driver_t *m_driver = nullptr;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_streaming{false};
    // Frames rendered since the last audible one, or since the stream or the last note began.
    std::atomic<qint64> m_silentFrames{0};
    // Receives, on the window's thread, the audio thread's word that the quiet period is over.
    QObject m_windowThread;

    // Published by the loader once the SoundFont is in; read lock-free by the audio callback.
    std::atomic<fluid_synth_t *> m_synth{nullptr};
    std::atomic<Load> m_load{Load::NotStarted};
    // Orders program changes, notes and the device against the loader applying the ones that
    // came before the load ended.
    std::mutex m_lock;
    std::array<int, 16> m_programs;
    // Notes on and not yet off while the SoundFont loads, per channel and key: their velocity.
    std::array<std::array<quint8, 128>, 16> m_heldNotes{};
    std::thread m_loader;
    // The SoundFont loaded; set by the loader, then changed with m_lock held.
    int m_fontId = -1;
    bool m_wholeFont = false;
    QByteArray m_viewName; // empty when whole
    std::vector<PresetNumber> m_viewPresets;
};

} // namespace platform
