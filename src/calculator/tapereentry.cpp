/*
 * Finds the word under a double-click on the tape and enters it again as a new line. wordAt gives
 * the word's start and length, and txtFita_DblClick takes that word. It asks planReentry whether
 * to switch time mode and what text to enter, stores the position through reselectPos, then fills
 * the entry and presses the add key.
 */
#include "calculator/tapereentry.h"

#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "calculator/timevalue.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <algorithm>

namespace calculator
{

namespace
{

bool isDelimiter(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n';
}

} // namespace

TapeWord wordAt(const QString &text, qsizetype pos)
{
    // A position outside the text gives an empty word at the nearest end.
    if (pos < 0 || pos > text.size())
        return {std::clamp<qsizetype>(pos, 0, text.size()), 0};
    // On a delimiter or the end, step back one character if it ends a word. For example, in "12
    // 34" with pos 2 (the blank), pos becomes 1, giving start 0 and length 2.
    if (pos == text.size() || isDelimiter(text[pos])) {
        if (pos == 0 || isDelimiter(text[pos - 1]))
            return {pos, 0};
        --pos;
    }
    qsizetype start = pos;
    while (start > 0 && !isDelimiter(text[start - 1]))
        --start;
    qsizetype end = pos + 1;
    while (end < text.size() && !isDelimiter(text[end]))
        ++end;
    return {start, end - start};
}

Reentry planReentry(const QString &word, bool timeMode, const platform::Locale &loc, const QDate &today)
{
    Reentry r;
    QString s = word;
    const bool number = platform::isNumeric(s, loc);
    // Only a word that is not a plain number but reads as a date or time turns time mode on.
    if (!timeMode && !number && platform::isDateOrTime(s, loc, today)) {
        r.switchTimeMode = true;
        timeMode = true;
    }
    if (timeMode) {
        // In time mode a plain number is not re-entered; only time text becomes digits.
        if (number)
            return r;
        s = timeDigits(s);
    }
    const auto value = platform::toNumber(s, loc);
    // Zero or unreadable text leaves `number` empty, so the click enters nothing.
    if (value && *value != 0)
        r.number = s;
    return r;
}

int reselectPos(qsizetype tapePosition)
{
    return tapePosition > 0 && tapePosition <= MaxTapePosition ? int(tapePosition) : 0;
}

void txtFita_DblClick(Calculator &calc, qsizetype start, const QString &word)
{
    CalculatorState &s = calc.state();
    if (!s.tape.locked())
        return;
    const Reentry r = planReentry(word, s.options.timeMode, calc.locale(), calc.hooks.today());
    // Time mode is switched before entering, so the digits are read as a time.
    if (r.switchTimeMode)
        calc.mnuTempo_Click();
    if (r.number.isEmpty())
        return;
    s.vars.ReselectPos = reselectPos(start);
    s.entry.setMaxLength(22);
    s.entry.setText(platform::formatText(r.number, s.vars.NumberFormat, calc.locale()).left(22));
    // Enter (13) when enterAdds is set, else '+', so the line is added either way.
    calc.pressKey(s.options.enterAdds ? 13 : '+');
    s.keypad.setValue(PadKey::Mais, false);
}

} // namespace calculator
