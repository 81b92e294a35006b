#include "platform/fluidsynthmidi.h"
#include "platform/shortmessage.h"
#include "support/desktopwait.h"
#include "support/privatepulse.h"
#include "support/specialfiles.h"
#include "support/testregistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <optional>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using platform::AudioDeviceRules;
using platform::FluidSynthMidiOut;
using platform::ShortMessage;
using Kind = ShortMessage::Kind;

Q_DECLARE_METATYPE(ShortMessage)

namespace
{

constexpr int SampleRate = 44100; // the synthesiser's default
constexpr quint32 Organ = 0xC3 | (19 << 8);

quint32 noteOn(int note, int velocity)
{
    return 0x93 | quint32(note) << 8 | quint32(velocity) << 16;
}

// Loudest sample of a stretch of interleaved stereo.
float peak(const QList<float> &stereo)
{
    float loudest = 0;
    for (float sample : stereo)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

// Loudest sample of the last tenth of a second of a stretch of interleaved stereo.
float tailPeak(const QList<float> &stereo)
{
    return peak(stereo.mid(std::max<qsizetype>(0, stereo.size() - SampleRate / 5)));
}

bool haveSoundFont()
{
    return QFileInfo::exists(FluidSynthMidiOut::defaultSoundFont());
}

// The streams playing on the sound server that the test runs against.
int soundServerStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(tmtest::PatienceMs) || pactl.exitCode() != 0)
        return -1;
    return int(pactl.readAllStandardOutput().count('\n'));
}

// While it lives, the process's sound client finds no sound server, and ALSA's default device is
// its null device, which takes frames as fast as they come (a machine without a sound card).
class AlsaNullDevice
{
public:
    AlsaNullDevice()
    {
        const QByteArray config = QFile::encodeName(m_dir.filePath(QStringLiteral("asound.conf")));
        const QByteArray client = QFile::encodeName(m_dir.filePath(QStringLiteral("client.conf")));
        m_ready = write(config, "pcm.!default { type null }\n") && write(client, "autospawn = no\n");
        // Another configuration file makes ALSA read its configuration again.
        set("ALSA_CONFIG_PATH", config);
        set("PULSE_CLIENTCONFIG", client);
        set("PULSE_SERVER", "unix:" + QFile::encodeName(m_dir.filePath(QStringLiteral("none"))));
    }
    ~AlsaNullDevice()
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    AlsaNullDevice(const AlsaNullDevice &) = delete;
    AlsaNullDevice &operator=(const AlsaNullDevice &) = delete;
    bool ready() const { return m_ready; }

private:
    static bool write(const QByteArray &path, const QByteArray &text)
    {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    void set(const char *name, const QByteArray &value)
    {
        m_saved.emplace_back(name,
                             qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
    QTemporaryDir m_dir;
    bool m_ready = false;
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};

} // namespace

class TestFluidSynthMidi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<quint32>("message");
        QTest::addColumn<ShortMessage>("expected");
        QTest::newRow("program change ch 4") << 0x00C3u << ShortMessage{Kind::ProgramChange, 3, 0, 0};
        QTest::newRow("program 127") << (0xC3u | 127 << 8) << ShortMessage{Kind::ProgramChange, 3, 127, 0};
        QTest::newRow("program ignores byte 3") << 0x55'0AC3u << ShortMessage{Kind::ProgramChange, 3, 10, 0};
        QTest::newRow("key down") << noteOn(72, 120) << ShortMessage{Kind::NoteOn, 3, 72, 120};
        QTest::newRow("key up: velocity 0") << noteOn(72, 0) << ShortMessage{Kind::NoteOff, 3, 72, 0};
        QTest::newRow("note-off status") << 0x40'3C80u << ShortMessage{Kind::NoteOff, 0, 60, 64};
        QTest::newRow("channel 16") << 0x78'249Fu << ShortMessage{Kind::NoteOn, 15, 36, 120};
        QTest::newRow("high bits masked") << 0xFF'FFFF'93u << ShortMessage{Kind::NoteOn, 3, 127, 127};
        QTest::newRow("velocity 128 is 0") << 0x80'3C93u << ShortMessage{Kind::NoteOff, 3, 60, 0};
        QTest::newRow("program 200 masked")
            << (0xC3u | 200 << 8) << ShortMessage{Kind::ProgramChange, 3, 72, 0};
        QTest::newRow("control change") << 0x7F'07B3u << ShortMessage{};
        QTest::newRow("pitch bend") << 0x40'00E3u << ShortMessage{};
        QTest::newRow("system reset") << 0xFFu << ShortMessage{};
        QTest::newRow("running status") << 0x78'3C3Cu << ShortMessage{};
        QTest::newRow("zero") << 0u << ShortMessage{};
    }
    void decode()
    {
        QFETCH(quint32, message);
        QFETCH(ShortMessage, expected);
        QCOMPARE(platform::decodeShortMessage(message), expected);
    }

