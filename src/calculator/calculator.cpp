/*
 * Connects each field of the calculator state to the component that reacts when it changes. After
 * that, every assignment to the entry, tape, display, counter, time display or total runs its
 * handler right away. A typed character passes through the key engine, then the entry's key
 * filter, then the entry itself. The clearing and menu commands reset or change the state through
 * those same assignments, so the handlers keep the views in step.
 */
#include "calculator/calculator.h"

#include "calculator/copiedamount.h"
#include "calculator/tapeformat.h"
#include "calculator/timevalue.h"
#include "calculator/valuetests.h"
#include "platform/clipboard.h"
#include "platform/numbers.h"

namespace calculator
{

Calculator::Calculator(const platform::Locale &locale, platform::Clipboard &clipboard, app::Dialogs &dialogs,
                       const app::MessageCatalogue &messages)
    : m_locale(locale), m_clipboard(clipboard), m_dialogs(dialogs), m_messages(messages),
      m_entryDisplay(*this), m_addingMachine(*this), m_labels(*this), m_undoRedo(*this), m_keys(*this)
{
    // The handlers are set before LimpaTudo so that its reset assignments already reach the labels
    // and the undo counter.
    CalculatorState &s = m_state;
    s.entry.setChangeHandler([this] { m_entryDisplay.txtEntrada_Change(); });
    s.tape.setChangeHandler([this] { m_addingMachine.txtFita_Change(); });
    s.display.setChangeHandler([this] { m_labels.lblVisor_Change(0); });
    s.counter.setChangeHandler([this] { m_undoRedo.counterChanged(); });
    s.timeDisplay.setChangeHandler([this] { m_labels.lblVisor_Change(2); });
    s.total.setChangeHandler([this] { m_labels.lblTotal_Change(); });
    hooks.today = [] { return QDate::currentDate(); };
    LimpaTudo();
}

void Calculator::typeKey(int charCode)
{
    // k goes to each stage by reference, and a stage that consumes the key sets it to 0, which
    // stops the rest of the road.
    int k = charCode;
    m_keys.Form_KeyPress(k);
    if (k == 0)
        return;
    m_entryDisplay.txtEntrada_KeyPress(k);
    if (k == 0)
        return;
    // Code 8 is backspace; any other surviving code is typed as a character.
    if (k == 8)
        m_state.entry.backspace();
    else
        m_state.entry.typeChar(QChar(k));
}

void Calculator::noteClipText(ClipNote which)
{
    // The note is about the text on the clipboard now: a copy made before that text is known is a
    // newer one, for the monitor to judge.
    const quint64 change = m_clipboard.changeCount();
    m_clipboard.whenText(platform::Clipboard::Source::Clipboard, m_alive,
                         [this, which, change](const QString &text) {
                             // A different change count means a newer copy arrived while this text
                             // was pending, so this note no longer applies.
                             if (m_clipboard.changeCount() != change)
                                 return;
                             // With AnyText, known stays true and the text is always recorded.
                             bool known = true;
                             if (which == ClipNote::NotNumbers)
                                 known = !platform::isNumeric(text, m_locale);
                             else if (which == ClipNote::NotAmounts)
                                 known = m_state.options.timeMode ? !copiedTimeDigits(text, m_locale)
                                                                  : !isCopiedAmounts(text, m_locale);
                             if (known)
                                 m_state.vars.LastClipText = text;
                         });
}

void Calculator::LimpaTudo()
{
    CalculatorState &s = m_state;
    const bool numeral = s.options.numberMode == NumberMode::Numeral;
    // Numeral mode starts at "0"; the other modes start at zero with two decimals, for example
    // "0,00" where the separator is a comma.
    s.display.setText(numeral ? QStringLiteral("0") : u'0' + DecimalSeparator() + QStringLiteral("00"));
    s.total.setText(s.display.text());
    s.counter.setText(QStringLiteral("000"));
    s.timeDisplay.setText(QStringLiteral("00:00:00"));
    s.pending = QStringLiteral("+");
    s.undo.UndoTotals.clear();
    s.undo.UndoOperators.clear();
    s.undo.RedoNumbers.clear();
    s.undo.RedoOperators.clear();
    s.menus.setRedoEnabled(false);
    s.menus.setUndoEnabled(false);
    s.entry.setText(QStringLiteral("0"));
    SelectEntry();
}

void Calculator::SelectEntry()
{
    EntryBox &entry = m_state.entry;
    entry.setMaxLength(12);
    entry.setSelStart(0);
    // A selection length of 200 is well beyond the 12-character maximum, so the whole entry is
    // selected and the next key replaces it.
    entry.setSelLength(200);
    entry.forgetTyping();
}

QString Calculator::ConvertTimeValue(const QString &value) const
{
    return calculator::ConvertTimeValue(value, m_locale);
}

void Calculator::mnuLimpar_Click()
{
    // A set hook takes the place of the default clearing entirely.
    if (hooks.clearTape) {
        hooks.clearTape();
        return;
    }
    m_state.tape.setText(datedHeaderLine(hooks.today(), m_locale));
    LimpaTudo();
}

void Calculator::mnuTempo_Click()
{
    // "=" finishes the running calculation in the current mode before the clear and the mode
    // toggle.
    pressKey('=');
    m_state.keypad.setValue(PadKey::Igual, false);
    LimpaTudo();
    m_state.options.timeMode = !m_state.options.timeMode;
    m_state.optionsChanged();
}

void Calculator::mnuNumeral_Click(int index)
{
    CalculatorState &s = m_state;
    // Only indexes 0 to 2 map to a NumberMode; any other index is ignored.
    if (index < 0 || index > 2)
        return;
    s.options.numberMode = NumberMode(index);
    s.vars.NumberFormat = s.options.numberMode == NumberMode::Numeral ? PatternNumeral : PatternCurrency;
    // The display is reformatted in the new pattern, then a trailing decimal separator left over
    // from that is removed.
    s.display.setText(platform::formatText(s.display.text(), s.vars.NumberFormat, m_locale));
    s.display.setText(withoutTrailingDecimal(s.display.text(), m_locale));
    s.optionsChanged();
}

} // namespace calculator
