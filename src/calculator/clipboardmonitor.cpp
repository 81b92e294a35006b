#include "calculator/clipboardmonitor.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "app/money.h"
#include "calculator/calculator.h"
#include "calculator/copiedamount.h"
#include "calculator/tapeformat.h"
#include "calculator/timevalue.h"
#include "platform/clipboard.h"
#include "platform/numbers.h"
#include "platform/texts.h"

namespace calculator
{

using platform::formatText;
using platform::toNumber;

namespace
{

const QString TimePattern = QStringLiteral("#00:00:00");
// A copied text shown in a box is cut here.
constexpr qsizetype ShownCopyLength = 40;

QString shownCopy(const QString &text)
{
    const QString t = text.trimmed();
    return t.size() > ShownCopyLength ? t.left(ShownCopyLength) + QStringLiteral("...") : t;
}

} // namespace

void ClipboardMonitor::Timer1_Timer()
{
    if (m_running) {
        m_idle.lastTickIdle = false;
        return;
    }
    if (c.state().options.auxiliaryCopy) {
        m_idle.lastTickIdle = true;
        return;
    }
    m_running = true;
    const Outcome outcome = c.state().options.monitor ? monitor() : Outcome::Nothing;
    m_running = false;
    m_idle.lastTickIdle = outcome == Outcome::Nothing;
    if (outcome != Outcome::Stopped)
        updateCaption();
}

bool ClipboardMonitor::idleRepeat(const QString &raw) const
{
    const CalculatorState &st = c.state();
    return m_idle.valid && st.tape.selLength() == 0 && st.tape.locked() == m_idle.tapeLocked &&
           m_idle.timeMode == st.options.timeMode && m_idle.text == raw &&
           m_idle.lastClipText == st.vars.LastClipText && m_idle.numberFormat == st.vars.NumberFormat;
}

ClipboardMonitor::Outcome ClipboardMonitor::monitor()
{
    CalculatorState &st = c.state();
    const platform::Locale &loc = c.locale();
    WindowVars &v = st.vars;

    if (m_entering)
        return continueEntering();
    v.ColumnProducts.clear();
    const std::optional<QString> known = c.clipboard().knownText();
    if (!known)
        return Outcome::Waiting;
    const QString &raw = *known;
    if (idleRepeat(raw))
        return Outcome::Nothing;
    m_idle.valid = false;

    // Time mode works on a copy: the clipboard keeps whatever the user copied (an image, a
    // file, a text that is no time) until a time has really been entered.
    QString s = raw;
    if (st.options.timeMode) {
        if (const auto digits = copiedTimeDigits(raw, loc)) {
            s = *digits;
        } else {
            v.LastClipText = s; // dropped: known from now on, never entered
            s.clear();
        }
    }

    const Tape &tape = st.tape;
    if (!s.isEmpty() && tape.selLength() == s.size() &&
        QStringView(tape.text()).mid(tape.selStart(), tape.selLength()) == s) {
        v.LastClipText = s;
        if (m_window)
            m_window->focusEntry();
        return Outcome::Stopped;
    }
    // What the user copied in one of the program's windows or pasted into one of its fields.
    if (c.clipboard().isOwnText())
        return Outcome::Nothing;

    Outcome outcome = Outcome::Nothing;
    // A text in parentheses that is no amount is the program's own amount in words.
    const bool inWords = s.startsWith(u'(') && amountNumberStart(s, loc) < 0;
    const bool skip = s.isEmpty() || !tape.locked() || s == v.LastClipText ||
                      formatText(s, TimePattern, loc) == v.LastClipText || inWords;
    if (!skip) {
        const QString &format = v.NumberFormat;
        const std::optional<double> single = copiedAmount(s, loc);
        if (single &&
            platform::formatNumber(*single, format, loc) == formatText(v.LastClipText, format, loc)) {
            // The program's own total in another notation.
        } else {
            outcome = enterLines(readCopiedLines(s, loc), single.has_value(), raw);
        }
    }

    if (outcome == Outcome::Nothing)
        m_idle = {true, raw, v.LastClipText, v.NumberFormat, st.options.timeMode, tape.locked()};
    return outcome;
}

// Every amount is checked before the first is entered: a copy with one that the tape cannot show
// as itself enters nothing, and the user is told which.
ClipboardMonitor::Outcome ClipboardMonitor::enterLines(CopiedLines read, bool single, const QString &raw)
{
    const CalculatorState &st = c.state();
    Entering job{std::move(read), {}, 0, single, false, raw, st.options.timeMode, st.pending};
    for (const CopiedLine &line : job.read.values) {
        QString text;
        if (line.amount && *line.amount != 0) {
            const std::optional<QString> shown = entryText(*line.amount);
            if (!shown) {
                c.state().vars.LastClipText = raw;
                c.dialogs().message(c.messages().GetMessageText(TooLongMessage, shownCopy(line.text)),
                                    app::MsgButtons::Ok, app::MsgIcon::Exclamation);
                return Outcome::Stopped;
            }
            text = *shown;
        }
        job.texts.push_back(text);
    }
    m_entering = std::move(job);
    return continueEntering();
}

// Whether the calculator can take the copy's next line now without touching the user's own input.
// The copy and the user's keys take turns only between whole entries. The line waits while the user
// has a number under way (anything but the bare "0" that an operator key leaves in the entry: typed,
// or put there by the keypad's decimal or sign key, the tape or the sign of a new negative), while an
// operator the user pressed after the copy's last line waits for the user's own number (the copy's
// lines leave "+" pending), while notes are written on the tape, and while the calculator is in the
// other mode than the copy was read in (a column never goes in as times). It goes on once the user's
// operator key, Enter, a clearing or the mode switched back ends that.
bool ClipboardMonitor::copysTurn(const Entering &job) const
{
    const CalculatorState &st = c.state();
    if (!st.tape.locked() || st.options.timeMode != job.timeMode)
        return false;
    if (st.entry.typed() || st.entry.text() != QLatin1String("0"))
        return false;
    return st.pending == QLatin1String("+") || (!job.entered && st.pending == job.pending);
}

// Enters the next lines of the copy being entered, at most LinesPerTick of them, so that a long
// column leaves the window's thread to the user's keys and the screen between ticks. Lines that
// enter nothing take no share, so the list's last line and its total go in on the same tick. A list
// closes with "=" only when it entered something; one amount on its own is entered without a total
// and leaves the clipboard.
ClipboardMonitor::Outcome ClipboardMonitor::continueEntering()
{
    CalculatorState &st = c.state();
    WindowVars &v = st.vars;
    Entering &job = *m_entering;
    // A repeat key between two ticks ("+" again, Enter again in Enter-adds mode) repeats the user's
    // own last number, never a line of a copy that is still going in.
    const QString usersOperand = v.LastOperand;

    const qsizetype count = job.read.values.size();
    qsizetype thisTick = 0;
    for (; job.next < count; ++job.next) {
        const CopiedLine &line = job.read.values[job.next];
        const QString &text = job.texts[job.next];
        if (!text.isEmpty()) {
            if (thisTick == LinesPerTick || !copysTurn(job))
                break;
            st.entry.setText(text);
            c.SelectEntry();
            c.pressKey(st.options.enterAdds ? 13 : '+');
            st.keypad.setValue(PadKey::Mais, false);
            job.entered = true;
            ++thisTick;
        }
        if (line.product)
            v.ColumnProducts += line.text + CrLf;
    }
    if (job.next < count) {
        if (thisTick == 0)
            return Outcome::Nothing; // the user's turn: a key or a command ends it and wakes the tick
        v.LastClipText = job.raw;
        v.LastOperand = usersOperand;
        return Outcome::Entered;
    }

    const Entering done = std::move(job);
    m_entering.reset();
    const bool entered = done.entered;
    v.LastClipText =
        done.read.values.isEmpty() || (entered && done.single) ? QString() : done.read.values.back().text;
    if (done.read.badColumn) {
        c.dialogs().message(c.messages().GetMessageText(20), app::MsgButtons::Ok, app::MsgIcon::Exclamation);
        c.clipboard().clear();
        return Outcome::Stopped;
    }
    if (!entered)
        return Outcome::Nothing;
    if (done.single) {
        c.clipboard().clear();
        return Outcome::Entered;
    }
    // The copy, not what the clipboard may hold by now: a copy made while a long column was being
    // entered is still to be entered.
    v.LastClipText = done.raw;
    c.pressKey('=');
    st.keypad.setValue(PadKey::Igual, false);
    return Outcome::Entered;
}

// The entry's text for an amount: the amount in the display's pattern, whole; empty when that
// shows 0. The tape shows the display's first 22 characters, so a longer text is taken only when
// those read as the amount (a long whole number loses no more than its decimal zeros).
std::optional<QString> ClipboardMonitor::entryText(double amount) const
{
    const platform::Locale &loc = c.locale();
    const QString text = platform::formatNumber(amount, c.state().vars.NumberFormat, loc);
    if (text.isEmpty())
        return std::nullopt;
    const auto wholeValue = toNumber(text, loc);
    if (wholeValue && *wholeValue == 0)
        return QString();
    if (text.size() <= DisplayItem::Width)
        return text;
    QString shown = text.left(DisplayItem::Width);
    if (shown.endsWith(loc.decimal))
        shown.chop(loc.decimal.size());
    const auto shownValue = toNumber(shown, loc);
    if (shownValue && wholeValue && *shownValue == *wholeValue)
        return text;
    return std::nullopt;
}

void ClipboardMonitor::updateCaption()
{
    if (!m_window || !m_window->isMinimised())
        return;
    const CalculatorState &st = c.state();
    const QString text =
        QStringLiteral(" = ") + (st.options.timeMode ? st.timeDisplay.text() : st.display.shown());
    if (m_window->caption() != text)
        m_window->setCaption(text);
}

void ClipboardMonitor::mnuCopiar_Click()
{
    CalculatorState &st = c.state();
    const QString text = st.options.timeMode ? st.timeDisplay.text() : st.display.shown();
    platform::Clipboard &clipboard = c.clipboard();
    clipboard.clear();
    clipboard.setText(text);
    st.vars.LastClipText = text;
}

} // namespace calculator
