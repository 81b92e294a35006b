#pragma once
// The per-user settings store: application "Tallym", one section per group, every value text,
// every read with a default. Kept as an INI file under $XDG_CONFIG_HOME/tallymoor/.
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QSettings;

namespace platform
{

struct SectionValues {
    QString section;
    QList<std::pair<QString, QString>> values;
};

class SettingsStore
{
public:
    // The store of the environment: $XDG_CONFIG_HOME/tallymoor/Tallym.ini.
    SettingsStore();
    // A store kept in the given file (tests).
    explicit SettingsStore(const QString &filePath);

    QString filePath() const { return m_path; }

    // GetSetting: the stored text, or `fallback` when the key is missing.
    QString get(const QString &section, const QString &key, const QString &fallback = QString()) const;
    // SaveSetting: stores the text (written to disk at once, unless the file holds it already).
    // Each write below is whole or not at all; false when the file could not be written (it then
    // stays as it was).
    bool save(const QString &section, const QString &key, const QString &value);
    // Several SaveSettings of one section, written to disk once.
    bool save(const QString &section, const QList<std::pair<QString, QString>> &values);
    // SaveSettings of several sections, in order, written to disk once.
    bool save(const QList<SectionValues> &sections);
    // DeleteSetting of one key.
    bool remove(const QString &section, const QString &key);
    bool contains(const QString &section, const QString &key) const;

private:
    QString m_path;
};

// No settings file the program writes comes near this (a few kB); a larger one is not read.
inline constexpr qint64 IniSizeLimit = qint64(1) << 20;

// Whether an INI file at `path` may be handed to QSettings, which opens the path itself and would
// wait on a FIFO or read a device without end: a plain file within IniSizeLimit, or nothing (the
// first write makes it). Anything else is left alone: its reads give the defaults and writes skip it,
// so that nothing the user put there is replaced.
bool iniFileUsable(const QString &path);

// Every INI file the program changes is changed here: `edit` changes the file's values, and the
// file is replaced whole only when every value reached the disk. False when it could not be (a full
// disk, no rights, not a usable INI file); the file then stays as it was. A file that cannot be
// parsed is kept beside it first (as keepCopyBeside names it; once for the same bytes).
bool editIniFile(const QString &path, const std::function<void(QSettings &)> &edit);

// A stored text read as a flag the way the original runtime converted it: "True"/"False" in any
// letter case, or a number (non-zero is True). Anything else does not convert: nothing.
std::optional<bool> toFlag(const QString &text);

// A flag as the store writes it: "True" or "False".
QString flagText(bool value);

} // namespace platform
