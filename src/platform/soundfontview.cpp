/*
 * Builds a SoundFontView. soundFontView checks the RIFF header, walks the top-level chunks to find
 * the preset data list, which must come last, and reads only that list into memory. subChunks
 * splits the list by name, and rewritePresets replaces the four preset chunks with copies that
 * hold only the wanted presets. The nine sub-chunks are then packed into a new LIST chunk that
 * becomes the view's tail. Everything before the list stays in the file and is counted by kept, so
 * the view's size is the list's old offset plus the new tail.
 */
#include "platform/soundfontview.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace platform
{

namespace
{

// The largest preset data list read into memory; a larger one gives nullopt instead of an
// allocation of that size.
constexpr qint64 MaxPresetData = 64 * 1024 * 1024;
// Record sizes, in bytes, of the phdr, pbag, pmod and pgen sub-chunks.
constexpr int PresetHeaderSize = 38, BagSize = 4, ModulatorSize = 10, GeneratorSize = 4;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// Writes a RIFF chunk as id, little-endian body size, body, and a zero pad byte when the size is
// odd. A 5-byte body takes 14 bytes.
void appendChunk(QByteArray &out, const char *id, const QByteArray &body)
{
    out.append(id, 4);
    char size[4];
    qToLittleEndian<quint32>(quint32(body.size()), size);
    out.append(size, 4);
    out.append(body);
    if (body.size() % 2)
        out.append('\0');
}

// True only when the seek works and all length bytes come back; a short read near the end counts
// as a failure.
bool readAt(QIODevice &file, qint64 offset, char *data, qint64 length)
{
    return file.seek(offset) && file.read(data, length) == length;
}

// The preset data's sub-chunks by name.
std::optional<std::map<QByteArray, QByteArray>> subChunks(const QByteArray &body)
{
    std::map<QByteArray, QByteArray> chunks;
    qint64 at = 4; // after the list type
    while (at < body.size()) {
        // A chunk header that would run past the body means a truncated list.
        if (body.size() - at < 8)
            return std::nullopt;
        const quint32 size = u32(body.constData() + at + 4);
        // A declared size larger than what remains fails here instead of being silently cut short
        // by mid().
        if (size > quint64(body.size() - at - 8))
            return std::nullopt;
        // When a name repeats, the last chunk with that name wins.
        chunks[body.mid(at, 4)] = body.mid(at + 8, size);
        // An odd size is followed by a pad byte, so a 5-byte chunk moves at by 14.
        at += 8 + qint64(size) + (size % 2);
    }
    return chunks;
}

// The preset list's rewrite: the wanted presets' headers, bags, generators and modulators, the
// indices renumbered from zero, each list closed by its terminal record as the format asks.
bool rewritePresets(std::map<QByteArray, QByteArray> &chunks, const std::vector<PresetNumber> &wanted,
                    std::vector<PresetNumber> &kept)
{
    // All nine sub-chunks must be present, because soundFontView writes each of them back.
    for (const char *name : {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"}) {
        if (!chunks.contains(QByteArray(name)))
            return false;
    }
    const QByteArray &headers = chunks["phdr"], &bags = chunks["pbag"], &mods = chunks["pmod"],
                     &gens = chunks["pgen"];
    // Each preset chunk must hold a whole number of records.
    if (headers.size() % PresetHeaderSize || bags.size() % BagSize || mods.size() % ModulatorSize ||
        gens.size() % GeneratorSize)
        return false;
    // The last phdr record is the terminal one, so a phdr of 3 records holds 2 presets.
    const qint64 presetCount = headers.size() / PresetHeaderSize - 1, bagCount = bags.size() / BagSize,
                 modCount = mods.size() / ModulatorSize, genCount = gens.size() / GeneratorSize;
    if (presetCount < 0 || bagCount < 1)
        return false;
    // The u16 at offset 24 of a header is its first bag; the next header's value marks where its
    // bags end.
    const auto bagIndex = [&](qint64 preset) {
        return u16(headers.constData() + preset * PresetHeaderSize + 24);
    };
    // Field 0 of a bag is its first generator index, field 1 its first modulator index.
    const auto bag = [&](qint64 index, int field) {
        return u16(bags.constData() + index * BagSize + 2 * field);
    };

    QByteArray newHeaders, newBags, newMods, newGens;
    for (qint64 preset = 0; preset < presetCount; ++preset) {
        const char *header = headers.constData() + preset * PresetHeaderSize;
        // The bank is at offset 22 and the program at offset 20 of the header.
        const PresetNumber number{u16(header + 22), u16(header + 20)};
        if (std::find(wanted.begin(), wanted.end(), number) == wanted.end())
            continue;
        const qint64 first = bagIndex(preset), end = bagIndex(preset + 1);
        // end must stay below bagCount, because the last bag's ranges end at the bag numbered end,
        // which is read below.
        if (first > end || end >= bagCount)
            return false;
        QByteArray record(header, PresetHeaderSize);
        // The copied header points at the place where its bags start in the new pbag.
        qToLittleEndian<quint16>(quint16(newBags.size() / BagSize), record.data() + 24);
        newHeaders.append(record);
        for (qint64 b = first; b < end; ++b) {
            // Each bag's generators and modulators run up to the next bag's first ones.
            const qint64 gen = bag(b, 0), genEnd = bag(b + 1, 0), mod = bag(b, 1), modEnd = bag(b + 1, 1);
            if (gen > genEnd || genEnd > genCount || mod > modEnd || modEnd > modCount)
                return false;
            // A new index above 0xFFFF could not be stored in the 16-bit fields.
            if (newGens.size() / GeneratorSize > 0xFFFF || newMods.size() / ModulatorSize > 0xFFFF)
                return false;
            char record[BagSize];
            qToLittleEndian<quint16>(quint16(newGens.size() / GeneratorSize), record);
            qToLittleEndian<quint16>(quint16(newMods.size() / ModulatorSize), record + 2);
            newBags.append(record, BagSize);
            newGens.append(gens.mid(gen * GeneratorSize, (genEnd - gen) * GeneratorSize));
            newMods.append(mods.mid(mod * ModulatorSize, (modEnd - mod) * ModulatorSize));
        }
        if (newBags.size() / BagSize > 0xFFFF)
            return false;
        // Presets are kept in the file's order, not in the order of wanted.
        kept.push_back(number);
    }
    // These counts go into the terminal bag, so they are checked once more after the last preset.
    if (newGens.size() / GeneratorSize > 0xFFFF || newMods.size() / ModulatorSize > 0xFFFF)
        return false;
    // The terminal header keeps its own bytes but points just past the last new bag. For example,
    // one kept preset with 2 bags, 3 generators and 1 modulator gives 2 headers, 3 bags, 4
    // generators and 2 modulators.
    QByteArray terminal(headers.constData() + presetCount * PresetHeaderSize, PresetHeaderSize);
    qToLittleEndian<quint16>(quint16(newBags.size() / BagSize), terminal.data() + 24);
    newHeaders.append(terminal);
    char lastBag[BagSize];
    qToLittleEndian<quint16>(quint16(newGens.size() / GeneratorSize), lastBag);
    qToLittleEndian<quint16>(quint16(newMods.size() / ModulatorSize), lastBag + 2);
    newBags.append(lastBag, BagSize);
    // The terminal generator and modulator records are all zero bytes.
    newGens.append(QByteArray(GeneratorSize, '\0'));
    newMods.append(QByteArray(ModulatorSize, '\0'));
    chunks["phdr"] = newHeaders;
    chunks["pbag"] = newBags;
    chunks["pmod"] = newMods;
    chunks["pgen"] = newGens;
    return true;
}

} // namespace

std::optional<SoundFontView> soundFontView(QIODevice &file, const std::vector<PresetNumber> &wanted)
{
    const qint64 fileSize = file.size();
    char head[12];
    if (!readAt(file, 0, head, 12) || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "sfbk", 4))
        return std::nullopt;
    // The RIFF size counts from byte 8; a size that reaches past the end of the file is cut to the
    // file's end.
    const qint64 riffEnd = std::min<qint64>(8 + qint64(u32(head + 4)), fileSize);
    // The top-level chunks: the preset data must come last, so that what precedes it keeps its
    // offsets in the view.
    qint64 at = 12, presetData = -1;
    quint32 presetDataSize = 0;
    // Up to 12 bytes are read, so a LIST chunk's type can be seen too; the zeroed buffer means a
    // shorter read leaves no stale bytes.
    while (riffEnd - at >= 8) {
        char chunk[12] = {};
        if (!readAt(file, at, chunk, std::min<qint64>(12, riffEnd - at)))
            return std::nullopt;
        const quint32 size = u32(chunk + 4);
        if (size > quint64(riffEnd - at - 8))
            return std::nullopt;
        // A LIST chunk of type pdta is the preset data; if there are two, the later one is taken.
        if (!std::memcmp(chunk, "LIST", 4) && size >= 4 && !std::memcmp(chunk + 8, "pdta", 4)) {
            presetData = at;
            presetDataSize = size;
        } else if (presetData >= 0) {
            return std::nullopt;
        }
        at += 8 + qint64(size) + (size % 2);
    }
    if (presetData < 0 || presetDataSize > MaxPresetData)
        return std::nullopt;
    QByteArray body(presetDataSize, Qt::Uninitialized);
    if (!readAt(file, presetData + 8, body.data(), presetDataSize))
        return std::nullopt;
    auto chunks = subChunks(body);
    SoundFontView view;
    if (!chunks || !rewritePresets(*chunks, wanted, view.presets))
        return std::nullopt;

    // The sub-chunks are written in this fixed order, whatever order the file used.
    QByteArray list("pdta");
    for (const char *name : {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"})
        appendChunk(list, name, (*chunks)[QByteArray(name)]);
    appendChunk(view.tail, "LIST", list);
    // kept is the old LIST header's offset, so the new LIST chunk starts exactly where the old one
    // did.
    view.kept = presetData;
    view.head = QByteArray(head, 12);
    // The RIFF size is the view's size less the 8 bytes of the id and size field.
    qToLittleEndian<quint32>(quint32(view.size() - 8), view.head.data() + 4);
    return view;
}

} // namespace platform
