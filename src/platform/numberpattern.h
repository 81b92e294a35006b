#pragma once
// The decimal digits of a double as the runtime saw them (15 significant digits) and the
// digit patterns that format them. Used by numbers.cpp only.
#include "platform/locale.h"

#include <QString>
#include <string>

namespace platform
{

struct DecimalText {
    bool negative = false;
    std::string whole;    // integer digits without leading zeros; "" for a value below 1
    std::string fraction; // decimals without trailing zeros

    // The 15-significant-digit decimal text of a finite value.
    static DecimalText of(double value);
    // Round half away from zero to at most `decimals` decimals.
    void roundTo(int decimals);
    // Round half to even to at most `decimals` decimals.
    void roundHalfEvenTo(int decimals);
    // The value back as a double ("." decimal point).
    double toDouble() const;
    // Multiply by 10^places (places >= 0).
    void shiftLeft(int places);
    bool isZero() const { return whole.empty() && fraction.empty(); }
    // "-12.5" with the given decimal symbol; "0" for zero, never "-0", never exponent form.
    QString plain(const QString &decimal) const;
};

// Apply a digit pattern ("#,##0.00", "#00:00:00", "0.00%;(0.00)", ...) with the locale's symbols.
QString formatDecimal(DecimalText d, const QString &pattern, const Locale &loc);

} // namespace platform
