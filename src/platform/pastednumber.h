#pragma once
// A paste into a number field: the key filters judge typed keys one by one, but a pasted text that
// reads as a number is a number, taken whole or refused whole, never filtered into another.
#include "platform/locale.h"

#include <QString>
#include <functional>
#include <optional>

namespace platform
{

// What a number field can hold, as far as a paste is concerned.
struct NumberField {
    qsizetype limit = 0;    // characters the field takes by typing; 0: no limit
    bool wholeOnly = false; // a count: digits and group symbols only, no decimal symbol
    bool takesSign = true;  // a leading sign, which no key of the field types, may be pasted
};

struct NumberPaste {
    enum class Verdict {
        Taken,      // the field reads as a number it can hold: `text` replaces the selection
        Refused,    // a number that the field cannot hold as it is: nothing changes
        NotANumber, // no number, pasted or after: the field's key filters take the text, as if typed
    } verdict;
    QString text; // the pasted text without the blanks around it
};

// The pasted text in place of `removed` characters at `at` of the field's `text`, read whole in the
// locale (its decimal and group symbols accepted). What the field holds after the paste is what must
// read as a number that the field can hold (within its typing limit, whole where it counts, unsigned
// where no sign can be typed): a paste that completes a number begun in the field is taken. A pasted
// number that the field cannot hold so, beside what it already holds ("2,5" after "1,5") included, is
// refused whole: filtered, it would become another number. Only a text that is no number is left to
// the key filters.
NumberPaste judgeNumberPaste(const QString &text, qsizetype at, qsizetype removed, const QString &pasted,
                             const NumberField &field, const Locale &loc);

// What that paste puts in place of the selection: the pasted number as it stands when it is taken,
// nothing when it is refused, and for a text that is no number what `otherText` makes of it (the
// field's key filters; nothing, or no `otherText`, refuses it).
std::optional<QString> numberFieldPaste(const QString &text, qsizetype at, qsizetype removed,
                                        const QString &pasted, const NumberField &field, const Locale &loc,
                                        const std::function<std::optional<QString>()> &otherText = {});

} // namespace platform
