#include "platform/fluidsynthmidi.h"

#include "platform/dynamiclibrary.h"
#include "platform/plainfile.h"
#include "platform/shortmessage.h"
#include "platform/soundfontviewfiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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

using Clock = std::chrono::steady_clock;

// The whole output, shared by the object the window holds and by the worker, so that a worker held
// inside the sound library at the end can keep what it uses.
struct FluidSynthMidiOut::Engine : std::enable_shared_from_this<Engine> {
    enum class Load { NotStarted, Running, Loaded, Failed };
    // What the window's thread hands the worker.
    struct Item {
        enum class Kind { Message, Open, Close } kind;
        quint32 message;
        Clock::time_point sent;
    };
    // A stream that has not asked for frames for this long is not fed any more: its server died
    // or stopped answering (a paced stream asks every few milliseconds).
    static constexpr auto StalledAfter = std::chrono::seconds(1);
    // The messages waiting for a worker held up by a device; more notes than this are dropped.
    static constexpr std::size_t MaxWaiting = 1024;
    // How long the end of the output waits for a worker held inside the sound library.
    static constexpr auto ExitWait = std::chrono::seconds(1);
    // How far the stream may run ahead of the clock before its thread waits: a few of the device's
    // buffers. A paced device that buffers more is filled at the clock's pace until it starts
    // playing, then plays with its buffer as full as ever: the wait never leaves it short.
    static constexpr auto PaceLead = std::chrono::milliseconds(50);

    Engine(const QString &soundFont, Output output, const QString &library, AudioDeviceRules rules)
        : soundFont(soundFont), output(output), libraryName(library), rules(std::move(rules))
    {
        programs.fill(-1);
    }
    ~Engine();

    // The window's thread.
    bool soundFontReadable() const;
    void post(Item::Kind kind, quint32 message = 0);
    void startWorker();
    bool waitUntilLoaded();
    void flush();
    void finish();

    // The worker.
    void run();
    void loadSynth();
    bool loadFont(const std::vector<PresetNumber> &presets);
    std::vector<Item> take();
    // The messages that came while the SoundFont loaded: only their outcome counts (each channel's
    // last program, whether the device is wanted, which notes were struck and which are still
    // held), so that a key tapped again and again during the load sounds once when it ends.
    void fold(const std::vector<Item> &items);
    void play(const Item &item);
    void noteOn(int channel, int key, int velocity);
    // True when the stream runs (opened now if it was not) and a note sent at that time is not too
    // late for it.
    bool streamFor(Clock::time_point sent);
    bool openDevice();
    void closeDevice();
    // A call into the sound library that may wait on the device; the notes it kept waiting longer
    // than the deadline are late.
    template <typename Call> auto onDevice(Call call);
    void closeOnceQuiet();
    void countSilence(const float *left, const float *right, int frames);
    void pace(int frames);
    static int renderAudio(void *data, int len, int nfx, float *fx[], int nout, float *out[]);

    const QString soundFont;
    const Output output;
    const QString libraryName;
    const AudioDeviceRules rules;

    // Shared with the window's thread, under `lock`, which no one holds for longer than handing
    // over.
    std::mutex lock;
    std::condition_variable wake;     // the worker waits for work
    std::condition_variable progress; // the window's thread waits for the load, a flush, the end
    std::vector<Item> waiting;
    quint64 posted = 0, done = 0;
    bool quietPending = false;
    bool stopping = false;
    bool ended = false;
    Load load = Load::NotStarted;
    std::thread worker;

    std::atomic<bool> open{false}; // as the window sees it
    std::atomic<bool> streaming{false};
    std::atomic<bool> inDevice{false};
    // Frames rendered since the last audible one, or since the stream or the last note began.
    std::atomic<qint64> silentFrames{0};
    // When the stream last asked for frames, in the clock's ticks.
    std::atomic<Clock::rep> lastRender{0};
    // Frames the stream has taken since it opened.
    std::atomic<qint64> streamedFrames{0};

    // The stream's thread waits under `paceLock` when it runs ahead of the clock; each closing of
    // the stream counts one more, which ends the wait under way. The callbacks after it still
    // wait (the frames stay paced while the library ends the stream's thread), none longer than
    // the frames it asked for.
    std::mutex paceLock;
    std::condition_variable paceWake;
    quint64 streamClosings = 0;
    // When the stream asked for its first frames (the stream's thread's alone).
    Clock::time_point streamStart{};

