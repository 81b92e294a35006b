#pragma once
// A paste into a number field: the key filters judge typed keys one by one; a pasted text is read whole
// as a number, taken as the number it is or refused whole, never filtered into another.
#include "platform/locale.h"

#include <QString>
#include <optional>

namespace platform
{

// What a number field can hold, as far as a paste is concerned.
struct NumberField {
    qsizetype limit = 0;    // characters the field takes by typing; 0: no limit
    bool wholeOnly = false; // a count: no decimal symbol
    bool takesSign = true;  // a leading sign, which no key of the field types, may be pasted
    bool grouped = true;    // group symbols may stand in it; a count box holds digits alone
};

// What a taken paste does to the field: `removed` characters at `at` give way to `text`.
struct NumberPaste {
    qsizetype at = 0;
    qsizetype removed = 0;
    QString text;
};

// The pasted text in place of `removed` characters at `at` of the field's `text`. What the field
// holds after the paste must read whole in the locale as a number that the field can hold (within its
// typing limit, whole where it counts, unsigned where no sign can be typed): a paste that completes a
// number begun in the field is taken, and so is a number pasted into the field's own text where an
// edit left its group symbols out of place (read as the field reads its own text, toFieldNumber). A number
// written as the field's keys and its grouping write it goes in as it stands (the blanks around a copied cell
// dropped); one in another form (an exponent form, the locale's own digits, groups in a box without them)
// replaces the field's text as the program writes that number, and is judged so written. Everything else is
// refused whole (nothing): a text that is no number, or a number beside what the field holds that together
// read as none ("2,5" after "1,5"). No pasted text is filtered into another.
std::optional<NumberPaste> judgeNumberPaste(const QString &text, qsizetype at, qsizetype removed,
                                            const QString &pasted, const NumberField &field,
                                            const Locale &loc);

} // namespace platform
