/*
 * Keeps the converter's state as plain strings: setting the value or the list index reruns
 * lstTipo_Click, which clears all four slots and fills as many as the selected unit has targets.
 * The key filter and the paste judge vet the value before it is stored, and txtResult_KeyPress
 * reads the value, unit and slot back to build the clipboard line.
 */
#include "tools/units/converterform.h"

#include "app/dialogs.h"
#include "platform/clipboard.h"
#include "platform/decimalkey.h"
#include "platform/numbers.h"
#include "tools/units/unittable.h"

namespace units
{

ConverterForm::ConverterForm(const platform::Locale &locale, app::Dialogs &dialogs,
                             platform::Clipboard &clipboard)
    : m_locale(locale), m_dialogs(dialogs), m_clipboard(clipboard)
{
    // Only changes made while a unit is selected recompute; with index -1 the results stay as they
    // are.
    txtValor1.setChangeHandler([this] {
        if (m_listIndex != -1)
            lstTipo_Click();
    });
}

QStringList ConverterForm::unitNames()
{
    QStringList names;
    for (const SourceUnit &u : sourceUnits())
        names << QString::fromUtf16(u.name);
    return names;
}

void ConverterForm::setListIndex(int index)
{
    // An index of -1 drops the selection and, through lstTipo_Click, clears the results; the
    // current index or one out of range runs nothing.
    if (index < -1 || index >= kSourceCount || index == m_listIndex)
        return;
    m_listIndex = index;
    lstTipo_Click();
}

QString ConverterForm::FormatConverted(const QString &text) const
{
    if (text.isEmpty())
        return text;
    const auto value = platform::toFieldNumber(text, m_locale);
    if (!value)
        return text;
    QString out = platform::formatNumber(*value, QStringLiteral("#,##0.##########"), m_locale);
    // A whole number shows no decimal symbol after it ("100", not "100.").
    if (out.endsWith(m_locale.decimal))
        out.chop(m_locale.decimal.size());
    return out;
}

void ConverterForm::ClearResults()
{
    for (int j = 0; j < kSlotCount; ++j) {
        lblResult[j].clear();
        txtResult[j].clear();
    }
}

void ConverterForm::lstTipo_Click()
{
    // Clearing first leaves slots past the unit's targetCount empty, and all four empty when the
    // value is no number or no unit is selected.
    ClearResults();
    const auto x = platform::toFieldNumber(txtValor1.text(), m_locale);
    if (!x)
        return;
    if (m_listIndex < 0 || m_listIndex >= kSourceCount)
        return;
    const SourceUnit &unit = sourceUnits()[m_listIndex];
    for (int slot = 0; slot < unit.targetCount; ++slot) {
        const Target &target = unit.targets[slot];
        lblResult[slot] = QString::fromUtf16(target.caption);
        const auto value = convert(target, *x);
        // A result beyond the double range leaves its box empty, so hidden.
        if (value)
            txtResult[slot] = FormatConverted(platform::numberText(*value, m_locale));
    }
}

void ConverterForm::txtValor1_KeyPress(int &KeyAscii, const QString &text, int selLength) const
{
    // Backspace returns before the length check, so it passes even in a full box.
    if (KeyAscii == 8)
        return;
    const bool decimal = platform::isDecimalKey(KeyAscii, m_locale);
    if (decimal)
        KeyAscii = platform::decimalKeyTyped(m_locale);
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    // The symbol is refused while the text holds one, even a selected one the key would replace.
    if ((!digit && !decimal) || (decimal && text.contains(m_locale.decimal)) ||
        text.size() - selLength + 1 > kValueLength)
        KeyAscii = 0;
}

std::optional<platform::NumberPaste> ConverterForm::takesPaste(const QString &text, qsizetype at,
                                                               qsizetype removed, const QString &pasted) const
{
    return platform::judgeNumberPaste(text, at, removed, pasted, {.limit = kValueLength}, m_locale);
}

void ConverterForm::txtValor1_LostFocus()
{
    txtValor1.setText(FormatConverted(txtValor1.text()));
}

void ConverterForm::lstTipo_GotFocus()
{
    if (m_listIndex == -1)
        setListIndex(0);
}

bool ConverterForm::txtResult_KeyPress(int Index, int KeyAscii)
{
    // The copy needs Enter on an existing slot, a selected unit and a numeric value; any other key
    // is left to the box.
    if (KeyAscii != 13 || Index < 0 || Index >= kSlotCount || m_listIndex == -1 ||
        !platform::isFieldNumeric(txtValor1.text(), m_locale))
        return false;
    m_clipboard.clear();
    m_clipboard.setText(txtValor1.text() + u' ' + unitNames()[m_listIndex] + QStringLiteral(" = ") +
                        txtResult[Index] + u' ' + lblResult[Index]);
    // What the clipboard gives back: the text just set is the program's own, known at once.
    m_dialogs.message(
        m_clipboard.knownText().value_or(QString()) +
            QStringLiteral("\r\rCopiado para Área de Transferência do Windows (use Colar: Ctrl+V)"),
        app::MsgButtons::Ok, app::MsgIcon::Information, caption());
    return true;
}

} // namespace units
