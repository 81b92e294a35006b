#pragma once
// Typing into the rule-of-three window's boxes: the value columns' key filter and the typing
// limits, held for pasted text as well.
#include "platform/locale.h"

#include <QString>

namespace tools::finance
{

inline constexpr int RegraValueLimit = 10;       // txtValor, txtValor2
inline constexpr int RegraDescriptionLimit = 25; // txtCond

// txtValor_KeyPress and txtValor2_KeyPress: the character that the box takes for the typed
// `keyAscii`, 0 when it is dropped. "," and "." both type the decimal symbol, once per value;
// digits and Backspace pass; everything else, control characters included, is dropped.
int regraValueKeyPress(const QString &text, int keyAscii, const QString &decimalSeparator);

// What a paste or a drop puts in place of `removed` characters at `at` of a value box's `text`; nothing
// (an empty text) leaves the box as it was. A text that leaves the box holding a number goes in as it
// stands, grouping and a sign included, or not at all when the number is too long for the box
// (platform::judgeNumberPaste). Any other text: the characters that the entry filter lets through,
// taken one after another as if typed, as far as the box's length.
QString regraValuePaste(const QString &text, qsizetype at, qsizetype removed, const QString &pasted,
                        const platform::Locale &loc);

// Whether a typed character fits the typing limit, the selection being replaced.
bool fitsTypingLimit(const QString &text, int selectedLength, int limit);

// An edit that was not typed (a paste or a drop) changed `before` into `after`: the text with the
// inserted part cut so that the whole stays within `limit`.
QString clipInsertion(const QString &before, const QString &after, int limit);

} // namespace tools::finance
