#include "platform/fluidsynthmidi.h"

#include "platform/dynamiclibrary.h"
#include "platform/plainfile.h"
#include "platform/shortmessage.h"
#include "platform/soundfontviewfiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <system_error>

namespace platform
{

// The synthesiser's functions, from the library loaded at run time. The declarations of its
// header give their types; nothing of it is linked.
struct FluidSynthLibrary {
    decltype(&::fluid_set_log_function) set_log_function;
    decltype(&::new_fluid_settings) new_settings;
    decltype(&::delete_fluid_settings) delete_settings;
    decltype(&::fluid_settings_setint) settings_setint;
    decltype(&::fluid_settings_setstr) settings_setstr;
    decltype(&::new_fluid_synth) new_synth;
    decltype(&::delete_fluid_synth) delete_synth;
    decltype(&::fluid_synth_sfload) synth_sfload;
    decltype(&::fluid_synth_program_change) synth_program_change;
    decltype(&::fluid_synth_unset_program) synth_unset_program;
    decltype(&::fluid_synth_noteon) synth_noteon;
    decltype(&::fluid_synth_noteoff) synth_noteoff;
    decltype(&::fluid_synth_all_sounds_off) synth_all_sounds_off;
    decltype(&::fluid_synth_write_float) synth_write_float;
    decltype(&::fluid_synth_sfunload) synth_sfunload;
    decltype(&::new_fluid_defsfloader) new_defsfloader;
    decltype(&::fluid_sfloader_set_callbacks) sfloader_set_callbacks;
    decltype(&::fluid_synth_add_sfloader) synth_add_sfloader;
    decltype(&::new_fluid_audio_driver2) new_audio_driver2;
    decltype(&::delete_fluid_audio_driver) delete_audio_driver;
};

namespace
{

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

// The synthesiser and ALSA write to stderr on every failed device; a machine without sound is a
// normal case here (the keys just stay silent), so both are told to keep quiet. ALSA is reached
// through the copy the synthesiser library already loaded, so nothing more is linked.
void quietLibraries(const FluidSynthLibrary &library)
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        library.set_log_function(level, nullptr, nullptr);
    using AlsaErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);
    using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
    if (void *alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
        if (void *symbol = ::dlsym(alsa, "snd_lib_error_set_handler"))
            reinterpret_cast<SetAlsaErrorHandler>(symbol)(ignoreAlsaError);
        ::dlclose(alsa);
    }
}

// Loaded once per process and name and never unloaded (its threads may outlive an output); null
// when the library or one of its functions is missing.
const FluidSynthLibrary *loadLibrary(const QString &name)
{
    static std::mutex lock;
    static std::map<QString, std::unique_ptr<FluidSynthLibrary>> loaded;
    const std::lock_guard guard(lock);
    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second.get();
    std::unique_ptr<FluidSynthLibrary> library;
    if (void *handle = ::dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL)) {
        auto l = std::make_unique<FluidSynthLibrary>();
        const bool complete = resolve(handle, "fluid_set_log_function", l->set_log_function) &&
                              resolve(handle, "new_fluid_settings", l->new_settings) &&
                              resolve(handle, "delete_fluid_settings", l->delete_settings) &&
                              resolve(handle, "fluid_settings_setint", l->settings_setint) &&
                              resolve(handle, "fluid_settings_setstr", l->settings_setstr) &&
                              resolve(handle, "new_fluid_synth", l->new_synth) &&
                              resolve(handle, "delete_fluid_synth", l->delete_synth) &&
                              resolve(handle, "fluid_synth_sfload", l->synth_sfload) &&
                              resolve(handle, "fluid_synth_program_change", l->synth_program_change) &&
                              resolve(handle, "fluid_synth_unset_program", l->synth_unset_program) &&
                              resolve(handle, "fluid_synth_noteon", l->synth_noteon) &&
                              resolve(handle, "fluid_synth_noteoff", l->synth_noteoff) &&
                              resolve(handle, "fluid_synth_all_sounds_off", l->synth_all_sounds_off) &&
                              resolve(handle, "fluid_synth_write_float", l->synth_write_float) &&
                              resolve(handle, "fluid_synth_sfunload", l->synth_sfunload) &&
                              resolve(handle, "new_fluid_defsfloader", l->new_defsfloader) &&
                              resolve(handle, "fluid_sfloader_set_callbacks", l->sfloader_set_callbacks) &&
                              resolve(handle, "fluid_synth_add_sfloader", l->synth_add_sfloader) &&
                              resolve(handle, "new_fluid_audio_driver2", l->new_audio_driver2) &&
                              resolve(handle, "delete_fluid_audio_driver", l->delete_audio_driver);
        if (complete) {
            quietLibraries(*l);
            library = std::move(l);
        }
    }
    return (loaded[name] = std::move(library)).get();
}

