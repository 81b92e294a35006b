#pragma once
// The keypad buttons' `Value` as the engine sees it: a key shown pressed while its keyboard key
// is down, and the latch of the decimal key.
#include "calculator/notify.h"

#include <array>

namespace calculator
{

enum class PadKey {
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Back,    // chkBack
    Igual,   // chkIgual
    Percent, // chkPercent
    Mais,    // chkMais
    Menos,   // chkMenos
    Vezes,   // chkVezes
    Dividir, // chkDividir
    Neg,     // chkNeg
    CE,      // chkCE
    Virgula, // chkVirgula, the latched decimal key
    Count
};

class Keypad
{
public:
    bool value(PadKey key) const { return m_values[std::size_t(key)]; }
    // Writing redraws the button even when the value is the same, so views are always told.
    void setValue(PadKey key, bool value)
    {
        m_values[std::size_t(key)] = value;
        changed(key, value);
    }
    static PadKey digit(int d) { return PadKey(int(PadKey::Num0) + d); }

    Notifier<PadKey, bool> changed;

private:
    std::array<bool, std::size_t(PadKey::Count)> m_values{};
};

} // namespace calculator
