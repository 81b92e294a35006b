#pragma once
// The decimal key of the tool windows' number fields: "," and "." (and the locale's own symbol, where
// a keyboard has it) all type the locale's decimal symbol, whatever it is (U+066B in Arabic locales),
// so that what the user types is a number the locale reads.
#include "platform/locale.h"

namespace tools
{

inline bool isDecimalKey(int keyAscii, const platform::Locale &loc)
{
    return keyAscii == ',' || keyAscii == '.' ||
           (loc.decimal.size() == 1 && keyAscii == loc.decimal[0].unicode());
}

// The character that the decimal key types.
inline int decimalKeyTyped(const platform::Locale &loc)
{
    return loc.decimal.size() == 1 ? loc.decimal[0].unicode() : '.';
}

} // namespace tools
