/*
 * Reads the twenty options from the Configura section and converts their texts. readStoredOptions
 * walks optionTable in order, writing each value through the entry's member pointer into a
 * StoredOptions. Three keys get a default computed at read time from DynamicDefaults. The
 * remaining functions turn stored texts into numbers and flags, each with its own rule for text
 * that does not convert.
 */
#include "mainwindow/storedoptions.h"

#include "platform/numbers.h"
#include "platform/settings.h"

#include <cmath>

namespace mainwindow
{

// The order here is the reading order. The empty fallbacks belong to the three keys whose defaults
// readStoredOptions computes.
const std::array<OptionDefault, 20> &optionTable()
{
    static const std::array<OptionDefault, 20> table{{
        {"Idiomas2", &StoredOptions::Idiomas2, QStringLiteral("0")},
        {"MenuXP", &StoredOptions::MenuXP, QStringLiteral("True")},
        {"Formato", &StoredOptions::Formato, QStringLiteral("0")},
        {"Cor", &StoredOptions::Cor, QStringLiteral("0")},
        {"CalcHeight", &StoredOptions::CalcHeight, QString()},
        {"CalcTop", &StoredOptions::CalcTop, QStringLiteral("0")},
        {"CalcLeft2", &StoredOptions::CalcLeft2, QString()},
        {"Letrona", &StoredOptions::Letrona, QStringLiteral("False")},
        {"Sons", &StoredOptions::Sons, QStringLiteral("3")},
        {"Instrumento", &StoredOptions::Instrumento, QStringLiteral("0")},
        {"FicarSystray", &StoredOptions::FicarSystray, QStringLiteral("True")},
        {"Oculte", &StoredOptions::Oculte, QStringLiteral("False")},
        {"CalcEnter", &StoredOptions::CalcEnter, QStringLiteral("False")},
        {"Visivel", &StoredOptions::Visivel, QStringLiteral("True")},
        {"Backup", &StoredOptions::Backup, QStringLiteral("True")},
        {"NumLock", &StoredOptions::NumLock, QStringLiteral("True")},
        {"Monitor", &StoredOptions::Monitor, QStringLiteral("True")},
        {"Porta", &StoredOptions::Porta, QStringLiteral("LPT1")},
        {"UltimoArq", &StoredOptions::UltimoArq, QStringLiteral("Tallymoor.txt")},
        {"UltimoPath", &StoredOptions::UltimoPath, QString()},
    }};
    return table;
}

StoredOptions readStoredOptions(const platform::SettingsStore &store, const DynamicDefaults &defaults,
                                const platform::Locale &loc)
{
    StoredOptions options;
    for (const OptionDefault &entry : optionTable()) {
        const QString key = QLatin1String(entry.key);
        QString fallback = entry.fallback;
        // Dynamic defaults are written as locale text. For example, a window height of 4500 twips
        // becomes the fallback text for 4500 in `loc`'s number format.
        if (key == QLatin1String("CalcHeight"))
            fallback = platform::numberText(defaults.windowHeight, loc);
        else if (key == QLatin1String("CalcLeft2"))
            fallback = platform::numberText(defaults.defaultLeft, loc);
        else if (key == QLatin1String("UltimoPath"))
            fallback = defaults.programFolder;
        // The member pointer selects the field, so adding a key means only a table row and a
        // StoredOptions member.
        options.*entry.field = store.get(Configura, key, fallback);
    }
    return options;
}

namespace
{
// Rejects text that does not convert, a fraction such as 2.5, and anything outside low..high. The
// value is truncated to int only after these checks.
std::optional<int> wholeNumber(const QString &text, const platform::Locale &loc, int low, int high)
{
    const auto value = platform::toNumber(text, loc);
    if (!value || *value != std::floor(*value) || *value < low || *value > high)
        return std::nullopt;
    return int(*value);
}
} // namespace

int formatIndex(const QString &formato, const platform::Locale &loc)
{
    // Any rejected text falls back to format 0. For example, "7" and "1.5" both give 0.
    return wholeNumber(formato, loc, 0, 2).value_or(0);
}

std::optional<int> instrumentNumber(const QString &text, const platform::Locale &loc)
{
    // Out of range or fractional gives nothing, not a clamped value, so 128 yields no instrument.
    return wholeNumber(text, loc, 0, 127);
}

bool flagOrTrue(const QString &text)
{
    // Text that is not a flag counts as true.
    return platform::toFlag(text).value_or(true);
}

std::optional<double> twipsValue(const QString &text, const platform::Locale &loc)
{
    // No range or whole-number check: any number the locale reads is accepted.
    return platform::toNumber(text, loc);
}

} // namespace mainwindow
