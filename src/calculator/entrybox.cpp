/*
 * Holds the entry's text, typing limit, selection and typed flag; every text change goes through
 * store, which runs the change handler after the new text is set.
 */
#include "calculator/entrybox.h"

#include <algorithm>

namespace calculator
{

void EntryBox::store(const QString &text)
{
    m_text = text;
    if (m_handler)
        m_handler();
}

void EntryBox::setText(const QString &text)
{
    m_typed = false;
    if (text == m_text)
        return;
    m_selStart = 0;
    m_selLength = 0;
    store(text);
}

bool EntryBox::typeChar(QChar c)
{
    const int length = int(m_text.size());
    // A maxLength of 0 means no limit. Example: 5 characters with 2 selected and limit 4 gives
    // 5-2+1=4, which is allowed.
    if (m_maxLength > 0 && length - m_selLength + 1 > m_maxLength)
        return false;
    QString next = m_text;
    next.replace(m_selStart, m_selLength, c);
    m_selStart += 1;
    m_selLength = 0;
    m_typed = true;
    // An unchanged text still counts as typed but runs no handler.
    if (next != m_text)
        store(next);
    return true;
}

void EntryBox::backspace()
{
    QString next = m_text;
    if (m_selLength > 0) {
        next.remove(m_selStart, m_selLength);
    } else if (m_selStart > 0) {
        next.remove(m_selStart - 1, 1);
        m_selStart -= 1;
    } else {
        return;
    }
    m_selLength = 0;
    m_typed = true;
    store(next);
}

void EntryBox::setSelStart(int start)
{
    // A start past the end, such as 200, puts the caret at the end.
    m_selStart = std::clamp(start, 0, int(m_text.size()));
    m_selLength = 0;
}

void EntryBox::setSelLength(int length)
{
    // Capped at the characters after the start.
    m_selLength = std::clamp(length, 0, int(m_text.size()) - m_selStart);
}

} // namespace calculator
