#pragma once
// The unit converter `frmConverte` as a model with no widgets: the value, the selected source
// unit, the four result slots that follow them at once, the value's key filter and the copy of a
// result line to the clipboard. Its texts are fixed Portuguese.
#include "calculator/textitem.h"
#include "platform/locale.h"
#include "platform/pastednumber.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace app
{
class Dialogs;
}
namespace platform
{
class Clipboard;
}

namespace units
{

class ConverterForm
{
public:
    ConverterForm(const platform::Locale &locale, app::Dialogs &dialogs, platform::Clipboard &clipboard);
    ConverterForm(const ConverterForm &) = delete;
    ConverterForm &operator=(const ConverterForm &) = delete;

    static QString caption() { return QStringLiteral(" Converter Pesos e Medidas"); }
    // The list's entries, in the table's order.
    static QStringList unitNames();
    static constexpr int kValueLength = 20;

    // The value box; every change recomputes the results while a unit is selected.
    calculator::TextItem txtValor1;
    int ListIndex() const { return m_listIndex; }
    // Selecting an entry (by mouse, keys or program) runs the recompute, as the list's click does.
    void setListIndex(int index);

    std::array<QString, 4> lblResult;
    std::array<QString, 4> txtResult;
    // A result box is shown exactly when it holds a text.
    bool resultVisible(int slot) const { return !txtResult[slot].isEmpty(); }

    // The value's key filter, on the typed character and the box's text and selection length: digits
    // pass, the decimal key types the locale's decimal symbol (platform::isDecimalKey) once per value,
    // Backspace always passes; any other key, or one past the box's length, becomes 0 (dropped).
    void txtValor1_KeyPress(int &KeyAscii, const QString &text, int selLength) const;
    // What a paste does to the value `text`, `removed` characters at `at` replaced: the number the box
    // then holds within its length (a negative value or an exponent form, which cannot be typed,
    // included); nothing, the box unchanged, for anything else.
    std::optional<platform::NumberPaste> takesPaste(const QString &text, qsizetype at, qsizetype removed,
                                                    const QString &pasted) const;
    void txtValor1_LostFocus();
    void lstTipo_GotFocus();
    // Enter on a result box copies its line and shows what the clipboard holds; true when the key
    // was used up so.
    bool txtResult_KeyPress(int Index, int KeyAscii);

    void lstTipo_Click();
    void ClearResults();
    // "#,##0.##########" in the locale, without a decimal symbol after a whole number; an empty text
    // stays empty, a text that is no number as it is. The value is read as the box's own text
    // (platform::toFieldNumber), as the recompute reads it: the group symbols it wrote count wherever
    // an edit left them.
    QString FormatConverted(const QString &text) const;

private:
    const platform::Locale &m_locale;
    app::Dialogs &m_dialogs;
    platform::Clipboard &m_clipboard;
    int m_listIndex = -1;
};

} // namespace units
