#include "mainwindow/tapeview.h"

#include "calculator/tape.h"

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
// Characters of the tape converted for the view at a time.
constexpr qsizetype InsertPiece = 16384;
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
    // At most one line end per line feed, plus lone CRs: rarely more than one growth.
    m_lineEnds.reserve(std::size_t(m_tape.text().count(u'\n')) + 1);
    insertAtEnd(m_tape.text());
}

void TapeView::insertAtEnd(const QString &text)
{
    // A day's tape is millions of characters. It goes into the view a piece at a time through one
    // small buffer that stays in the cache: a whole converted copy of the text beside the model's
    // and the view's own would be one more pass over fresh memory, which costs far more than the
    // conversion. One edit block: the view lays out and signals the change once.
    QTextCursor cursor(m_view.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const QChar *in = text.constData();
    const qsizetype n = text.size();
    int viewPos = viewLength();
    QString piece;
    for (qsizetype i = 0; i < n;) {
        const qsizetype end = std::min(n, i + InsertPiece);
        piece.resize(end - i);
        QChar *const first = piece.data();
        QChar *out = first;
        for (; i < end; ++i) {
            const QChar ch = in[i];
            unsigned char width = 0;
            if (ch == u'\r' && i + 1 < n && in[i + 1] == u'\n')
                width = 2;
            else if (ch == u'\r' || ch == u'\n')
                width = 1;
            if (width == 0) {
                *out++ = ch;
                continue;
            }
            m_lineEnds.push_back({viewPos + int(out - first), width});
            *out++ = m_lineEnds.size() % LinesPerBlock == 0 ? QChar(QChar::ParagraphSeparator)
                                                            : QChar(QChar::LineSeparator);
            i += width - 1;
        }
        piece.truncate(out - first);
        viewPos += int(piece.size());
        cursor.insertText(piece);
    }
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
