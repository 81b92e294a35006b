#pragma once
// The characters the number reader takes around and inside a number, for whatever else reads
// numbers out of a longer text (a copied line, a pasted cell), so that it finds the same
// characters the reader then reads.
#include "platform/locale.h"

#include <QChar>

namespace platform
{

// The blanks trimmed around a number: space, Tab, CR, LF and the no-break spaces (U+00A0, U+202F).
bool isBlank(QChar c);
// The space and the no-break spaces: one stands for another as a group symbol.
bool isSpaceLike(QChar c);
// The ASCII apostrophe and U+2019: one stands for the other as a group symbol.
bool isApostrophe(QChar c);
// Whether the character is taken for the locale's group symbol (never when it has none or several).
bool isGroupSymbol(QChar c, const Locale &loc);
// The signs the reader takes for minus: "-" and the minus sign U+2212.
bool isMinus(QChar c);

} // namespace platform
