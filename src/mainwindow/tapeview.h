#pragma once
// Shows the tape model in a read-only text view. The view gets only what changed at the end of
// the tape (or the whole text after a reset), so a line costs the same on a long tape. The view
// keeps one block per tape line; CR LF, a lone CR and a lone LF each end a line, and the width of
// every line end is remembered so that a change counted in tape characters maps onto the view.
#include <QObject>
#include <QString>
#include <vector>

class QPlainTextEdit;

namespace calculator
{
class Tape;
}

namespace mainwindow
{

class TapeView
{
public:
    TapeView(calculator::Tape &tape, QPlainTextEdit &view);

    // The whole text again (after a reset of the model).
    void reload();

private:
    void replaceEnd(qsizetype removed, const QString &added);
    void insertAtEnd(const QString &text);
    void showSelection(qsizetype start, qsizetype length);
    // The view position of a tape position counted from the tape's end.
    int viewPositionFromEnd(qsizetype fromEnd) const;

    calculator::Tape &m_tape;
    QPlainTextEdit &m_view;
    std::vector<unsigned char> m_breakWidths; // per line end, in tape characters (1 or 2)
};

} // namespace mainwindow