// The presets the channels' programs can sound: each channel's program, and what the synthesiser
// plays when its bank lacks it (the same program of bank 0, then bank 0's first; the percussion
// bank's first). The first presets of both banks are always in: a channel's first note without a
// program plays them.
std::vector<PresetNumber> presetsInUse(const std::array<int, 16> &programs)
{
    constexpr int PercussionChannel = 9, PercussionBank = 128;
    std::vector<PresetNumber> presets{{0, 0}, {PercussionBank, 0}};
    for (int channel = 0; channel < int(programs.size()); ++channel) {
        if (programs[channel] > 0)
            presets.push_back({channel == PercussionChannel ? PercussionBank : 0, programs[channel]});
    }
    return presets;
}

bool covers(const std::vector<PresetNumber> &loaded, const std::vector<PresetNumber> &wanted)
{
    return std::all_of(wanted.begin(), wanted.end(), [&](const PresetNumber &preset) {
        return std::find(loaded.begin(), loaded.end(), preset) != loaded.end();
    });
}

} // namespace

QString FluidSynthMidiOut::defaultSoundFont()
{
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

QString FluidSynthMidiOut::defaultLibrary()
{
    return QStringLiteral("libfluidsynth.so.3");
}

FluidSynthMidiOut::FluidSynthMidiOut(const QString &soundFont, Output output, const QString &library)
    : m_soundFont(soundFont), m_output(output), m_libraryName(library)
{
    m_programs.fill(-1);
}

FluidSynthMidiOut::~FluidSynthMidiOut()
{
    // The load cannot be interrupted; at worst the window's unload waits for its rest.
    if (m_loader.joinable())
        m_loader.join();
    close();
    if (m_library) {
        if (fluid_synth_t *synth = m_synth.load())
            m_library->delete_synth(synth);
        if (m_settings)
            m_library->delete_settings(m_settings);
    }
    if (!m_viewName.isEmpty())
        soundfontviewfiles::remove(m_viewName);
}

bool FluidSynthMidiOut::soundFontReadable() const
{
    return plainFileKind(m_soundFont) == PlainFileStatus::Ok && QFileInfo(m_soundFont).isReadable();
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
        m_open = false;
    }
}

void FluidSynthMidiOut::load()
{
    const FluidSynthLibrary *library = loadLibrary(m_libraryName);
    fluid_settings_t *settings = library ? library->new_settings() : nullptr;
    fluid_synth_t *synth = nullptr;
    if (settings) {
        // 256 frames twice over: about 12 ms from key to sound at 44.1 kHz.
        library->settings_setint(settings, "audio.period-size", 256);
        library->settings_setint(settings, "audio.periods", 2);
        library->settings_setint(settings, "synth.cpu-cores", 1);
        // Only the instruments in use keep their samples in memory.
        library->settings_setint(settings, "synth.dynamic-sample-loading", 1);
        library->settings_setint(settings, "synth.polyphony", 32);
        synth = library->new_synth(settings);
        // The views of the SoundFont come through the file callbacks of a loader of their own,
        // which the synthesiser tries before its usual one.
        fluid_sfloader_t *loader = synth ? library->new_defsfloader(settings) : nullptr;
        if (loader) {
            library->sfloader_set_callbacks(loader, soundfontviewfiles::open, soundfontviewfiles::read,
                                            soundfontviewfiles::seek, soundfontviewfiles::tell,
                                            soundfontviewfiles::close);
            library->synth_add_sfloader(synth, loader);
        } else {
            m_wholeFont = true;
        }
        std::array<int, 16> programs;
        {
            const std::lock_guard lock(m_lock);
            programs = m_programs;
        }
        if (synth && !loadFont(*library, synth, presetsInUse(programs))) {
            library->delete_synth(synth);
            synth = nullptr;
        }
    }
    const std::lock_guard lock(m_lock);
    m_library = library;
    m_settings = settings;
    if (synth) {
        // Programs changed while the SoundFont loaded may need presets of another view.
        if (!m_wholeFont && !covers(m_viewPresets, presetsInUse(m_programs)))
            loadFont(*library, synth, presetsInUse(m_programs));
        for (int channel = 0; channel < int(m_programs.size()); ++channel) {
            // Samples load for the instruments in use only: a channel that was given no
            // program holds none until its first note (the keys play on one channel).
            if (m_programs[channel] >= 0)
                library->synth_program_change(synth, channel, m_programs[channel]);
            else
                library->synth_unset_program(synth, channel);
            for (int key = 0; key < 128; ++key) {
                if (const quint8 velocity = m_heldNotes[channel][key])
                    noteOn(synth, channel, key, velocity);
            }
        }
    }
    m_heldNotes = {};
    // Reading the SoundFont leaves megabytes of freed heap behind (its chunks, the presets of the
    // channels that were unset): give them back.
    malloc_trim(0);
    m_synth.store(synth, std::memory_order_release);
    m_load = synth ? Load::Loaded : Load::Failed;
    if (m_open && !openDevice())
        m_open = false;
}