    // The key sound path on the synthesiser itself: instrument, key down, key up.
    void rendersNoteAndItsRelease()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline);
        QVERIFY(out.open());
        out.shortMessage(Organ);
        QVERIFY(out.waitUntilLoaded());
        QCOMPARE(tailPeak(out.render(SampleRate / 10)), 0.0f);

        out.shortMessage(noteOn(72, 120));
        const QList<float> held = out.render(SampleRate / 2);
        QCOMPARE(held.size(), SampleRate);
        QVERIFY2(tailPeak(held) > 0.001f, "a held organ note still sounds");

        out.shortMessage(noteOn(72, 0));
        const QList<float> released = out.render(2 * SampleRate);
        QVERIFY2(tailPeak(released) < tailPeak(held) / 100, "the released note died away");
    }

    // A closed output plays nothing, and a note held while closing does not come back on reopening.
    void closedOutputIsSilent()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline);
        QVERIFY(out.waitUntilLoaded());
        out.shortMessage(Organ);
        out.shortMessage(noteOn(60, 120));
        QCOMPARE(tailPeak(out.render(SampleRate / 5)), 0.0f);

        QVERIFY(out.open());
        out.shortMessage(Organ);
        out.shortMessage(noteOn(60, 120));
        const float held = tailPeak(out.render(SampleRate / 5));
        QVERIFY(held > 0.001f);
        out.close();
        QVERIFY(!out.isOpen());
        QVERIFY(out.open());
        // Only the reverberation is left to die away.
        QVERIFY(tailPeak(out.render(SampleRate)) < held / 100);
    }

    // The window's load sends the instrument right after opening, usually before the SoundFont is in:
    // it must sound the same as an instrument chosen later.
    void programBeforeLoadIsKept()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        auto play = [](bool programFirst, quint32 program) {
            FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline);
            out.openDeferred();
            if (programFirst)
                out.shortMessage(program);
            out.waitUntilLoaded();
            if (!programFirst)
                out.shortMessage(program);
            out.shortMessage(noteOn(60, 120));
            return out.render(SampleRate / 10);
        };
        const QList<float> early = play(true, Organ);
        QVERIFY(tailPeak(early) > 0.001f);
        QCOMPARE(early, play(false, Organ));
        QVERIFY(early != play(false, 0xC3)); // piano sounds otherwise
    }

    void missingSoundFontCannotOpen()
    {
        for (auto output : {FluidSynthMidiOut::Output::AudioDevice, FluidSynthMidiOut::Output::Offline}) {
            FluidSynthMidiOut out(QStringLiteral("/nonexistent/none.sf2"), output);
            QVERIFY(!out.open());
            QVERIFY(!out.isOpen());
            out.shortMessage(noteOn(60, 120));
            QVERIFY(!out.waitUntilLoaded());
            QVERIFY(!out.open());
            QVERIFY(out.render(64).isEmpty());
        }
    }

    // Only a plain file reaches the synthesiser, which would wait on a FIFO or read a device for ever.
    void specialSoundFontCannotOpen_data() { tmtest::addSpecialFileRows(); }
    void specialSoundFontCannotOpen()
    {
        QFETCH(tmtest::SpecialFile, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("font.sf2"));
        QVERIFY(tmtest::makeSpecialFile(kind, path));
        bool waited = false;
        const bool opened = tmtest::withoutWaiting(
            path,
            [&] {
                FluidSynthMidiOut out(path, FluidSynthMidiOut::Output::Offline);
                return out.open() || out.waitUntilLoaded();
            },
            waited);
        QVERIFY(!waited);
        QVERIFY(!opened);
    }

    // A SoundFont that no view can be made of (here a chunk after its preset data) is loaded whole,
    // within the size bound: the synthesiser would parse and keep all of a larger one.
    void wholeSoundFontIsBounded_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("loads");
        QTest::newRow("small") << qint64(0) << true;
        QTest::newRow("at the bound") << platform::WholeSoundFontSizeLimit << true;
        QTest::newRow("over the bound") << platform::WholeSoundFontSizeLimit + 2 << false;
    }
    void wholeSoundFontIsBounded()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        QFETCH(qint64, size);
        QFETCH(bool, loads);
        QFile original(FluidSynthMidiOut::defaultSoundFont());
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        // The extra chunk fills the file up to the size asked for (sparse: nothing is written).
        const qint64 total = std::max<qint64>(size, bytes.size() + 8 + 2);
        bytes += "junk" + QByteArray(4, '\0');
        qToLittleEndian<quint32>(quint32(total - bytes.size()), bytes.data() + bytes.size() - 4);
        qToLittleEndian<quint32>(quint32(total - 8), bytes.data() + 4);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("font.sf2"));
        QFile font(path);
        QVERIFY(font.open(QIODevice::WriteOnly));
        QCOMPARE(font.write(bytes), bytes.size());
        QVERIFY(font.resize(total));
        font.close();

        FluidSynthMidiOut out(path, FluidSynthMidiOut::Output::Offline);
        QCOMPARE(out.open(), loads);
        if (loads) {
            out.shortMessage(noteOn(60, 120));
            QVERIFY(tailPeak(out.render(SampleRate / 5)) > 0.001f);
        }
    }

    // Without a sound server or card (as on a build machine) open() answers for the synthesiser
    // alone, at once: the device is the output's own business.
    void audioDeviceOpensOrFailsCleanly()
    {
        FluidSynthMidiOut out;
        const bool opened = out.open();
        QCOMPARE(out.isOpen(), opened);
        QCOMPARE(out.open(), opened);
        out.shortMessage(noteOn(60, 0));
        QVERIFY(out.render(64).isEmpty());
        out.close();
        QVERIFY(!out.isOpen());
    }

    // The SoundFont loads with the first note. A note struck during the load sounds when it ends as
    // the same keys would after it: a key tapped faster than the load (its note-off came during the
    // load too) still sounds, a key tapped again and again sounds once, and close() silences all.
    void notesStruckDuringTheLoad_data()
    {
        QTest::addColumn<QList<quint32>>("duringLoad");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QList<quint32>>("sameAsAfterLoad");
        const quint32 down = noteOn(60, 120), up = noteOn(60, 0), other = noteOn(64, 100);
        QTest::newRow("held") << QList{down} << false << QList{down};
        QTest::newRow("tapped") << QList{down, up} << false << QList{down, up};
        QTest::newRow("tapped again and again")
            << QList{down, up, down, up, down, up} << false << QList{down, up};
        QTest::newRow("tapped, then held") << QList{down, up, down} << false << QList{down};
        QTest::newRow("two keys tapped")
            << QList{down, up, other, noteOn(64, 0)} << false << QList{down, up, other, noteOn(64, 0)};
        QTest::newRow("closed") << QList{down, up, other} << true << QList<quint32>{};
    }
    void notesStruckDuringTheLoad()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        QFETCH(QList<quint32>, duringLoad);
        QFETCH(bool, closed);
        QFETCH(QList<quint32>, sameAsAfterLoad);
        constexpr int Frames = SampleRate / 2;
        auto play = [](bool beforeLoad, const QList<quint32> &messages, bool close) {
            FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline);
            out.openDeferred();
            out.shortMessage(Organ);
            if (!beforeLoad)
                out.waitUntilLoaded();
            // The first note-on starts the load, which takes far longer than the calls after it:
            // their messages come while it runs.
            for (quint32 message : messages)
                out.shortMessage(message);
            if (close)
                out.close();
            return out.render(Frames);
        };
        const QList<float> reference = play(false, sameAsAfterLoad, false);
        QCOMPARE(reference.size(), 2 * Frames);
        QVERIFY(sameAsAfterLoad.isEmpty() || peak(reference) > 0.001f);
        const QList<float> struck = play(true, duringLoad, closed);
        QVERIFY2(struck == reference, qPrintable(QStringLiteral("peak %1, the same keys after the load %2")
                                                     .arg(peak(struck))
                                                     .arg(peak(reference))));
    }

    // Without the synthesiser library the output cannot open: at once when asked to wait, and on
    // the first note when the window's load did not wait.
    void missingLibraryCannotOpen()
    {
        const QString missing = QStringLiteral("libtallymoor-no-such-synthesiser.so");
        FluidSynthMidiOut waited(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline,
                                 missing);
        QVERIFY(!waited.open());
        QVERIFY(!waited.openDeferred());

        FluidSynthMidiOut deferred(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline,
                                   missing);
        if (haveSoundFont())
            QVERIFY(deferred.openDeferred());
        deferred.shortMessage(noteOn(60, 120));
        QVERIFY(!deferred.waitUntilLoaded());
        QVERIFY(!deferred.isOpen());
        QVERIFY(!deferred.openDeferred());
        QVERIFY(deferred.render(64).isEmpty());
    }

    // A deferred open loads nothing until the first note, then plays it like an open that waited.
    void deferredOpenLoadsWithTheFirstNote()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline);
        QVERIFY(out.openDeferred());
        QVERIFY(out.isOpen());
        out.shortMessage(Organ);
        out.shortMessage(noteOn(72, 120));
        QVERIFY(out.waitUntilLoaded());
        QVERIFY(out.isOpen());
        QVERIFY(tailPeak(out.render(SampleRate / 5)) > 0.001f);
    }

    // The output holds its stream only while it has something to play: a held note keeps it, the
    // quiet period after the last sound lets it go, and the next note opens it again and sounds
    // from its first frame. The rendered frames are the clock.
    void streamClosesWhenQuietAndOpensAtTheNextNote()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline);
        QVERIFY(out.open());
        out.shortMessage(Organ);
        out.flush();
        QVERIFY(out.isStreaming());

        out.shortMessage(noteOn(72, 120));
        QVERIFY(peak(out.render(int(FluidSynthMidiOut::QuietFrames) + SampleRate)) > 0.001f);
        out.flush();
        QVERIFY2(out.isStreaming(), "a held note keeps the stream");

        // The released note's tail is audible: the silence after it is shorter than the quiet period.
        out.shortMessage(noteOn(72, 0));
        out.render(int(FluidSynthMidiOut::QuietFrames));
        out.flush();
        QVERIFY(out.isStreaming());
        out.render(10 * SampleRate);
        out.flush();
        QVERIFY2(!out.isStreaming(), "the stream goes once the note has died away");
        QVERIFY(out.isOpen());

        out.shortMessage(noteOn(60, 120));
        out.flush();
        QVERIFY(out.isStreaming());
        // The organ's attack is under way in the first 6 ms.
        QVERIFY2(peak(out.render(256)) > 0.0002f, "the next note sounds at once");
        out.shortMessage(noteOn(60, 0));
    }

    // Against a sound server (tests/support/with-pulse.sh): an idle output plays no stream there.
    void soundServerStreamGoesWhenQuiet()
    {
        if (!haveSoundFont() || !qEnvironmentVariableIsSet("TALLYMOOR_PULSE_SINK"))
            QSKIP("needs a private sound server (tests/support/with-pulse.sh)");
        FluidSynthMidiOut out;
        QVERIFY(out.open());
        out.shortMessage(0xC3); // piano
        out.flush();
        QCOMPARE(soundServerStreams(), 1);
        for (int round = 0; round < 2; ++round) {
            out.shortMessage(noteOn(60, 120));
            out.flush();
            QCOMPARE(soundServerStreams(), 1);
            out.shortMessage(noteOn(60, 0));
            QTRY_VERIFY_WITH_TIMEOUT(!out.isStreaming(), tmtest::PatienceMs);
            QTRY_COMPARE_WITH_TIMEOUT(soundServerStreams(), 0, tmtest::PatienceMs);
            QVERIFY(out.isOpen());
        }
    }

    // A device that keeps the notes waiting (its opening held here) keeps no key waiting; the notes
    // that it made late are dropped rather than sounded late, and the stream it opened then plays.
    void notesLateForTheDeviceAreDropped()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        std::binary_semaphore entered(0), proceed(0);
        AudioDeviceRules rules;
        rules.noteDeadline = 50ms;
        rules.gate = [&] {
            entered.release();
            proceed.acquire();
            return true;
        };
        FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline,
                              FluidSynthMidiOut::defaultLibrary(), rules);
        QVERIFY(out.openDeferred());
        QVERIFY(out.waitUntilLoaded());
        out.shortMessage(Organ);
        out.shortMessage(noteOn(72, 120));
        QVERIFY2(entered.try_acquire_for(60s), "the note did not open the device");
        QElapsedTimer opening;
        opening.start();
        // The device is still opening: every call returns.
        out.shortMessage(noteOn(72, 0));
        out.shortMessage(noteOn(74, 120));
        TM_TRY_VERIFY2(opening.hasExpired(100), "the opening outlasts the notes' deadline");
        proceed.release();
        QCOMPARE(tailPeak(out.render(SampleRate / 5)), 0.0f);
        QVERIFY(out.isStreaming());

        out.shortMessage(noteOn(74, 0));
        out.shortMessage(noteOn(60, 120));
        QVERIFY2(tailPeak(out.render(SampleRate / 5)) > 0.001f, "a note on the open stream sounds");
    }

    // A device that failed to open is tried again at a later note, not at every one; the user's
    // open tries it at once.
    void failedDeviceIsTriedAgainLater_data()
    {
        QTest::addColumn<bool>("waitForTheRetry");
        QTest::newRow("next keys") << false;
        QTest::newRow("a key after the retry time") << true;
    }
    void failedDeviceIsTriedAgainLater()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        QFETCH(bool, waitForTheRetry);
        std::atomic<int> tries{0};
        std::atomic<bool> deviceBack{false};
        AudioDeviceRules rules;
        rules.retryAfter = waitForTheRetry ? 100ms : std::chrono::hours(1);
        rules.gate = [&] {
            ++tries;
            return deviceBack.load();
        };
        FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(), FluidSynthMidiOut::Output::Offline,
                              FluidSynthMidiOut::defaultLibrary(), rules);
        QVERIFY(out.openDeferred());
        QVERIFY(out.waitUntilLoaded());
        out.shortMessage(noteOn(60, 120));
        out.shortMessage(noteOn(60, 0));
        out.flush();
        QCOMPARE(tries.load(), 1);
        QVERIFY(!out.isStreaming());
        QVERIFY(out.isOpen());
        deviceBack = true;
        QElapsedTimer sinceFailure;
        sinceFailure.start();
        if (waitForTheRetry)
            TM_TRY_VERIFY2(sinceFailure.hasExpired(150), "the retry time has passed");
        out.shortMessage(Organ);
        out.shortMessage(noteOn(72, 120));
        const float peak = tailPeak(out.render(SampleRate / 5));
        QCOMPARE(tries.load(), waitForTheRetry ? 2 : 1);
        QCOMPARE(out.isStreaming(), waitForTheRetry);
        QCOMPARE(peak > 0.001f, waitForTheRetry);
        if (!waitForTheRetry) {
            QVERIFY(out.open());
            out.flush();
            QCOMPARE(tries.load(), 2);
            QVERIFY(out.isStreaming());
        }
    }

    // Against a sound server of the test's own, stopped as a suspend or a hung server stops it:
    // opening the output and playing notes return while it stays stopped, and the stream comes
    // once it answers again.
    void stoppedSoundServerKeepsNoKeyWaiting()
    {
        if (!haveSoundFont() || !tmtest::PrivatePulse::available())
            QSKIP("needs PulseAudio and a SoundFont");
        tmtest::PrivatePulse server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        FluidSynthMidiOut out;
        QVERIFY(out.open());
        out.flush();
        QCOMPARE(server.streams(), 1);
        out.close();
        out.flush();
        QTRY_COMPARE_WITH_TIMEOUT(server.streams(), 0, 30000);

        server.stop();
        // The calls run beside the test, so that a call held by the server cannot hold the test;
        // the server stays stopped until they have returned (or the test gives up on them).
        auto keys = std::async(std::launch::async, [&out] {
            const bool opened = out.open();
            for (int key = 60; key < 72; ++key) {
                out.shortMessage(noteOn(key, 120));
                out.shortMessage(noteOn(key, 0));
            }
            return opened;
        });
        const bool returned = keys.wait_for(30s) == std::future_status::ready;
        QVERIFY(server.isStopped());
        server.resume();
        QVERIFY2(returned, "the calls waited for the stopped server");
        QVERIFY(keys.get());
        QTRY_VERIFY2_WITH_TIMEOUT(server.streams() == 1, "no stream once the server answered", 90000);
    }

    // A server that died takes the stream with it; once it is back, a later key opens a stream
    // on it again.
    void notesComeBackAfterTheServerRestarts()
    {
        if (!haveSoundFont() || !tmtest::PrivatePulse::available())
            QSKIP("needs PulseAudio and a SoundFont");
        tmtest::PrivatePulse server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        FluidSynthMidiOut out;
        QVERIFY(out.open());
        out.flush();
        QCOMPARE(server.streams(), 1);

        server.kill();
        auto key = [&out] {
            out.shortMessage(noteOn(60, 120));
            out.shortMessage(noteOn(60, 0));
            out.flush();
            return out.isOpen();
        };
        QVERIFY(key());
        QCOMPARE(server.start(), QString());
        QTRY_VERIFY2_WITH_TIMEOUT(key() && server.streams() == 1, "no stream on the server that came back",
                                  60000);
    }

    // A device that takes frames as fast as they come is fed no faster than the clock: the frames
    // it took stay within a short lead of the time since the stream opened, up to the quiet period
    // after a note, when the stream goes.
    void unpacedDeviceIsFedAtTheClocksPace()
    {
        if (!haveSoundFont())
            QSKIP("no SoundFont installed");
        AlsaNullDevice device;
        QVERIFY(device.ready());
        FluidSynthMidiOut out;
        QVERIFY(out.waitUntilLoaded());
        QElapsedTimer sinceOpen;
        sinceOpen.start();
        QVERIFY(out.open());
        out.shortMessage(Organ);
        out.shortMessage(noteOn(72, 120));
        out.shortMessage(noteOn(72, 0));
        out.flush();
        // Unpaced, the stream may have taken its quiet period already, and gone.
        if (!out.isStreaming() && out.streamedFrames() == 0)
            QSKIP("ALSA's null device did not open");
        // The frames are read before the time, which is then never short of theirs.
        constexpr qint64 Lead = SampleRate / 10;
        auto withinTheClock = [&] {
            const qint64 frames = out.streamedFrames();
            const qint64 clock = sinceOpen.nsecsElapsed() * SampleRate / 1'000'000'000;
            if (frames <= clock + Lead)
                return true;
            qWarning("%lld frames taken in %lld frames' time", frames, clock);
            return false;
        };
        while (out.isStreaming() && !sinceOpen.hasExpired(60000)) {
            QVERIFY(withinTheClock());
            std::this_thread::sleep_for(10ms);
        }
        QVERIFY2(!out.isStreaming(), "the stream was still open a minute after the note");
        QVERIFY(withinTheClock());
        QVERIFY2(out.streamedFrames() >= FluidSynthMidiOut::QuietFrames,
                 "the stream went before its silence");
        QVERIFY(out.isOpen());
    }

    // The window may close during start-up, also while the SoundFont is still loading.
    void destroyedWhileLoading()
    {
        for (int i = 0; i < 4; ++i) {
            FluidSynthMidiOut out(FluidSynthMidiOut::defaultSoundFont(),
                                  i == 3 ? FluidSynthMidiOut::Output::Offline
                                         : FluidSynthMidiOut::Output::AudioDevice);
            if (i == 1)
                out.open();
            if (i == 2)
                out.close();
            if (i == 3) {
                out.open();
                out.shortMessage(noteOn(60, 120));
            }
        }
    }
};

TALLYMOOR_TEST(TestFluidSynthMidi)
#include "test_fluidsynthmidi.moc"