    // The worker's alone (render() uses the synthesiser once the load has ended).
    const FluidSynthLibrary *library = nullptr;
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_audio_driver_t *driver = nullptr;
    bool deviceWanted = false;
    Clock::time_point retryAt{};
    // Notes sent before this waited too long for the device.
    Clock::time_point lateBefore{};
    std::array<int, 16> programs;
    // A note struck while the SoundFont loads, however often: it sounds once when the load ends,
    // with its last strike's velocity (0: not struck), and is let go at once if its key went up
    // meanwhile, as a quick tap is.
    struct StruckNote {
        quint8 velocity = 0;
        bool held = false;
    };
    std::array<std::array<StruckNote, 128>, 16> struckNotes{};
    int fontId = -1;
    bool wholeFont = false;
    QByteArray viewName; // empty when whole
    std::vector<PresetNumber> viewPresets;
};

FluidSynthMidiOut::Engine::~Engine()
{
    if (library) {
        if (synth)
            library->delete_synth(synth);
        if (settings)
            library->delete_settings(settings);
    }
    if (!viewName.isEmpty())
        soundfontviewfiles::remove(viewName);
}

bool FluidSynthMidiOut::Engine::soundFontReadable() const
{
    return plainFileKind(soundFont) == PlainFileStatus::Ok && QFileInfo(soundFont).isReadable();
}

void FluidSynthMidiOut::Engine::post(Item::Kind kind, quint32 message)
{
    {
        const std::lock_guard guard(lock);
        const bool note = kind == Item::Kind::Message &&
                          decodeShortMessage(message).kind != ShortMessage::Kind::ProgramChange;
        if (note && waiting.size() >= MaxWaiting)
            return;
        waiting.push_back({kind, message, Clock::now()});
        ++posted;
    }
    wake.notify_one();
}

void FluidSynthMidiOut::Engine::startWorker()
{
    const std::lock_guard guard(lock);
    if (load != Load::NotStarted)
        return;
    load = Load::Running;
    try {
        worker = std::thread([self = shared_from_this()] { self->run(); });
    } catch (const std::system_error &) {
        load = Load::Failed;
        open = false;
    }
}

bool FluidSynthMidiOut::Engine::waitUntilLoaded()
{
    startWorker();
    std::unique_lock guard(lock);
    progress.wait(guard, [this] { return load != Load::Running; });
    return load == Load::Loaded;
}

void FluidSynthMidiOut::Engine::flush()
{
    startWorker();
    std::unique_lock guard(lock);
    const quint64 target = posted;
    progress.wait(guard, [&] { return ended || load == Load::Failed || (done >= target && !quietPending); });
}

void FluidSynthMidiOut::Engine::finish()
{
    std::unique_lock guard(lock);
    stopping = true;
    wake.notify_one();
    if (!worker.joinable())
        return;
    // The load always ends, and so does a device that answers; one that does not answer (a
    // stopped sound server) may hold the worker for ever.
    while (!progress.wait_for(guard, ExitWait, [this] { return ended; })) {
        if (inDevice) {
            // It keeps the engine, and cleans up should the device answer after all.
            worker.detach();
            return;
        }
    }
    guard.unlock();
    worker.join();
}

std::vector<FluidSynthMidiOut::Engine::Item> FluidSynthMidiOut::Engine::take()
{
    const std::lock_guard guard(lock);
    return std::exchange(waiting, {});
}

void FluidSynthMidiOut::Engine::run()
{
    loadSynth();
    for (;;) {
        std::vector<Item> items;
        bool quiet = false;
        {
            std::unique_lock guard(lock);
            wake.wait(guard, [this] { return stopping || quietPending || !waiting.empty(); });
            if (stopping)
                break;
            items = std::exchange(waiting, {});
            quiet = quietPending;
        }
        if (synth) {
            for (const Item &item : items)
                play(item);
        }
        if (quiet)
            closeOnceQuiet();
        {
            const std::lock_guard guard(lock);
            done += items.size();
            if (quiet)
                quietPending = false;
        }
        progress.notify_all();
    }
    closeDevice();
    const std::lock_guard guard(lock);
    ended = true;
    progress.notify_all();
}

