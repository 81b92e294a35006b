#pragma once
// The entry `txtEntrada` as model state: the typed number, its typing limit and its selection.
// The window keeps the real text box out of sight and forwards keys here.

#include <QString>
#include <functional>

namespace calculator
{

class EntryBox
{
public:
    const QString &text() const { return m_text; }

    // The program's assignment: never cut by the typing limit; the caret goes to the start,
    // as a text box does. An equal text runs no handler.
    void setText(const QString &text);

    // A typed character replaces the selection; refused when the text would pass maxLength().
    bool typeChar(QChar c);
    // Backspace: removes the selection, else the character before the caret.
    void backspace();
    // Whether the text is the user's own: typed or erased since the program last assigned it
    // or selected it whole. A typed "0" over the selected "0" changes no text, yet it is typed.
    bool typed() const { return m_typed; }
    void forgetTyping() { m_typed = false; }

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length < 0 ? 0 : length; }

    int selStart() const { return m_selStart; }
    int selLength() const { return m_selLength; }
    // Setting the start clears the selection length, as a text box does; both are clamped.
    void setSelStart(int start);
    void setSelLength(int length);

    void setChangeHandler(std::function<void()> handler) { m_handler = std::move(handler); }

private:
    void store(const QString &text);

    QString m_text;
    int m_maxLength = 12;
    int m_selStart = 0;
    int m_selLength = 0;
    bool m_typed = false;
    std::function<void()> m_handler;
};

} // namespace calculator
