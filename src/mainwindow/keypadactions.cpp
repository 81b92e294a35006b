/*
 * Turns a mouse release on a keypad key into its calculator action and tells the caller, through
 * AfterKey, where the focus goes next. Operator keys reach pressKey as characters. The decimal,
 * sign, backspace and clear-entry keys edit the entry text directly. Any key not named in the
 * switch is taken as a digit. On Igual or Mais, the right button asks for the pop-up menu instead
 * of acting.
 */
#include "mainwindow/keypadactions.h"

#include "calculator/calculator.h"
#include "calculator/valuetests.h"
#include "platform/numbers.h"

namespace mainwindow
{

using calculator::PadKey;

namespace
{

void caretToEnd(calculator::Calculator &c)
{
    c.state().entry.setSelStart(200);
}

// A digit goes into the entry as a typed one does, within the entry's typing limit: a
// selected entry restarts, anything else gets the digit at its end.
AfterKey digit(calculator::Calculator &c, int d)
{
    calculator::EntryBox &entry = c.state().entry;
    if (entry.selLength() > 0)
        entry.setText(QString()); // its change handler makes it "0", selected
    // Tested again after the clear, because the "0" it leaves is selected. caretToEnd is then
    // skipped and the digit types over it. For example, a selected "12" followed by 5 becomes "5",
    // not "05".
    if (entry.selLength() == 0)
        caretToEnd(c);
    entry.typeChar(QChar(u'0' + d));
    return AfterKey::FocusBack;
}

AfterKey decimal(calculator::Calculator &c)
{
    calculator::CalculatorState &s = c.state();
    const QString sep = c.DecimalSeparator();
    // With the Virgula keypad value set, the key restarts the entry as a selected "0" instead of
    // adding a separator.
    if (s.keypad.value(PadKey::Virgula)) {
        s.entry.setText(QStringLiteral("0"));
        c.SelectEntry();
        return AfterKey::FocusEntry;
    }
    // A separator is added only to an unselected entry that has none. Otherwise the entry restarts
    // as "0" plus the separator, so pressing the key on "3.5" gives "0.".
    if (s.entry.selLength() == 0 && !s.entry.text().contains(sep))
        s.entry.setText(s.entry.text() + sep);
    else
        s.entry.setText(u'0' + sep);
    return AfterKey::FocusBack;
}

AfterKey sign(calculator::Calculator &c)
{
    calculator::CalculatorState &s = c.state();
    const platform::Locale &loc = c.locale();
    if (calculator::testZero(s.entry.text(), loc) && !s.entry.text().startsWith(u'-') &&
        calculator::testZero(s.total.text(), loc)) {
        // After a total the sign key negates the result and makes it the new operand.
        if (const auto shown = platform::toNumber(s.display.text(), loc))
            s.entry.setText(platform::numberText(*shown, loc));
    }
    if (!s.entry.text().startsWith(u'-')) {
        s.entry.setText(u'-' + s.entry.text());
        // A zero display takes the minus too, formatted in the current number format.
        if (calculator::testZero(s.display.text(), loc))
            s.display.setText(u'-' + platform::formatNumber(0, s.vars.NumberFormat, loc));
    } else {
        s.entry.setText(s.entry.text().mid(1));
    }
    caretToEnd(c);
    return AfterKey::FocusEntry;
}

AfterKey clearEntry(calculator::Calculator &c)
{
    calculator::CalculatorState &s = c.state();
    const platform::Locale &loc = c.locale();
    // With a nonzero display, a zero entry reruns the entry's change handler and a nonzero entry
    // is emptied. With a zero display the key clears everything, as the menu does.
    if (calculator::testNonZero(s.display.text(), loc)) {
        if (calculator::testZero(s.entry.text(), loc))
            c.txtEntrada_Change();
        else
            s.entry.setText(QString());
    } else {
        c.mnuLimpar_Click();
    }
    return AfterKey::FocusEntry;
}

} // namespace

AfterKey keypadMouseUp(calculator::Calculator &c, PadKey key, int button)
{
    switch (key) {
    case PadKey::Dividir:
        c.pressKey('/');
        return AfterKey::FocusBack;
    case PadKey::Vezes:
        c.pressKey('*');
        return AfterKey::FocusBack;
    case PadKey::Menos:
        c.pressKey('-');
        return AfterKey::FocusBack;
    case PadKey::Percent:
        c.pressKey('%');
        return AfterKey::FocusBack;
    case PadKey::Igual:
        if (button == RightButton)
            return AfterKey::PopupMenu;
        c.pressKey('=');
        return AfterKey::FocusBack;
    case PadKey::Mais:
        if (button == RightButton)
            return AfterKey::PopupMenu;
        c.pressKey(c.state().options.enterAdds ? 13 : '+');
        return AfterKey::FocusBack;
    case PadKey::Virgula:
        return decimal(c);
    case PadKey::Neg:
        return sign(c);
    case PadKey::Back: {
        calculator::EntryBox &entry = c.state().entry;
        // On an empty entry, left(-1) returns the whole empty string, so Back leaves it empty.
        entry.setText(entry.text().left(entry.text().size() - 1));
        return AfterKey::FocusBack;
    }
    case PadKey::CE:
        return clearEntry(c);
    default:
        // The digit is the key's distance from PadKey::Num0.
        return digit(c, int(key) - int(PadKey::Num0));
    }
}

} // namespace mainwindow
