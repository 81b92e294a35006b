#pragma once
// The adding-machine calculator of frmCalcula as a model with no widgets. Its state lives in
// CalculatorState; each assignment runs the matching change handler at once (txtEntrada_Change,
// txtFita_Change, lblVisor_Change, lblTotal_Change), nested when a handler assigns again. The
// window shows the state, forwards keys and menu commands here and sets the option marks.
#include "calculator/addingmachine.h"
#include "calculator/entrydisplay.h"
#include "calculator/keyengine.h"
#include "calculator/labels.h"
#include "calculator/state.h"
#include "calculator/undoredo.h"
#include "platform/locale.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

namespace platform
{
class Clipboard;
}
namespace app
{
class Dialogs;
class MessageCatalogue;
} // namespace app

namespace calculator
{

// What later parts of the window plug in; each has a sound default.
struct Hooks {
    // mnuLimpar_Click: clearing the tape (with its backup record). Unset: the tape becomes the
    // dated header line and the calculator is cleared.
    std::function<void()> clearTape;
    // The key-note release before a box (unless the sound is off).
    std::function<void()> silenceNote;
    // Esc in the normal window state: the window unloads itself.
    std::function<void()> closeRequested;
    // Today's date for the dated header line.
    std::function<QDate()> today;
};

class Calculator
{
public:
    Calculator(const platform::Locale &locale, platform::Clipboard &clipboard, app::Dialogs &dialogs,
               const app::MessageCatalogue &messages);
    Calculator(const Calculator &) = delete;
    Calculator &operator=(const Calculator &) = delete;

    CalculatorState &state() { return m_state; }
    const CalculatorState &state() const { return m_state; }
    const platform::Locale &locale() const { return m_locale; }
    QString DecimalSeparator() const { return m_locale.decimal; }
    platform::Clipboard &clipboard() { return m_clipboard; }
    app::Dialogs &dialogs() { return m_dialogs; }
    const app::MessageCatalogue &messages() const { return m_messages; }
    Hooks hooks;

    // A typed character on its whole road: the key engine, the entry's key filter, the entry.
    void typeKey(int charCode);
    // The key engine alone, as the keypad, the clipboard monitor and other windows call it.
    void Form_KeyPress(int &KeyAscii) { m_keys.Form_KeyPress(KeyAscii); }
    void pressKey(int charCode)
    {
        int k = charCode;
        m_keys.Form_KeyPress(k);
    }
    // The engine's part of the window's key-down and key-up (Esc, Delete, NumLock, releases).
    void Form_KeyDown(int keyCode) { m_keys.Form_KeyDown(keyCode); }
    void Form_KeyUp(int keyCode) { m_keys.Form_KeyUp(keyCode); }

    // The clipboard's text becomes LastClipText, the text the monitor will not enter (with
    // NotNumbers, unless it reads as a number; with NotAmounts, unless it is amounts as a whole, or
    // in time mode a time, as the user copies them for the tape): now when it is known, else when
    // it arrives, unless the clipboard changes again first.
    enum class ClipNote { AnyText, NotNumbers, NotAmounts };
    void noteClipText(ClipNote which);

    void LimpaTudo();
    void SelectEntry();
    QString ConvertTimeValue(const QString &value) const;

    void mnuUndo_Click() { m_undoRedo.mnuUndo_Click(); }
    void mnuRedo_Click() { m_undoRedo.mnuRedo_Click(); }
    void mnuLimpar_Click();
    // Time mode on or off: finishes the calculation with "=", clears, toggles the mark.
    void mnuTempo_Click();
    // Number format 0, 1 or 2: the mark, NumberFormat and the display in the new pattern.
    void mnuNumeral_Click(int index);

    void txtEntrada_Change() { m_entryDisplay.txtEntrada_Change(); }
    void txtEntrada_GotFocus() { m_entryDisplay.txtEntrada_GotFocus(); }

private:
    platform::Locale m_locale;
    platform::Clipboard &m_clipboard;
    app::Dialogs &m_dialogs;
    const app::MessageCatalogue &m_messages;
    CalculatorState m_state;
    EntryDisplay m_entryDisplay;
    AddingMachine m_addingMachine;
    DisplayLabels m_labels;
    UndoRedo m_undoRedo;
    KeyEngine m_keys;
    QObject m_alive; // a text that arrives after the calculator is gone is noted nowhere
};

} // namespace calculator
