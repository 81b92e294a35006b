/*
 * Keeps the tape text and its selection. After every change the selection is clamped into the new
 * text and then the change handler runs. setText replaces the whole text and announces reset.
 * append and replaceEnd announce only the end edit: the count of characters removed and the text
 * added.
 */
#include "calculator/tape.h"

#include <algorithm>

namespace calculator
{

QStringView Tape::tail(qsizetype n) const
{
    const QStringView all(m_text);
    return n >= all.size() ? all : all.right(n);
}

void Tape::changedNow()
{
    // The start is clamped first, so the length bound below uses the clamped start; e.g. a text of
    // 10 with selection 12/5 becomes 10/0.
    m_selStart = std::min(m_selStart, m_text.size());
    m_selLength = std::min(m_selLength, m_text.size() - m_selStart);
    if (m_handler)
        m_handler();
}

void Tape::setText(QString text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    // Own the buffer now, so that later appends never copy a text shared with the caller.
    m_text.reserve(m_text.size() + 4096);
    reset();
    changedNow();
}

void Tape::append(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text.append(text);
    endEdited(0, text);
    changedNow();
}

void Tape::replaceEnd(qsizetype removed, const QString &added)
{
    if (removed < 0 || removed > m_text.size())
        return;
    if (tail(removed) == QStringView(added))
        return;
    m_text.chop(removed);
    m_text.append(added);
    endEdited(removed, added);
    changedNow();
}

void Tape::setSelection(qsizetype start, qsizetype length)
{
    m_selStart = std::clamp<qsizetype>(start, 0, m_text.size());
    m_selLength = std::clamp<qsizetype>(length, 0, m_text.size() - m_selStart);
    selectionChanged(m_selStart, m_selLength);
}

} // namespace calculator
