#include "calculator/addingmachine.h"

#include "app/messages.h"
#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "calculator/valuetests.h"
#include "platform/clipboard.h"
#include "platform/numbers.h"

#include <cmath>
#include <optional>

namespace calculator
{

using platform::toNumber;

void AddingMachine::txtFita_Change()
{
    CalculatorState &s = c.state();
    const platform::Locale &loc = c.locale();
    if (!s.tape.locked() || m_marking)
        return;

    // The counter's own handler stores the undo record, before the line is computed.
    const bool applied = testNonZero(s.entry.text(), loc) || typedZeroOperand(s, loc);
    if (applied && s.options.windowVisible) {
        if (const auto n = toNumber(s.counter.text(), loc))
            s.counter.setText(platform::formatNumber(*n + 1, QStringLiteral("000"), loc));
    }

    StepFailure failure = StepFailure::None;
    if (applied)
        failure = applyPendingOperator();
    if (failure != StepFailure::None) {
        markLastLine();
        s.failure = failure;
    }

    // The line that closes the block may have failed before: an operator key on a zero entry
    // turns a marked line into the closing one without computing it again.
    if (s.totalTag == QLatin1String("T"))
        closeBlock(failure != StepFailure::None || s.tape.tail(TapeLineLength).startsWith(FailedMark));

    // Only a number that was applied becomes the operand of the repeat rule: an operator change
    // or a clearing of the tape (zero entry) must not replace it with "0".
    if (applied && s.pending != QLatin1String("%") && !s.pending.isEmpty() && !s.entry.text().isEmpty()) {
        s.vars.LastOperator = s.pending;
        s.vars.LastOperand = s.entry.text();
    }

    placeCaret();
    s.tape.foreColour.setValue(ColourBlue);
}

StepFailure AddingMachine::applyPendingOperator()
{
    CalculatorState &s = c.state();
    const platform::Locale &loc = c.locale();
    const QString op = s.pending;
    const auto d = toNumber(s.display.text(), loc);
    const auto t = toNumber(s.total.text(), loc);

    std::optional<double> result;
    if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*") ||
        op == QLatin1String("/")) {
        if (d && t) {
            switch (op.front().unicode()) {
            case u'+':
                result = *t + *d;
                break;
            case u'-':
                result = *t - *d;
                break;
            case u'*':
                result = *t * *d;
                break;
            default:
                result = *t / *d;
                break;
            }
        }
    } else if (op == QLatin1String("%")) {
        if (d && t) {
            const QString &key = s.vars.LastOperatorKey;
            double k;
            if (key == QLatin1String("43") || key == QLatin1String("2"))
                k = *d / 100 + 1;
            else if (key == QLatin1String("45"))
                k = (100 - *d) / 100;
            else
                k = *d / 100;
            // The factor goes through its 15-digit text, as the total always did.
            if (const auto factor = toNumber(platform::numberText(k, loc), loc))
                result = *factor * *t;
        }
        s.totalTag = QStringLiteral("T"); // a percent line always ends the block
    } else {
        return StepFailure::None;
    }

    // A division by zero or an overflow leaves the running total as it was.
    if (!result)
        return StepFailure::None;
    if (op == QLatin1String("/") && *d == 0)
        return StepFailure::DivisionByZero;
    if (!std::isfinite(*result) || (s.options.timeMode && std::fabs(*result) >= MaxTimeSeconds))
        return StepFailure::Overflow;
    s.total.setText(platform::formatNumber(*result, s.vars.NumberFormat, loc));
    return StepFailure::None;
}

void AddingMachine::markLastLine()
{
    Tape &tape = c.state().tape;
    const QString line = tape.tail(TapeLineLength).toString();
    m_marking = true;
    tape.replaceEnd(line.size(), markedFailed(line));
    m_marking = false;
}

void AddingMachine::closeBlock(bool failed)
{
    CalculatorState &s = c.state();
    platform::Clipboard &clipboard = c.clipboard();
    s.pending.clear();
    s.totalTag.clear();

    clipboard.clear();
    QString block;
    if (failed) {
        // No figure passes as the result: the clipboard stays empty, and the display and the
        // total line show the failure word, which the next key reads as no number.
        const QString word = c.messages().GetMessageText(1322);
        s.display.setText(word);
        if (s.options.timeMode)
            s.timeDisplay.setText(word);
        block = failedTotalBlock(s.counter.text(), word);
    } else {
        if (s.options.timeMode)
            s.total.setText(c.ConvertTimeValue(s.total.text()));
        clipboard.setText(s.vars.ColumnProducts.isEmpty() ? s.total.text() : s.vars.ColumnProducts);
        if (s.options.timeMode) {
            s.display.setText(c.ConvertTimeValue(s.total.text()));
            s.timeDisplay.setText(s.total.text());
        } else {
            s.display.setText(s.total.text()); // shows 22 characters, keeps the whole total
        }
        block = totalBlock(s.counter.text(), s.total.text());
    }
    s.vars.LastClipText = clipboard.knownText().value_or(QString()); // the program's own: known
    s.vars.ColumnProducts.clear();

    // Runs this handler once more, which computes and appends nothing: the marks are empty.
    s.tape.append(block);

    s.counter.setText(QStringLiteral("000"));
    s.total.setText(QStringLiteral("0"));
}

void AddingMachine::placeCaret()
{
    CalculatorState &s = c.state();
    int &pos = s.vars.ReselectPos;
    if (pos == 0) {
        c.txtEntrada_GotFocus();
        return;
    }
    // Select the re-entered line from its number to the end of the line.
    const qsizetype cr = s.tape.text().indexOf(u'\r', pos - 1);
    if (cr >= 0 && cr + 1 - pos >= 0)
        s.tape.setSelection(pos, cr + 1 - pos);
    pos = 0;
}

} // namespace calculator
