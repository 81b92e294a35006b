#pragma once

#include <QByteArray>
#include <QIODevice>
#include <optional>
#include <vector>

namespace platform
{

// A bank and program number of a SoundFont preset.
struct PresetNumber {
    int bank = 0;
    int program = 0;
    friend bool operator==(const PresetNumber &, const PresetNumber &) = default;
};

// A SoundFont file as the synthesiser is shown it when it needs only some of its presets: the
// file's own bytes up to its preset data (the samples, the instruments' sample headers), then
// preset data that lists the wanted presets alone. The synthesiser parses the zones of every
// preset it is given, so a view holds a small part of that memory; the presets it keeps have
// exactly their own zones, generators and modulators, and the instruments are untouched.
struct SoundFontView {
    QByteArray head;                   // the file's first 12 bytes, with the RIFF size of the view
    qint64 kept = 0;                   // bytes of the file read as they stand, counted from its start
    QByteArray tail;                   // the rewritten preset data chunk, after the kept bytes
    std::vector<PresetNumber> presets; // the presets it lists
    qint64 size() const { return kept + tail.size(); }
};

// Reads the file's chunk layout and preset data (bounded by the device's size); nullopt when
// the file is not a SoundFont laid out with its preset data last, or that data is inconsistent.
std::optional<SoundFontView> soundFontView(QIODevice &file, const std::vector<PresetNumber> &wanted);

} // namespace platform
