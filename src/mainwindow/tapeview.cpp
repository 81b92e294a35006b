#include "mainwindow/tapeview.h"

#include "calculator/tape.h"
#include "calculator/tapeformat.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace mainwindow
{

namespace
{
// Lines per block of the view. A block per line made restoring a long tape cost one block
// insertion per line (most of a start with a day's tape); a block of many lines, each ended by a
// line separator, goes in at once, and an appended line lays out only the last block again.
constexpr std::size_t LinesPerBlock = 64;
} // namespace

TapeView::TapeView(calculator::Tape &tape, QPlainTextEdit &view) : m_tape(tape), m_view(view)
{
    m_tape.reset.connect([this] { reload(); });
    m_tape.endEdited.connect([this](qsizetype removed, const QString &added) { replaceEnd(removed, added); });
    m_tape.selectionChanged.connect(
        [this](qsizetype start, qsizetype length) { showSelection(start, length); });
    reload();
}

int TapeView::viewLength() const
{
    return m_view.document()->characterCount() - 1;
}

void TapeView::reload()
{
    m_view.clear();
    m_lineEnds.clear();
    // Tape lines are 28 characters: room for every line end of a tape written by the program,
    // without a pass over the text to count them.
    m_lineEnds.reserve(std::size_t(m_tape.length() / (calculator::TapeLineLength / 2)) + 1);
    insertAtEnd(m_tape.text());
}

void TapeView::insertAtEnd(const QString &text)
{
    // The whole text goes into the view in one insertion, so that the document takes its text in
    // one piece: inserted piece by piece, a long tape made the document's own buffer grow (and be
    // copied) again and again, which cost more than the conversion. One edit block: the view lays
    // out and signals the change once.
    const QChar *in = text.constData();
    const qsizetype n = text.size();
    int viewPos = viewLength();
    QString converted(n, Qt::Uninitialized);
    QChar *const first = converted.data();
    QChar *out = first;
    for (qsizetype i = 0; i < n;) {
        // Runs without a line end are copied whole.
        qsizetype end = i;
        while (end < n && in[end] != u'\r' && in[end] != u'\n')
            ++end;
        std::copy(in + i, in + end, out);
        out += end - i;
        if (end == n)
            break;
        const unsigned char width = in[end] == u'\r' && end + 1 < n && in[end + 1] == u'\n' ? 2 : 1;
        m_lineEnds.push_back({viewPos + int(out - first), width});
        *out++ = m_lineEnds.size() % LinesPerBlock == 0 ? QChar(QChar::ParagraphSeparator)
                                                        : QChar(QChar::LineSeparator);
        i = end + width;
    }
    converted.truncate(out - first);
    QTextCursor cursor(m_view.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertText(converted);
    cursor.endEditBlock();
}

void TapeView::replaceEnd(qsizetype removed, const QString &added)
{
    int pos = viewLength();
    qsizetype left = removed;
    bool halfBreak = false;
    while (left > 0) {
        const int lineStart = m_lineEnds.empty() ? 0 : m_lineEnds.back().viewPosition + 1;
        if (left <= pos - lineStart) {
            pos -= int(left);
            break;
        }
        left -= pos - lineStart;
        pos = lineStart;
        if (m_lineEnds.empty())
            break;
        left -= m_lineEnds.back().width;
        m_lineEnds.pop_back();
        --pos;
        halfBreak = left < 0; // only the LF of a CR LF went: the CR stays as a line end
    }
    QTextCursor cursor(m_view.document());
    cursor.setPosition(pos);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    insertAtEnd(halfBreak ? QStringLiteral("\r") + added : added);
}

int TapeView::viewPositionFromEnd(qsizetype fromEnd) const
{
    int pos = viewLength();
    for (auto end = m_lineEnds.rbegin(); fromEnd > 0; ++end) {
        const int lineStart = end == m_lineEnds.rend() ? 0 : end->viewPosition + 1;
        if (fromEnd <= pos - lineStart)
            return pos - int(fromEnd);
        if (end == m_lineEnds.rend())
            return 0;
        fromEnd -= pos - lineStart + end->width;
        pos = end->viewPosition;
    }
    return pos;
}

void TapeView::showSelection(qsizetype start, qsizetype length)
{
    const qsizetype total = m_tape.length();
    const int from = viewPositionFromEnd(total - start);
    const int to = viewPositionFromEnd(total - start - length);
    QTextCursor cursor(m_view.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    m_view.setTextCursor(cursor);
    m_view.ensureCursorVisible();
}

} // namespace mainwindow
