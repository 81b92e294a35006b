#include "mainwindow/tapeview.h"

#include "calculator/tape.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace mainwindow
{

TapeView::TapeView(calculator::Tape &tape, QPlainTextEdit &view) : m_tape(tape), m_view(view)
{
    m_tape.reset.connect([this] { reload(); });
    m_tape.endEdited.connect([this](qsizetype removed, const QString &added) { replaceEnd(removed, added); });
    m_tape.selectionChanged.connect(
        [this](qsizetype start, qsizetype length) { showSelection(start, length); });
    reload();
}

void TapeView::reload()
{
    m_view.clear();
    m_breakWidths.clear();
    insertAtEnd(m_tape.text());
}

void TapeView::insertAtEnd(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            m_breakWidths.push_back(2);
            plain += QChar::ParagraphSeparator;
            ++i;
        } else if (ch == u'\r' || ch == u'\n') {
            m_breakWidths.push_back(1);
            plain += QChar::ParagraphSeparator;
        } else {
            plain += ch;
        }
    }
    QTextCursor cursor(m_view.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(plain);
}

void TapeView::replaceEnd(qsizetype removed, const QString &added)
{
    QTextDocument *doc = m_view.document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    qsizetype left = removed;
    bool halfBreak = false;
    while (left > 0) {
        const int lastLine = doc->lastBlock().length() - 1;
        if (left <= lastLine) {
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(left));
            left = 0;
        } else {
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, lastLine);
            cursor.removeSelectedText();
            left -= lastLine;
            if (m_breakWidths.empty())
                break;
            const int width = m_breakWidths.back();
            m_breakWidths.pop_back();
            cursor.deletePreviousChar();
            left -= width;
            halfBreak = left < 0; // only the LF of a CR LF went: the CR stays as a line end
        }
        cursor.removeSelectedText();
    }
    if (halfBreak) {
        m_breakWidths.push_back(1);
        cursor.insertText(QString(QChar::ParagraphSeparator));
    }
    insertAtEnd(added);
}

int TapeView::viewPositionFromEnd(qsizetype fromEnd) const
{
    const QTextDocument *doc = m_view.document();
    int pos = doc->characterCount() - 1;
    QTextBlock block = doc->lastBlock();
    auto width = m_breakWidths.rbegin();
    while (fromEnd > 0 && block.isValid()) {
        const int line = block.length() - 1;
        if (fromEnd <= line)
            return pos - int(fromEnd);
        pos -= line;
        fromEnd -= line;
        if (width == m_breakWidths.rend())
            return 0;
        fromEnd -= *width++;
        pos -= 1;
        block = block.previous();
    }
    return pos < 0 ? 0 : pos;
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
