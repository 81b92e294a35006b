#include "platform/fluidsynthmidi.h"

#include "platform/shortmessage.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <system_error>

namespace platform
{

namespace
{

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

// The synthesiser and ALSA write to stderr on every failed device; a machine without sound is a
// normal case here (the keys just stay silent), so both are told to keep quiet, once per process.
// ALSA is reached through the library FluidSynth already loaded, so nothing more is linked.
void quietLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        using AlsaErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);
        using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
        if (void *symbol = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
            reinterpret_cast<SetAlsaErrorHandler>(symbol)(ignoreAlsaError);
    });
}

} // namespace

QString FluidSynthMidiOut::defaultSoundFont()
{
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

FluidSynthMidiOut::FluidSynthMidiOut(const QString &soundFont, Output output)
    : m_soundFont(soundFont), m_output(output)
{
    quietLibraries();
    m_programs.fill(-1);
    m_settings = new_fluid_settings();
    if (!m_settings) {
        m_load = Load::Failed;
        return;
    }
    // 256 frames twice over: about 12 ms from key to sound at 44.1 kHz.
    fluid_settings_setint(m_settings, "audio.period-size", 256);
    fluid_settings_setint(m_settings, "audio.periods", 2);
    fluid_settings_setint(m_settings, "synth.cpu-cores", 1);
    // Only the instruments in use keep their samples in memory.
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(m_settings, "synth.polyphony", 32);
}

void FluidSynthMidiOut::startLoad()
{
    if (m_load != Load::NotStarted)
        return;
    m_load = Load::Running;
    try {
        m_loader = std::thread(&FluidSynthMidiOut::load, this);
    } catch (const std::system_error &) {
        m_load = Load::Failed;
    }
}

FluidSynthMidiOut::~FluidSynthMidiOut()
{
    close();
    // The load cannot be interrupted; at worst the window's unload waits for its rest.
    if (m_loader.joinable())
        m_loader.join();
    if (fluid_synth_t *synth = m_synth.load())
        delete_fluid_synth(synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

void FluidSynthMidiOut::load()
{
    const QByteArray path = QFile::encodeName(m_soundFont);
    fluid_synth_t *synth = new_fluid_synth(m_settings);
    if (synth && fluid_synth_sfload(synth, path.constData(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth);
        synth = nullptr;
    }
    const std::lock_guard lock(m_lock);
    if (synth) {
        for (int channel = 0; channel < int(m_programs.size()); ++channel) {
            if (m_programs[channel] >= 0)
                fluid_synth_program_change(synth, channel, m_programs[channel]);
            for (int key = 0; key < 128; ++key) {
                if (const quint8 velocity = m_heldNotes[channel][key])
                    fluid_synth_noteon(synth, channel, key, velocity);
            }
        }
    }
    m_heldNotes = {};
    m_synth.store(synth, std::memory_order_release);
    m_load = synth ? Load::Loaded : Load::Failed;
}

bool FluidSynthMidiOut::waitUntilLoaded()
{
    startLoad();
    if (m_loader.joinable())
        m_loader.join();
    return m_load == Load::Loaded;
}

bool FluidSynthMidiOut::open()
{
    if (m_open)
        return true;
    const QFileInfo file(m_soundFont);
    if (!file.isFile() || !file.isReadable() || m_load == Load::Failed)
        return false;
    if (m_output == Output::Offline) {
        m_open = true;
        return true;
    }
    for (const char *driver : {"pulseaudio", "alsa"}) {
        if (fluid_settings_setstr(m_settings, "audio.driver", driver) != FLUID_OK)
            continue;
        m_driver = new_fluid_audio_driver2(m_settings, &FluidSynthMidiOut::renderAudio, this);
        if (m_driver)
            break;
    }
    m_open = m_driver != nullptr;
    return m_open;
}

void FluidSynthMidiOut::shortMessage(quint32 message)
{
    if (!m_open)
        return;
    const ShortMessage decoded = decodeShortMessage(message);
    if (decoded.kind == ShortMessage::Kind::NoteOn)
        startLoad();
    const std::lock_guard lock(m_lock);
    fluid_synth_t *synth = m_synth.load(std::memory_order_acquire);
    switch (decoded.kind) {
    case ShortMessage::Kind::ProgramChange:
        m_programs[decoded.channel] = decoded.data1;
        if (synth)
            fluid_synth_program_change(synth, decoded.channel, decoded.data1);
        break;
    case ShortMessage::Kind::NoteOn:
        if (synth)
            fluid_synth_noteon(synth, decoded.channel, decoded.data1, decoded.data2);
        else
            m_heldNotes[decoded.channel][decoded.data1] = quint8(decoded.data2);
        break;
    case ShortMessage::Kind::NoteOff:
        if (synth)
            fluid_synth_noteoff(synth, decoded.channel, decoded.data1);
        else
            m_heldNotes[decoded.channel][decoded.data1] = 0;
        break;
    case ShortMessage::Kind::Other:
        break;
    }
}

void FluidSynthMidiOut::close()
{
    if (m_driver) {
        delete_fluid_audio_driver(m_driver);
        m_driver = nullptr;
    }
    // A note held while closing must not come back with the next open.
    const std::lock_guard lock(m_lock);
    if (fluid_synth_t *synth = m_synth.load(std::memory_order_acquire))
        fluid_synth_all_sounds_off(synth, -1);
    m_heldNotes = {};
    m_open = false;
}

QList<float> FluidSynthMidiOut::render(int frames)
{
    if (m_output != Output::Offline || frames <= 0 || !waitUntilLoaded())
        return {};
    QList<float> left(frames), right(frames), stereo(2 * frames);
    fluid_synth_write_float(m_synth.load(), frames, left.data(), 0, 1, right.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
    return stereo;
}

int FluidSynthMidiOut::renderAudio(void *data, int len, int, float *[], int nout, float *out[])
{
    // Until the SoundFont is in, the driver plays the silence it zeroed the buffers with.
    fluid_synth_t *synth = static_cast<FluidSynthMidiOut *>(data)->m_synth.load(std::memory_order_acquire);
    if (!synth || nout < 2)
        return FLUID_OK;
    return fluid_synth_write_float(synth, len, out[0], 0, 1, out[1], 0, 1);
}

} // namespace platform