void FluidSynthMidiOut::Engine::fold(const std::vector<Item> &items)
{
    for (const Item &item : items) {
        if (item.kind != Item::Kind::Message) {
            deviceWanted = item.kind == Item::Kind::Open;
            struckNotes = {};
            continue;
        }
        const ShortMessage decoded = decodeShortMessage(item.message);
        switch (decoded.kind) {
        case ShortMessage::Kind::ProgramChange:
            programs[decoded.channel] = decoded.data1;
            break;
        case ShortMessage::Kind::NoteOn:
            struckNotes[decoded.channel][decoded.data1] = {quint8(decoded.data2), true};
            break;
        case ShortMessage::Kind::NoteOff:
            struckNotes[decoded.channel][decoded.data1].held = false;
            break;
        case ShortMessage::Kind::Other:
            break;
        }
    }
}

void FluidSynthMidiOut::Engine::loadSynth()
{
    std::vector<Item> before = take();
    fold(before);
    std::size_t folded = before.size();
    library = loadLibrary(libraryName);
    settings = library ? library->new_settings() : nullptr;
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
            wholeFont = true;
        }
        if (synth && !loadFont(presetsInUse(programs))) {
            library->delete_synth(synth);
            synth = nullptr;
        }
    }
    // What came while the SoundFont loaded.
    before = take();
    fold(before);
    folded += before.size();
    if (synth) {
        // Programs changed while the SoundFont loaded may need presets of another view.
        if (!wholeFont && !covers(viewPresets, presetsInUse(programs)))
            loadFont(presetsInUse(programs));
        for (int channel = 0; channel < int(programs.size()); ++channel) {
            // Samples load for the instruments in use only: a channel that was given no
            // program holds none until its first note (the keys play on one channel).
            if (programs[channel] >= 0)
                library->synth_program_change(synth, channel, programs[channel]);
            else
                library->synth_unset_program(synth, channel);
        }
    }
    // Reading the SoundFont leaves megabytes of freed heap behind (its chunks, the presets of the
    // channels that were unset): give them back.
    malloc_trim(0);
    {
        const std::lock_guard guard(lock);
        load = synth ? Load::Loaded : Load::Failed;
        if (!synth)
            open = false;
    }
    progress.notify_all();
    // The notes struck during the load sound now, on a stream that opens for them; the time the
    // load took does not make them late, only the device can. A key that went up meanwhile lets
    // its note go at once: the synthesiser still plays its attack and release, so that the first
    // key, tapped faster than the load, sounds like every later one. Only then are the messages
    // sent during the load done: a flush waits for these notes, an open() does not wait for the
    // device.
    if (synth && deviceWanted && streamFor(Clock::now())) {
        for (int channel = 0; channel < int(programs.size()); ++channel) {
            for (int key = 0; key < 128; ++key) {
                const StruckNote note = struckNotes[channel][key];
                if (note.velocity == 0)
                    continue;
                noteOn(channel, key, note.velocity);
                if (!note.held)
                    library->synth_noteoff(synth, channel, key);
            }
        }
    }
    struckNotes = {};
    {
        const std::lock_guard guard(lock);
        done += folded;
    }
    progress.notify_all();
}

bool FluidSynthMidiOut::Engine::loadFont(const std::vector<PresetNumber> &presets)
{
    int id = FLUID_FAILED;
    QByteArray name;
    // The synthesiser opens the path itself when it loads the font whole: nothing but a plain file
    // may reach it.
    QFile file;
    if (openPlainFile(soundFont, file) != PlainFileStatus::Ok)
        return false;
    if (!wholeFont) {
        // The synthesiser parses every preset it is given, zones and generators: a view with the
        // presets in use alone spares megabytes. A file it cannot make a view of loads whole.
        std::optional<SoundFontView> view = soundFontView(file, presets);
        if (view) {
            name = soundfontviewfiles::add(soundFont, std::move(*view));
            id = library->synth_sfload(synth, name.constData(), 0);
            if (id == FLUID_FAILED)
                soundfontviewfiles::remove(name);
        }
        if (id == FLUID_FAILED)
            wholeFont = true;
    }
    if (id == FLUID_FAILED) {
        name.clear();
        // Loaded whole, every preset of the file is parsed and kept: only a file within the bound
        // gets that far.
        if (plainFileKind(soundFont, WholeSoundFontSizeLimit) != PlainFileStatus::Ok)
            return false;
        id = library->synth_sfload(synth, QFile::encodeName(soundFont).constData(), 0);
    }
    if (id == FLUID_FAILED)
        return false;
    const bool replacing = fontId != FLUID_FAILED;
    if (replacing) {
        library->synth_sfunload(synth, fontId, 0);
        soundfontviewfiles::remove(viewName);
    }
    fontId = id;
    viewName = name;
    viewPresets = presets;
    // Every channel with a program takes its preset from the SoundFont now loaded (the first
    // load leaves that to loadSynth()).
    for (int channel = 0; replacing && channel < int(programs.size()); ++channel) {
        if (programs[channel] >= 0)
            library->synth_program_change(synth, channel, programs[channel]);
    }
    return true;
}

