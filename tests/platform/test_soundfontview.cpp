/*
 * Tests platform::soundFontView, which reads a SoundFont from a QIODevice and builds a smaller
 * file holding only the wanted presets. It also tests that FluidSynthMidiOut sounds the same with
 * that view as with the whole file. The helpers build little-endian RIFF chunks by hand. Front
 * carries the INFO and sample lists, and presetList carries the preset data. The first test checks
 * the view byte for byte, the data-driven one checks that damaged layouts are refused, and the
 * last compares audio rendered from the installed default SoundFont with audio from a copy that is
 * made unviewable.
 */
#include "platform/fluidsynthmidi.h"
#include "platform/soundfontview.h"
#include "support/testregistry.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>

using platform::FluidSynthMidiOut;
using platform::PresetNumber;

namespace
{

// SampleRate / 10 below is 4410 values, one tenth of a second.
constexpr int SampleRate = 44100; // the synthesiser's default

QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

// The size field counts the body without the pad byte, and odd bodies get one zero byte. For
// example, chunk("shdr", "samples") is 8 + 7 + 1 = 16 bytes.
QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(quint32(body.size()), b.data());
    return id + b + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

// The RIFF size covers "sfbk" plus the body.
QByteArray riff(const QByteArray &body)
{
    return chunk("RIFF", "sfbk" + body);
}

// A 20-byte name padded with zeros, then program, bank and first bag index, then 12 filler bytes.
// That makes 38 bytes a record, which is why the rows below cut Headers at 38 and 76.
QByteArray presetHeader(const char *name, int program, int bank, int bag)
{
    return QByteArray(name).leftJustified(20, '\0') + le16(program) + le16(bank) + le16(bag) +
           QByteArray(12, '\x7');
}

// Each pair becomes two 16-bit little-endian values, 4 bytes a record.
QByteArray records(std::initializer_list<std::pair<int, int>> pairs)
{
    QByteArray b;
    for (const auto &[a, c] : pairs)
        b += le16(a) + le16(c);
    return b;
}

// The instrument and sample chunks hold arbitrary bytes, which the view must pass through
// unchanged. Passing false drops the sample headers for a refusal row.
QByteArray presetList(const QByteArray &phdr, const QByteArray &pbag, const QByteArray &pmod,
                      const QByteArray &pgen, bool withSampleHeaders = true)
{
    return chunk("LIST", "pdta" + chunk("phdr", phdr) + chunk("pbag", pbag) + chunk("pmod", pmod) +
                             chunk("pgen", pgen) + chunk("inst", "instrument") + chunk("ibag", "ib") +
                             chunk("imod", "im") + chunk("igen", "ig") +
                             (withSampleHeaders ? chunk("shdr", "samples") : QByteArray()));
}

// Two presets: piano (0:0) with one zone, program 5 with two; then the terminal records.
const QByteArray Headers =
    presetHeader("Piano", 0, 0, 0) + presetHeader("Five", 5, 0, 1) + presetHeader("EOP", 0, 0, 3);
// Piano owns bag 0 and Five owns bags 1 and 2. Their generator starts (0, 1, 2, 3) give Five
// generators 1 and 2, and their modulator starts give Five modulator 0.
const QByteArray Bags = records({{0, 0}, {1, 0}, {2, 1}, {3, 1}});
// Twenty bytes: one 10-byte modulator record and a zeroed terminal record.
const QByteArray Mods = QByteArray("modulator1") + QByteArray(10, '\0');
const QByteArray Gens = records({{41, 0}, {43, 0x7F00}, {41, 1}, {0, 0}});
// The view keeps Front verbatim, so kept is 12 (RIFF header plus "sfbk") + Front.size().
const QByteArray Front =
    chunk("LIST", "INFO" + chunk("ifil", records({{2, 1}}))) + chunk("LIST", "sdta" + chunk("smpl", "abcd"));

// The bytes are copied because QBuffer needs a non-const array. The buffer and the copy end when
// this returns.
std::optional<platform::SoundFontView> viewOf(const QByteArray &bytes,
                                              const std::vector<PresetNumber> &wanted)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return platform::soundFontView(buffer, wanted);
}

} // namespace

