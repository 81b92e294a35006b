#pragma once
// Zero tests on texts, as the engine makes them: a text that does not read as a number makes
// the test pass, so the steps it guards run (the original went on into the guarded statement
// after the failed conversion).
#include "calculator/state.h"
#include "platform/numbers.h"

#include <QString>

namespace calculator
{

inline bool testZero(const QString &text, const platform::Locale &loc)
{
    const auto v = platform::toNumber(text, loc);
    return !v || *v == 0;
}

inline bool testNonZero(const QString &text, const platform::Locale &loc)
{
    const auto v = platform::toNumber(text, loc);
    return !v || *v != 0;
}

// A zero the user typed as a divisor or factor: an operator key then divides or multiplies by it,
// where a zero entry otherwise only changes the last line's operator (which, after "/" or "*",
// would pass the running total off as the result).
inline bool typedZeroOperand(const CalculatorState &s, const platform::Locale &loc)
{
    return (s.pending == QLatin1String("/") || s.pending == QLatin1String("*")) && s.entry.typed() &&
           testZero(s.entry.text(), loc);
}

// A whole number in a pattern of "#" decimals ends with the decimal symbol: the same number
// without it ("#,##0"). Any other text comes back as it is.
inline QString withoutTrailingDecimal(const QString &text, const platform::Locale &loc)
{
    return text.endsWith(loc.decimal) ? platform::formatText(text, QStringLiteral("#,##0"), loc) : text;
}

} // namespace calculator
