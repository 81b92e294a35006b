#pragma once
// Numbers as the original runtime read and wrote them: locale-aware "reads as a number" and
// text-to-number, Val, currency rounding, the 15-significant-digit text and pattern formatting.
// Nothing else in the program converts numbers.
#include "platform/locale.h"

#include <QString>
#include <optional>

namespace platform
{

// True when the text reads as a number in the locale, as a user of the locale reads it: blanks
// trimmed, direction marks ignored wherever they stand, an optional leading sign ("-", "+" or the minus sign
// U+2212), digits (ASCII or the locale's own) with at most one decimal symbol, group symbols only where the
// locale groups digits (the last group of the whole part three digits, the ones before it three or the
// locale's own size; space-like group symbols taken alike, and both apostrophes), and an optional
// exponent ("1e3", "2,5E-3"). "12,5" is no number in en_US, nor "12.5" in pt_BR.
bool isNumeric(const QString &text, const Locale &loc);

// The text's value when isNumeric(text, loc); nothing otherwise (also for non-finite results).
std::optional<double> toNumber(const QString &text, const Locale &loc);

// A number field's own text (what the user typed and edited in the field, and what the field wrote in it,
// grouped): read as toNumber reads it, except that group symbols are skipped wherever they stand before the
// decimal symbol. No key of a number field types a group symbol (its decimal key types the decimal symbol),
// so every group symbol in the field's text was written there by the field, and an edit may leave it
// anywhere: "1,5234.50" and ",234.50" are 15234.5 and 234.5 in en_US, "1.24,50" is 124.5 in pt_BR. A group
// symbol after the decimal symbol is none the field wrote: no number. Texts from outside the field (pastes,
// copies, files) are read by toNumber.
bool isFieldNumeric(const QString &text, const Locale &loc);
std::optional<double> toFieldNumber(const QString &text, const Locale &loc);

// Val: the number at the start of the text, "." as the decimal point whatever the locale,
// blanks skipped, "&H"/"&O" prefixes read as hexadecimal/octal; 0 when nothing is a number.
double val(const QString &text);

// Currency rounding (CCur): half to even at 4 decimals of the value's 15-digit decimal text (so
// 0.00015 rounds up as written); nothing when out of the currency range (about
// +/-922,337,203,685,477.5807) or not finite.
std::optional<double> toCurrency(double value);

// The value's text with at most 15 significant digits, the locale's decimal symbol,
// never in exponent form, no trailing zeros, no "-0" (CStr of a double).
QString numberText(double value, const Locale &loc);

// Format with a number pattern ("#,##0.00", "#,##0.00####", "#,##0.######", "#,##0", "000",
// "00", "#00:00:00", "000000000000.00", ...): round half away from zero on the value's
// 15-digit decimal text; group by threes with the locale's group symbol; never "-0"; huge values
// in full digits. Characters other than "#0,.%" are written as they stand (":" in "#00:00:00");
// "positive;negative;zero" sections, "..." and \x literals are understood. An empty pattern gives
// numberText. Non-finite values give "".
QString formatNumber(double value, const QString &pattern, const Locale &loc);

// Format applied to a text: a text that reads as a number (in the locale) is formatted,
// any other text comes back unchanged.
QString formatText(const QString &text, const QString &pattern, const Locale &loc);

} // namespace platform
