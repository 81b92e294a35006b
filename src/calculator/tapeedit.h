#pragma once
// Notes typed on the tape: the edit command unlocks the tape after a completed block, the key
// filter keeps digits and double quotes out, and the end of the edit closes the notes with a
// separator line and locks the tape again.
#include "calculator/notify.h"

#include <QString>

namespace calculator
{

class Calculator;

// What the edit needs of the window; the window implements it.
class TapeEditView
{
public:
    virtual ~TapeEditView() = default;
    // Moves the focus to the entry; the tape's focus-out runs txtFita_LostFocus.
    virtual void focusEntry() = 0;
    // Gives the tape the focus with the caret at the end of its text.
    virtual void focusTapeAtEnd() = 0;
    virtual void tapeCaretToEnd() = 0;
};

class TapeEditor
{
public:
    explicit TapeEditor(Calculator &calc, TapeEditView *view = nullptr) : c(calc), m_view(view) {}

    // mnuEditar's check mark. While it is on the window's key preview is off and the tape's
    // text is not bold (its colour is in the tape model).
    bool editing() const { return m_checked; }
    // Typing limit of the tape: 24 characters per note line; 0 for none.
    qsizetype maxLength() const { return m_maxLength; }
    Notifier<bool> editingChanged;

    void mnuEditar_Click();
    // The tape's key filter: 0 drops the key. While editing, the window inserts a key that
    // passes at the caret and writes the tape model's text and selection back.
    void txtFita_KeyPress(int &KeyAscii);
    void txtFita_LostFocus();
    void txtFita_GotFocus();

    // Pasted or dropped text passes the same filter as typed keys: what comes back may be
    // inserted (digits, double quotes and control characters removed, cut to the typing limit).
    QString filterInsertedText(const QString &text) const;

private:
    void setChecked(bool checked);
    bool refusedCharacter(QChar ch) const;
    qsizetype room() const;

    Calculator &c;
    TapeEditView *m_view;
    bool m_checked = false;
    qsizetype m_maxLength = 0;
};

} // namespace calculator
