/*
 * Runs the note edit on the tape. The edit command acts only when the tape ends with a "==" line:
 * it unlocks the tape, appends a blank and allows 24 typed characters per note line. Enter opens a
 * new note line, and losing focus closes the notes with a separator and locks the tape again.
 * Typed keys and pasted text share one character filter.
 */
#include "calculator/tapeedit.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "platform/clipboard.h"
#include "platform/decimalkey.h"
#include "platform/numbers.h"

#include <algorithm>
#include <limits>

namespace calculator
{

namespace
{

const QString NoteLineStart = CrLf + u' ';
// The separator line after the blank that starts every note line.
const QString Separator = SeparatorLine.mid(1);

} // namespace

void TapeEditor::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    editingChanged(checked);
}

bool TapeEditor::refusedCharacter(QChar ch) const
{
    return ch == u'"' || ch.isDigit() || platform::isNumeric(QString(ch), c.locale());
}

// Characters still allowed are the limit minus what remains of the tape once the selection is
// replaced; e.g. a limit of 124 on a tape of 110 with 4 selected leaves 18.
qsizetype TapeEditor::room() const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<qsizetype>::max();
    const Tape &tape = c.state().tape;
    return std::max<qsizetype>(0, m_maxLength - (tape.length() - tape.selLength()));
}

void TapeEditor::mnuEditar_Click()
{
    CalculatorState &s = c.state();
    // A second click ends the edit by moving the focus to the entry.
    if (m_checked) {
        c.noteClipText(Calculator::ClipNote::AnyText);
        if (m_view)
            m_view->focusEntry();
        if (m_checked) // the window's focus change has not ended the edit
            txtFita_LostFocus();
        return;
    }
    if (!s.tape.text().endsWith(QStringLiteral("==") + CrLf)) {
        c.dialogs().message(c.messages().GetMessageText(12), app::MsgButtons::Ok, app::MsgIcon::Exclamation);
        return;
    }
    s.tape.setLocked(false);
    s.tape.append(QStringLiteral(" "));
    setChecked(true);
    if (m_view)
        m_view->focusTapeAtEnd();
    // The limit is set after the blank is appended, so it counts from the new end.
    m_maxLength = s.tape.length() + 24;
    s.tape.foreColour.setValue(ColourBlack);
}

void TapeEditor::txtFita_KeyPress(int &KeyAscii)
{
    CalculatorState &s = c.state();
    // On the locked tape a digit or the decimal key starts a new entry holding that character; any
    // other key only selects the entry.
    if (s.tape.locked()) {
        if (m_view)
            m_view->focusEntry();
        const bool decimal = platform::isDecimalKey(KeyAscii, c.locale());
        if (decimal || (KeyAscii >= '0' && KeyAscii <= '9')) {
            s.entry.setText(decimal ? c.DecimalSeparator() : QString(QChar(KeyAscii)));
            s.entry.setSelStart(200);
        } else {
            c.SelectEntry();
        }
        return;
    }
    if (KeyAscii == 13) {
        // The limit is lifted while the line break is appended, then set again 24 characters past
        // the new end.
        m_maxLength = 0;
        if (!s.tape.text().endsWith(u' '))
            s.tape.append(QStringLiteral(" "));
        s.tape.append(NoteLineStart);
        if (m_view)
            m_view->tapeCaretToEnd();
        m_maxLength = s.tape.length() + 24;
        KeyAscii = 0;
        return;
    }
    if (KeyAscii <= 0 || KeyAscii > 0xFFFF)
        return;
    const QChar ch(KeyAscii);
    // Control characters such as backspace pass even when no room is left.
    if (refusedCharacter(ch) || (ch.unicode() >= 32 && room() < 1))
        KeyAscii = 0;
}

QString TapeEditor::filterInsertedText(const QString &text) const
{
    if (c.state().tape.locked())
        return QString();
    QString out;
    for (const QChar ch : text) {
        if (ch.unicode() < 32 || ch.unicode() == 0x7F || refusedCharacter(ch))
            continue;
        out += ch;
    }
    qsizetype keep = std::min(out.size(), room());
    // Never cut a surrogate pair in half.
    if (keep > 0 && keep < out.size() && out[keep - 1].isHighSurrogate())
        --keep;
    out.truncate(keep);
    return out;
}

void TapeEditor::txtFita_LostFocus()
{
    CalculatorState &s = c.state();
    s.vars.LastSearchText.clear();
    const bool wasEditing = !s.tape.locked();
    if (!wasEditing) {
        setChecked(false);
        return;
    }
    m_maxLength = 0;
    // Without a line break in the last two characters the note line is still open, so it is ended
    // with a blank and a new note line before the separator.
    if (!s.tape.tail(2).contains(u'\n')) {
        if (!s.tape.text().endsWith(u' '))
            s.tape.append(QStringLiteral(" "));
        s.tape.append(NoteLineStart);
    }
    s.tape.append(Separator);
    s.tape.setLocked(true);
    s.tape.foreColour.setValue(ColourBlue);
    setChecked(false);
    c.SelectEntry();
}

void TapeEditor::txtFita_GotFocus()
{
    c.SelectEntry();
}

} // namespace calculator
