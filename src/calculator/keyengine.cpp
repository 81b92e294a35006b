#include "calculator/keyengine.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "calculator/timevalue.h"
#include "calculator/valuetests.h"
#include "platform/decimalkey.h"
#include "platform/numbers.h"

#include <utility>

namespace calculator
{

namespace
{

// Laptop keyboards without NumLock: the embedded keypad's letters are digits.
int laptopDigit(int code)
{
    switch (QChar(code).toUpper().unicode()) {
    case u'J':
        return '1';
    case u'K':
        return '2';
    case u'L':
        return '3';
    case u'U':
        return '4';
    case u'I':
        return '5';
    case u'O':
        return '6';
    case u'M':
        return '0';
    default:
        return code;
    }
}

} // namespace

bool KeyEngine::displayZero() const
{
    return testZero(c.state().display.text(), c.locale());
}

bool KeyEngine::entryZero() const
{
    return testZero(c.state().entry.text(), c.locale());
}

void KeyEngine::caretToEnd()
{
    c.state().entry.setSelStart(200);
}

void KeyEngine::appendLine(const QString &symbol)
{
    CalculatorState &s = c.state();
    // In time mode the line shows the time display; no step of the engine switches the mode.
    const QString value = s.options.timeMode ? s.timeDisplay.text() : s.display.shown();
    s.tape.append(numberLine(value, symbol));
}

void KeyEngine::replaceLastOperator(const QString &symbol)
{
    // The blank, symbol, CR and LF that close the last line become the new symbol.
    c.state().tape.replaceEnd(4, u' ' + symbol + CrLf);
}

// The line of an operator key. A zero entry only changes the last line's operator, unless the
// user typed that zero as a divisor or factor: then it is written and taken (a division fails).
void KeyEngine::writeLine(const QString &symbol)
{
    if (typedZeroOperand(c.state(), c.locale())) {
        c.txtEntrada_Change(); // the displays show the typed zero, as the line does
        appendLine(symbol);
    } else if (entryZero()) {
        replaceLastOperator(symbol);
    } else {
        appendLine(symbol);
    }
}

void KeyEngine::silenceNote()
{
    if (c.state().options.sound != SoundMode::Silent && c.hooks.silenceNote)
        c.hooks.silenceNote();
}

// A line the adding machine could not compute is told at once, before anything else.
void KeyEngine::reportFailure()
{
    CalculatorState &s = c.state();
    const StepFailure failure = std::exchange(s.failure, StepFailure::None);
    if (failure == StepFailure::None)
        return;
    silenceNote();
    const int message = failure == StepFailure::DivisionByZero ? 1320 : 1321;
    c.dialogs().message(c.messages().GetMessageText(message), app::MsgButtons::Ok, app::MsgIcon::Critical);
}

void KeyEngine::Form_KeyPress(int &KeyAscii)
{
    CalculatorState &s = c.state();
    const platform::Locale &loc = c.locale();
    const Options &o = s.options;
    s.failure = StepFailure::None;

    if (!o.numLockHeld && KeyAscii > 0 && KeyAscii < 0x10000)
        KeyAscii = laptopDigit(KeyAscii);

    if (KeyAscii == '"') {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii >= '0' && KeyAscii <= '9')
        s.keypad.setValue(Keypad::digit(KeyAscii - '0'), true);

    if (platform::isDecimalKey(KeyAscii, loc)) {
        if (o.timeMode) {
            KeyAscii = 0;
            return;
        }
        s.keypad.setValue(PadKey::Virgula, true);
        s.entry.setMaxLength(s.entry.maxLength() + 6);
        return;
    }
    if (KeyAscii == 8)
        s.keypad.setValue(PadKey::Back, true);
    else if (KeyAscii == 13)
        KeyAscii = o.enterAdds ? 2 : '=';

    if (KeyAscii == '=')
        s.keypad.setValue(PadKey::Igual, true);

    // Whether "=" has a number of the user's to enter, judged before the result below stands in
    // for an empty entry.
    const auto entry = platform::toNumber(s.entry.text(), loc);
    const bool numberEntered = entry && *entry != 0;

    // The result on the display becomes the operand of whatever key comes next. Every part of
    // the test is read before deciding: one that is not a number makes the whole test pass.
    {
        const auto total = platform::toNumber(s.total.text(), loc);
        const auto display = platform::toNumber(s.display.text(), loc);
        const bool passes = !total || !entry || !display || (*total == 0 && *entry == 0 && *display != 0);
        if (passes) {
            s.entry.setMaxLength(22);
            // The display's whole text, not its 22 characters: a long total goes on as itself.
            s.entry.setText(o.timeMode ? timeDigits(s.timeDisplay.text()) : s.display.text());
            c.SelectEntry();
        }
    }

    // The same operator twice (or Enter twice in Enter-adds mode) enters the last number again;
    // a zero the user typed as a divisor or factor stays the operand.
    if (!typedZeroOperand(s, loc)) {
        const bool sameKey = KeyAscii > 0 && KeyAscii < 0x10000 && !s.vars.LastOperator.isEmpty() &&
                             s.vars.LastOperator == QString(QChar(KeyAscii));
        if (((sameKey && !o.enterAdds) || KeyAscii == 2) && entryZero() && !o.timeMode) {
            s.entry.setMaxLength(22);
            s.entry.setText(s.vars.LastOperand);
            c.SelectEntry();
        }
    }

    switch (KeyAscii) {
    case '=':
        equalsKey(KeyAscii, numberEntered);
        return;
    case '%':
        if (o.timeMode)
            return;
        if (displayZero() || entryZero() || testZero(s.total.text(), loc)) {
            zeroExit();
            return;
        }
        s.keypad.setValue(PadKey::Percent, true);
        s.pending = QStringLiteral("%"); // before the line: the percentage applies to this line
        appendLine(QStringLiteral("%"));
        tail(KeyAscii);
        return;
    case 2:
    case '+':
        if (displayZero()) {
            zeroExit();
            return;
        }
        if (KeyAscii == '+' && o.enterAdds) {
            // Enter adds; "+" only makes the typed number positive.
            if (s.entry.text().contains(u'-')) {
                s.entry.setText(s.entry.text().mid(1));
                s.keypad.setValue(PadKey::Neg, true);
            }
            caretToEnd();
            KeyAscii = 0;
            return;
        }
        writeLine(QStringLiteral("+"));
        if (o.enterAdds)
            s.keypad.setValue(PadKey::Mais, true);
        s.pending = QStringLiteral("+");
        tail(KeyAscii);
        return;
    case '-':
        if (displayZero()) {
            startNegative(KeyAscii);
            return;
        }
        if (o.enterAdds) {
            // Enter adds; "-" only makes the typed number negative.
            if (!s.entry.text().contains(u'-'))
                startNegative(KeyAscii);
            KeyAscii = 0;
            return;
        }
        writeLine(QStringLiteral("-"));
        s.pending = QStringLiteral("-");
        tail(KeyAscii);
        return;
    case '/':
    case '*': {
        if (displayZero()) {
            zeroExit();
            return;
        }
        const QString symbol = KeyAscii == '/' ? SymbolDivide : SymbolTimes;
        writeLine(symbol);
        s.pending = QString(QChar(KeyAscii));
        tail(KeyAscii);
        return;
    }
    default:
        return; // digits, Backspace and the rest go on to the entry
    }
}

void KeyEngine::startNegative(int &KeyAscii)
{
    CalculatorState &s = c.state();
    s.keypad.setValue(PadKey::Neg, true);
    s.entry.setText(u'-' + s.entry.text());
    caretToEnd();
    if (displayZero())
        s.display.setText(u'-' + platform::formatNumber(0, s.vars.NumberFormat, c.locale()));
    KeyAscii = 0;
}

void KeyEngine::equalsKey(int &KeyAscii, bool numberEntered)
{
    CalculatorState &s = c.state();
    const Tape &tape = s.tape;

    // "=" with nothing entered right after a total block or a separator (a day's tape starts
    // with one) closes the list and clears the calculator; a number entered is totalled.
    const bool afterTotal = tape.length() >= 4 && tape.text().at(tape.length() - 4) == u'T';
    const bool afterSeparator = tape.length() >= 5 && tape.tail(5).left(2) == QLatin1String("==");
    if ((afterTotal || afterSeparator) && !numberEntered) {
        KeyAscii = 0;
        s.tape.append(SeparatorLine);
        c.LimpaTudo();
        return;
    }

    s.totalTag = QStringLiteral("T");
    writeLine(QStringLiteral("="));
    reportFailure();

    if (s.tape.length() > TapeFullLength) {
        silenceNote();
        const app::MsgResult answer = c.dialogs().message(c.messages().GetMessageText(4),
                                                          app::MsgButtons::YesNo, app::MsgIcon::Question);
        if (answer == app::MsgResult::Yes)
            c.mnuLimpar_Click();
    }
    tail(KeyAscii);
}

void KeyEngine::tail(int KeyAscii)
{
    CalculatorState &s = c.state();
    reportFailure();
    switch (KeyAscii) {
    case '/':
        s.keypad.setValue(PadKey::Dividir, true);
        break;
    case '*':
        s.keypad.setValue(PadKey::Vezes, true);
        break;
    case '+':
        s.keypad.setValue(PadKey::Mais, true);
        break;
    case '-':
        s.keypad.setValue(PadKey::Menos, true);
        break;
    default:
        break;
    }
    s.vars.LastOperator = s.pending;
    s.vars.LastOperatorKey = QString::number(KeyAscii);
    s.entry.setText(QStringLiteral("0"));
    c.SelectEntry();
    if (!s.pending.isEmpty()) {
        s.display.setText(s.total.text());
        if (s.options.timeMode)
            s.timeDisplay.setText(c.ConvertTimeValue(s.total.text()));
    } else {
        // The adding machine has just written a total block and shown the total.
        s.pending = QStringLiteral("+");
    }
}

void KeyEngine::zeroExit()
{
    c.state().entry.setText(QStringLiteral("0"));
    c.SelectEntry();
}

void KeyEngine::Form_KeyDown(int KeyCode)
{
    CalculatorState &s = c.state();
    const platform::Locale &loc = c.locale();
    if (!s.options.windowNormal)
        return;
    switch (KeyCode) {
    case 27:
        if (c.hooks.closeRequested)
            c.hooks.closeRequested();
        return;
    case 46: // Delete: clear the entry, or on a zero display the whole tape
        s.keypad.setValue(PadKey::CE, true);
        if (s.timeDisplay.text() != QLatin1String("00:00:00")) {
            s.timeDisplay.setText(QStringLiteral("00:00:00"));
            s.entry.setText(QStringLiteral("0"));
        } else if (!s.options.timeMode && testNonZero(s.display.text(), loc)) {
            if (entryZero())
                c.txtEntrada_Change(); // puts zero on the display
            else
                s.entry.setText(QString());
        } else {
            c.mnuLimpar_Click();
        }
        return;
    case 144: // NumLock gives the total in Enter-adds mode, unless the program pressed it
        if (s.options.enterAdds && !s.vars.NumLockSynthesized)
            c.pressKey('=');
        s.vars.NumLockSynthesized = false;
        return;
    default:
        return;
    }
}

void KeyEngine::Form_KeyUp(int KeyCode)
{
    Q_UNUSED(KeyCode);
    CalculatorState &s = c.state();
    if (!s.options.windowNormal)
        return;
    static constexpr PadKey released[] = {PadKey::Num0,  PadKey::Num1,    PadKey::Num2,  PadKey::Num3,
                                          PadKey::Num4,  PadKey::Num5,    PadKey::Num6,  PadKey::Num7,
                                          PadKey::Num8,  PadKey::Num9,    PadKey::Neg,   PadKey::Igual,
                                          PadKey::Back,  PadKey::Dividir, PadKey::Vezes, PadKey::Mais,
                                          PadKey::Menos, PadKey::Percent, PadKey::CE};
    for (PadKey key : released)
        s.keypad.setValue(key, false);
}

} // namespace calculator