class TestSoundFontView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsWantedPresetsOnly()
    {
        const QByteArray file = riff(Front + presetList(Headers, Bags, Mods, Gens));
        // The first number of a PresetNumber is the bank and the second the program, since {0, 5}
        // matches Five. No preset is 128:0, so only {0, 5} is reported.
        const auto view = viewOf(file, {{0, 5}, {128, 0}});
        QVERIFY(view);
        QCOMPARE(view->kept, 12 + Front.size());
        QCOMPARE(view->presets, (std::vector<PresetNumber>{{0, 5}}));
        // Program 5's two zones, their generators and modulator, numbered from zero.
        const QByteArray expected =
            presetList(presetHeader("Five", 5, 0, 0) + presetHeader("EOP", 0, 0, 2),
                       records({{0, 0}, {1, 1}, {2, 1}}), Mods, records({{43, 0x7F00}, {41, 1}, {0, 0}}));
        // Five's header now starts at bag 0 and the terminal header at bag 2. Bags (1,0),(2,1)
        // become (0,0),(1,1) with a terminal (2,1). Generators 1 to 3 follow, and the single
        // modulator is unchanged.
        QCOMPARE(view->tail, expected);
        QByteArray head = file.left(12);
        // The head is the first 12 bytes with the RIFF size rewritten to the new total minus the
        // 8-byte id and size field.
        qToLittleEndian<quint32>(quint32(12 + Front.size() + expected.size() - 8), head.data() + 4);
        QCOMPARE(view->head, head);
        QCOMPARE(view->size(), 12 + Front.size() + expected.size());
    }

    void refusesDamagedOrUnusualFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = Front + presetList(Headers, Bags, Mods, Gens);
        // The rows in turn: a WAVE form type, 20 bytes cut off, a list after the preset data, no
        // sample headers, and a header table one byte past whole 38-byte records.
        QTest::newRow("not a SoundFont") << chunk("RIFF", "WAVE" + good);
        QTest::newRow("cut short") << riff(good).left(riff(good).size() - 20);
        QTest::newRow("chunk after the preset data") << riff(good + chunk("LIST", "junk"));
        QTest::newRow("no sample headers") << riff(Front + presetList(Headers, Bags, Mods, Gens, false));
        QTest::newRow("preset header size") << riff(Front + presetList(Headers + "x", Bags, Mods, Gens));
        // Bag index 9 lies past the four bag records.
        QTest::newRow("bag index past the bags")
            << riff(Front + presetList(Headers.left(38) + presetHeader("Five", 5, 0, 9) + Headers.mid(76),
                                       Bags, Mods, Gens));
        // Five starts at bag 3 but the terminal header at bag 1, so the indices go down.
        QTest::newRow("bag indices backwards")
            << riff(Front + presetList(Headers.left(38) + presetHeader("Five", 5, 0, 3) +
                                           presetHeader("EOP", 0, 0, 1),
                                       Bags, Mods, Gens));
        QTest::newRow("generator index past the generators")
            << riff(Front + presetList(Headers, records({{0, 0}, {1, 0}, {9, 1}, {3, 1}}), Mods, Gens));
        // Modulator start 5 lies past the two modulator records.
        QTest::newRow("modulator index past the modulators")
            << riff(Front + presetList(Headers, records({{0, 0}, {1, 0}, {2, 5}, {3, 5}}), Mods, Gens));
    }
    void refusesDamagedOrUnusualFiles()
    {
        QFETCH(QByteArray, file);
        // Both wanted presets exist in the good file, so each refusal comes from the damage alone.
        QVERIFY(!viewOf(file, {{0, 0}, {0, 5}}));
    }

    // The synthesiser given a view sounds exactly as with the whole SoundFont: the same notes, the
    // instrument chosen before the load or after it (a view of other presets then), percussion.
    void soundsAsTheWholeSoundFont_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("program");
        QTest::addColumn<bool>("programFirst");
        QTest::newRow("piano") << 0 << 0 << true;
        QTest::newRow("organ chosen before the load") << 3 << 19 << true;
        QTest::newRow("strings chosen after the load") << 0 << 48 << false;
        QTest::newRow("percussion kit") << 9 << 0 << false;
    }
    void soundsAsTheWholeSoundFont()
    {
        QFETCH(int, channel);
        QFETCH(int, program);
        QFETCH(bool, programFirst);
        const QString soundFont = FluidSynthMidiOut::defaultSoundFont();
        if (!QFileInfo::exists(soundFont))
            QSKIP("no SoundFont installed");
        // The same SoundFont with a chunk after its preset data: no view is made of it.
        QTemporaryDir dir;
        const QString whole = dir.filePath("whole.sf2");
        {
            QFile in(soundFont), out(whole);
            QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
            QByteArray bytes = in.readAll() + chunk("LIST", "junk");
            // The RIFF size is rewritten to include the added chunk, so the copy is a valid file
            // that, like the refusal row above, gets no view and loads whole.
            qToLittleEndian<quint32>(quint32(bytes.size() - 8), bytes.data() + 4);
            out.write(bytes);
        }
        auto play = [&](const QString &file) {
            FluidSynthMidiOut out(file, FluidSynthMidiOut::Output::Offline);
            // For example, channel 3 and program 19 give 0x13C3. The note has velocity 120 and key
            // 38 on channel 9 or key 60 elsewhere, so channel 0 gives 0x783C90.
            const quint32 programChange = quint32(0xC0 | channel) | quint32(program) << 8;
            const quint32 note = quint32(0x90 | channel) | quint32(channel == 9 ? 38 : 60) << 8 | 120u << 16;
            out.openDeferred();
            if (programFirst)
                out.shortMessage(programChange);
            out.waitUntilLoaded();
            out.shortMessage(note);
            QList<float> sound = out.render(2048);
            if (!programFirst)
                out.shortMessage(programChange);
            // Adding 0x0100 raises the key by one, for example 60 to 61.
            out.shortMessage(note + 0x0100); // a second key
            sound += out.render(SampleRate / 10);
            return sound;
        };
        const QList<float> viewed = play(soundFont);
        // The first render must not be silence, or two silent renders would compare equal.
        QVERIFY(*std::max_element(viewed.begin(), viewed.end()) > 0.001f);
        // The comparison is exact, float by float.
        QCOMPARE(viewed, play(whole));
    }
};

TALLYMOOR_TEST(TestSoundFontView)
#include "test_soundfontview.moc"
