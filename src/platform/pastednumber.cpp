#include "platform/pastednumber.h"

#include "platform/numbers.h"

namespace platform
{

NumberPaste judgeNumberPaste(const QString &text, qsizetype at, qsizetype removed, const QString &pasted,
                             const NumberField &field, const Locale &loc)
{
    // Blanks around a copied cell belong to no number, and would only use up the field's room.
    const QString taken = pasted.trimmed();
    NumberPaste out{NumberPaste::Verdict::NotANumber, taken};
    if (taken.isEmpty())
        return out;
    const QString after = QString(text).replace(at, removed, taken);
    if (!isNumeric(after, loc)) {
        if (isNumeric(taken, loc))
            out.verdict = NumberPaste::Verdict::Refused;
        return out;
    }
    const QString value = after.trimmed();
    const bool sign = value.startsWith(u'-') || value.startsWith(u'+');
    const bool fits = field.limit <= 0 || after.size() <= field.limit;
    const bool whole = !field.wholeOnly || !value.contains(loc.decimal);
    out.verdict = fits && whole && (field.takesSign || !sign) ? NumberPaste::Verdict::Taken
                                                              : NumberPaste::Verdict::Refused;
    return out;
}

std::optional<QString> numberFieldPaste(const QString &text, qsizetype at, qsizetype removed,
                                        const QString &pasted, const NumberField &field, const Locale &loc,
                                        const std::function<std::optional<QString>()> &otherText)
{
    const NumberPaste number = judgeNumberPaste(text, at, removed, pasted, field, loc);
    switch (number.verdict) {
    case NumberPaste::Verdict::Taken:
        return number.text;
    case NumberPaste::Verdict::Refused:
        return std::nullopt;
    case NumberPaste::Verdict::NotANumber:
        break;
    }
    return otherText ? otherText() : std::nullopt;
}

} // namespace platform
