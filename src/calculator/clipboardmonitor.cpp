#include "calculator/clipboardmonitor.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "app/money.h"
#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "calculator/timevalue.h"
#include "platform/clipboard.h"
#include "platform/numbers.h"
#include "platform/texts.h"

namespace calculator
{

using platform::formatText;
using platform::isNumeric;
using platform::toNumber;

namespace
{

const QString TimePattern = QStringLiteral("#00:00:00");

bool columnMode(const QString &s, const QString &decimalSeparator)
{
    if (platform::val(s) != 0)
        return true;
    return s.startsWith(u'0' + decimalSeparator) && platform::val(s.mid(2)) != 0;
}

bool isNumberChar(QChar ch, bool columns)
{
    switch (ch.unicode()) {
    case u' ':
    case u'-':
    case u'.':
    case u',':
        return true;
    case u'\t':
        return columns;
    default:
        return ch >= u'0' && ch <= u'9';
    }
}

// Of several blank-separated numbers only the last counts; a run that reads as a number as it
// stands stays whole.
QString cleanRun(QString t, const platform::Locale &loc)
{
    while (!isNumeric(t, loc)) {
        const QString trimmed = platform::trimBlanks(t);
        const qsizetype blank = trimmed.indexOf(u' ');
        if (blank < 0)
            break;
        t = platform::trimBlanks(trimmed.mid(blank + 1));
    }
    return t;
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

    v.ColumnProducts.clear();
    const std::optional<QString> known = c.clipboard().knownText();
    if (!known)
        return Outcome::Waiting;
    const QString &raw = *known;
    if (idleRepeat(raw))
        return Outcome::Nothing;
    m_idle.valid = false;

    // Time mode works on a copy: the clipboard keeps whatever the user copied (an image, a
    // file, a text with ":") until a time has really been entered.
    QString s = raw;
    if (st.options.timeMode) {
        if (isNumeric(s, loc) || platform::hasLineEnd(s)) {
            v.LastClipText = s; // dropped: known from now on, never entered
            s.clear();
        } else {
            s = timeDigits(s);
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

    QString V;
    Outcome outcome = Outcome::Nothing;
    const bool skip = s.isEmpty() || !tape.locked() || s == v.LastClipText ||
                      formatText(s, TimePattern, loc) == v.LastClipText || s.startsWith(u'(') ||
                      s.size() > MaxTapePosition;
    if (!skip) {
        if (!isNumeric(s.left(2), loc))
            s.prepend(QStringLiteral("aa"));
        const QString &format = v.NumberFormat;
        if (isNumeric(s, loc) && formatText(s, format, loc) == formatText(v.LastClipText, format, loc)) {
            // The program's own total in another notation.
        } else {
            // Lines are read as the program's own texts end them; a last line without a line
            // end still ends at the CR appended here.
            s = platform::withCrLfLineEnds(s);
            s.append(u'\r');
            outcome = scanLines(s, V);
            if (outcome == Outcome::Stopped)
                return outcome;
            if (!V.isEmpty() && formatText(V, format, loc) != formatText(s, format, loc)) {
                v.LastClipText = c.clipboard().knownText().value_or(QString());
                c.pressKey('=');
                st.keypad.setValue(PadKey::Igual, false);
                outcome = Outcome::Entered;
            }
        }
    }

    if (outcome == Outcome::Nothing)
        m_idle = {true, raw, v.LastClipText, v.NumberFormat, st.options.timeMode, tape.locked()};
    return outcome;
}

ClipboardMonitor::Outcome ClipboardMonitor::scanLines(const QString &s, QString &V)
{
    CalculatorState &st = c.state();
    const platform::Locale &loc = c.locale();
    const bool columns = columnMode(s, c.DecimalSeparator());
    Outcome outcome = Outcome::Nothing;

    for (qsizetype lineStart = 0;;) {
        const qsizetype cr = s.indexOf(u'\r', lineStart);
        if (cr < 0)
            break;
        qsizetype runStart = cr;
        while (runStart > 0 && isNumberChar(s[runStart - 1], columns))
            --runStart;
        lineStart = cr + 1;

        bool gaveValue = false;
        if (runStart < cr) {
            const QString t = cleanRun(s.mid(runStart, cr - runStart), loc);
            const qsizetype tab = columns ? t.indexOf(u'\t') : -1;
            if (tab >= 0) {
                const QString a = t.left(tab);
                const QString b = t.mid(tab + 1);
                const auto bValue = toNumber(b, loc);
                if (!bValue || !platform::toCurrency(*bValue)) {
                    c.dialogs().message(c.messages().GetMessageText(20), app::MsgButtons::Ok,
                                        app::MsgIcon::Exclamation);
                    c.clipboard().clear();
                    return Outcome::Stopped;
                }
                if (const auto aValue = toNumber(a, loc)) {
                    const QString product = app::FormatMoney(*aValue * *bValue, loc);
                    st.vars.ColumnProducts += product + CrLf;
                    V = product;
                } else {
                    V = t;
                }
                gaveValue = true;
            }
            if (isNumeric(t, loc)) {
                V = t;
                gaveValue = true;
            }
            if (gaveValue && enterValue(V, s))
                outcome = Outcome::Entered;
        }
        st.vars.LastClipText = V;
    }
    return outcome;
}

// Types V into the entry and adds it; false when V is no number or zero. When the clipboard
// held this one number it is emptied, and so is V, so that no total follows.
bool ClipboardMonitor::enterValue(QString &V, const QString &s)
{
    CalculatorState &st = c.state();
    const platform::Locale &loc = c.locale();
    const auto value = toNumber(V, loc);
    if (!value || *value == 0)
        return false;
    st.entry.setText(formatText(V, st.vars.NumberFormat, loc).left(22));
    c.SelectEntry();
    c.pressKey(st.options.enterAdds ? 13 : '+');
    st.keypad.setValue(PadKey::Mais, false);
    if (isNumeric(s, loc)) {
        c.clipboard().clear();
        V.clear();
    }
    return true;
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
