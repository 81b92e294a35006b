#include "calculator/entrydisplay.h"

#include "calculator/calculator.h"
#include "calculator/valuetests.h"
#include "platform/numbers.h"

#include <cmath>

namespace calculator
{

using platform::formatNumber;
using platform::formatText;

namespace
{

// The whole-number part of the entry as the display groups it, taken from the typed digits: the
// pattern's rounding of decimals it does not show (beyond 15 significant digits) must not carry
// into it.
QString groupedWholePart(const QString &whole, const platform::Locale &loc)
{
    const bool negative = whole.startsWith(u'-');
    const QString digits = whole.mid(negative ? 1 : 0);
    const QString grouped =
        digits.isEmpty() ? QStringLiteral("0") : formatText(digits, QStringLiteral("#,##0"), loc);
    return negative ? u'-' + grouped : grouped;
}

} // namespace

void EntryDisplay::txtEntrada_Change()
{
    CalculatorState &s = c.state();
    const platform::Locale &loc = c.locale();
    const QString sep = c.DecimalSeparator();

    if (!s.entry.text().contains(sep))
        s.keypad.setValue(PadKey::Virgula, false);

    if (s.options.timeMode && !s.pending.isEmpty() && s.display.text() != s.entry.text())
        s.timeDisplay.setText(formatText(s.entry.text(), QStringLiteral("#00:00:00"), loc));

    if (!platform::isNumeric(s.entry.text(), loc) && s.entry.text() != sep) {
        s.entry.setText(QStringLiteral("0"));
        c.SelectEntry();
        return;
    }

    if (s.entry.text() == sep) {
        s.entry.setText(u'0' + sep);
        s.entry.setSelStart(200);
    }

    const qsizetype p = s.entry.text().indexOf(sep) + 1;
    s.entry.setMaxLength(p > 0 ? int(p) + 6 : 12);

    // Right after a total the display keeps the total while the entry goes back to "0".
    if (s.pending.isEmpty())
        return;

    QString shown;
    const QString &entry = s.entry.text();
    const auto number = platform::toNumber(entry, loc);
    if (s.options.numberMode == NumberMode::FixedCurrency && !entry.contains(sep) && number) {
        // The last two digits typed are the cents.
        const QString a = formatNumber(std::fabs(*number), QStringLiteral("#000"), loc);
        const QString sign = entry.startsWith(u'-') ? QStringLiteral("-") : QString();
        shown = sign + formatText(a.left(a.size() - 2), QStringLiteral("#,##0"), loc) + sep + a.right(2);
    } else {
        shown = formatText(entry, s.vars.NumberFormat, loc);
    }

    if (s.options.timeMode)
        s.display.setText(c.ConvertTimeValue(s.timeDisplay.text()));
    else
        s.display.setText(shown);

    // Typed decimals show as typed, trailing zeros included, after the typed whole number.
    const qsizetype p1 = s.entry.text().indexOf(sep);
    const qsizetype p2 = s.display.text().indexOf(sep);
    if (p1 >= 0 && p2 >= 0) {
        const QString typed = s.entry.text().mid(p1);
        const int longer = s.options.numberMode == NumberMode::Numeral ? 1 : 3;
        if (typed != s.display.text().mid(p2) && typed.size() > longer)
            s.display.setText(groupedWholePart(s.entry.text().left(p1), loc) + typed);
    }

    s.display.setText(withoutTrailingDecimal(s.display.text(), loc));
}

void EntryDisplay::txtEntrada_GotFocus()
{
    Tape &tape = c.state().tape;
    if (tape.length() >= 2)
        tape.setSelection(tape.length() - 2, 0);
}

void EntryDisplay::txtEntrada_KeyPress(int &KeyAscii)
{
    if (KeyAscii == ',' || KeyAscii == '.') {
        // Whichever the locale's symbol is, "," or "." or another (U+066B in Arabic locales).
        KeyAscii = c.DecimalSeparator().front().unicode();
        return;
    }
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == 8)
        return;
    KeyAscii = 0;
}

} // namespace calculator