bool FluidSynthMidiOut::loadFont(const FluidSynthLibrary &library, fluid_synth_t *synth,
                                 const std::vector<PresetNumber> &presets)
{
    int id = FLUID_FAILED;
    QByteArray viewName;
    // The synthesiser opens the path itself when it loads the font whole: nothing but a plain file
    // may reach it.
    QFile file;
    if (openPlainFile(m_soundFont, file) != PlainFileStatus::Ok)
        return false;
    if (!m_wholeFont) {
        // The synthesiser parses every preset it is given, zones and generators: a view with the
        // presets in use alone spares megabytes. A file it cannot make a view of loads whole.
        std::optional<SoundFontView> view = soundFontView(file, presets);
        if (view) {
            viewName = soundfontviewfiles::add(m_soundFont, std::move(*view));
            id = library.synth_sfload(synth, viewName.constData(), 0);
            if (id == FLUID_FAILED)
                soundfontviewfiles::remove(viewName);
        }
        if (id == FLUID_FAILED)
            m_wholeFont = true;
    }
    if (id == FLUID_FAILED) {
        viewName.clear();
        // Loaded whole, every preset of the file is parsed and kept: only a file within the bound
        // gets that far.
        if (plainFileKind(m_soundFont, WholeSoundFontSizeLimit) != PlainFileStatus::Ok)
            return false;
        id = library.synth_sfload(synth, QFile::encodeName(m_soundFont).constData(), 0);
    }
    if (id == FLUID_FAILED)
        return false;
    const bool replacing = m_fontId != FLUID_FAILED;
    if (replacing) {
        library.synth_sfunload(synth, m_fontId, 0);
        soundfontviewfiles::remove(m_viewName);
    }
    m_fontId = id;
    m_viewName = viewName;
    m_viewPresets = presets;
    // Every channel with a program takes its preset from the SoundFont now loaded (the first
    // load leaves that to the loader).
    for (int channel = 0; replacing && channel < int(m_programs.size()); ++channel) {
        if (m_programs[channel] >= 0)
            library.synth_program_change(synth, channel, m_programs[channel]);
    }
    return true;
}

bool FluidSynthMidiOut::openDevice()
{
    if (m_load != Load::Loaded)
        return false;
    if (m_streaming)
        return true;
    m_silentFrames = 0;
    if (m_output == Output::AudioDevice) {
        for (const char *driver : {"pulseaudio", "alsa"}) {
            if (m_library->settings_setstr(m_settings, "audio.driver", driver) != FLUID_OK)
                continue;
            m_driver = m_library->new_audio_driver2(m_settings, &FluidSynthMidiOut::renderAudio, this);
            if (m_driver)
                break;
        }
        if (!m_driver)
            return false;
    }
    m_streaming = true;
    return true;
}

void FluidSynthMidiOut::closeDevice()
{
    if (m_driver) {
        m_library->delete_audio_driver(m_driver);
        m_driver = nullptr;
    }
    m_streaming = false;
}