void FluidSynthMidiOut::Engine::play(const Item &item)
{
    switch (item.kind) {
    case Item::Kind::Open:
        // Asked for by the user: the device is tried now, whatever failed before.
        deviceWanted = true;
        retryAt = {};
        openDevice();
        return;
    case Item::Kind::Close:
        // A note held while closing must not come back with the next open.
        deviceWanted = false;
        closeDevice();
        library->synth_all_sounds_off(synth, -1);
        return;
    case Item::Kind::Message:
        break;
    }
    const ShortMessage decoded = decodeShortMessage(item.message);
    switch (decoded.kind) {
    case ShortMessage::Kind::ProgramChange:
        programs[decoded.channel] = decoded.data1;
        if (!wholeFont && !covers(viewPresets, presetsInUse(programs)))
            loadFont(presetsInUse(programs));
        library->synth_program_change(synth, decoded.channel, decoded.data1);
        break;
    case ShortMessage::Kind::NoteOn:
        if (deviceWanted && streamFor(item.sent))
            noteOn(decoded.channel, decoded.data1, decoded.data2);
        break;
    case ShortMessage::Kind::NoteOff:
        library->synth_noteoff(synth, decoded.channel, decoded.data1);
        break;
    case ShortMessage::Kind::Other:
        break;
    }
}

void FluidSynthMidiOut::Engine::noteOn(int channel, int key, int velocity)
{
    // A channel's first note without a program change plays the default instrument.
    if (programs[channel] < 0) {
        programs[channel] = 0;
        library->synth_program_change(synth, channel, 0);
    }
    library->synth_noteon(synth, channel, key, velocity);
}

template <typename Call> auto FluidSynthMidiOut::Engine::onDevice(Call call)
{
    const Clock::time_point start = Clock::now();
    inDevice = true;
    const auto result = call();
    inDevice = false;
    const Clock::time_point end = Clock::now();
    if (end - start > rules.noteDeadline)
        lateBefore = std::max(lateBefore, end - rules.noteDeadline);
    return result;
}

bool FluidSynthMidiOut::Engine::streamFor(Clock::time_point sent)
{
    const Clock::time_point now = Clock::now();
    if (streaming && output == Output::AudioDevice &&
        now - Clock::time_point(Clock::duration(lastRender.load())) > StalledAfter)
        closeDevice();
    // The first note after a silence opens the stream again: it plays from the first frame.
    silentFrames = 0;
    if (!streaming && now >= retryAt && !openDevice())
        retryAt = Clock::now() + rules.retryAfter;
    return streaming && sent >= lateBefore;
}

bool FluidSynthMidiOut::Engine::openDevice()
{
    if (streaming)
        return true;
    silentFrames = 0;
    streamedFrames = 0;
    const bool opened = onDevice([this] {
        if (rules.gate && !rules.gate())
            return false;
        if (output == Output::Offline)
            return true;
        for (const char *name : {"pulseaudio", "alsa"}) {
            if (library->settings_setstr(settings, "audio.driver", name) != FLUID_OK)
                continue;
            driver = library->new_audio_driver2(settings, &Engine::renderAudio, this);
            if (driver)
                return true;
        }
        return false;
    });
    // The stream is fed from now on (the time its opening took does not count as a stall).
    lastRender = Clock::now().time_since_epoch().count();
    streaming = opened;
    return opened;
}

void FluidSynthMidiOut::Engine::closeDevice()
{
    if (driver) {
        {
            const std::lock_guard guard(paceLock);
            ++streamClosings;
        }
        paceWake.notify_all();
        // Waits for the stream's thread, which a server that does not answer holds.
        onDevice([this] {
            library->delete_audio_driver(driver);
            return true;
        });
        driver = nullptr;
    }
    streaming = false;
}

void FluidSynthMidiOut::Engine::closeOnceQuiet()
{
    // A note may have come since the stream told of the silence.
    if (silentFrames >= QuietFrames)
        closeDevice();
}

