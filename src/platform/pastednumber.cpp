#include "platform/pastednumber.h"

#include "platform/numbers.h"

#include <cmath>

namespace platform
{

namespace
{

// Whether the number's text holds only what the field's keys type (digits, the decimal symbol), a sign
// and, in a field that shows them, group symbols and the blanks that stand for them.
bool writtenAsTyped(const QString &number, const NumberField &field, const Locale &loc)
{
    for (const QChar c : number) {
        const bool own = (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || loc.decimal.contains(c);
        const bool grouping = field.grouped && (loc.group.contains(c) || c.isSpace());
        if (!own && !grouping)
            return false;
    }
    return true;
}

} // namespace

std::optional<NumberPaste> judgeNumberPaste(const QString &text, qsizetype at, qsizetype removed,
                                            const QString &pasted, const NumberField &field,
                                            const Locale &loc)
{
    // Blanks around a copied cell belong to no number, and would only use up the field's room.
    const QString taken = pasted.trimmed();
    if (taken.isEmpty())
        return std::nullopt;
    const QString after = QString(text).replace(at, removed, taken);
    std::optional<double> value = toNumber(after, loc);
    // The field's own text may hold its group symbols where an edit left them: a paste that is a
    // number by itself goes into it as the same digits typed there would.
    if (!value && isFieldNumeric(text, loc) && isNumeric(taken, loc))
        value = toFieldNumber(after, loc);
    if (!value)
        return std::nullopt;
    NumberPaste out{at, removed, taken};
    QString held = after.trimmed();
    if (!writtenAsTyped(held, field, loc)) {
        held = numberText(*value, loc);
        out = {0, text.size(), held};
    }
    const bool sign = held.startsWith(u'-') || held.startsWith(u'+');
    const bool fits = field.limit <= 0 || held.size() <= field.limit;
    const bool whole = !field.wholeOnly || (!held.contains(loc.decimal) && std::trunc(*value) == *value);
    if (!fits || !whole || (sign && !field.takesSign))
        return std::nullopt;
    return out;
}

} // namespace platform
