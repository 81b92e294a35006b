#pragma once
// Typing into the rule-of-three window's boxes: the value columns' key filter and the typing
// limits, held for pasted text as well.
#include "platform/locale.h"
#include "platform/pastednumber.h"

#include <QString>
#include <optional>

namespace tools::finance
{

inline constexpr int RegraValueLimit = 10;       // txtValor, txtValor2
inline constexpr int RegraDescriptionLimit = 25; // txtCond

// txtValor_KeyPress and txtValor2_KeyPress: the character that the box takes for the typed
// `keyAscii`, 0 when it is dropped. "," and "." both type the locale's decimal symbol, once per value;
// digits and Backspace pass; everything else, control characters included, is dropped.
int regraValueKeyPress(const QString &text, int keyAscii, const platform::Locale &loc);

// What a paste or a drop does to a value box holding `text`, `removed` characters at `at` replaced:
// the number the box then holds, a sign included, within the box's length; nothing (the box stays as it
// was) for anything else (platform::judgeNumberPaste).
std::optional<platform::NumberPaste> regraValuePaste(const QString &text, qsizetype at, qsizetype removed,
                                                     const QString &pasted, const platform::Locale &loc);

// Whether a typed character fits the typing limit, the selection being replaced.
bool fitsTypingLimit(const QString &text, int selectedLength, int limit);

// An edit that was not typed (a paste or a drop) changed `before` into `after`: the text with the
// inserted part cut so that the whole stays within `limit`.
QString clipInsertion(const QString &before, const QString &after, int limit);

} // namespace tools::finance