void FluidSynthMidiOut::Engine::countSilence(const float *left, const float *right, int frames)
{
    // Below the least step of 16-bit audio nothing is heard; the reverberation's last traces stay
    // there, above true zero, for a while.
    constexpr float Audible = 1.0f / 32768;
    for (int i = 0; i < frames; ++i) {
        if (std::abs(left[i]) >= Audible || std::abs(right[i]) >= Audible) {
            silentFrames = 0;
            return;
        }
    }
    const qint64 before = silentFrames.fetch_add(frames);
    if (before < QuietFrames && before + frames >= QuietFrames) {
        {
            const std::lock_guard guard(lock);
            quietPending = true;
        }
        wake.notify_one();
    }
}

void FluidSynthMidiOut::Engine::pace(int frames)
{
    // A device that takes frames as fast as they come (ALSA's null device, a machine without a
    // sound card) would have the synthesiser render flat out, a core busy for every second of
    // sound, and the quiet period over long before its time. Such a stream is held to the clock
    // from its first frames; a paced device keeps it there by itself, and never waits here.
    const Clock::time_point now = Clock::now();
    const qint64 before = streamedFrames.fetch_add(frames);
    if (before == 0)
        streamStart = now;
    const auto due = streamStart + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(double(before + frames) / SampleRate));
    if (due - now <= PaceLead)
        return;
    std::unique_lock guard(paceLock);
    const quint64 closings = streamClosings;
    paceWake.wait_until(guard, due - PaceLead, [&] { return streamClosings != closings; });
}

int FluidSynthMidiOut::Engine::renderAudio(void *data, int len, int, float *[], int nout, float *out[])
{
    auto *self = static_cast<Engine *>(data);
    self->lastRender = Clock::now().time_since_epoch().count();
    if (nout < 2)
        return FLUID_OK;
    const int written = self->library->synth_write_float(self->synth, len, out[0], 0, 1, out[1], 0, 1);
    self->countSilence(out[0], out[1], len);
    self->pace(len);
    return written;
}

QString FluidSynthMidiOut::defaultSoundFont()
{
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

QString FluidSynthMidiOut::defaultLibrary()
{
    return QStringLiteral("libfluidsynth.so.3");
}

FluidSynthMidiOut::FluidSynthMidiOut(const QString &soundFont, Output output, const QString &library,
                                     AudioDeviceRules rules)
    : m_engine(std::make_shared<Engine>(soundFont, output, library, std::move(rules)))
{
}

FluidSynthMidiOut::~FluidSynthMidiOut()
{
    m_engine->finish();
}

bool FluidSynthMidiOut::open()
{
    if (!m_engine->soundFontReadable() || !m_engine->waitUntilLoaded())
        return false;
    m_engine->open = true;
    m_engine->post(Engine::Item::Kind::Open);
    return true;
}

bool FluidSynthMidiOut::openDeferred()
{
    if (m_engine->open)
        return true;
    if (!m_engine->soundFontReadable())
        return false;
    {
        const std::lock_guard guard(m_engine->lock);
        if (m_engine->load == Engine::Load::Failed)
            return false;
        m_engine->open = true;
    }
    m_engine->post(Engine::Item::Kind::Open);
    return true;
}

void FluidSynthMidiOut::shortMessage(quint32 message)
{
    if (!m_engine->open)
        return;
    m_engine->post(Engine::Item::Kind::Message, message);
    if (decodeShortMessage(message).kind == ShortMessage::Kind::NoteOn)
        m_engine->startWorker();
}

void FluidSynthMidiOut::close()
{
    m_engine->open = false;
    m_engine->post(Engine::Item::Kind::Close);
}

bool FluidSynthMidiOut::isOpen() const
{
    return m_engine->open;
}

bool FluidSynthMidiOut::isStreaming() const
{
    return m_engine->streaming;
}

qint64 FluidSynthMidiOut::streamedFrames() const
{
    return m_engine->streamedFrames;
}

bool FluidSynthMidiOut::waitUntilLoaded()
{
    return m_engine->waitUntilLoaded();
}

void FluidSynthMidiOut::flush()
{
    m_engine->flush();
}

QList<float> FluidSynthMidiOut::render(int frames)
{
    if (m_engine->output != Output::Offline || frames <= 0 || !waitUntilLoaded())
        return {};
    flush();
    QList<float> left(frames), right(frames), stereo(2 * frames);
    Engine &engine = *m_engine;
    engine.library->synth_write_float(engine.synth, frames, left.data(), 0, 1, right.data(), 0, 1);
    engine.countSilence(left.constData(), right.constData(), frames);
    for (int i = 0; i < frames; ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
    return stereo;
}

} // namespace platform
