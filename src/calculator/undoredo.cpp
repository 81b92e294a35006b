#include "calculator/undoredo.h"

#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "calculator/timevalue.h"
#include "calculator/valuetests.h"
#include "platform/numbers.h"
#include "platform/texts.h"

namespace calculator
{

void UndoRedo::counterChanged()
{
    CalculatorState &s = c.state();
    UndoRecords &u = s.undo;
    if (!u.undoRunning && s.options.windowVisible) {
        u.UndoTotals.append(s.total.text());
        // An empty pending operator adds no record: the stacks pair up only inside a block,
        // and undo never reaches past the block's start.
        if (!s.pending.isEmpty())
            u.UndoOperators.append(s.pending);
    }
    if (!u.undoRunning && !u.RedoNumbers.isEmpty()) {
        u.RedoNumbers.removeLast();
        if (!u.RedoOperators.isEmpty())
            u.RedoOperators.removeLast();
        if (u.RedoNumbers.isEmpty())
            s.menus.setRedoEnabled(false);
    }
    const auto count = platform::toNumber(s.counter.text(), c.locale());
    s.menus.setUndoEnabled(!(count && *count == 0) && !u.UndoTotals.isEmpty());
}

void UndoRedo::mnuUndo_Click()
{
    CalculatorState &s = c.state();
    UndoRecords &u = s.undo;
    if (!s.menus.undoEnabled())
        return;
    u.undoRunning = true;

    u.RedoNumbers.append(lineValue(s.tape.tail(TapeLineLength)));
    u.RedoOperators.append(s.pending);
    s.menus.setRedoEnabled(true);

    if (const auto count = platform::toNumber(s.counter.text(), c.locale()))
        s.counter.setText(platform::formatNumber(*count - 1, QStringLiteral("000"), c.locale()));

    s.entry.setText(QString()); // the entry's handler makes it "0"

    // One line with its CR LF; the zero entry keeps the adding machine from counting it.
    if (s.tape.length() >= TapeLineLength)
        s.tape.replaceEnd(TapeLineLength, QString());

    if (!u.UndoTotals.isEmpty())
        s.total.setText(platform::trimBlanks(u.UndoTotals.takeLast()));
    if (!u.UndoOperators.isEmpty())
        s.pending = u.UndoOperators.takeLast();

    // A total closed before leaves the bare "0" as the next block's first record: undone to
    // there, the display shows zero as a cleared calculator does.
    s.display.setText(withoutTrailingDecimal(
        platform::formatText(s.total.text(), s.vars.NumberFormat, c.locale()), c.locale()));
    if (s.options.timeMode)
        s.timeDisplay.setText(c.ConvertTimeValue(s.total.text()));

    u.undoRunning = false;
    if (u.UndoTotals.isEmpty())
        s.menus.setUndoEnabled(false);
}

void UndoRedo::mnuRedo_Click()
{
    CalculatorState &s = c.state();
    UndoRecords &u = s.undo;
    if (!s.menus.redoEnabled() || u.RedoNumbers.isEmpty())
        return;

    const QString number = platform::trimBlanks(u.RedoNumbers.last());
    if (const auto value = platform::toNumber(number, c.locale()); value && *value == 0) {
        // Only a divisor or factor the user typed makes a line of zero: it is typed again, so
        // that the operator key writes and computes it as it did (a division fails again).
        c.SelectEntry();
        s.entry.typeChar(u'0');
    } else if (value) {
        s.entry.setText(number);
    } else if (number.contains(u':')) {
        s.entry.setText(timeDigits(number));
    }

    const QString op = u.RedoOperators.isEmpty() ? QString() : u.RedoOperators.last();
    int key = 0;
    if (op == QLatin1String("+"))
        key = s.options.enterAdds ? 13 : '+'; // in Enter-adds mode "+" only sets the sign
    else if (op == QLatin1String("-"))
        key = '-';
    else if (op == QLatin1String("/"))
        key = '/';
    else if (op == QLatin1String("*"))
        key = '*';
    if (key != 0)
        c.pressKey(key);
}

} // namespace calculator
