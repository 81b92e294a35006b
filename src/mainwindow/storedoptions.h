#pragma once
// The program's options in the settings store (application "Tallym", section "Configura"): the
// keys with their defaults, in the order the window's load reads them, and how their texts
// convert. The window reads them here and hands the values to the handlers a click runs.
#include "platform/locale.h"

#include <QString>
#include <array>
#include <optional>

namespace platform
{
class SettingsStore;
}

namespace mainwindow
{

inline const QString Configura = QStringLiteral("Configura");

// Defaults that depend on the moment of reading.
struct DynamicDefaults {
    double windowHeight = 0; // CalcHeight: the window's height, twips
    double defaultLeft = 0;  // CalcLeft2: screen width - 900 - window width, twips
    QString programFolder;   // UltimoPath
};

struct StoredOptions {
    QString Idiomas2;
    QString MenuXP;
    QString Formato;
    QString Cor;
    QString CalcHeight;
    QString CalcTop;
    QString CalcLeft2;
    QString Letrona;
    QString Sons;
    QString Instrumento;
    QString FicarSystray;
    QString Oculte;
    QString CalcEnter;
    QString Visivel;
    QString Backup;
    QString NumLock;
    QString Monitor;
    QString Porta;
    QString UltimoArq;
    QString UltimoPath;
};

struct OptionDefault {
    const char *key;
    QString StoredOptions::*field;
    QString fallback; // empty for the dynamic defaults
};

// Every key with its default text, in the table's order.
const std::array<OptionDefault, 20> &optionTable();

StoredOptions readStoredOptions(const platform::SettingsStore &store, const DynamicDefaults &defaults,
                                const platform::Locale &loc);

// Number format index: a whole 0, 1 or 2; any other text gives format 0, never no format at all.
int formatIndex(const QString &formato, const platform::Locale &loc);
// MIDI program of the musical sound: a whole number 0 to 127 only; a larger byte would break
// the message stream.
std::optional<int> instrumentNumber(const QString &text, const platform::Locale &loc);
// The flags the load tests with If: a text that does not convert counts as True.
bool flagOrTrue(const QString &text);
// A stored geometry value in twips; nothing when it does not convert.
std::optional<double> twipsValue(const QString &text, const platform::Locale &loc);

} // namespace mainwindow