void FluidSynthMidiOut::closeQuietStream()
{
    const std::lock_guard lock(m_lock);
    // A note may have come since the audio thread told of the silence.
    if (m_silentFrames >= QuietFrames)
        closeDevice();
}

void FluidSynthMidiOut::countSilence(const float *left, const float *right, int frames)
{
    // Below the least step of 16-bit audio nothing is heard; the reverberation's last traces stay
    // there, above true zero, for a while.
    constexpr float Audible = 1.0f / 32768;
    for (int i = 0; i < frames; ++i) {
        if (std::abs(left[i]) >= Audible || std::abs(right[i]) >= Audible) {
            m_silentFrames = 0;
            return;
        }
    }
    const qint64 before = m_silentFrames.fetch_add(frames);
    if (before < QuietFrames && before + frames >= QuietFrames)
        QMetaObject::invokeMethod(
            &m_windowThread, [this] { closeQuietStream(); }, Qt::QueuedConnection);
}

void FluidSynthMidiOut::noteOn(fluid_synth_t *synth, int channel, int key, int velocity)
{
    // A channel's first note without a program change plays the default instrument.
    if (m_programs[channel] < 0) {
        m_programs[channel] = 0;
        m_library->synth_program_change(synth, channel, 0);
    }
    m_library->synth_noteon(synth, channel, key, velocity);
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
    if (!soundFontReadable() || !waitUntilLoaded())
        return false;
    const std::lock_guard lock(m_lock);
    m_open = openDevice();
    return m_open;
}

bool FluidSynthMidiOut::openDeferred()
{
    if (m_open)
        return true;
    if (!soundFontReadable() || m_load == Load::Failed)
        return false;
    if (m_load == Load::Loaded)
        return open();
    // The loader reads this flag under the lock when it ends.
    const std::lock_guard lock(m_lock);
    if (m_load == Load::Loaded)
        m_open = openDevice();
    else
        m_open = m_load != Load::Failed;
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
        if (synth && !m_wholeFont && !covers(m_viewPresets, presetsInUse(m_programs)))
            loadFont(*m_library, synth, presetsInUse(m_programs));
        if (synth)
            m_library->synth_program_change(synth, decoded.channel, decoded.data1);
        break;
    case ShortMessage::Kind::NoteOn:
        if (synth) {
            // The first note after a silence opens the stream again: it plays from the first frame.
            m_silentFrames = 0;
            if (!openDevice()) {
                m_open = false;
                break;
            }
            noteOn(synth, decoded.channel, decoded.data1, decoded.data2);
        } else
            m_heldNotes[decoded.channel][decoded.data1] = quint8(decoded.data2);
        break;
    case ShortMessage::Kind::NoteOff:
        if (synth)
            m_library->synth_noteoff(synth, decoded.channel, decoded.data1);
        else
            m_heldNotes[decoded.channel][decoded.data1] = 0;
        break;
    case ShortMessage::Kind::Other:
        break;
    }
}

void FluidSynthMidiOut::close()
{
    // A note held while closing must not come back with the next open.
    const std::lock_guard lock(m_lock);
    closeDevice();
    if (fluid_synth_t *synth = m_synth.load(std::memory_order_acquire))
        m_library->synth_all_sounds_off(synth, -1);
    m_heldNotes = {};
    m_open = false;
}

QList<float> FluidSynthMidiOut::render(int frames)
{
    if (m_output != Output::Offline || frames <= 0 || !waitUntilLoaded())
        return {};
    QList<float> left(frames), right(frames), stereo(2 * frames);
    m_library->synth_write_float(m_synth.load(), frames, left.data(), 0, 1, right.data(), 0, 1);
    countSilence(left.constData(), right.constData(), frames);
    for (int i = 0; i < frames; ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
    return stereo;
}

int FluidSynthMidiOut::renderAudio(void *data, int len, int, float *[], int nout, float *out[])
{
    // Until the SoundFont is in, the driver plays the silence it zeroed the buffers with.
    auto *self = static_cast<FluidSynthMidiOut *>(data);
    fluid_synth_t *synth = self->m_synth.load(std::memory_order_acquire);
    if (!synth || nout < 2)
        return FLUID_OK;
    const int written = self->m_library->synth_write_float(synth, len, out[0], 0, 1, out[1], 0, 1);
    self->countSilence(out[0], out[1], len);
    return written;
}

} // namespace platform
